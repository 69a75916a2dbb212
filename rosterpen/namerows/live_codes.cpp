#include "rosterpen/namerows/live_codes.h"

#include <QDir>
#include <QFileInfo>

#include "platform/error.h"
#include "platform/full_path.h"
#include "platform/session/folder_session.h"
#include "platform/session/whole_file.h"
#include "rosterpen/namerows/name_row_texts.h"
#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/saveslot/name_text.h"
#include "rosterpen/saveslot/slot_checksum.h"

namespace rosterpen {

void AddFieldCodes(LiveCodes& codes, std::string_view fieldCodes) {
    // Cut as the game reads the field, so a code behind a Latin letter is the code it shows.
    for (const std::string_view code : FieldCharacters(fieldCodes))
        if (code.size() == kCharacterBytes) codes.emplace(code);
}

void AddSaveCodes(LiveCodes& codes, std::string_view saveData, int exceptSlot) {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (slot == exceptSlot || !SlotChecksumMatches(saveData, slot)) continue;
        for (int k = 0; k < kCharacterCount; ++k)
            AddFieldCodes(codes, FieldCodes(saveData, slot, k));
    }
}

LiveCodes FolderCodes(const QString& folder, const QString& exceptFile) {
    // A folder skipped in silence would leave its saves' names unprotected.
    const QFileInfo info(folder);
    QString reason;
    if (!info.exists())
        reason = NameRowTexts::tr("it does not exist");
    else if (!info.isDir())
        reason = NameRowTexts::tr("it is not a folder");
    else if (!info.isReadable() || !info.isExecutable())
        reason = NameRowTexts::tr("its entries cannot be read");
    if (!reason.isEmpty()) {
        throw platform::Error(NameRowTexts::tr("The saves in \"%1\" cannot be kept: %2. Nothing "
                                               "was changed")
                                  .arg(platform::FullPath(folder), reason));
    }
    // Canonical paths resolve links and relative parts, so the excepted file is recognised however
    // its path was spelled.
    const QString except = QFileInfo(exceptFile).canonicalFilePath();
    LiveCodes codes;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!file.isFile() || file.size() != qint64(kSaveFileBytes)) continue;
        // A write's unfinished file is no save: the next job in the folder removes it.
        if (platform::IsTemporaryName(file.fileName())) continue;
        if (file.canonicalFilePath() == except) continue;
        const std::string saveData =
            platform::ReadWholeFile(file.filePath(), std::int64_t(kSaveFileBytes));
        // The file may have changed since it was listed, and the slot offsets assume the full
        // length.
        if (saveData.size() == kSaveFileBytes) AddSaveCodes(codes, saveData);
    }
    return codes;
}

}  // namespace rosterpen
