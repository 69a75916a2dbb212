// Every example of the README and the manual pages, read out of the pages and run against the demo
// game folder (tools/make-demo.sh) in a home of its own, checked against what its text says. An
// example no check knows, and a check whose example is gone, fail: a changed page is tested.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <set>

#include "docs/tests/example_pages.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/program_run.h"
#include "platform/testing/qt_printers.h"

namespace {

using docs::testing::PageExample;
using platform::testing::ProgramRun;
using platform::testing::ReadFixture;
using namespace Qt::Literals::StringLiterals;

// This is 256 × 4224, the size RebuildFontsScript expects of the picture made from a.bin: a sheet
// has as many bytes as that picture has pixels.
constexpr std::size_t kSheetBytes = 1081344;
// Two minutes for one call of Run, not for a whole test; a script still running then is killed
// instead of holding up the suite.
constexpr int kRunTimeoutMs = 120000;

// SOURCE_DIR and BINARY_DIR have to be string literals set by the build, because they are joined
// to "/" at compile time. An empty path gives the root folder with its slash.
QString Source(const QString& path) { return QStringLiteral(SOURCE_DIR "/") + path; }
QString Built(const QString& path) { return QStringLiteral(BINARY_DIR "/") + path; }

QString ReadText(const QString& path) { return QString::fromUtf8(ReadFixture(path)); }

// Only the end of gzip is waited for; its exit status is not looked at. A page that is not there
// comes back as empty text, so callers must test for that, as the "no examples read" check and
// NoLineEndsInsideAnOption do.
QString Unzipped(const QString& path) {
    QProcess gzip;
    gzip.start(u"gzip"_s, {u"-dc"_s, path});
    EXPECT_TRUE(gzip.waitForFinished()) << path.toStdString();
    return QString::fromUtf8(gzip.readAllStandardOutput());
}

// The pages whose examples run: the README, both tools' include files in both languages, and the
// pages the build made from them.
struct Page {
    QString name;
    // A function rather than a list, so that Pages() reads no file itself: a page is read and
    // parsed only when a test calls this.
    std::function<std::vector<PageExample>()> examples;
};

// The order matters. The README stands first, then come pairs of an include file and the page
// built from it, and EachManualPageHoldsTheExamplesOfItsIncludeFile finds the pairs by position.
// Two tools in two languages make four pairs, so nine entries in all.
std::vector<Page> Pages() {
    std::vector<Page> pages{{u"README.md"_s, [] {
                                 return docs::testing::MarkdownExamples(
                                     u"README.md"_s, ReadText(Source(u"README.md"_s)));
                             }}};
    for (const QString& tool : {u"glyphkiln"_s, u"rosterpen"_s}) {
        // The empty language is the English one, whose paths carry no language part. For glyphkiln
        // the two rounds give glyphkiln/glyphkiln.h2m with glyphkiln/man/glyphkiln.1.gz, and
        // glyphkiln/glyphkiln.zh_CN.h2m with glyphkiln/man/zh_CN/glyphkiln.1.gz.
        for (const QString& language : {QString(), u"zh_CN"_s}) {
            const QString dotted = language.isEmpty() ? QString() : u'.' + language;
            const QString folder = language.isEmpty() ? QString() : language + u'/';
            const QString include = tool + u'/' + tool + dotted + u".h2m"_s;
            const QString page = tool + u"/man/"_s + folder + tool + u".1.gz"_s;
            // Both lambdas capture their path by value, since they are called after the loop
            // variables are gone.
            pages.push_back({include, [include] {
                                 return docs::testing::ManualPageExamples(
                                     include, ReadText(Source(include)));
                             }});
            pages.push_back({page, [page] {
                                 return docs::testing::ManualPageExamples(page,
                                                                          Unzipped(Built(page)));
                             }});
        }
    }
    return pages;
}

// A demo game folder at ~/Games/rpg of a home of its own, the tools on the path, English texts.
class DemoHome {
public:
    // The checks are EXPECT and not ASSERT because an ASSERT returns from its function with a
    // value-less return, which a constructor does not allow. After a failed step the object is
    // still made, and the test goes on with an incomplete home.
    DemoHome() {
        // Only the parent folder is made here; the game folder rpg inside it is left to
        // make-demo.sh, which gets its path below.
        EXPECT_TRUE(QDir().mkpath(Home(u"Games"_s)));
        EXPECT_TRUE(QDir().mkpath(Bin()));
        EXPECT_TRUE(QDir().mkpath(Home(u"runtime"_s)));
        // This is mode 0700, which the XDG base directory specification asks of the folder named
        // by XDG_RUNTIME_DIR; Run sets that variable to it.
        QFile::setPermissions(Home(u"runtime"_s),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const ProgramRun made = platform::testing::RunProgram(
            u"bash"_s, {Source(u"tools/make-demo.sh"_s), Game(), Built(u"sample/ffff.tbl"_s)},
            Source(QString()));
        EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
        // The links carry the bare program names, so an example can say "glyphkiln" as a user
        // would, with Bin() on the path. StandIn may later replace one of them.
        for (const QString& program : {u"glyphkiln/glyphkiln"_s, u"rosterpen/rosterpen"_s})
            EXPECT_TRUE(QFile::link(Built(program), Bin(QFileInfo(program).fileName())));
        // A copy: the launcher starts the tools beside its own file, not beside a link to it.
        EXPECT_TRUE(
            QFile::copy(Built(u"launcher/run-in-game-folder"_s), Bin(u"run-in-game-folder"_s)));
    }

    // Without an argument Home, Game and Bin each give their folder itself, which is how Run sets
    // HOME and PATH.
    QString Home(const QString& path = QString()) const {
        return QDir(home_.path()).filePath(path);
    }
    QString Game(const QString& path = QString()) const {
        return QDir(Home(u"Games/rpg"_s)).filePath(path);
    }
    QString Bin(const QString& program = QString()) const {
        return QDir(Home(u"bin"_s)).filePath(program);
    }

    /// Puts a stand-in for a program on the path: it notes the folder it was started in and its
    /// arguments in ~/started.log, for the examples that open a window.
    void StandIn(const QString& program) const {
        // The entry in Bin() is a link to the built program. It has to go first, or writing the
        // script could go through the link and overwrite the tool that other tests run.
        QFile::remove(Bin(program));
        // ">>" adds one line for each start, so the log also shows the order. With no arguments
        // "$*" is empty and the line ends in a blank after the folder, which the expected text in
        // StartInTheGameFolder includes.
        platform::testing::WriteFixture(
            Bin(program),
            "#!/bin/sh\necho \"$(basename \"$0\") $PWD $*\" >> \"$HOME/started.log\"\n");
        // The shell starts a file found through PATH only if it is executable.
        QFile::setPermissions(Bin(program), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    /// The example's text run by bash (errors stop it), with `arguments` as $1...
    ProgramRun Run(const QString& script, const QString& folder,
                   const QStringList& arguments = {}) const {
        QProcessEnvironment environment = platform::testing::EnvironmentWithoutDisplay();
        // bash expands "~" from HOME, so the examples' ~/Games/rpg, ~/saves and ~/script all land
        // in the temporary home and not in that of the person running the tests.
        environment.insert(u"HOME"_s, Home());
        environment.insert(u"PATH"_s, Bin() + u":/usr/bin:/bin"_s);
        environment.insert(u"XDG_RUNTIME_DIR"_s, Home(u"runtime"_s));
        // With this Qt platform plugin the tools can draw text and pictures without a display
        // server.
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder);
        // A program that asks for input reads the end of the file at once and does not wait for an
        // answer until the time limit.
        process.setStandardInputFile(QProcess::nullDevice());
        // After "-c" and the script, bash takes the next word as $0. "example" fills that place,
        // so the first entry of arguments becomes $1, as the scripts that say "$1" need. With
        // pipefail a pipeline also fails when a command before its last one does.
        process.start(u"bash"_s,
                      QStringList{u"-e"_s, u"-o"_s, u"pipefail"_s, u"-c"_s, script, u"example"_s} +
                          arguments);
        ProgramRun run;
        // exitCode is filled in only when bash ended by itself within the limit. After a time-out
        // or a signal it keeps the value ProgramRun starts with.
        if (process.waitForFinished(kRunTimeoutMs) && process.exitStatus() == QProcess::NormalExit)
            run.exitCode = process.exitCode();
        else
            process.kill();
        // Read in either case, so what a killed script had printed by then can still appear in the
        // failure message.
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    /// A tool run as a step before or after an example.
    ProgramRun Tool(const QString& commandLine) const { return Run(commandLine, Home()); }

    // The path is relative to the game folder, not to the home; files outside it are reached with
    // ReadText and Home.
    std::string Read(const QString& path) const { return ReadFixture(Game(path)); }

private:
    // QTemporaryDir deletes the folder with the object, so each DemoHome starts from a fresh demo
    // and no example sees the changes of another.
    QTemporaryDir home_;
};

::testing::AssertionResult Succeeded(const ProgramRun& run) {
    // Returning an AssertionResult lets a failed ASSERT_TRUE or EXPECT_TRUE print the status and
    // both streams, where a plain bool would print only "false".
    if (run.exitCode == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "exit status " << run.exitCode << "\nout:\n"
                                         << run.out.toStdString() << "\nerr:\n"
                                         << run.err.toStdString();
}

// Both sheets of a build are there, each of its full length.
void ExpectSheets(const DemoHome& demo) {
    EXPECT_EQ(demo.Read(u"a.bin"_s).size(), kSheetBytes);
    EXPECT_EQ(demo.Read(u"b.bin"_s).size(), kSheetBytes);
}

// The archive holds the sheets as the font `target` ("menu", "story"): it is no longer the
// demo's zero-filled stand-in, and installing them again changes nothing.
void ExpectFontInstalled(const DemoHome& demo, const QString& target) {
    const std::string archive = demo.Read(u"data/menu/menu_us.lgp"_s);
    // One byte other than zero is enough here; which font went in is settled by the second install
    // below.
    EXPECT_NE(archive.find_first_not_of('\0'), std::string::npos);
    // An ASSERT leaves only this helper, not the test that called it, so the caller's next steps
    // still run. It also requires that the helper return void.
    ASSERT_TRUE(Succeeded(demo.Tool(u"glyphkiln install-font %1 -C ~/Games/rpg"_s.arg(target))));
    // Had the font been installed for another target, or from other sheets, this install would
    // change the archive and the two copies would differ.
    EXPECT_EQ(demo.Read(u"data/menu/menu_us.lgp"_s), archive) << target.toStdString();
}

QString NamesOfSlot(const DemoHome& demo, int slot) {
    // The names are read back through the program and not from the save's bytes, so this also
    // depends on the table now in the game folder: it has to hold rows for the codes in the save.
    const ProgramRun names = demo.Tool(
        u"rosterpen names ~/Games/rpg/save/save00.ff7 --slot %1 -C ~/Games/rpg"_s.arg(slot));
    EXPECT_TRUE(Succeeded(names));
    return names.out;
}

// The table without the row of `key` ("C001="): a key the build reports missing.
std::string WithoutRow(std::string table, const char* key) {
    // The key is given with its "=", so that the search meets the start of a row and not the same
    // digits within a value.
    const std::size_t row = table.find(key);
    EXPECT_NE(row, std::string::npos) << key;
    // The row goes together with its line break, leaving no empty row. In "C000=a\r\nC001=b\r\n"
    // the key is at 8 and its "\n" at 15, so 15 + 1 - 8 = 8 bytes are erased and "C000=a\r\n"
    // remains.
    if (row != std::string::npos) table.erase(row, table.find('\n', row) + 1 - row);
    return table;
}

QString StartedLog(const DemoHome& demo) { return ReadText(demo.Home(u"started.log"_s)); }

// The script check of the examples: ~/script holds a chapter whose second line uses 鑫, a character
// the sample table lacks, behind a tab and a control code, and a comment with 淼, which
// `^#.*$` skips where it is given; without 鑫 the check passes.
void CheckScriptExample(const DemoHome& demo, const QString& command, bool commentSkipped) {
    const QString chapter = demo.Home(u"script/ch1/town.txt"_s);
    platform::testing::WriteFixture(chapter, u"啊阿\n\t{CLOUD}鑫啊\n"_s.toUtf8().toStdString());
    // 淼 has no row either, but this file is not a .txt file. The checks below want it neither
    // reported nor counted among the script files.
    platform::testing::WriteFixture(demo.Home(u"script/notes.md"_s), "\xE6\xB7\xBC");  // 淼
    // Written only when the command ignores comment lines; without that pattern its 淼 would be a
    // second finding.
    if (commentSkipped)
        platform::testing::WriteFixture(demo.Home(u"script/ch2.txt"_s), "# \xE6\xB7\xBC\n");
    const ProgramRun missing = demo.Run(command, demo.Home());
    EXPECT_EQ(missing.exitCode, 1) << missing.out.toStdString() << missing.err.toStdString();
    EXPECT_TRUE(missing.out.startsWith(
        u"script/ch1/town.txt:2:9: error: 鑫 (U+946B) has no row in ffff.tbl\n"_s))
        << missing.out.toStdString();
    EXPECT_FALSE(missing.out.contains(u"淼"_s)) << missing.out.toStdString();
    // "%1" occurs twice and arg() fills both places. The chapter has two lines; ch2.txt, where it
    // is written, adds one file and one line, which gives 2 files and 3 lines.
    EXPECT_TRUE(missing.out.contains(
        u"\nScript files: %1 (UTF-8: %1), lines: %2, "_s.arg(commentSkipped ? 2 : 1)
            .arg(commentSkipped ? 3 : 2)))
        << missing.out.toStdString();
    // The same chapter with 阿, which the sample table holds, in the place of 鑫. The other files
    // stay as they are, so the pass shows that 鑫 was the only finding.
    platform::testing::WriteFixture(chapter, u"啊阿\n\t{CLOUD}阿啊\n"_s.toUtf8().toStdString());
    const ProgramRun passed = demo.Run(command, demo.Home());
    EXPECT_TRUE(Succeeded(passed));
    EXPECT_TRUE(passed.out.contains(u"missing: 0, "_s)) << passed.out.toStdString();
}

// What an example is and how the test holds it to its text.
struct Check {
    // It becomes the last part of the test's name in GoogleTest, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;  // the test case's name
    // Compared with the pages after Simplified, so only blanks and line breaks may differ from the
    // page. A changed option or comment needs the same change here.
    const char* command;
    // Run: the example itself is run and checked. Elsewhere: it sets up the machine or the build
    // (packages, the whole suite, a package install), which CI's own run does; `why` says where.
    enum class Kind { Run, Elsewhere } kind = Kind::Run;
    // Shown as the reason when the case is skipped; empty for examples that are run.
    const char* why = "";
    // Set for every Run entry. An Elsewhere entry leaves it empty, and calling an empty
    // std::function throws, so DoesWhatItsTextSays must test kind first.
    std::function<void(const DemoHome&, const QString& command)> run = {};
};

// The list is built on the first call and lives until the program ends, so the pointers CheckOf
// returns into it stay valid.
const std::vector<Check>& Checks() {
    using Kind = Check::Kind;
    static const std::vector<Check> checks{

        // README.md
        {"QuickStart",
         "bash tools/run-glyphkiln.sh   # builds, creates the demo game folder ./demo and starts "
         "glyphkiln in it\nbash tools/test.sh            # builds and runs every test",
         Kind::Elsewhere, "the set-up itself: CI runs tools/test.sh (.ci/run) in a fresh clone"},
        {"TryIt",
         "bash tools/run-glyphkiln.sh          # on a desktop\nbash tools/run-glyphkiln.sh --xvfb "
         "  # without a display: runs on a virtual one (nothing is shown)",
         Kind::Elsewhere,
         "installs packages, builds and opens the window; tools/make-demo.sh, which it runs, "
         "makes every demo folder here"},
        {"RebuildFontsScript",
         "#!/bin/sh\n# rebuild-fonts.sh GAME_FOLDER: the game's fonts from the table in this "
         "repository.\nset -e\ncp ffff.tbl \"$1/ffff.tbl\"\ncd \"$1\"\nglyphkiln build --strict "
         "--font \"Noto Sans CJK SC\" --size 18 --shadow A --margin 0\nglyphkiln "
         "install-font menu\nglyphkiln install-font story\nglyphkiln render a.bin -o "
         "sheet-a.png   # to look at what went in",
         Kind::Run, "",
         [](const DemoHome& demo, const QString& command) {
             // The team's repository holds the table; the script copies it into the game.
             const QString repository = demo.Home(u"repository"_s);
             platform::testing::WriteFixture(repository + u"/ffff.tbl"_s, demo.Read(u"ffff.tbl"_s));
             // The game folder is passed as the script's "$1", and the working folder is the
             // repository, because the script copies "ffff.tbl" from where it stands.
             ASSERT_TRUE(Succeeded(demo.Run(command, repository, {demo.Game()})));
             ExpectSheets(demo);
             ExpectFontInstalled(demo, u"menu"_s);
             ExpectFontInstalled(demo, u"story"_s);
             EXPECT_EQ(QImage(demo.Game(u"sheet-a.png"_s)).size(), QSize(256, 4224));
             // "--strict stops the script before any file changes when the table is broken"; a
             // script that went on after a failed build once ended with status 0.
             platform::testing::WriteFixture(repository + u"/ffff.tbl"_s,
                                             WithoutRow(demo.Read(u"ffff.tbl"_s), "C001="));
             // The sheet of the first, successful run is kept for comparison. The second run has
             // to end with status 1 and leave a.bin as that run wrote it.
             const std::string sheet = demo.Read(u"a.bin"_s);
             EXPECT_EQ(demo.Run(command, repository, {demo.Game()}).exitCode, 1);
             EXPECT_EQ(demo.Read(u"a.bin"_s), sheet);
         }},
        {"CheckIntoALog",
         "glyphkiln check -C \"$1\" --font \"Noto Sans CJK SC\" --size 18 --shadow A --margin 0 > "
         "check.log ||\n  { cat check.log; exit 1; }",
         Kind::Run, "",
         [](const DemoHome& demo, const QString& command) {
             // The example redirects into a relative "check.log", so the log lands in the working
             // folder, here the home, and not in the game folder.
             ASSERT_TRUE(Succeeded(demo.Run(command, demo.Home(), {demo.Game()})));
             EXPECT_TRUE(ReadText(demo.Home(u"check.log"_s)).contains(u"Errors: 0, notes:"_s));
             // On errors the findings are shown and the script stops.
             platform::testing::WriteFixture(demo.Game(u"ffff.tbl"_s), "C000=a\r\nC002=b\r\n");
             // The table goes from C000 to C002, so C001 is missing. The finding is in check.log,
             // and only the "cat" after "||" brings it to standard output, where it is looked for.
             const ProgramRun failed = demo.Run(command, demo.Home(), {demo.Game()});
             EXPECT_EQ(failed.exitCode, 1);
             EXPECT_TRUE(failed.out.contains(u"C001: error"_s)) << failed.out.toStdString();
         }},
        {"ProofreadingView",
         "glyphkiln view -C ~/Games/rpg      # the proofreading window on that game folder",
         Kind::Elsewhere, "the view is a window: proof_window_test drives it offscreen"},
        {"FindingsPicture",
         "cd ~/Games/rpg && glyphkiln render a.bin --findings --zoom 2 -o a-findings.png",
         Kind::Run, "",
         [](const DemoHome& demo, const QString& command) {
             // The demo starts without sheets, so a.bin has to be built before the example can
             // render it.
             ASSERT_TRUE(Succeeded(demo.Tool(u"glyphkiln build -C ~/Games/rpg"_s)));
             const ProgramRun run = demo.Run(command, demo.Home());
             ASSERT_TRUE(Succeeded(run));
             // "check's count line is printed" and the picture is the sheet at twice its size.
             EXPECT_TRUE(run.out.contains(u"Errors: 0, notes: "_s)) << run.out.toStdString();
             // At zoom 2 the sheet of 256 × 4224 pixels gives 2 × 256 = 512 by 2 × 4224 = 8448.
             EXPECT_EQ(QImage(demo.Game(u"a-findings.png"_s)).size(), QSize(512, 8448));
         }},
        {"CheckTheScript",
         "glyphkiln check -C ~/Games/rpg --script script/ --ignore '\\{[A-Z]+\\}' --ignore "
         "'^#.*$'",
         Kind::Run, "",
         [](const DemoHome& demo, const QString& command) {
             // True because the command also ignores '^#.*$', so a comment line may hold a
             // character without a row.
             CheckScriptExample(demo, command, true);
         }},
        {"RenameBuildAndLook",
         "rosterpen rename ~/Games/rpg/save/save00.ff7 -C ~/Games/rpg --name Cloud=克劳德 --name "
         "Tifa=蒂法 &&\n  glyphkiln build -C ~/Games/rpg &&\n  glyphkiln render --save "
         "~/Games/rpg/save/save00.ff7 -C ~/Games/rpg -o names.png &&\n  glyphkiln install-font "
         "menu --strict -C ~/Games/rpg",
         Kind::Run, "",
         [](const DemoHome& demo, const QString& command) {
             ASSERT_TRUE(Succeeded(demo.Run(command, demo.Home())));
             // The command names no slot, and the new names are looked for in slot 1.
             const QString names = NamesOfSlot(demo, 1);
             EXPECT_TRUE(names.contains(u"Cloud\t克劳德\n"_s) && names.contains(u"Tifa\t蒂法\n"_s))
                 << names.toStdString();
             // Nine names on lines of 24 pixels need 9 × 24 = 216 pixels. A lower bound leaves
             // room for margins.
             EXPECT_GE(QImage(demo.Home(u"names.png"_s)).height(), 9 * 24);
             ExpectFontInstalled(demo, u"menu"_s);
         }},
        {"RenameSlotTwoKeepingSaves",
         "rosterpen rename ~/Games/rpg/save/save00.ff7 --slot 2 -C ~/Games/rpg --keep-saves "
         "~/saves "
         "\\\n    --name Cloud=克劳德 --name 3=蒂法 &&\n  rosterpen names "
         "~/Games/rpg/save/save00.ff7 --slot 2 -C ~/Games/rpg &&\n  glyphkiln build -C "
         "~/Games/rpg && glyphkiln install-font menu -C ~/Games/rpg &&\n  glyphkiln install-font "
         "story -C ~/Games/rpg",
         Kind::Run, "",
         [](const DemoHome& demo, const QString& command) {
             // A save kept elsewhere, renamed before: its names keep their rows.
             ASSERT_TRUE(Succeeded(demo.Tool(
                 u"rosterpen rename ~/Games/rpg/save/save00.ff7 -C ~/Games/rpg --name 9=希德"_s)));
             // The copy is taken after Cid's rename and before the example runs, so save01.ff7
             // holds the codes whose table rows --keep-saves has to spare.
             platform::testing::WriteFixture(demo.Home(u"saves/save01.ff7"_s),
                                             demo.Read(u"save/save00.ff7"_s));
             const ProgramRun run = demo.Run(command, demo.Home());
             ASSERT_TRUE(Succeeded(run));
             EXPECT_TRUE(run.out.contains(u"Cloud\t克劳德\n"_s)) << run.out.toStdString();
             // The command gives this character as "3", not by name, so the line also shows that
             // number 3 is Tifa.
             EXPECT_TRUE(run.out.contains(u"Tifa\t蒂法\n"_s)) << run.out.toStdString();
             EXPECT_FALSE(NamesOfSlot(demo, 1).contains(u"克劳德"_s));
             // The kept save is read with the table as the example left it. If one of the rows of
             // 希德 had been given to a new character, the name would come out changed.
             const ProgramRun kept =
                 demo.Tool(u"rosterpen names ~/saves/save01.ff7 -C ~/Games/rpg"_s);
             EXPECT_TRUE(kept.out.contains(u"Cid\t希德\n"_s)) << kept.out.toStdString();
             ExpectFontInstalled(demo, u"menu"_s);
             ExpectFontInstalled(demo, u"story"_s);
         }},
        {"RoundTripInTheWindows",
         "bash tools/run-glyphkiln.sh            # builds, makes ./demo, starts glyphkiln (close "
         "it "
         "again)\ncmake --build build --target rosterpen\nln -sf "
         "\"$PWD/build/rosterpen/rosterpen\" "
         "demo/\ncd demo && ./rosterpen                 # 选择纪录 -> save/save00.ff7, type names, "
         "更改名字\n../build/glyphkiln/glyphkiln           # 写全部字: the new characters' cells "
         "are "
         "drawn",
         Kind::Elsewhere,
         "clicks through both windows; their tests (name_editor_window_test, "
         "sample_round_trip_test) take the same steps on the real widgets"},
        {"InstallThePackage",
         "bash tools/check-packaging.sh --no-tests\nsudo apt-get install "
         "./build/packages/glyphkiln-rosterpen_0.1.0_amd64.deb",
         Kind::Elsewhere,
         "CI runs tools/check-packaging.sh, which builds and installs the package"},
        {"InstallFromTheBuild",
         "bash tools/test.sh                       # installs the build packages, builds and tests "
         "in ./build\nsudo cmake --install build               # into /usr/local",
         Kind::Elsewhere, "CI runs tools/test.sh; tools/check-packaging.sh installs the build"},
        {"StartInTheGameFolder",
         "run-in-game-folder glyphkiln ~/Games/rpg     # or without the folder, to choose "
         "it\nrun-in-game-folder rosterpen ~/Games/rpg\ncd ~/Games/rpg && glyphkiln                "
         " "
         " # glyphkiln only needs the working folder\nrun-in-game-folder --help                    "
         "# or: man run-in-game-folder",
         Kind::Run, "",
         [](const DemoHome& demo, const QString& command) {
             // Stand-ins for the two windows note where they were started.
             demo.StandIn(u"glyphkiln"_s);
             // Both windows are replaced, since the real ones would stay open and hold the script
             // until the time limit. The launcher itself is the built one.
             demo.StandIn(u"rosterpen"_s);
             const ProgramRun run = demo.Run(command, demo.Home());
             ASSERT_TRUE(Succeeded(run));
             const QString game = QDir(demo.Game()).canonicalPath();
             // The three lines are the two starts through the launcher and the direct one after
             // "cd". No argument follows the folder, so the launcher must use its argument as the
             // working folder and not hand it on.
             EXPECT_EQ(StartedLog(demo),
                       u"glyphkiln %1 \nrosterpen %1 \nglyphkiln %1 \n"_s.arg(game));
             EXPECT_TRUE(run.out.contains(u"run-in-game-folder"_s)) << run.out.toStdString();
         }},
        {"InstallAChineseFont",
         "sudo apt install fonts-wqy-microhei      # small; or fonts-noto-cjk (larger, several "
         "weights)",
         Kind::Elsewhere, "installs a Debian package; tools/packages.sh installs it for the tests"},
        {"PutTheCopiesBack",
         "cd ~/Games/rpg\ncp FF7.exe.bak FF7.exe\ncp data/menu/menu_us.lgp.bak "
         "data/menu/menu_us.lgp\ncp ffff.tbl.bak ffff.tbl     # the table as it was before the "
         "first rename",
         Kind::Run, "",
         [](const DemoHome& demo, const QString& command) {
             const std::string executable = demo.Read(u"FF7.exe"_s);
             const std::string archive = demo.Read(u"data/menu/menu_us.lgp"_s);
             const std::string table = demo.Read(u"ffff.tbl"_s);
             // Between them these commands change the three files the example puts back: spacing
             // the executable, rename the table and install-font the archive. The build has to
             // come before install-font, which needs the sheets.
             for (const QString& change :
                  {u"glyphkiln spacing --story A --menu E -C ~/Games/rpg"_s,
                   u"rosterpen rename ~/Games/rpg/save/save00.ff7 -C ~/Games/rpg --name 1=克劳德"_s,
                   u"glyphkiln build -C ~/Games/rpg"_s,
                   u"glyphkiln install-font story -C ~/Games/rpg"_s})
                 ASSERT_TRUE(Succeeded(demo.Tool(change))) << change.toStdString();
             // Without this proof of a change, the comparisons after the example would pass even
             // if its copies did nothing.
             ASSERT_NE(demo.Read(u"FF7.exe"_s), executable);
             ASSERT_NE(demo.Read(u"ffff.tbl"_s), table);
             ASSERT_TRUE(Succeeded(demo.Run(command, demo.Home())));
             EXPECT_EQ(demo.Read(u"FF7.exe"_s), executable);
             EXPECT_EQ(demo.Read(u"data/menu/menu_us.lgp"_s), archive);
             EXPECT_EQ(demo.Read(u"ffff.tbl"_s), table);
         }},
        // glyphkiln(1)
        {"CheckThenBuild",
         "glyphkiln check -C ~/Games/rpg --font \"Noto Sans CJK SC\" --size 18 --shadow A && "
         "glyphkiln build -C ~/Games/rpg --font \"Noto Sans CJK SC\" --size 18 --shadow A",
         Kind::Run, "",
         [](const DemoHome& demo, const QString& command) {
             // "any error stops the script with exit status 1 before anything is written":
             // first on a table with a key missing, then on the demo's own.
             const std::string table = demo.Read(u"ffff.tbl"_s);
             platform::testing::WriteFixture(demo.Game(u"ffff.tbl"_s), WithoutRow(table, "C001="));
             const ProgramRun refused = demo.Run(command, demo.Home());
             EXPECT_EQ(refused.exitCode, 1) << refused.out.toStdString();
             EXPECT_TRUE(refused.out.contains(u"C001: error"_s)) << refused.out.toStdString();
             // No sheet may exist yet: the failed check ends the "&&" list before the build
             // starts.
             EXPECT_FALSE(QFile::exists(demo.Game(u"a.bin"_s)));
             // The whole table is put back, so the second run differs from the refused one only in
             // the row C001.
             platform::testing::WriteFixture(demo.Game(u"ffff.tbl"_s), table);
             ASSERT_TRUE(Succeeded(demo.Run(command, demo.Home())));
             ExpectSheets(demo);
         }},
        {"CheckTheScriptForControlCodes",
         "glyphkiln check -C ~/Games/rpg --script script/ --ignore \"\\{[A-Z]+\\}\"", Kind::Run, "",
         [](const DemoHome& demo, const QString& command) {
             // False because this command ignores only control codes: no file with a comment line
             // is written, and the expected count is one file of two lines.
             CheckScriptExample(demo, command, false);
         }},
        {"RenderText", "glyphkiln render --text \"克劳德\" -C ~/Games/rpg -o line.png", Kind::Run,
         "",
         [](const DemoHome& demo, const QString& command) {
             // The demo has no sheets of its own, and the text is drawn from them.
             ASSERT_TRUE(Succeeded(demo.Tool(u"glyphkiln build -C ~/Games/rpg"_s)));
             ASSERT_TRUE(Succeeded(demo.Run(command, demo.Home())));
             // Three cells side by side, 24 pixels high, drawn from the sheets.
             const QImage line(demo.Home(u"line.png"_s));
             EXPECT_EQ(line.height(), 24);
             // More than 48 pixels rules out a picture that stops after two characters, without
             // fixing how wide the last cell is drawn.
             EXPECT_GT(line.width(), 2 * 24);
         }},
        {"RenderSave",
         "glyphkiln render --save ~/Games/rpg/save/save00.ff7 -C ~/Games/rpg -o names.png",
         Kind::Run, "",
         [](const DemoHome& demo, const QString& command) {
             ASSERT_TRUE(Succeeded(demo.Tool(
                 u"rosterpen rename ~/Games/rpg/save/save00.ff7 -C ~/Games/rpg --name 1=克劳德"_s)));
             // The build follows the rename because a rename can change the table. In the other
             // order the sheets would be older than the table and the warning excluded below could
             // appear.
             ASSERT_TRUE(Succeeded(demo.Tool(u"glyphkiln build -C ~/Games/rpg"_s)));
             const ProgramRun run = demo.Run(command, demo.Home());
             ASSERT_TRUE(Succeeded(run));
             // Nine names a line each, and no warning that the sheets do not show the table.
             EXPECT_GE(QImage(demo.Home(u"names.png"_s)).height(), 9 * 24);
             EXPECT_FALSE(run.err.contains(u"glyphkiln build"_s)) << run.err.toStdString();
         }},
        // rosterpen(1)
        {"NamesOfEverySlot", "rosterpen names ~/Games/rpg/save/save00.ff7 --all -C ~/Games/rpg",
         Kind::Run, "",
         [](const DemoHome& demo, const QString& command) {
             ASSERT_TRUE(Succeeded(demo.Tool(
                 u"rosterpen rename ~/Games/rpg/save/save00.ff7 --slot 2 -C ~/Games/rpg --name 3=蒂法"_s)));
             const ProgramRun run = demo.Run(command, demo.Home());
             ASSERT_TRUE(Succeeded(run));
             // Every slot, and the names of the two the demo save holds, the game's Latin ones
             // as letters.
             EXPECT_EQ(run.out.count(u"Slot "_s), 15) << run.out.toStdString();
             EXPECT_TRUE(run.out.contains(u"Tifa\t蒂法\n"_s)) << run.out.toStdString();
             EXPECT_EQ(run.out.count(u"Cait Sith\tCait Sith\n"_s), 2) << run.out.toStdString();
         }},
        {"RenameCloud",
         "rosterpen rename ~/Games/rpg/save/save00.ff7 -C ~/Games/rpg --name Cloud=克劳德",
         Kind::Run, "",
         [](const DemoHome& demo, const QString& command) {
             const ProgramRun run = demo.Run(command, demo.Home());
             ASSERT_TRUE(Succeeded(run));
             // Cloud's line has to be the first of the slot, and the same name must be absent from
             // slot 2: without --slot only the first slot is renamed.
             EXPECT_TRUE(NamesOfSlot(demo, 1).startsWith(u"Cloud\t克劳德\n"_s));
             EXPECT_FALSE(NamesOfSlot(demo, 2).contains(u"克劳德"_s));
             // "then build the sheets again": the sheets do not show the table yet.
             EXPECT_TRUE(run.out.contains(u"glyphkiln build"_s)) << run.out.toStdString();
         }},
        // README.md: undo, redo and dry runs
        {"UndoRedoAndADryRun",
         "cd ~/Games/rpg\nglyphkiln spacing --story C --dry-run   # each story offset's old byte "
         "-> 0x2E (C); nothing is written\nglyphkiln spacing --story C\nglyphkiln build\nglyphkiln "
         "history                       # 2 the build, 1 the spacing: newest first\nglyphkiln "
         "undo                          # the files as they were before the build\nglyphkiln undo "
         "                         # and the story spacing as it was\nglyphkiln redo             "
         "             # spacing C again",
         Kind::Run, "",
         [](const DemoHome& demo, const QString& command) {
             // Kept from before the example, to tell the bytes that spacing may change from those
             // it must leave alone.
             const std::string executable = demo.Read(u"FF7.exe"_s);
             const ProgramRun run = demo.Run(command, demo.Home());
             ASSERT_TRUE(Succeeded(run));
             // Counted over the output of the whole script, so the three lines, one for each story
             // offset, may appear only once although spacing runs twice.
             EXPECT_EQ(run.out.count(u"-> 0x2E (C)"_s), 3) << run.out.toStdString();
             EXPECT_TRUE(run.out.contains(u"Nothing was written (--dry-run)."_s));
             // "2 the build, 1 the spacing: newest first"
             const qsizetype build = run.out.indexOf(u"   2  "_s);
             // If this entry were not found, indexOf would give -1 and the comparison with build,
             // which is at least 0 by then, would fail. So the one check covers both presence and
             // order.
             const qsizetype spacing = run.out.indexOf(u"   1  "_s);
             ASSERT_GE(build, 0) << run.out.toStdString();
             // The 60 characters keep the search near the entry numbered 2, so that "glyphkiln
             // build" further down in the output cannot satisfy it.
             EXPECT_TRUE(run.out.mid(build, 60).contains(u"glyphkiln build"_s));
             EXPECT_GT(spacing, build);
             // The build is undone (the demo had no sheets), the spacing undone and redone.
             EXPECT_FALSE(QFile::exists(demo.Game(u"a.bin"_s)));
             const std::string now = demo.Read(u"FF7.exe"_s);
             // These are the three story offsets; after the redo each holds 0x2E, the byte the dry
             // run announced for C.
             for (const std::size_t offset : {0x3AA9E4u, 0x3AABCDu, 0x58DA8Fu})
                 EXPECT_EQ(now[offset], '\x2e') << offset;
             // Everything before the first of the offsets, and one byte between the second and the
             // third, must be as it was, so neither spacing nor undo may touch more than the
             // three.
             EXPECT_EQ(now.substr(0, 0x3AA9E4), executable.substr(0, 0x3AA9E4));
             EXPECT_EQ(now[0x58DA57], executable[0x58DA57]);
         }},
        {"RenameDryRunRenameUndo",
         "rosterpen rename ~/Games/rpg/save/save00.ff7 -C ~/Games/rpg --name Cloud=克劳德 "
         "--dry-run "
         "&&\n  rosterpen rename ~/Games/rpg/save/save00.ff7 -C ~/Games/rpg --name Cloud=克劳德 "
         "&&\n  rosterpen undo -C ~/Games/rpg   # the save and the table as they were",
         Kind::Run, "",
         [](const DemoHome& demo, const QString& command) {
             const std::string save = demo.Read(u"save/save00.ff7"_s);
             const std::string table = demo.Read(u"ffff.tbl"_s);
             const ProgramRun run = demo.Run(command, demo.Home());
             ASSERT_TRUE(Succeeded(run));
             EXPECT_TRUE(run.out.contains(u"Slot 1, Cloud: "_s) &&
                         run.out.contains(u"-> \"克劳德\""_s))
                 << run.out.toStdString();
             // The real rename is the second command but has job number 1, so the dry run before
             // it takes no number in the history.
             EXPECT_TRUE(run.out.contains(u"Undid job 1"_s)) << run.out.toStdString();
             EXPECT_EQ(demo.Read(u"save/save00.ff7"_s), save);
             EXPECT_EQ(demo.Read(u"ffff.tbl"_s), table);
         }},
        // glyphkiln(1): undo
        {"SpacingDryRunChangeUndo",
         "glyphkiln spacing --story C -C ~/Games/rpg --dry-run && glyphkiln spacing --story C -C "
         "~/Games/rpg && glyphkiln undo -C ~/Games/rpg",
         Kind::Run, "",
         [](const DemoHome& demo, const QString& command) {
             const std::string executable = demo.Read(u"FF7.exe"_s);
             const ProgramRun run = demo.Run(command, demo.Home());
             ASSERT_TRUE(Succeeded(run));
             // The dry run and the real change follow each other here, yet the count stays at one
             // line for each of the three offsets.
             EXPECT_EQ(run.out.count(u"-> 0x2E (C)"_s), 3) << run.out.toStdString();
             EXPECT_EQ(demo.Read(u"FF7.exe"_s), executable);
             // "glyphkiln redo would make the change again"
             ASSERT_TRUE(Succeeded(demo.Tool(u"glyphkiln redo -C ~/Games/rpg"_s)));
             // One offset is enough to show that the undone change can be made again from the
             // history.
             EXPECT_EQ(demo.Read(u"FF7.exe"_s)[0x3AA9E4], '\x2e');
         }},
        // rosterpen(1): dry run and undo
        {"RenameDryRun",
         "rosterpen rename ~/Games/rpg/save/save00.ff7 -C ~/Games/rpg --name Cloud=克劳德 "
         "--dry-run",
         Kind::Run, "",
         [](const DemoHome& demo, const QString& command) {
             const std::string save = demo.Read(u"save/save00.ff7"_s);
             const std::string table = demo.Read(u"ffff.tbl"_s);
             const ProgramRun run = demo.Run(command, demo.Home());
             ASSERT_TRUE(Succeeded(run));
             EXPECT_TRUE(run.out.contains(u"Slot 1, Cloud: "_s) &&
                         run.out.contains(u"-> \"克劳德\""_s))
                 << run.out.toStdString();
             // A row for each of the three characters, given or kept as it stands.
             EXPECT_EQ(run.out.count(QRegularExpression(u"\\) (given|kept): "_s)), 3)
                 << run.out.toStdString();
             // Two files are announced, and the comparisons that follow make sure that neither the
             // save nor the table was in fact written.
             EXPECT_EQ(run.out.count(u"Would write "_s), 2);
             EXPECT_EQ(demo.Read(u"save/save00.ff7"_s), save);
             EXPECT_EQ(demo.Read(u"ffff.tbl"_s), table);
         }},
        {"RenameThenUndo",
         "rosterpen rename ~/Games/rpg/save/save00.ff7 -C ~/Games/rpg --name Cloud=克劳德 && "
         "rosterpen undo -C ~/Games/rpg",
         Kind::Run, "",
         [](const DemoHome& demo, const QString& command) {
             const std::string save = demo.Read(u"save/save00.ff7"_s);
             const std::string table = demo.Read(u"ffff.tbl"_s);
             ASSERT_TRUE(Succeeded(demo.Run(command, demo.Home())));
             EXPECT_EQ(demo.Read(u"save/save00.ff7"_s), save);
             EXPECT_EQ(demo.Read(u"ffff.tbl"_s), table);
             // Equal bytes already show the undo; reading the name back shows that save and table
             // still fit each other, with Cloud's Latin name on the first line.
             EXPECT_TRUE(NamesOfSlot(demo, 1).startsWith(u"Cloud\tCloud\n"_s));
         }},
    };
    return checks;
}

// Blanks, the layout of a page's lines and comments aside.
QString Simplified(const char* command) { return QString::fromUtf8(command).simplified(); }

// Found by GoogleTest through the argument's namespace; without it a report would print a Check as
// raw bytes.
void PrintTo(const Check& check, std::ostream* os) { *os << check.name; }

// Both sides are simplified, so "a   # b" with "c" on the next line equals "a # b c". Returns
// nullptr for an unknown command, which the caller reports.
const Check* CheckOf(const QString& command) {
    for (const Check& check : Checks())
        if (Simplified(check.command) == command.simplified()) return &check;
    return nullptr;
}

TEST(Examples, EveryExampleOfThePagesHasItsCheckAndEveryCheckItsExample) {
    // A set, because the same command stands in an include file, in the page built from it and in
    // the other language. One check serves them all, so a translated page must keep the commands
    // unchanged.
    std::set<QString> found;
    for (const Page& page : Pages()) {
        const std::vector<PageExample> examples = page.examples();
        EXPECT_FALSE(examples.empty()) << page.name.toStdString() << ": no examples read";
        for (const PageExample& example : examples) {
            found.insert(example.command.simplified());
            // EXPECT lets the loop go on, so one run lists every example without a check and,
            // below, every check without an example.
            EXPECT_NE(CheckOf(example.command), nullptr)
                << example.page.toStdString() << ": no check for the example\n"
                << example.command.toStdString();
        }
    }
    for (const Check& check : Checks())
        EXPECT_TRUE(found.contains(Simplified(check.command)))
            << check.name << ": no page holds its example any longer\n"
            << check.command;
}

TEST(Examples, EachManualPageHoldsTheExamplesOfItsIncludeFile) {
    // Of the nine entries, i takes 1, 3, 5 and 7, and i + 1 is the built page of the same tool and
    // language.
    const std::vector<Page> pages = Pages();
    // After the README, each include file comes right before the page made from it.
    for (std::size_t i = 1; i + 1 < pages.size(); i += 2) {
        std::vector<QString> included, made;
        for (const PageExample& example : pages[i].examples()) included.push_back(example.command);
        for (const PageExample& example : pages[i + 1].examples()) made.push_back(example.command);
        // Only the commands are compared, not their texts, but exactly and in order, so a lost,
        // added or reordered entry in the built page fails.
        EXPECT_EQ(made, included) << pages[i + 1].name.toStdString();
    }
}

class ExampleRun : public ::testing::TestWithParam<Check> {};

TEST_P(ExampleRun, DoesWhatItsTextSays) {
    const Check& check = GetParam();
    // GTEST_SKIP returns from the test, so neither a demo home is made nor the empty run function
    // called.
    if (check.kind == Check::Kind::Elsewhere) GTEST_SKIP() << check.why;
    // Made anew for each example, so the examples can run in any order and change their files
    // freely.
    const DemoHome demo;
    check.run(demo, QString::fromUtf8(check.command));
}

INSTANTIATE_TEST_SUITE_P(Pages, ExampleRun, ::testing::ValuesIn(Checks()),
                         [](const ::testing::TestParamInfo<Check>& info) {
                             // Names the case after the check, as in
                             // Pages/ExampleRun.DoesWhatItsTextSays/TryIt; the default would be a
                             // bare number that shifts when an entry is added.
                             return std::string(info.param.name);
                         });

// The README's settings file is the one a build with the start-up settings leaves in the demo.
TEST(Examples, TheReadmesSettingsFileIsTheOneABuildWrites) {
    // The lazy group ends just before the closing fence, so the captured text keeps its last line
    // break and can be compared with the whole file. match() takes the first such block of the
    // page.
    static const QRegularExpression block(
        u"^```ini\\n(.*?)^```"_s,
        QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch shown = block.match(ReadText(Source(u"README.md"_s)));
    ASSERT_TRUE(shown.hasMatch());
    const DemoHome demo;
    // The command gives no font or size, so the file it leaves holds the start-up settings.
    ASSERT_TRUE(Succeeded(demo.Tool(u"glyphkiln build -C ~/Games/rpg"_s)));
    EXPECT_EQ(QString::fromStdString(demo.Read(u"glyphkiln.ini"_s)), shown.captured(1));
}

TEST(ManualPages, NoLineEndsInsideAnOption) {
    // The launcher's two pages are listed here too, although Pages() has no entry for them: their
    // examples are not run, but their line ends are checked.
    for (const QString& page :
         {u"glyphkiln/man/glyphkiln.1.gz"_s, u"glyphkiln/man/zh_CN/glyphkiln.1.gz"_s,
          u"rosterpen/man/rosterpen.1.gz"_s, u"rosterpen/man/zh_CN/rosterpen.1.gz"_s,
          u"launcher/man/run-in-game-folder.1.gz"_s,
          u"launcher/man/zh_CN/run-in-game-folder.1.gz"_s}) {
        const QString roff = Unzipped(Built(page));
        // Text that could not be read has no broken lines and would pass the next check, so an
        // empty page has to stop the test here.
        ASSERT_FALSE(roff.isEmpty()) << page.toStdString();
        EXPECT_EQ(docs::testing::LinesBrokenAtAHyphen(roff), QStringList()) << page.toStdString();
    }
}

}  // namespace
