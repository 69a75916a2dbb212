// Runs the real glyphkiln program's check --script and build --strict --script on script files in
// small game folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <map>

#include "glyphkiln/window/tests/game_folder.h"
#include "platform/full_path.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/program_run.h"
#include "platform/testing/qt_printers.h"

namespace glyphkiln {
namespace {

using namespace Qt::Literals::StringLiterals;
using platform::testing::ProgramRun;
using testing::GameFolder;

// These tests run the built program on script files written into a fresh game folder and compare
// its exit status and printed lines with expected text. The table-driven check cases create their
// files, run once and compare the filtered output line for line. The size test and the build test
// look for particular findings and totals instead. Every run goes through this one launcher, with
// the game folder as its last argument, so script paths can be given relative to that folder. The
// four-row table sets the expectations throughout: a script character outside it is missing, and a
// row no script uses is free.
ProgramRun Glyphkiln(const QStringList& arguments, const QString& folder) {
    return platform::testing::RunProgram(QStringLiteral(GLYPHKILN_PROGRAM), arguments, folder);
}

// 啊 阿 埃 挨 at C000 to C003.
const std::vector<std::string> kRows = {"C000=\xB0\xA1", "C001=\xB0\xA2", "C002=\xB0\xA3",
                                        "C003=\xB0\xA4"};

// Expected text and file contents are written as UTF-16 literals, but files are bytes, so this
// fixes the encoding as UTF-8. Cases needing GBK, a byte order mark or broken bytes spell those
// bytes out instead.
std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

// A FIFO standing for a script file: it is named as refused, never opened (which would block).
const std::string kFifo = "<fifo>";

struct ScriptCase {
    // Becomes part of the test's name through the generator at the end of the suite, so it must be
    // unique among the cases and hold only characters googletest accepts in names.
    const char* name;
    // The map iterates in path order, so files are created sorted by path, whatever order a case
    // lists them in.
    std::map<QString, std::string> files;  // by path in the game folder; kFifo makes a FIFO
    QStringList arguments;                 // after "check --shadow none"
    // 1 as soon as there is an error line: a character without a row, a file that can't be read,
    // or a folder with no matching file. Notes alone leave it 0.
    int exitCode;
    QStringList lines;  // the lines between the table's findings and the totals, in order
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScriptCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class CheckScript : public ::testing::TestWithParam<ScriptCase> {};

// The script's lines in file and line order, the count line, the exit status; the folder is
// left as it was.
TEST_P(CheckScript, FindsWhatTheScriptsUseWithoutARow) {
    const ScriptCase& c = GetParam();
    GameFolder folder;
    folder.AddGameFiles();
    folder.AddTable(kRows);
    bool fifo = false;  // a snapshot would read it
    for (const auto& [path, bytes] : c.files) {
        fifo = fifo || bytes == kFifo;
        if (bytes == kFifo) {
            // mkfifo doesn't create parent folders, so for s/pipe.txt the folder s has to exist
            // first.
            QDir(folder.Path()).mkpath(QFileInfo(path).path());
            ASSERT_EQ(::mkfifo(QFile::encodeName(folder.FilePath(path)).constData(), 0600), 0);
        } else {
            platform::testing::WriteFixture(folder.FilePath(path), bytes);
        }
    }
    // Opening a FIFO for reading blocks until something opens it for writing, and nothing here
    // does, so a case with one gets an empty snapshot and skips the comparison at the end.
    const auto before =
        fifo ? platform::testing::FolderSnapshot() : platform::testing::Snapshot(folder.Path());
    const ProgramRun run =
        Glyphkiln(QStringList{u"check"_s, u"--shadow"_s, u"none"_s} + c.arguments, folder.Path());
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out.toStdString() << run.err.toStdString();
    QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // The table's own: the name-character area's note, and the totals.
    lines.removeIf([](const QString& line) {
        // Only these two prefixes are dropped. Any other line the program prints stays in the list
        // and must be matched, so an unexpected finding fails the case.
        return line.startsWith(u"name area: "_s) || line.startsWith(u"Errors: "_s);
    });
    // The folder's path differs from run to run, so cases write <folder> where a message quotes a
    // full path. The replacement works on a copy because the parameter is const.
    EXPECT_EQ(lines, QStringList(c.lines).replaceInStrings(u"<folder>"_s,
                                                           platform::FullPath(folder.Path())));
    if (!fifo) {
        EXPECT_EQ(
            platform::testing::ChangedFiles(before, platform::testing::Snapshot(folder.Path())),
            QStringList());
    }
}

// Shared by the cases whose scripts use just 啊 and 阿, which leaves the rows C002 and C003 free.
const QString kNoteC002C003 =
    u"C002 C003: note: rows before the name-character area whose characters no script uses: 2; "
    u"they can take new characters"_s;

// Columns count characters, a tab as one: in the first case 鑫 after a tab is 2:2. It is reported
// once, at its first use in path order, though the arguments name the folder more before ch1.txt.
// ASCII such as Cloud isn't among the distinct characters. An added glob joins *.txt rather than
// replacing it, and *.msg also matches b.MSG. A file that fails to decode adds nothing: 啊 precedes
// the bad byte at offset 5, yet all 4 rows count as unused. After any unread file the unused rows
// are counted but not listed.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckScript,
    ::testing::Values(
        ScriptCase{"MissingInTwoFilesOnceWithItsUses",
                   {{u"ch1.txt"_s, Utf8(u"啊阿\n\t鑫\n"_s)},
                    {u"more/ch2.txt"_s, Utf8(u"鑫阿\n"_s)},
                    {u"more/notes.md"_s, Utf8(u"森"_s)}},
                   {u"--script"_s, u"more"_s, u"ch1.txt"_s},
                   1,
                   {u"ch1.txt:2:2: error: 鑫 (U+946B) has no row in ffff.tbl; used 2 times, in "
                    u"2 files"_s,
                    kNoteC002C003,
                    u"Script files: 2 (UTF-8: 2), lines: 3, distinct characters: 3, missing: 1, "
                    u"rows unused: 2"_s}},
        ScriptCase{"NotesAloneExitZero",
                   {{u"s.txt"_s, "\xEF\xBB\xBF" + Utf8(u"啊阿 Cloud"_s)}},
                   {u"--script"_s, u"s.txt"_s},
                   0,
                   {kNoteC002C003,
                    u"Script files: 1 (UTF-8 with BOM: 1), lines: 1, distinct characters: 2, "
                    u"missing: 0, rows unused: 2"_s}},
        ScriptCase{"MarkupIgnoredAndMorePatterns",
                   {{u"s/a.txt"_s, Utf8(u"啊{森林}阿\n// 鑫\n"_s)},
                    {u"s/b.MSG"_s, "\xB0\xA3\xB0\xA4"}},  // 埃挨 in GBK
                   {u"--script"_s, u"s"_s, u"--script-glob"_s, u"*.msg"_s, u"--ignore"_s,
                    u"\\{[^}]*\\}"_s, u"--ignore"_s, u"^//.*$"_s},
                   0,
                   {u"Script files: 2 (GBK: 1, UTF-8: 1), lines: 3, distinct characters: 4, "
                    u"missing: 0, rows unused: 0"_s}},
        ScriptCase{"FifoAndMissingFileRefusedByName",
                   {{u"s/pipe.txt"_s, kFifo}, {u"s/a.txt"_s, Utf8(u"啊"_s)}},
                   {u"--script"_s, u"s"_s, u"gone.txt"_s},
                   1,
                   {u"gone.txt: error: Cannot open file \"<folder>/gone.txt\". No such file or "
                    u"directory"_s,
                    u"s/pipe.txt: error: Cannot open file \"<folder>/s/pipe.txt\". It is a FIFO "
                    u"(named pipe), not a regular file."_s,
                    u"rows: note: the rows no script uses are not listed: of the script files, 2 "
                    u"could not be read"_s,
                    u"Script files: 3 (UTF-8: 1, not read: 2), lines: 1, distinct characters: 1, "
                    u"missing: 0, rows unused: 3"_s}},
        ScriptCase{"FolderWithoutAScriptAndAnEmptyFile",
                   {{u"empty/notes.md"_s, "x"}, {u"blank.txt"_s, ""}},
                   {u"--script"_s, u"empty"_s, u"blank.txt"_s},
                   1,
                   {u"empty: error: no file below it matches *.txt"_s,
                    u"C000 C001 C002 C003: note: rows before the name-character area whose "
                    u"characters no "
                    u"script uses: 4; they can take new characters"_s,
                    u"Script files: 1 (UTF-8: 1), lines: 0, distinct characters: 0, missing: 0, "
                    u"rows unused: 4"_s}},
        ScriptCase{"FileInNoEncoding",
                   {{u"s.txt"_s, "\xB0\xA1\n\xB0\xA2\xFF"}},
                   {u"--script"_s, u"s.txt"_s},
                   1,
                   {u"s.txt:2:2: error: not UTF-8, UTF-16 or GBK text: read as GBK, the bytes at "
                    u"offset 5 (FF) are no character"_s,
                    u"rows: note: the rows no script uses are not listed: of the script files, 1 "
                    u"could not be read"_s,
                    u"Script files: 1 (not read: 1), lines: 0, distinct characters: 0, missing: "
                    u"0, rows unused: 4"_s}}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

// Ten megabytes of script, as a whole game's text may be: every line counted, the place of a
// character on the last line exact behind tabs and wide characters.
TEST(CheckScriptSize, TenMegabytesReadWhole) {
    GameFolder folder;
    folder.AddGameFiles();
    folder.AddTable(kRows);
    const std::string line =
        Utf8(u"{WAIT}\t啊阿埃挨，Lv 99 啊阿埃挨啊阿埃挨啊阿埃挨啊阿埃挨啊阿埃挨\r\n"_s);
    // The division rounds down, so the added one carries the total past ten million. A line is 90
    // bytes in UTF-8, giving 111111 + 1 = 111112 lines and 10000080 bytes.
    const std::size_t lineCount = 10 * 1000 * 1000 / line.size() + 1;
    std::string script;
    script.reserve(lineCount * line.size() + 16);
    for (std::size_t k = 0; k < lineCount; ++k) script += line;
    // This last line has no line break and must still be counted, which is why the expectations
    // use lineCount + 1. Tab, 啊, tab and 鑫 put 鑫 in column 4; counting bytes or expanding tabs
    // would give another number.
    script += Utf8(u"\t啊\t鑫"_s);
    ASSERT_GT(script.size(), 10u * 1000 * 1000);
    platform::testing::WriteFixture(folder.FilePath(u"big.txt"_s), script);
    const ProgramRun run = Glyphkiln(
        {u"check"_s, u"--shadow"_s, u"none"_s, u"--script"_s, u"big.txt"_s}, folder.Path());
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    // The line break right after the table's name matters: a character used once gets no "used"
    // suffix, unlike one used several times.
    EXPECT_TRUE(run.out.contains(
        u"big.txt:%1:4: error: 鑫 (U+946B) has no row in ffff.tbl\n"_s.arg(lineCount + 1)))
        << run.out.left(2000).toStdString();
    // Six distinct characters are the four with rows, the fullwidth comma and 鑫; the last two have
    // no row, hence missing: 2. Each CR LF pair has to count as one line break for the line total
    // to hold.
    EXPECT_TRUE(run.out.contains(
        u"Script files: 1 (UTF-8: 1), lines: %1, distinct characters: 6, missing: 2, rows "
        u"unused: 0"_s.arg(lineCount + 1)))
        << run.out.left(2000).toStdString();
}

// A strict build refuses a script character without a row and writes nothing; without --strict the
// script's lines go to standard error and the sheets are built.
TEST(BuildScript, StrictRefusesAMissingCharacterOtherwiseBuilds) {
    GameFolder folder;
    folder.AddGameFiles();
    folder.AddTable(kRows);
    folder.Write(u"s.txt"_s, QByteArray("\xE5\x95\x8A\xE9\x91\xAB"));  // 啊鑫
    // Taken after the script is written, so the comparison shows just what the refused build
    // changed. That comparison must come before the next build, which does write into the folder.
    const auto before = platform::testing::Snapshot(folder.Path());
    const ProgramRun refused =
        Glyphkiln({u"build"_s, u"--strict"_s, u"--shadow"_s, u"none"_s, u"--script"_s, u"s.txt"_s},
                  folder.Path());
    EXPECT_EQ(refused.exitCode, 1) << refused.out.toStdString() << refused.err.toStdString();
    EXPECT_TRUE(refused.out.contains(u"s.txt:1:2: error: 鑫 (U+946B) has no row in ffff.tbl\n"_s))
        << refused.out.toStdString();
    EXPECT_FALSE(refused.out.contains(u"Codes drawn:"_s)) << refused.out.toStdString();
    EXPECT_EQ(platform::testing::ChangedFiles(before, platform::testing::Snapshot(folder.Path())),
              QStringList());

    const ProgramRun built =
        Glyphkiln({u"build"_s, u"--shadow"_s, u"none"_s, u"--script"_s, u"s.txt"_s}, folder.Path());
    EXPECT_EQ(built.exitCode, 0) << built.out.toStdString() << built.err.toStdString();
    // The same finding that the strict build printed on standard output is expected on standard
    // error here, and the exit status stays 0.
    EXPECT_TRUE(built.err.contains(u"s.txt:1:2: error: 鑫 (U+946B) has no row in ffff.tbl\n"_s))
        << built.err.toStdString();
    // Four is the number of rows in the table. Matching at the start also shows that no script
    // finding comes before it on standard output.
    EXPECT_TRUE(built.out.startsWith(u"Codes drawn: 4"_s)) << built.out.toStdString();

    // Replaces the script in the same folder, so this strict build runs over the output of the
    // previous one. Three rows are now unused, which must not make a strict build fail.
    folder.Write(u"s.txt"_s, QByteArray("\xE5\x95\x8A"));  // 啊
    const ProgramRun clean =
        Glyphkiln({u"build"_s, u"--strict"_s, u"--shadow"_s, u"none"_s, u"--script"_s, u"s.txt"_s},
                  folder.Path());
    EXPECT_EQ(clean.exitCode, 0) << clean.out.toStdString() << clean.err.toStdString();
    EXPECT_TRUE(clean.out.startsWith(u"Codes drawn: 4"_s)) << clean.out.toStdString();
}

}  // namespace
}  // namespace glyphkiln
