// --dry-run on every command that writes, as real processes: it changes no file's bytes or times,
// exits as the job would, and names what the job then writes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"
#include "reliability/game_folder_fixture.h"

namespace reliability {
namespace {

using platform::testing::ProgramRun;
using platform::testing::ReadFixture;

// Runs each writing job with --dry-run and holds the printed plan against what the real job then
// does in the same folder. RunDry records the folder first, runs the program and passes the
// earlier times on in Planned, so that Written can later tell which files the real job touched.
// The dry run therefore has to come before the real one. PlannedPaths supplies the other side of
// that comparison, and both lists are sorted because the order of printing does not matter.
struct Planned {
    ProgramRun run;
    std::map<QString, QString> timesBefore;
};

// Runs a dry run and checks that it left every file's bytes and times alone.
Planned RunDry(const GameFolderFixture& game, bool glyphkiln, const QStringList& arguments) {
    // The times cover more than the bytes do: FileTimes also lists folders, the tools' hidden
    // folder and ".bak" files, which GameFiles leaves out. A dry run that makes a pristine copy
    // fails on the times alone.
    const auto times = FileTimes(game.Path());
    const auto bytes = game.GameFiles();
    const ProgramRun run = glyphkiln ? game.Glyphkiln(arguments + QStringList{"--dry-run"})
                                     : game.Rosterpen(arguments + QStringList{"--dry-run"});
    // EXPECT rather than ASSERT, since a fatal gtest assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(FileTimes(game.Path()), times) << run.err.toStdString();
    EXPECT_EQ(game.GameFiles(), bytes);
    return {run, times};
}

// The files a job changed or created: by bytes or by time.
QStringList Written(const GameFolderFixture& game, const std::map<QString, QString>& before) {
    QStringList written;
    for (const auto& [path, time] : FileTimes(game.Path())) {
        // A folder's own time moves when an entry in it is created or renamed, so folders would
        // show up as written files.
        if (QFileInfo(game.File(path)).isDir() || path.startsWith(".glyphkiln-rosterpen") ||
            path.endsWith(".bak"))
            continue;
        const auto found = before.find(path);
        // The recorded string holds change time and size too, so a file rewritten with identical
        // bytes still counts. A deleted file goes unnoticed, as only present paths are walked.
        if (found == before.end() || found->second != time) written << game.File(path);
    }
    written.sort();
    return written;
}

TEST(DryRun, BuildNamesTheFilesTheBuildWrites) {
    GameFolderFixture game;
    const QStringList build{"build", "--shadow", "C"};
    const Planned dry = RunDry(game, true, build);
    ASSERT_EQ(dry.run.exitCode, 0) << dry.run.err.toStdString();
    EXPECT_TRUE(dry.run.out.contains("Codes drawn: ")) << dry.run.out.toStdString();
    EXPECT_TRUE(dry.run.out.contains("Nothing was written (--dry-run)."));
    QStringList planned = PlannedPaths(dry.run.out);
    planned.sort();
    // The two sheets, the settings and the build's record.
    EXPECT_EQ(planned.size(), 4);
    ASSERT_EQ(game.Glyphkiln(build).exitCode, 0);
    EXPECT_EQ(Written(game, dry.timesBefore), planned);
    // A second dry run finds the same bytes in every file.
    const Planned again = RunDry(game, true, build);
    // The real build above used the same settings, so each of the four planned files already holds
    // its final bytes.
    EXPECT_EQ(again.run.out.count("the same bytes as now"), 4) << again.run.out.toStdString();
}

TEST(DryRun, SpacingNamesEachOffsetsOldAndNewByte) {
    GameFolderFixture game;
    const std::string exe = ReadFixture(game.File("FF7.exe"));
    const Planned dry = RunDry(game, true, {"spacing", "--story", "C", "--menu", "E"});
    ASSERT_EQ(dry.run.exitCode, 0) << dry.run.err.toStdString();
    // Captures path, decimal offset, kind, old byte and new byte. For example, "at 5823063 (menu):
    // 0x10 -> 0x8D" gives 5823063, menu, 10 and 8D; the text between the old byte and the arrow
    // may not contain ">".
    const QRegularExpression line(
        R"re("([^"]+)" at (\d+) \((story|menu)\): 0x(..)[^>]*-> 0x(..))re");
    std::map<qint64, std::pair<int, int>> bytes;
    for (auto it = line.globalMatch(dry.run.out); it.hasNext();) {
        const auto match = it.next();
        EXPECT_EQ(match.captured(1), game.File("FF7.exe"));
        bytes[match.captured(2).toLongLong()] = {match.captured(4).toInt(nullptr, 16),
                                                 match.captured(5).toInt(nullptr, 16)};
    }
    // Story spacing has three offsets and menu spacing one. The map is keyed by offset, so a
    // repeated offset would not add to the count.
    ASSERT_EQ(bytes.size(), 4u) << dry.run.out.toStdString();
    ASSERT_EQ(game.Glyphkiln({"spacing", "--story", "C", "--menu", "E"}).exitCode, 0);
    const std::string patched = ReadFixture(game.File("FF7.exe"));
    for (const auto& [offset, change] : bytes) {
        // The cast matters where char is signed: 0x8D would read as -115 and never equal the
        // parsed 141.
        EXPECT_EQ(std::uint8_t(exe[std::size_t(offset)]), change.first) << offset;
        EXPECT_EQ(std::uint8_t(patched[std::size_t(offset)]), change.second) << offset;
    }
    // Pins the menu byte of option E to a fixed value, so a plan and a job that agree on a wrong
    // byte still fail.
    EXPECT_EQ(bytes.at(5823063).second, 0x8D);
}

TEST(DryRun, InstallFontCountsTheBytesThatDiffer) {
    GameFolderFixture game;
    // The font is installed from built sheets; without them the job fails, as the last test shows
    // for the menu font.
    ASSERT_EQ(game.Glyphkiln({"build"}).exitCode, 0);
    const std::string archive = ReadFixture(game.File("data/menu/menu_us.lgp"));
    const Planned dry = RunDry(game, true, {"install-font", "story"});
    ASSERT_EQ(dry.run.exitCode, 0) << dry.run.err.toStdString();
    const QRegularExpression line(
        R"re(at (\d+) to (\d+) \(story font\): "[^"]+", \d+ bytes, (\d+) of)re");
    auto it = line.globalMatch(dry.run.out);
    ASSERT_EQ(game.Glyphkiln({"install-font", "story"}).exitCode, 0);
    const std::string installed = ReadFixture(game.File("data/menu/menu_us.lgp"));
    int areas = 0;
    for (; it.hasNext(); ++areas) {
        const auto match = it.next();
        const std::size_t start = match.captured(1).toULongLong();
        const std::size_t end = match.captured(2).toULongLong();
        std::int64_t differing = 0;
        // The printed end is inclusive: "at 10 to 12" compares bytes 10, 11 and 12, and each
        // unequal pair adds one.
        for (std::size_t i = start; i <= end; ++i) differing += archive[i] != installed[i];
        EXPECT_EQ(match.captured(3).toLongLong(), differing);
    }
    // One area for each sheet. With no matching line the loop above would check nothing and pass.
    EXPECT_EQ(areas, 2) << dry.run.out.toStdString();
}

TEST(DryRun, RenameNamesTheNamesRowsAndFiles) {
    GameFolderFixture game;
    // One character is chosen by number and the other by name, so both forms of --name are
    // covered.
    const QStringList rename{"rename", "save/save00.ff7", "--name", "1=亍丌", "--name", "Tifa=兀"};
    const Planned dry = RunDry(game, false, rename);
    ASSERT_EQ(dry.run.exitCode, 0) << dry.run.err.toStdString();
    const QString out = dry.run.out;
    EXPECT_TRUE(out.contains(QString::fromUtf8("Slot 1, Cloud: ")) &&
                out.contains(QString::fromUtf8("-> \"亍丌\"")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8("-> \"兀\""))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Slot 1, Barret: ")) && out.contains("unchanged"));
    // None of 亍, 丌 and 兀 is in the sample table, so each needs a row of its own: two for the first
    // name and one for the second.
    EXPECT_EQ(out.count(QRegularExpression("Row \\d+ \\([0-9A-F]{4}\\) given")), 3)
        << out.toStdString();
    EXPECT_TRUE(out.contains("would be kept: \"" + game.File("save") + "\""));
    QStringList planned = PlannedPaths(out);
    planned.sort();
    ASSERT_EQ(game.Rosterpen(rename).exitCode, 0);
    EXPECT_EQ(Written(game, dry.timesBefore), planned);
}

TEST(DryRun, FailsAsTheJobWouldAndWritesNothing) {
    GameFolderFixture game;
    const std::vector<std::pair<bool, QStringList>> jobs{
        {true, {"install-font", "menu"}},  // no sheets built yet
        {false, {"rename", "save/none.ff7", "--name", "1=亍"}},
        {false, {"rename", "save/save00.ff7", "--slot", "2", "--name", "1=亍"}},  // no game there
    };
    for (const auto& [glyphkiln, arguments] : jobs) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Planned dry = RunDry(game, glyphkiln, arguments);
        const ProgramRun real = glyphkiln ? game.Glyphkiln(arguments) : game.Rosterpen(arguments);
        EXPECT_EQ(dry.run.exitCode, real.exitCode);
        // Without this, a dry run and a job that both succeeded would pass as equal.
        EXPECT_NE(real.exitCode, 0);
        EXPECT_EQ(dry.run.err, real.err);
    }
    // Removed only after the loop, and before RunDry takes its record, so the missing file is not
    // counted as a change.
    QFile::remove(game.File("FF7.exe"));
    const Planned dry = RunDry(game, true, {"spacing", "--story", "A"});
    EXPECT_EQ(dry.run.exitCode, 1);
    EXPECT_TRUE(dry.run.err.contains("File not found")) << dry.run.err.toStdString();
}

}  // namespace
}  // namespace reliability
