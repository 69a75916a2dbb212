#include "reliability/fixture_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "chartable/char_table.h"
#include "platform/whole_file.h"

namespace reliability {

namespace {

constexpr int kPatternModulus = 251;  // a prime below 0xFF: no terminator byte, no short period
constexpr int kFirstLead = 0xC0;
constexpr int kTrailsPerLead = 192;
constexpr int kFillerKeys = kFirstLead << 8;  // keys 0000 to BFFF: lead bytes the walk never uses
// GB2312's hanzi: lead bytes B0 to F7, trail bytes A1 to FE.
constexpr int kHanziFirstLead = 0xB0;
constexpr int kHanziLeads = 72;
constexpr int kHanziFirstTrail = 0xA1;
constexpr int kHanziTrails = 94;

std::string HexKey(int code) {
    return chartable::ByteToHex(std::uint8_t(code >> 8)) + chartable::ByteToHex(std::uint8_t(code));
}

}  // namespace

std::string Pattern(std::size_t size, int seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + std::size_t(seed) * 13) % kPatternModulus);
    return bytes;
}

void WriteFixture(const QString& path, std::string_view bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        throw std::runtime_error("cannot write the fixture " + path.toStdString());
}

FolderSnapshot Snapshot(const QString& folder) {
    FolderSnapshot files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = platform::ReadWholeFile(path);
    }
    return files;
}

QStringList ChangedFiles(const FolderSnapshot& before, const FolderSnapshot& after) {
    QStringList changed;
    for (const auto& [path, bytes] : before) {
        const auto found = after.find(path);
        if (found == after.end() || found->second != bytes) changed << path;
    }
    for (const auto& [path, bytes] : after)
        if (!before.contains(path)) changed << path;
    changed.sort();
    return changed;
}

std::string WalkKeyOfRow(int row) {
    return HexKey(((kFirstLead + row / kTrailsPerLead) << 8) | (row % kTrailsPerLead));
}

std::string HanziOfRow(int row) {
    return {char(kHanziFirstLead + (row / kHanziTrails) % kHanziLeads),
            char(kHanziFirstTrail + row % kHanziTrails)};
}

std::vector<std::string> GeneratedTableRows(int count, const std::string& lastKey) {
    std::vector<std::string> rows;
    rows.reserve(std::size_t(count));
    for (int r = 0; r + 1 < count; ++r) {
        const std::string key = r < kWalkCodes ? WalkKeyOfRow(r) : HexKey(r % kFillerKeys);
        rows.push_back(key + "=" + HanziOfRow(r));
    }
    if (count > 0) rows.push_back(lastKey + "=" + HanziOfRow(count - 1));
    return rows;
}

std::string TableText(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\r\n";
    return text;
}

void MakeReadOnly(const QString& path) {
    QFileDevice::Permissions permissions =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (QFileInfo(path).isDir())
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QFile::setPermissions(path, permissions);
}

void MakeWritable(const QString& path) {
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
}

}  // namespace reliability
