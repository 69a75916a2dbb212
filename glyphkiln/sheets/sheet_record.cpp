/*
 * Ties the two sheet files to the table they were drawn from by means of SHA-256 digests kept in a
 * small INI text. DigestsOf and SheetRecordText make that text from bytes in memory and write
 * nothing themselves. StaleSheetsWarning goes the other way: it hashes the files in the game
 * folder, reads the record back and compares, falling back on file times when there is no record.
 */
#include "glyphkiln/sheets/sheet_record.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include "chartable/table_text_check.h"
#include "gamefolder/game_path.h"
#include "glyphkiln/sheets/ini_text.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheet_texts.h"
#include "platform/error.h"
#include "platform/session/sha256.h"
#include "platform/session/whole_file.h"

namespace glyphkiln {

namespace {

// The record's keys: a digest per file, named as the game names the file. Contents are compared,
// not file times, so a copy of the folder stays current.
const QString kRecordGroup = QStringLiteral("sheets");
// SheetRecordText spells these three keys and the group out again in its literal. The two must
// agree: a key changed on one side only is not found, and sheets just built are then warned of.
const QString kTableKey = QStringLiteral("table");
const QString kSheetAKey = QStringLiteral("a.bin");
const QString kSheetBKey = QStringLiteral("b.bin");
// A record is a few hundred bytes.
constexpr std::int64_t kMaxRecordBytes = 64 * 1024;

std::string Digest(std::string_view bytes) { return platform::Sha256Hex(bytes); }

// A failed read leaves here as platform::Error, which StaleSheetsWarning turns into no warning.
std::string FileDigest(const QString& gameFolder, const char* gameFile, std::int64_t maxBytes) {
    return Digest(platform::ReadWholeFile(gamefolder::GamePath(gameFolder, gameFile), maxBytes));
}

QString Remedy() {
    return SheetTexts::tr(
        "Run \"glyphkiln build\" (\"写全部字\") in the game folder to build "
        "them again.");
}

}  // namespace

SheetDigests DigestsOf(std::string_view table, std::string_view sheetA, std::string_view sheetB) {
    return {Digest(table), Digest(sheetA), Digest(sheetB)};
}

std::string SheetRecordText(const SheetDigests& digests) {
    return "; What the last glyphkiln build drew the sheets from and wrote (SHA-256).\r\n"
           "[sheets]\r\n"
           "table=" +
           digests.table + "\r\na.bin=" + digests.sheetA + "\r\nb.bin=" + digests.sheetB + "\r\n";
}

QString SheetRecordPath(const QString& gameFolder) {
    return gamefolder::ResolveGamePath(gameFolder, QString::fromLatin1(kSheetRecordFile));
}

std::optional<QString> StaleSheetsWarning(const QString& gameFolder) {
    std::string table, sheetA, sheetB;
    // Hashed before the record is looked for, so an unreadable file ends the check even where only
    // file times would be compared.
    try {
        table = FileDigest(gameFolder, gamefolder::kTableFile, chartable::kMaxTableBytes);
        sheetA = FileDigest(gameFolder, gamefolder::kSheetAFile, kSheetFileBytes);
        sheetB = FileDigest(gameFolder, gamefolder::kSheetBFile, kSheetFileBytes);
    } catch (const platform::Error&) {
        return std::nullopt;
    }
    const QString recordPath = SheetRecordPath(gameFolder);
    const QString sheets = SheetTexts::tr("The sheets \"a.bin\" and \"b.bin\"");
    if (!QFileInfo(recordPath).isFile()) {
        // Sheets from before the record existed: the file times are all there is to go by.
        const auto modified = [&](const char* gameFile) {
            return QFileInfo(gamefolder::GamePath(gameFolder, gameFile)).lastModified();
        };
        const QDateTime tableTime = modified(gamefolder::kTableFile);
        // Equal times count as current, and both sheets must pass: a table from 12:00 with "a.bin"
        // from 12:00 and "b.bin" from 11:59 is warned of.
        if (tableTime <= modified(gamefolder::kSheetAFile) &&
            tableTime <= modified(gamefolder::kSheetBFile))
            return std::nullopt;
        return SheetTexts::tr(
                   "\"ffff.tbl\" is newer than %1, and no record of the build that "
                   "wrote them (\"%2\") says what they show: they may not show what "
                   "it holds. %3")
            .arg(sheets, QString::fromLatin1(kSheetRecordFile), Remedy());
    }
    IniGroups record;
    try {
        record = ParseIniText(platform::ReadWholeFile(recordPath, kMaxRecordBytes));
    } catch (const platform::Error&) {
        // Unreadable, it says nothing about the sheets: as if it named other files.
    }
    // A missing group or key gives an empty string, which equals no 64-digit digest, so an
    // incomplete or unreadable record leads to a warning.
    const auto recorded = [&](const QString& key) {
        const auto& digests = record[kRecordGroup];
        const auto digest = digests.find(key);
        return digest == digests.end() ? std::string() : digest->second.toStdString();
    };
    // Tested before the table, because the recorded table digest tells something only about the
    // sheets recorded with it. If both a sheet and the table differ, this is the warning given.
    if (recorded(kSheetAKey) != sheetA || recorded(kSheetBKey) != sheetB) {
        return SheetTexts::tr(
                   "%1 are not the ones the last build wrote (\"%2\" says otherwise), "
                   "so they may not show what \"ffff.tbl\" holds. %3")
            .arg(sheets, QString::fromLatin1(kSheetRecordFile), Remedy());
    }
    // Both sheets are the recorded ones here, so a different table digest means the table itself
    // changed.
    if (recorded(kTableKey) != table) {
        return SheetTexts::tr(
                   "\"ffff.tbl\" has changed since the last build: %1 do not show what "
                   "it holds now. %2")
            .arg(sheets, Remedy());
    }
    return std::nullopt;
}

}  // namespace glyphkiln
