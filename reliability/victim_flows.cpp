#include "reliability/victim_flows.h"

#include <QDir>

#include "chartable/char_table.h"
#include "glyphkiln/sheets/sheet_export.h"
#include "glyphkiln/sheets/sheets.h"
#include "platform/gbk.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/session_jobs.h"
#include "reliability/fixture_files.h"
#include "rosterpen/namechange/name_change.h"
#include "rosterpen/namerows/name_rows.h"
#include "rosterpen/namerows/table_file.h"
#include "rosterpen/saveslot/slot_checksum.h"

namespace reliability {

namespace {

constexpr int kPristineSeed = 11;

// The versions differ in every pixel and in every name character.
const QRgb kSheetColours[kVersions][2] = {{qRgb(0, 0, 255), qRgb(0, 0, 0)},
                                          {qRgb(255, 255, 255), qRgb(152, 152, 152)}};
// Every character gets a name of two characters in each version, so a change overwrites the same
// field bytes whatever the version before it left, and gives the same save.
const char16_t* const kNames[kVersions][rosterpen::kCharacterCount] = {
    {u"张云", u"王张", u"云王", u"张张", u"云云", u"王王", u"张王", u"云张", u"王云"},
    {u"赵钱", u"孙李", u"周吴", u"郑赵", u"钱孙", u"李周", u"吴郑", u"赵孙", u"钱李"},
};

rosterpen::NameTexts NamesOfVersion(int version) {
    rosterpen::NameTexts names;
    for (int k = 0; k < rosterpen::kCharacterCount; ++k)
        names[std::size_t(k)] = platform::Gbk(QString::fromUtf16(kNames[version][k]));
    return names;
}

}  // namespace

std::string GameSave(std::size_t bytes, int seed) {
    std::string save = Pattern(bytes, seed);
    if (save.size() >= rosterpen::SlotEnd(kChangedSlot))
        rosterpen::SlotChecksum(save, kChangedSlot);
    return save;
}

void ExportVersion(const QString& gameFolder, int version) {
    glyphkiln::Sheets sheets;
    sheets.a.fill(kSheetColours[version][0]);
    sheets.b.fill(kSheetColours[version][1]);
    glyphkiln::ExportSheets(sheets, gameFolder);
}

NameChange::NameChange(const QString& root)
    : game(QDir(root).filePath("game")),
      exe(QDir(root).filePath("exe")),
      pristine(QDir(root).filePath("pristine.ff7")),
      save(QDir(root).filePath("saves/save00.ff7")) {}

void NameChange::CreateFiles(int tableRows, std::size_t saveBytes) const {
    const std::string table =
        chartable::CharTable(GeneratedTableRows(tableRows, WalkKeyOfRow(tableRows - 1)))
            .SaveToText();
    WriteFixture(rosterpen::TableFilePath(game), table);
    // The program's folder is a game folder with its table, as the window's change requires.
    WriteFixture(rosterpen::TableFilePath(exe), table);
    const std::string bytes = GameSave(saveBytes, kPristineSeed);
    WriteFixture(pristine, bytes);
    WriteFixture(save, bytes);
    // The save's pristine copy from the start, so that every change sees the same saves beside it.
    if (!bytes.empty()) WriteFixture(save + ".bak", bytes);
}

void NameChange::Load() { table_.LoadFromFile(rosterpen::TableFilePath(game)); }

void NameChange::SaveTableVersion(int version) {
    chartable::CharTable table = table_;
    rosterpen::AssignNameRows(table, NamesOfVersion(version), {});
    table.SaveToFile(rosterpen::TableFilePath(exe));
}

void NameChange::ChangeNamesVersion(int version) {
    // A change a kill stopped is finished first, as a window's start does, so that the save read
    // next is current under the folder lock.
    platform::testing::RecoverFolder(exe);
    rosterpen::Selection selection{table_, rosterpen::TableFilePath(game), save,
                                   platform::testing::ReadFixture(save)};
    rosterpen::ApplyNames(selection, kChangedSlot, NamesOfVersion(version), exe);
}

}  // namespace reliability
