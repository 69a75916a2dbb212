/*
 * Checks the patches that write spacing bytes at fixed offsets of a game executable, using
 * generated files of just the needed length. Story, menu and reset patches run through the
 * fixture, which records what the preview callbacks are told and what each redraw saw. File
 * results are compared as maps of changed offsets or as whole contents, so a stray byte shows as
 * well as a missing one. Refusals must leave both the folder and the recorded preview state as
 * they were before the call.
 */
#include "glyphkiln/gamefiles/spacing_patch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <vector>

#include "platform/full_path.h"
#include "platform/session/whole_file.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"

namespace {

using namespace platform::testing;

// The highest offset is 5823119, and a file needs one byte more than that to contain it.
constexpr std::int64_t kExeBytes = 5823120;  // just long enough for the last spacing offset

// Offsets whose byte differs, with the new byte; the lengths must match.
std::map<std::int64_t, int> Changes(const std::string& before, const std::string& after) {
    // A length mismatch is recorded but does not stop the function, so the loop below runs only to
    // the shorter length.
    EXPECT_EQ(before.size(), after.size());
    std::map<std::int64_t, int> changes;
    // The new byte goes through an unsigned type because plain char may be signed: 196 would
    // otherwise be stored as -60 and never match the expected map.
    for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before[i] != after[i]) changes[std::int64_t(i)] = std::uint8_t(after[i]);
    return changes;
}

// Holds the temporary folder and stands in for the window: `previewSpacing` is the spacing last
// told, and `draws` is the history of redraws. Tests that call more than one patch share this
// state between the calls.
class SpacingFolder : public ::testing::Test {
protected:
    QString Exe() const { return dir.filePath("FF7.exe"); }
    void MakeExe(const std::string& bytes) const { platform::WriteWholeFile(Exe(), bytes); }
    std::string ReadExe() const { return platform::testing::ReadFixture(Exe()); }

    // Keeps the spacing told and notes it at each redraw, as the window does.
    glyphkiln::SpacingPreview Preview(std::function<void()> afterRedraw = {}) {
        // The first callback receives the spacing, the second asks for a redraw. Both hold `this`,
        // so the preview must not outlive the fixture.
        return {[this](int spacing) { previewSpacing = spacing; },
                [this, afterRedraw] {
                    // Stores the value current at this moment. A redraw requested before the new
                    // spacing was told would therefore record the old value, and the order of the
                    // two callbacks is tested too.
                    draws.push_back(previewSpacing);
                    // Lets a test act in the middle of a patch, between one byte's redraw and the
                    // next step.
                    if (afterRedraw) afterRedraw();
                }};
    }
    void Story(int option) { glyphkiln::PatchStorySpacing(dir.path(), option, Preview()); }
    void Menu(int option) { glyphkiln::PatchMenuSpacing(dir.path(), option, Preview()); }
    // Takes the spacing from the return value, not from callbacks. When the call throws, the
    // assignment does not happen and the earlier value stays, which the refusal tests rely on.
    void Reset() { previewSpacing = glyphkiln::ResetSpacing(dir.path()); }

    QTemporaryDir dir;
    // A value that none of the options yields, so finding it unchanged shows that no spacing was
    // told.
    int previewSpacing = 99;
    std::vector<int> draws;  // PreviewSpacing as each redraw saw it
};

// An option with the byte it writes and two preview spacings: the near one belongs to the first
// two story bytes, the far one to the last story byte and to the menu byte.
struct OptionCase {
    const char* label;
    int option;
    int spacingByte;
    int previewNear;
    int previewFar;
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.label; }

class SpacingOptions : public SpacingFolder, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(SpacingOptions, WriteTheirByteAtTheirOffsetsOnlyAndRedrawWithTheirSpacing) {
    const OptionCase& c = GetParam();
    // All spacing bytes in the table are nonzero, so over a file of zeros each written one shows
    // up as a change.
    const std::string zeros(size_t(kExeBytes), '\0');
    MakeExe(zeros);

    Story(c.option);
    const std::string afterStory = ReadExe();
    EXPECT_EQ(Changes(zeros, afterStory),
              (std::map<std::int64_t, int>{
                  {3844580, c.spacingByte}, {3845069, c.spacingByte}, {5823119, c.spacingByte}}));
    // One redraw per byte, in writing order. Option "A" gives 2, 2, -2, and the preview is left at
    // -2.
    EXPECT_EQ(draws, (std::vector<int>{c.previewNear, c.previewNear, c.previewFar}));
    EXPECT_EQ(previewSpacing, c.previewFar);

