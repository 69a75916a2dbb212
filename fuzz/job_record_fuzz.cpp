// Any bytes as a job's record, as a stopped job, a power cut or another user may leave one: the
// parser either refuses them or gives a record that names only plain names of its folders, only
// temporaries of ours where a new or kept file belongs, and whose text reads back as the same
// record.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "platform/session/job_record.h"

namespace {

bool IsPlain(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<platform::JobRecord> record = platform::ParseJobRecord(text);
    if (!record) return 0;
    if (record->folders.empty() || record->here < 0 ||
        std::size_t(record->here) >= record->folders.size())
        std::abort();
    for (const platform::RecordReplacement& file : record->replacements) {
        if (file.folder < 0 || std::size_t(file.folder) >= record->folders.size()) std::abort();
        if (!IsPlain(file.name) || platform::IsTemporaryName(file.name)) std::abort();
        // A removal has no new file and always an old copy; a replacement always a new file.
        if (file.newName.isEmpty() ? !file.newDigest.isEmpty() || file.oldName.isEmpty()
                                   : !platform::IsTemporaryName(file.newName))
            std::abort();
        if (!file.oldName.isEmpty() && !platform::IsTemporaryName(file.oldName)) std::abort();
    }
    for (const platform::RecordPatch& file : record->patches) {
        if (!IsPlain(file.name) || file.bytes.empty()) std::abort();
        for (const platform::BytePatch& bytes : file.bytes)
            if (bytes.offset < 0 || bytes.oldBytes.size() != bytes.newBytes.size()) std::abort();
    }
    const QByteArray again = platform::JobRecordText(*record);
    const std::optional<platform::JobRecord> reread = platform::ParseJobRecord(again);
    if (!reread || platform::JobRecordText(*reread) != again) std::abort();
    return 0;
}
