// The proofreading view driven offscreen against the real program's render and check.
#include "glyphkiln/window/proof_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <array>
#include <map>
#include <memory>

#include "glyphkiln/sheets/build_settings.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/window/sheet_canvas.h"
#include "glyphkiln/window/tests/game_folder.h"
#include "platform/testing/find_control.h"
#include "platform/testing/program_run.h"
#include "platform/testing/scripted_prompts.h"
#include "rosterpen/saveslot/save_layout.h"
#include "rosterpen/saveslot/slot_checksum.h"

namespace glyphkiln {
namespace {

using namespace Qt::Literals::StringLiterals;
using platform::testing::Find;
using platform::testing::ProgramRun;
using testing::GameFolder;
using testing::PatternSheet;

const std::string kA = "\xB0\xA1";  // 啊
const std::string kB = "\xB0\xA2";  // 阿
// GBK's user-defined area: no face the suite offers but AR PL UKai has it.
const std::string kUserDefined = "\xAA\xA1";
const QString kChineseFace = u"WenQuanYi Micro Hei"_s;

ProgramRun Glyphkiln(const QStringList& arguments, const QString& folder) {
    return platform::testing::RunProgram(QStringLiteral(GLYPHKILN_PROGRAM), arguments, folder);
}

// What a folder holds: each file's path, size and modification time.
std::map<QString, QString> Listing(const QString& folder) {
    std::map<QString, QString> listing;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        listing[info.filePath()] =
            u"%1 %2"_s.arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
    }
    return listing;
}

class ProofView : public ::testing::Test {
protected:
    void SetUp() override { folder.AddGameFiles(); }