    // Cleared so that the menu patch's single redraw is counted alone. The file is kept: comparing
    // with `afterStory` also proves that the menu patch leaves the three story bytes as they are.
    draws.clear();
    Menu(c.option);
    EXPECT_EQ(Changes(afterStory, ReadExe()),
              (std::map<std::int64_t, int>{{5823063, c.spacingByte}}));
    EXPECT_EQ(draws, std::vector<int>{c.previewFar});
    EXPECT_EQ(previewSpacing, c.previewFar);
}

// In each row the far spacing is the near one less 4, for example -6 and -10 for "D".
INSTANTIATE_TEST_SUITE_P(SpacingPatch, SpacingOptions,
                         ::testing::Values(OptionCase{"A", 0, 196, 2, -2},
                                           OptionCase{"B", 1, 174, 0, -4},
                                           OptionCase{"C", 2, 46, -2, -6},
                                           OptionCase{"D", 3, 143, -6, -10},
                                           OptionCase{"E", 4, 141, -8, -12}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SpacingFolder, TheLastPatchDecidesThePreviewSpacing) {
    MakeExe(std::string(size_t(kExeBytes), '\0'));
    Story(0);  // "A"
    Menu(3);   // "D"
    // The menu patch sets its own far spacing over the -2 that the story patch left; the two are
    // not added up.
    EXPECT_EQ(previewSpacing, -10);
    Menu(3);
    Story(0);
    EXPECT_EQ(previewSpacing, -2);
}

TEST_F(SpacingFolder, ResetPutsOptionBAtTheFourOffsetsAndKeepsEveryOtherByte) {
    std::string original = Pattern(kExeBytes, 3);
    // Starts from option "C" at all four offsets, so that the reset has to change each of them to
    // 174, the byte of option "B".
    for (const std::int64_t offset : {3844580, 3845069, 5823119, 5823063})
        original[size_t(offset)] = char(46);
    // The executable's name in another letter case than "FF7.exe", as a copied game folder may
    // hold it.
    const QString exe = dir.filePath("ff7.EXE");
    platform::WriteWholeFile(exe, original);

    Reset();

    std::string expected = original;
    for (const std::int64_t offset : {3844580, 3845069, 5823119, 5823063})
        expected[size_t(offset)] = char(174);
    EXPECT_TRUE(platform::testing::ReadFixture(exe) == expected);
    // The reset yields the near spacing of option "B". Patching the menu with that option would
    // leave -4 instead.
    EXPECT_EQ(previewSpacing, 0);
    // No second executable may appear under the usual spelling. This can hold only where the file
    // system tells letter case apart.
    EXPECT_FALSE(QFileInfo::exists(Exe()));
}

TEST_F(SpacingFolder, APristineCopyIsKeptBeforeTheFirstChangeAndNeverReplaced) {
    const std::string original = Pattern(kExeBytes, 5);
    MakeExe(original);
    Reset();
    Story(2);
    Menu(4);
    EXPECT_NE(ReadExe(), original);
    // Three changes have been made by now, so a copy renewed by the second or third would already
    // contain changed bytes.
    EXPECT_TRUE(platform::testing::ReadFixture(Exe() + ".bak") == original);
}

// The three story bytes are one change: the file made read-only after the first is written keeps
// the patch going (it is open), and the preview is told and redrawn for each byte.
TEST_F(SpacingFolder, AStoryPatchWritesItsThreeBytesAsOneChange) {
    const std::string zeros(size_t(kExeBytes), '\0');
    MakeExe(zeros);
    const QString error = ErrorText([&] {
        // The permission is taken away during the first redraw, while the patch still has two
        // bytes to report. Opening the file anew for each byte would then fail for an ordinary
        // user.
        glyphkiln::PatchStorySpacing(dir.path(), 2, Preview([&] { MakeReadOnly(Exe()); }));
    });
    MakeWritable(Exe());
    EXPECT_EQ(error, QString());
    EXPECT_EQ(Changes(zeros, ReadExe()),
              (std::map<std::int64_t, int>{{3844580, 46}, {3845069, 46}, {5823119, 46}}));
    EXPECT_EQ(draws, (std::vector<int>{-2, -2, -6}));
    EXPECT_EQ(previewSpacing, -6);
}

enum class Operation { Reset, Story, Menu };

// One failing call with the state of the executable it meets. The option has no effect for a
// reset.
struct RefusalCase {
    const char* label;
    Operation operation;
    std::int64_t exeBytes;  // -1: no "FF7.exe"
    bool readOnly;
    int option;
    const char* error;  // %1 stands for the executable's full path
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

class SpacingRefusals : public SpacingFolder, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SpacingRefusals, ReportTheirTextAndChangeNothing) {
    const RefusalCase& c = GetParam();
    // Zero would still create an empty file; only a negative length leaves the executable out.
    if (c.exeBytes >= 0) MakeExe(Pattern(c.exeBytes, 1));
    if (c.readOnly) MakeReadOnly(Exe());
    const auto before = Snapshot(dir.path());

    const QString error = ErrorText([&] {
        switch (c.operation) {
            case Operation::Reset:
                Reset();
                break;
            case Operation::Story:
                Story(c.option);
                break;
            case Operation::Menu:
                Menu(c.option);
                break;
        }
    });

    QString expected = QString::fromUtf8(c.error);
    if (expected.contains("%1")) expected = expected.arg(platform::FullPath(Exe()));
    EXPECT_EQ(error, expected);
    EXPECT_EQ(ChangedFiles(before, Snapshot(dir.path())), QStringList{});
    // The starting value and an empty history together show that the file is checked before the
    // preview hears of the patch.
    EXPECT_EQ(previewSpacing, 99);
    EXPECT_TRUE(draws.empty());
}

constexpr char kNotFound[] = "File not found: \"%1\".";
constexpr char kDenied[] = "File access denied: \"%1\".";
// With 5823119 bytes the last one sits at offset 5823118, just short of the highest story offset.
// The reset needs that offset too and shares this text.
constexpr char kTooShortForStory[] =
    "\"%1\" is 5823119 bytes long, shorter than the 5823120 bytes its spacing bytes need; it is "
    "not the game's executable";
// The menu's only offset is 5823063, so it needs 5823064 bytes and accepts files that are too
// short for a story patch.
constexpr char kTooShortForMenu[] =
    "\"%1\" is 5823063 bytes long, shorter than the 5823064 bytes its spacing bytes need; it is "
    "not the game's executable";

INSTANTIATE_TEST_SUITE_P(
    SpacingPatch, SpacingRefusals,
    ::testing::Values(
        RefusalCase{"ResetWithoutExecutable", Operation::Reset, -1, false, 1, kNotFound},
        RefusalCase{"StoryWithoutExecutable", Operation::Story, -1, false, 2, kNotFound},
        RefusalCase{"MenuWithoutExecutable", Operation::Menu, -1, false, 2, kNotFound},
        RefusalCase{"ResetReadOnly", Operation::Reset, kExeBytes, true, 1, kDenied},
        RefusalCase{"StoryReadOnly", Operation::Story, kExeBytes, true, 2, kDenied},
        RefusalCase{"MenuReadOnly", Operation::Menu, kExeBytes, true, 2, kDenied},
        // Long enough for the first offsets but not the last: nothing at all is written.
        RefusalCase{"ResetTooShort", Operation::Reset, 5823119, false, 1, kTooShortForStory},
        RefusalCase{"StoryTooShort", Operation::Story, 5823119, false, 2, kTooShortForStory},
        RefusalCase{"MenuTooShort", Operation::Menu, 5823063, false, 2, kTooShortForMenu}),
    [](const auto& info) { return std::string(info.param.label); });

// An option outside "A" to "E" is a fault of the calling code: it stops the program before the
// executable is opened.
using SpacingOptionDeathTest = SpacingFolder;

TEST_F(SpacingOptionDeathTest, OutsideAToEStopsBeforeAnyWrite) {
    // In this style the child process runs the test program anew instead of going on from a fork,
    // which is slower but does not depend on which threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string original = Pattern(kExeBytes, 1);
    MakeExe(original);
    // The statement runs in a child process, so this test goes on after the stop. Valid options
    // are 0 to 4; 5 and -1 are the nearest values outside on either side.
    EXPECT_DEATH(Story(5), "precondition failed");
    EXPECT_DEATH(Menu(-1), "precondition failed");
    EXPECT_TRUE(ReadExe() == original);
    EXPECT_FALSE(QFile::exists(Exe() + ".bak"));
}

TEST_F(SpacingFolder, OrdinaryUserWithoutRoomForThePristineCopyGetsNoChange) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder; the unprivileged run covers this";
    MakeExe(Pattern(kExeBytes, 2));
    const auto before = Snapshot(dir.path());
    // The executable lies directly in this folder, so this blocks creating the ".bak" file beside
    // it.
    MakeReadOnly(dir.path());
    const QString error = ErrorText([&] { Reset(); });
    // Needed before the temporary folder is removed, since its files cannot be deleted while it
    // lacks write permission.
    MakeWritable(dir.path());
    EXPECT_TRUE(error.startsWith(
        QStringLiteral("Cannot create file \"%1.bak\". ").arg(platform::FullPath(Exe()))))
        << error.toStdString();
    EXPECT_EQ(ChangedFiles(before, Snapshot(dir.path())), QStringList{});
    EXPECT_EQ(previewSpacing, 99);
}

}  // namespace
