/*
 * Tests the launcher at two levels. The GameFolders tests call the functions directly on a
 * temporary game folder, with FakeFolderPrompts standing in for the dialogs and recording what it
 * was asked. Starting a tool, and the answers for help, version and usage, are tested by running
 * the built launcher as a child process and reading its exit code and output.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <deque>
#include <optional>

#include "launcher/folder_choice.h"
#include "launcher/launch_request.h"
#include "launcher/start_in_folder.h"
#include "platform/error.h"
#include "platform/help_text.h"
#include "platform/testing/qt_printers.h"

namespace {

// Answers the folder chooser from a queue (empty: cancel) and every confirmation alike.
class FakeFolderPrompts : public launcher::FolderPrompts {
public:
    std::optional<QString> ChooseFolder(const QString& start) override {
        // Recorded before the queue is looked at, so a cancelled chooser counts as opened too.
        starts << start;
        if (answers.empty()) return std::nullopt;
        const std::optional<QString> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool ConfirmOtherFolder(const QString& folder) override {
        asked << folder;
        return confirm;
    }

    std::deque<std::optional<QString>> answers;
    bool confirm = false;
    QStringList starts;
    QStringList asked;
};

// An empty file is enough, since HoldsGame looks only for a file of that name. ASSERT_TRUE returns
// from this helper alone: the test is marked failed, but its caller goes on.
void CreateFile(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// A game folder whose executable has the letter case of a copy from a Windows disk, and a folder
// without the game.
class GameFolders : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("game")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("other")));
        CreateFile(game() + QStringLiteral("/ff7.EXE"));
    }
    QString game() const { return root.filePath(QStringLiteral("game")); }
    QString other() const { return root.filePath(QStringLiteral("other")); }

    QTemporaryDir root;
    FakeFolderPrompts prompts;
};

TEST(ParseArguments, TakesAKnownToolAndAnOptionalFolder) {
    const auto bare = launcher::ParseArguments({QStringLiteral("glyphkiln")});
    EXPECT_EQ(bare.tool, "glyphkiln");
    EXPECT_EQ(bare.folder, "");
    const auto named =
        launcher::ParseArguments({QStringLiteral("rosterpen"), QStringLiteral("/g")});
    EXPECT_EQ(named.tool, "rosterpen");
    EXPECT_EQ(named.folder, "/g");

    // In turn: no tool, an unknown one, a known one in the wrong letter case, and one word too
    // many.
    const QStringList refused[] = {{}, {"sh"}, {"Glyphkiln"}, {"glyphkiln", "/g", "/h"}};
    for (const QStringList& arguments : refused) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        try {
            launcher::ParseArguments(arguments);
            ADD_FAILURE() << "accepted";
        } catch (const platform::Error& e) {
            EXPECT_TRUE(e.Text().contains("Usage: run-in-game-folder glyphkiln|rosterpen"));
        }
    }
}

TEST_F(GameFolders, ANamedGameFolderOrAFileInItIsUsedWithoutAsking) {
    // The second name is a file, which must be reduced to the folder holding it.
    for (const QString& named : {game(), game() + QStringLiteral("/ff7.EXE")}) {
        EXPECT_EQ(launcher::ChooseGameFolder({"glyphkiln", named}, other(), prompts), game());
    }
    EXPECT_TRUE(prompts.starts.isEmpty());
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST_F(GameFolders, ANamedFolderWithoutTheGameIsUsedOnlyWhenConfirmed) {
    // confirm starts as false, so the folder is refused. The launch then ends without falling back
    // to the chooser, which the empty starts below proves.
    EXPECT_EQ(launcher::ChooseGameFolder({"rosterpen", other()}, game(), prompts), std::nullopt);
    prompts.confirm = true;
    EXPECT_EQ(launcher::ChooseGameFolder({"rosterpen", other()}, game(), prompts), other());
    // One entry for each of the two calls: a confirmation is not remembered.
    EXPECT_EQ(prompts.asked, QStringList({other(), other()}));
    EXPECT_TRUE(prompts.starts.isEmpty());
}

TEST_F(GameFolders, AMissingNamedFolderIsAnErrorNamingIt) {
    const QString missing = root.filePath(QStringLiteral("gone"));
    try {
        launcher::ChooseGameFolder({"glyphkiln", missing}, game(), prompts);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("Folder not found: \"%1\"").arg(missing));
    }
}

TEST_F(GameFolders, TheChooserOpensInTheCurrentFolderOnlyWhenItHoldsTheGame) {
    // The answers queue is empty, so both calls end in a cancel; only the folder the chooser was
    // opened in matters.
    launcher::ChooseGameFolder({"glyphkiln", {}}, game(), prompts);
    launcher::ChooseGameFolder({"glyphkiln", {}}, other(), prompts);
    EXPECT_EQ(prompts.starts, QStringList({game(), QString()}));
}

TEST_F(GameFolders, ARefusedFolderBringsTheChooserBackUntilAGameFolderOrCancel) {
    // The chooser first gives other(), which is refused because confirm is false, then game(),
    // which needs no confirmation. That makes two openings and one question.
    prompts.answers = {other(), game()};
    EXPECT_EQ(launcher::ChooseGameFolder({"rosterpen", {}}, other(), prompts), game());
    EXPECT_EQ(prompts.starts.size(), 2);
    EXPECT_EQ(prompts.asked, QStringList{other()});

    // The counts carry on from the first half: two more openings, one answered and one cancelled,
    // bring starts from 2 to 4.
    prompts.answers = {other()};
    EXPECT_EQ(launcher::ChooseGameFolder({"rosterpen", {}}, other(), prompts), std::nullopt);
    EXPECT_EQ(prompts.starts.size(), 4);  // asked again after the refusal, then cancelled
}

TEST_F(GameFolders, AMissingToolFailsBeforeLeavingTheWorkingFolder) {
    const QString before = QDir::currentPath();
    try {
        // Nothing has been created at this path, so the program check must throw. A call that
        // succeeded would replace the test process itself.
        launcher::StartInFolder(root.filePath(QStringLiteral("rosterpen")),
                                QStringLiteral("rosterpen"), game());
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        // Only the start is compared, because the system's reason follows the path.
        EXPECT_TRUE(e.Text().startsWith(QStringLiteral("Program not found \"%1\"")
                                            .arg(root.filePath(QStringLiteral("rosterpen")))));
    }
    EXPECT_EQ(QDir::currentPath(), before);
}

// The installed launcher with a stand-in tool beside it: the tool must run in the game folder and
// be started under the name it would have as a copy there, whatever folder the launcher ran in.
TEST_F(GameFolders, TheToolRunsInTheGameFolderUnderItsNameThere) {
    // StartInFolder never returns on success, so this case needs a child process. The launcher
    // looks for tools beside its own program file, so it is copied into one folder with the fake
    // tools; QFile::copy carries the execute permission over.
    const QString bin = root.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString launcherCopy = bin + QStringLiteral("/run-in-game-folder");
    ASSERT_TRUE(QFile::copy(QStringLiteral(LAUNCHER_PROGRAM), launcherCopy));
    for (const char* tool : {"glyphkiln", "rosterpen"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_TOOL_PROGRAM), bin + u'/' + tool));

    struct Case {
        QString tool;
        QString named;
        QString workingFolder;
        QStringList options = {};
        QStringList toolArguments = {};
    };
    // The named folders are absolute, relative to the launcher's working folder, and a file given
    // by a relative path. All must lead to the same game folder.
    const Case cases[] = {
        {"rosterpen", game(), other()},
        {"glyphkiln", QStringLiteral("../game"), other()},
        {"rosterpen", QStringLiteral("game/ff7.EXE"), root.path()},
        // The desktop entry's action opens glyphkiln's view in the folder.
        {"glyphkiln", game(), other(), {"--view"}, {"view"}},
    };
    // getcwd reports a path with symbolic links resolved, while the temporary folder's own path
    // may contain one.
    const QString gameFolder = QDir(game()).canonicalPath();
    for (const Case& c : cases) {
        SCOPED_TRACE((c.tool + u' ' + c.named).toStdString());
        QProcess process;
        process.setWorkingDirectory(c.workingFolder);
        process.start(launcherCopy, c.options + QStringList{c.tool, c.named});
        ASSERT_TRUE(process.waitForFinished(30000));
        // The fake tool has taken the launcher's place by now, so on success this is the tool's
        // exit code.
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const QStringList lines = QString::fromLocal8Bit(process.readAllStandardOutput())
                                      .split(u'\n', Qt::SkipEmptyParts);
        // The fake tool prints its start name, its working folder and then its arguments. The last
        // case therefore expects "<game>/glyphkiln", the game folder and "view"; the others expect
        // two lines.
        EXPECT_EQ(lines, QStringList({game() + u'/' + c.tool, gameFolder}) + c.toolArguments);
    }
}

struct LauncherRun {
    // Stays -1 when the launcher does not finish in time, which matches neither 0 nor 2, the codes
    // the tests expect.
    int exitCode = -1;
    QString out;
    QString err;
};

// The launcher run on a command line, with no display a window could open on.
LauncherRun RunLauncher(const QStringList& arguments, const QString& lang = QStringLiteral("C")) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL, LC_MESSAGES and LANGUAGE take precedence over LANG, so they must go for lang to
    // decide the language.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QString::fromLatin1(variable));
    // A window would need the X display, which is gone: answering on the terminal must not.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LANG"), lang);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LAUNCHER_PROGRAM), arguments);
    if (!process.waitForFinished(30000)) return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(LauncherCommandLine, HelpAndVersionAnswerOnTheTerminalWithoutADisplay) {
    const LauncherRun help = RunLauncher({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith(
        QStringLiteral("Usage: run-in-game-folder [options] glyphkiln|rosterpen [GAME FOLDER]\n")))
        << help.out.toStdString();
    for (const char* part : {"FF7.exe", "--version", "Arguments:"})
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(part))) << part;

    const LauncherRun version = RunLauncher({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // Compared whole, so any extra output fails the test.
    EXPECT_EQ(version.out, QStringLiteral("run-in-game-folder " PROJECT_VERSION_TEXT "\n"));
}

TEST(LauncherCommandLine, AnythingButAToolAndAFolderGetsTheUsageOnStandardError) {
    // "--bogus" already fails in the parser. The others parse well and are refused by
    // ParseArguments, including "--view" with the tool that has no view.
    const QStringList refused[] = {
        {}, {"sh"}, {"rosterpen", "/g", "/h"}, {"--bogus", "glyphkiln"}, {"--view", "rosterpen"}};
    for (const QStringList& arguments : refused) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const LauncherRun run = RunLauncher(arguments);
        EXPECT_EQ(run.exitCode, 2);
        // Standard output must stay empty, so a script reading it never takes the usage for a
        // result.
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains("Usage: run-in-game-folder glyphkiln|rosterpen [GAME FOLDER]"))
            << run.err.toStdString();
    }
    // For an option the parser refuses, its own message naming the option is printed as well as
    // the usage.
    EXPECT_TRUE(RunLauncher({"--bogus", "glyphkiln"}).err.contains("bogus"));
}

TEST(LauncherCommandLine, AChineseLocaleGetsTheUsageAndHelpInChinese) {
    const QString chinese = QStringLiteral("zh_CN.UTF-8");
    // The usage comes first because "sh" parses without an error, so no parser message precedes
    // it.
    EXPECT_TRUE(
        RunLauncher({QStringLiteral("sh")}, chinese)
            .err.startsWith(QStringLiteral("用法：run-in-game-folder glyphkiln|rosterpen")));
    const LauncherRun help = RunLauncher({QStringLiteral("--help")}, chinese);
    // This placeholder is the launcher's own text, so it is Chinese only if the language was
    // installed before the parser was described.
    EXPECT_TRUE(help.out.contains(QStringLiteral("[游戏文件夹]"))) << help.out.toStdString();
    // Qt's own words come from Qt's translation.
    EXPECT_TRUE(help.out.contains(QStringLiteral("用法："))) << help.out.toStdString();
    // Wrapped for a terminal of 80 columns, each Chinese character taking two.
    for (const QString& line : help.out.split(u'\n'))
        EXPECT_LE(platform::DisplayWidth(line), 79) << line.toStdString();
    // Keeps the width check from passing on empty or nearly empty output.
    EXPECT_GE(help.out.count(u'\n'), 8) << help.out.toStdString();
}

}  // namespace