    std::unique_ptr<ProofWindow> Open() {
        auto window = std::make_unique<ProofWindow>(prompts, folder.Path());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    void WriteSheets(int seed) const {
        folder.Write(u"a.bin"_s, QByteArray::fromStdString(PatternSheet(seed)));
        folder.Write(u"b.bin"_s, QByteArray::fromStdString(PatternSheet(seed + 3)));
    }

    // The glyph font at a size far too large for the cells: every glyph leaves its cell.
    void WriteLargeSettings() const {
        GlyphStyle style;
        style.glyphFont = GlyphFont(kChineseFace, 40);
        style.punctuationFont = style.glyphFont;
        folder.Write(u"glyphkiln.ini"_s, QByteArray::fromStdString(SettingsText(style)));
    }

    // The picture render draws with these arguments, in the view's pixel format.
    QImage Rendered(const QStringList& arguments) const {
        const ProgramRun render = Glyphkiln(
            QStringList{u"render"_s} + arguments + QStringList{u"-o"_s, u"rendered.png"_s},
            folder.Path());
        EXPECT_EQ(render.exitCode, 0) << render.err.toStdString();
        return QImage(folder.FilePath(u"rendered.png"_s)).convertToFormat(QImage::Format_RGB32);
    }

    // What the view shows under the sheets: the text line and the save's names.
    static QImage ShownLinePicture(const ProofWindow& window) {
        return Find<QLabel>(window, u"linePicture"_s)
            .pixmap()
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    static void SetZoom(ProofWindow& window, int zoom) {
        Find<QSpinBox>(window, u"zoomBox"_s).setValue(zoom);
        QCoreApplication::processEvents();
    }

    static void ShowKinds(ProofWindow& window, bool shown) {
        for (const MarkKind kind : kMarkKinds)
            Find<QCheckBox>(window, u"kind%1"_s.arg(int(kind))).setChecked(shown);
    }

    // The finding items of the list whose keys name `key`, of one topic.
    static QList<QTreeWidgetItem*> ItemsNaming(const ProofWindow& window, const QString& key,
                                               Finding::Topic topic) {
        QList<QTreeWidgetItem*> items;
        const QTreeWidget& tree = Find<QTreeWidget>(window, u"findingsTree"_s);
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = tree.topLevelItem(i);
            const Finding& finding =
                window.Check().findings[std::size_t(item->data(0, Qt::UserRole + 1).toInt())];
            if (finding.topic == topic && finding.keys.split(u' ').contains(key))
                items.append(item);
        }
        return items;
    }

    GameFolder folder;
    platform::testing::ScriptedPrompts prompts;
};

// With the marks switched off and no grid, the canvas at 1x holds render's own pictures of both
// sheet files, pixel for pixel.
TEST_F(ProofView, AtOneTimesTheSheetsAreRendersPictures) {
    folder.AddTable({"C000=" + kA, "C001=" + kB});
    WriteSheets(0);
    for (const char* sheet : {"a", "b"}) {
        const ProgramRun render = Glyphkiln(
            {u"render"_s, u"%1.bin"_s.arg(sheet), u"-o"_s, u"%1.png"_s.arg(sheet)}, folder.Path());
        ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();
    }
    const auto window = Open();
    SetZoom(*window, 1);
    ShowKinds(*window, false);
    SheetCanvas& canvas = window->Canvas();
    ASSERT_EQ(canvas.size(), QSize(2 * kSheetWidth + SheetCanvas::kSheetGap, kSheetHeight));
    const QImage grab = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const char sheet : {'A', 'B'}) {
        const QImage rendered = QImage(folder.FilePath(sheet == 'A' ? u"a.png"_s : u"b.png"_s))
                                    .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(rendered.size(), QSize(kSheetWidth, kSheetHeight));
        EXPECT_EQ(grab.copy(QRect(canvas.SheetOrigin(sheet), rendered.size())), rendered) << sheet;
    }
}

// A glyph far too large, a missing key and a character the font lacks: each stands on its cell in
// its kind's colour, one frame per kind from the outside in, and in the list; the counts are the
// line check prints.
TEST_F(ProofView, EachFindingStandsOnItsCellInItsColourAndInTheList) {
    if (InstalledFamily(kChineseFace).isEmpty())
        GTEST_SKIP() << "no " << kChineseFace.toStdString();
    folder.AddTable({"C000=" + kA, "C002=" + kUserDefined, "C003=" + kB});
    WriteSheets(0);
    WriteLargeSettings();
    const ProgramRun check = Glyphkiln({u"check"_s}, folder.Path());
    ASSERT_EQ(check.exitCode, 1) << check.err.toStdString();
    const QStringList lines = check.out.split(u'\n', Qt::SkipEmptyParts);

    const auto window = Open();
    EXPECT_EQ(Find<QLabel>(*window, u"countsLabel"_s).text(), lines.last());
    EXPECT_EQ(Find<QTreeWidget>(*window, u"findingsTree"_s).topLevelItemCount(), lines.size() - 1);

    const int zoom = 4;
    SetZoom(*window, zoom);
    const int frame = MarkFrameWidth(zoom);
    const std::map<QString, MarkKind> planted{{u"C000"_s, MarkKind::GlyphOutside},
                                              {u"C001"_s, MarkKind::MissingKey},
                                              {u"C002"_s, MarkKind::MissingGlyph}};
    for (const auto& [key, kind] : planted) {
        const auto mark = std::ranges::find(window->Marks(), key.toStdString(), &CellMark::key);
        ASSERT_NE(mark, window->Marks().end()) << key.toStdString();
        EXPECT_TRUE(mark->kinds & BitOf(kind)) << key.toStdString();
        // The frames from the outside in, one per kind in the legend's order.
        const QRect cell = window->Canvas().CellRect(mark->cell);
        const QImage grab = window->Canvas().grab(cell).toImage();
        int inset = 0;
        bool seen = false;
        for (const MarkKind each : kMarkKinds) {
            if (!(mark->kinds & BitOf(each))) continue;
            EXPECT_EQ(grab.pixel(inset + frame / 2, cell.height() / 2), MarkColor(each))
                << key.toStdString() << " kind " << int(each);
            seen = seen || each == kind;
            inset += frame;
        }
        EXPECT_TRUE(seen);
        const Finding::Topic topic = kind == MarkKind::GlyphOutside ? Finding::Topic::GlyphOutside
                                     : kind == MarkKind::MissingKey ? Finding::Topic::MissingKey
                                                                    : Finding::Topic::MissingGlyph;
        EXPECT_EQ(ItemsNaming(*window, key, topic).size(), 1) << key.toStdString();
    }
    // The character the font lacks names the face that draws it instead, as check does.
    const auto lacking = std::ranges::find(window->Marks(), "C002", &CellMark::key);
    window->SheetScroll().ensureVisible(window->Canvas().CellRect(lacking->cell).center().x(),
                                        window->Canvas().CellRect(lacking->cell).center().y());
    QTest::mouseMove(&window->Canvas(), window->Canvas().CellRect(lacking->cell).center());
    const QString info = Find<QLabel>(*window, u"cellInfo"_s).text();
    const QString checkLine = lines.filter(u"C002: error:"_s).value(0);
    const QString face = checkLine.mid(checkLine.lastIndexOf(u" drawn in "_s) + 10);
    EXPECT_FALSE(face.isEmpty()) << check.out.toStdString();
    EXPECT_TRUE(info.contains(u", which lacks it; drawn in %1\n"_s.arg(face)))
        << info.toStdString();

    // Its switch takes a kind off the cells: the missing key's frame goes, the glyph's stays.
    Find<QCheckBox>(*window, u"kind%1"_s.arg(int(MarkKind::MissingKey))).setChecked(false);
    const auto missing = std::ranges::find(window->Marks(), "C001", &CellMark::key);
    const QImage after = window->Canvas().grab(window->Canvas().CellRect(missing->cell)).toImage();
    for (int x = 0; x < after.width(); ++x)
        ASSERT_NE(after.pixel(x, after.height() / 2), MarkColor(MarkKind::MissingKey)) << x;
}

// A table of every code from C000 to CF05 but CE10: choosing CE10's finding, far down the sheets,
// scrolls its cell into view and frames it; pointing at it tells its key and the row drawn there.
TEST_F(ProofView, ChoosingAFindingScrollsToItsCell) {
    std::vector<std::string> rows;
    for (int lead = kFirstLead; lead <= 0xCF; ++lead)
        for (int trail = 0; trail < kTrailsPerLead; ++trail) {
            const std::string key = CodeKey(lead, trail);
            if (key == "CE10") continue;
            rows.push_back(key + "=" + kA);
            if (key == "CF05") break;
        }
    folder.AddTable(rows);
    WriteSheets(0);
    const auto window = Open();
    SetZoom(*window, 3);
    const QList<QTreeWidgetItem*> items =
        ItemsNaming(*window, u"CE10"_s, Finding::Topic::MissingKey);
    ASSERT_EQ(items.size(), 1);
    QScrollArea& scroll = window->SheetScroll();
    scroll.verticalScrollBar()->setValue(0);
    Find<QTreeWidget>(*window, u"findingsTree"_s).setCurrentItem(items.front());
    QCoreApplication::processEvents();
    const QRect cell = window->Canvas().CellRect(*CellOf(0xCE, 0x10));
    const QRect seen(
        QPoint(scroll.horizontalScrollBar()->value(), scroll.verticalScrollBar()->value()),
        scroll.viewport()->size());
    EXPECT_TRUE(seen.contains(cell)) << cell.y() << " not in " << seen.y() << "+" << seen.height();

    QTest::mouseMove(&window->Canvas(), cell.center());
    const QString info = Find<QLabel>(*window, u"cellInfo"_s).text();
    EXPECT_TRUE(info.startsWith(u"CE10"_s)) << info.toStdString();
    EXPECT_TRUE(info.contains(u"Wrong: CE10"_s)) << info.toStdString();
}

// The keyboard and the wheel scroll the sheets; with Ctrl the wheel and Ctrl+= / Ctrl+- zoom by
// whole steps, within 1x to 8x.
TEST_F(ProofView, KeysAndTheWheelScrollAndZoom) {
    folder.AddTable({"C000=" + kA});
    WriteSheets(0);
    const auto window = Open();
    SetZoom(*window, 2);
    QScrollArea& scroll = window->SheetScroll();
    QScrollBar& vertical = *scroll.verticalScrollBar();
    vertical.setValue(0);
    QTest::keyClick(&scroll, Qt::Key_PageDown);
    EXPECT_GT(vertical.value(), 0);
    const int paged = vertical.value();
    QTest::keyClick(&scroll, Qt::Key_Down);
    EXPECT_GT(vertical.value(), paged);

    // The pointer over the sheets sends the wheel to the canvas: with Ctrl it zooms, without it
    // the canvas passes it on to the scroll area's view, which scrolls.
    const auto wheel = [&](QWidget& to, Qt::KeyboardModifiers modifiers, int delta) {
        const QPointF at(to.mapFrom(scroll.viewport(), scroll.viewport()->rect().center()));
        QWheelEvent event(at, to.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&to, &event);
        return event.isAccepted();
    };
    const int before = vertical.value();
    EXPECT_FALSE(wheel(window->Canvas(), Qt::NoModifier, -120));
    EXPECT_EQ(window->Canvas().Zoom(), 2);
    wheel(*scroll.viewport(), Qt::NoModifier, -120);
    EXPECT_GT(vertical.value(), before);
    QSpinBox& zoom = Find<QSpinBox>(*window, u"zoomBox"_s);
    EXPECT_TRUE(wheel(window->Canvas(), Qt::ControlModifier, 120));
    EXPECT_EQ(zoom.value(), 3);
    EXPECT_EQ(window->Canvas().Zoom(), 3);
    QTest::keyClick(window.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(window->Canvas().Zoom(), 2);
    for (int i = 0; i < 10; ++i) QTest::keyClick(window.get(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(window->Canvas().Zoom(), SheetCanvas::kMaxZoom);
    EXPECT_EQ(
        window->Canvas().size(),
        QSize(2 * kSheetWidth + SheetCanvas::kSheetGap, kSheetHeight) * SheetCanvas::kMaxZoom);
}

// A build from elsewhere replaces a sheet and the table: the view shows the new sheet and the new
// table's findings without being told, and it changed nothing in the folder.
TEST_F(ProofView, ReloadsWhatChangesOnTheDiskAndWritesNothing) {
    folder.AddTable({"C000=" + kA, "C001=" + kB});
    WriteSheets(0);
    std::map<QString, QString> before = Listing(folder.Path());
    auto window = Open();
    SetZoom(*window, 1);
    ShowKinds(*window, false);
    const auto pixel = [&] {
        return window->Canvas().grab(QRect(0, 0, 1, 1)).toImage().pixel(0, 0);
    };
    const QRgb old = pixel();
    EXPECT_TRUE(ItemsNaming(*window, u"C001"_s, Finding::Topic::MissingKey).isEmpty());

    // Written beside and renamed over, as a build writes.
    folder.Write(u"a.bin.new"_s, QByteArray::fromStdString(PatternSheet(1)));
    ASSERT_TRUE(QFile::remove(folder.FilePath(u"a.bin"_s)));
    ASSERT_TRUE(QFile::rename(folder.FilePath(u"a.bin.new"_s), folder.FilePath(u"a.bin"_s)));
    QTRY_VERIFY_WITH_TIMEOUT(pixel() != old, 5000);
    folder.AddTable({"C000=" + kA, "C002=" + kB});
    QTRY_VERIFY_WITH_TIMEOUT(!ItemsNaming(*window, u"C001"_s, Finding::Topic::MissingKey).isEmpty(),
                             5000);
    window.reset();
    std::map<QString, QString> after = Listing(folder.Path());
    before.erase(folder.FilePath(u"a.bin"_s));
    before.erase(folder.FilePath(u"ffff.tbl"_s));
    after.erase(folder.FilePath(u"a.bin"_s));
    after.erase(folder.FilePath(u"ffff.tbl"_s));
    EXPECT_EQ(after, before);
}

// A folder that cannot be checked gets no count line of a check without findings; once its table
// is there, the count line is check's.
TEST_F(ProofView, AFolderThatCannotBeCheckedIsNotCountedAsClean) {
    WriteSheets(0);
    const auto window = Open();
    const QLabel& counts = Find<QLabel>(*window, u"countsLabel"_s);
    EXPECT_TRUE(counts.text().startsWith(u"Not checked: Cannot open file"_s))
        << counts.text().toStdString();
    EXPECT_FALSE(counts.text().contains(u"Errors: 0"_s)) << counts.text().toStdString();
    folder.AddTable({"C000=" + kA});
    QTRY_VERIFY_WITH_TIMEOUT(counts.text().startsWith(u"Errors: 0"_s), 5000);
}

// The find box takes a character, a key or a code point, frames the cell and names the rows.
TEST_F(ProofView, FindBoxJumpsToTheCellAndNamesTheRows) {
    folder.AddTable({"C000=" + kB, "C001=" + kA, "C002=" + kA + kB, "C003=" + kA});
    WriteSheets(0);
    const auto window = Open();
    QLineEdit& find = Find<QLineEdit>(*window, u"findEdit"_s);
    const QLabel& result = Find<QLabel>(*window, u"findResult"_s);
    for (const QString& query : {u"啊"_s, u"U+554A"_s, u"u+554a"_s}) {
        find.setText(query);
        QTest::keyClick(&find, Qt::Key_Return);
        EXPECT_EQ(
            result.text(),
            u"\"啊\" (U+554A) stands in 3 row(s): C001 (line 2), C002 (line 3), C003 (line 4)"_s)
            << query.toStdString();
        EXPECT_TRUE(Find<QLabel>(*window, u"cellInfo"_s).text().startsWith(u"C001"_s));
    }
    find.setText(u"c003"_s);
    QTest::keyClick(&find, Qt::Key_Return);
    EXPECT_EQ(result.text(), u"C003: \"啊\" U+554A, line 4"_s);
}

// The text line is render --text's picture at the view's zoom.
TEST_F(ProofView, TextLineIsRenderTextsPictureAtTheZoom) {
    folder.AddTable({"C000=" + kA, "C00B=" + kB});
    WriteSheets(0);
    const QImage rendered = Rendered({u"--text"_s, u"啊阿"_s, u"--spacing"_s, u"D"_s});
    const auto window = Open();
    SetZoom(*window, 2);
    Find<QComboBox>(*window, u"spacingBox"_s).setCurrentIndex(3);
    Find<QLineEdit>(*window, u"textEdit"_s).setText(u"啊阿"_s);
    EXPECT_EQ(ShownLinePicture(*window),
              rendered.scaled(rendered.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// A save's names are render --save's picture at the view's zoom, the game's Latin letters in their
// plain face with the note that says so.
TEST_F(ProofView, SaveNamesAreRenderSavesPictureAtTheZoom) {
    folder.AddTable({"C000=" + kA, "C00B=" + kB});
    WriteSheets(0);
    std::string save(rosterpen::kSaveFileBytes, '\xFF');
    for (const int slot : {1, 3}) {
        save.replace(rosterpen::NameFieldOffset(slot, 0), 5, "\x23\x4C\x4F\x55\x44", 5);  // CLOUD
        save.replace(rosterpen::NameFieldOffset(slot, 1), 5, "\xC0\x00\x23\xC0\x0B", 5);
        rosterpen::StoreSlotChecksum(save, slot, rosterpen::ComputeSlotChecksum(save, slot));
    }
    folder.Write(u"save00.ff7"_s, QByteArray::fromStdString(save));
    const QImage rendered =
        Rendered({u"--save"_s, u"save00.ff7"_s, u"--all"_s, u"--spacing"_s, u"D"_s});
    const auto window = Open();
    SetZoom(*window, 2);
    Find<QComboBox>(*window, u"spacingBox"_s).setCurrentIndex(3);
    prompts.fileAnswers.push_back(folder.FilePath(u"save00.ff7"_s));
    QTest::mouseClick(&Find<QPushButton>(*window, u"saveButton"_s), Qt::LeftButton);
    EXPECT_EQ(ShownLinePicture(*window),
              rendered.scaled(rendered.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    const QString problem = Find<QLabel>(*window, u"lineProblem"_s).text();
    EXPECT_TRUE(problem.contains(u"The game's Latin letters are drawn in grey"_s))
        << problem.toStdString();
    EXPECT_FALSE(problem.contains(u"without a cell"_s)) << problem.toStdString();
}

// Sheets the table has moved on from are said in the bar, with the command that builds them again.
TEST_F(ProofView, StaleSheetsAreSaidWithTheCommandThatRebuildsThem) {
    WriteSheets(0);
    folder.AddTable({"C000=" + kA});
    QFile sheet(folder.FilePath(u"a.bin"_s));
    ASSERT_TRUE(sheet.open(QIODevice::ReadWrite));
    ASSERT_TRUE(sheet.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                  QFileDevice::FileModificationTime));
    sheet.close();
    const auto window = Open();
    const QLabel& bar = Find<QLabel>(*window, u"staleBar"_s);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_TRUE(bar.text().contains(u"glyphkiln build -C "_s)) << bar.text().toStdString();
}

}  // namespace
}  // namespace glyphkiln
