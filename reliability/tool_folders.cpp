/*
 * Builds a throwaway game tree with "game", "exe" and "saves" folders full of generated files,
 * then runs the tools' jobs on it. The sheet, archive and spacing jobs call the tool code directly
 * under a guard and return whether they succeeded. The save and name jobs go through the window's
 * own handlers and return nothing, so a caller reads their outcome from the shared prompts.
 */
#include "reliability/tool_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <stdexcept>

#include "chartable/char_table.h"
#include "glyphkiln/gamefiles/archive_injection.h"
#include "glyphkiln/gamefiles/spacing_patch.h"
#include "platform/prompts.h"
#include "reliability/fixture_files.h"
#include "reliability/victim_flows.h"

namespace reliability {

namespace {

// Seeds run from 1 to 5, one per file; the two sheets are equally long, so their seed is all that
// tells them apart.
enum Seed { kExeSeed = 1, kArchiveSeed, kSheetASeed, kSheetBSeed, kSaveSeed };
// An earlier table beside the executable; nothing reads it, but a link to it must lead to a table.
constexpr std::size_t kOldTableRows = 200;  // over a thousand bytes, as the write faults count

}  // namespace

void StampPainter::TextOut(QImage& canvas, const QFont&, QRgb color, int x, int y, const QString&) {
    if (canvas.valid(x, y)) canvas.setPixel(x, y, color);
}

ToolFolders::ToolFolders(std::size_t saveBytes) {
    if (!root_.isValid()) throw std::runtime_error("no temporary folder");
    // The last row is keyed by its own zero-based index, because a sheet build walks the codes up
    // to the last row's key and stops there.
    const std::vector<std::string> rows =
        GeneratedTableRows(kTableRows, WalkKeyOfRow(kTableRows - 1));
    WriteFixture(PathOf("game/ffff.tbl"), chartable::CharTable(rows).SaveToText());
    WriteFixture(PathOf("game/FF7.exe"), Pattern(kExeBytes, kExeSeed));
    WriteFixture(PathOf("game/data/menu/menu_us.lgp"), Pattern(kArchiveBytes, kArchiveSeed));
    WriteFixture(PathOf("game/a.bin"), Pattern(glyphkiln::kFontAreaBytes, kSheetASeed));
    WriteFixture(PathOf("game/b.bin"), Pattern(glyphkiln::kFontAreaBytes, kSheetBSeed));
    WriteFixture(
        PathOf("exe/ffff.tbl"),
        chartable::CharTable(GeneratedTableRows(kOldTableRows, WalkKeyOfRow(kOldTableRows - 1)))
            .SaveToText());
    WriteFixture(Save(), GameSave(saveBytes, kSaveSeed));
    form_ = std::make_unique<rosterpen::NameEditorWindow>(prompts, Game(), Exe());
}

ToolFolders::~ToolFolders() {
    // Read-only folders would keep the temporary folder from being removed.
    QDirIterator it(Root(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    // The iterator yields only folders below the root, so the root needs its own call.
    MakeWritable(Root());
    while (it.hasNext()) MakeWritable(it.next());
}

QString ToolFolders::PathOf(const QString& relative) const { return root_.filePath(relative); }

bool ToolFolders::Run(const std::function<void()>& work) {
    return platform::RunGuarded(prompts, work);
}

bool ToolFolders::BuildSheets() {
    return Run([this] { builder_.BuildSheets(glyphkiln::GlyphStyle{}, Game(), prompts); });
}

bool ToolFolders::WriteMenuFont() {
    return Run([this] { glyphkiln::WriteSheetsToArchive(Game(), glyphkiln::FontTarget::Menu); });
}

bool ToolFolders::PatchStorySpacing(int option) {
    return Run([this, option] { glyphkiln::PatchStorySpacing(Game(), option, Preview()); });
}

// Each redraw records the spacing set last: setting 3 and redrawing twice appends 3 twice. Both
// callbacks capture this object and must not outlive it.
glyphkiln::SpacingPreview ToolFolders::Preview() {
    return {[this](int spacing) { previewSpacing = spacing; },
            [this] { redraws.push_back(previewSpacing); }};
}

// The answer is queued first because the handler asks for the file while it runs.
void ToolFolders::SelectSave() {
    prompts.fileAnswers.push_back(Save());
    form_->onSelectSaveClicked();
}

// Needs an accepted SelectSave first; without a selected save the window only shows a message and
// writes nothing.
void ToolFolders::ChangeNames() {
    form_->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QString::fromUtf16(kFirstName));
    form_->findChild<QLineEdit*>(QStringLiteral("Edit3"))->setText(QString::fromUtf16(kThirdName));
    form_->onChangeNamesClicked();
}

}  // namespace reliability
