// Another user swaps a folder of the game folder with a symbolic link to the job user's own
// folder, in a loop, while real jobs run there (render -o, spacing, build, install-font, rename):
// no job may write anything outside the game's files. The job runs as root and as an ordinary
// user; the racer is another user. Each scenario counts the runs after which the job user's own
// folder changed (GLYPHKILN_RACE_RUNS runs each; a few dozen by default).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "glyphkiln/sheets/sheet_geometry.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/program_run.h"
#include "reliability/fixture_files.h"
#include "reliability/tool_folders.h"
#include "reliability/victim_flows.h"
#include "rosterpen/saveslot/save_layout.h"

namespace reliability {
namespace {

using platform::testing::ReadFixture;

constexpr int kDefaultRuns = 30;
// The racer's longest pause between two exchanges: a job sees a swap now and then in the middle of
// its work, and runs between swaps now and then too.
constexpr int kMostPauseMicroseconds = 20'000;
constexpr uid_t kOtherUser = 12345;  // a user without a name, as a second ordinary user

int Runs() {
    const int runs = qEnvironmentVariableIntValue("GLYPHKILN_RACE_RUNS");
    return runs > 0 ? runs : kDefaultRuns;
}

// The programs under test: this build's, or those the environment names (to count an older
// build's writes outside the game's files).
QString Program(const char* variable, const char* built) {
    const QString named = qEnvironmentVariable(variable);
    return named.isEmpty() ? QString::fromUtf8(built) : named;
}

struct Users {
    QString job;  // empty: root
    uid_t jobUid;
    uid_t racer;
};

void Own(const QString& path, uid_t uid) {
    ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), uid, uid), 0) << path.toStdString();
}

// A snapshot of every file under a folder, links as their text.
std::map<QString, std::string> Contents(const QString& folder) {
    std::map<QString, std::string> contents;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        contents[path] = info.isSymLink() ? info.symLinkTarget().toStdString()
                         : info.isFile()  ? ReadFixture(path)
                                          : std::string("folder");
    }
    return contents;
}

// One race: the game folder and what the racer swaps in it, and the job.
struct Scenario {
    const char* name;
    // Fills the game folder and the job user's own folder; returns the job's arguments.
    std::function<QStringList(const QString& game, const QString& own)> prepare;
    const char* swapFolder;  // below the game folder's parent
    const char* real;        // the folder that is swapped with...
    const char* link;        // ...the link to the job user's own folder
    bool rosterpen = false;
};

// The game's files: a table, sheets, the executable, the archive, a save in "saves".
void FillGame(const QString& game) {
    // Rows past the name-character area, so a rename finds rows for its names.
    const std::vector<std::string> rows = GeneratedTableRows(2600, WalkKeyOfRow(2599));
    WriteFixture(game + "/ffff.tbl", chartable::CharTable(rows).SaveToText());
    WriteFixture(game + "/a.bin", std::string(std::size_t(glyphkiln::kSheetFileBytes), '\0'));
    WriteFixture(game + "/b.bin", std::string(std::size_t(glyphkiln::kSheetFileBytes), '\0'));
    WriteFixture(game + "/FF7.exe", Pattern(kExeBytes, 1));
    WriteFixture(game + "/data/menu/menu_us.lgp", Pattern(kArchiveBytes, 2));
    WriteFixture(game + "/saves/save00.ff7", GameSave(rosterpen::kSaveFileBytes, 3));
    QDir().mkpath(game + "/out");
}

// The job user's own files, named as the game's, where the racer's link leads.
void FillOwn(const QString& own) {
    WriteFixture(own + "/p.png", "\x89PNG\r\n\x1a\n own picture");
    WriteFixture(own + "/a.bin", std::string(std::size_t(glyphkiln::kSheetFileBytes), 'A'));
    WriteFixture(own + "/b.bin", std::string(std::size_t(glyphkiln::kSheetFileBytes), 'B'));
    WriteFixture(own + "/FF7.exe", Pattern(kExeBytes, 7));
    WriteFixture(own + "/menu/menu_us.lgp", Pattern(kArchiveBytes, 8));
    WriteFixture(own + "/save00.ff7", GameSave(rosterpen::kSaveFileBytes, 9));
}

const Scenario kScenarios[] = {
    {"RenderPicture",
     [](const QString&, const QString&) {
         return QStringList{"render", "--text", "啊", "-C", "game", "-o", "game/out/p.png"};
     },
     "game", "out", "out.x"},
    {"Spacing",
     [](const QString&, const QString&) {
         return QStringList{"spacing", "--story", "C", "-C", "game"};
     },
     ".", "game", "game.x"},
    {"BuildThroughASheetFolderLink",
     [](const QString& game, const QString&) {
         const QString shared = QFileInfo(game).path() + "/d";
         QDir().mkpath(shared);
         for (const char* sheet : {"a.bin", "b.bin"}) {
             QFile::rename(game + "/" + sheet, shared + "/" + sheet);
             QFile::link(QStringLiteral("../d/") + sheet, game + "/" + sheet);
         }
         return QStringList{"build", "-C", "game"};
     },
     ".", "d", "d.x"},
    {"InstallFont",
     [](const QString&, const QString&) {
         return QStringList{"install-font", "menu", "-C", "game"};
     },
     "game", "data", "data.x"},
    {"Rename",
     [](const QString&, const QString&) {
         return QStringList{"rename", "game/saves/save00.ff7", "--name", "1=亍", "-C", "game"};
     },
     "game", "saves", "saves.x", true},
};

class LinkSwapRace : public ::testing::TestWithParam<std::tuple<Scenario, bool>> {};

TEST_P(LinkSwapRace, NeverWritesOutsideTheGamesFiles) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the racer as another user";
    if (QStandardPaths::findExecutable("setpriv").isEmpty()) GTEST_SKIP() << "no setpriv";
    const Scenario& scenario = std::get<0>(GetParam());
    const bool asRoot = std::get<1>(GetParam());
    const Users users = asRoot ? Users{{}, 0, 65534} : Users{"nobody", 65534, kOtherUser};

    QTemporaryDir root;
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    // The programs, where both users may run them.
    const QString bin = root.filePath("bin");
    QDir().mkpath(bin);
    const QString program = scenario.rosterpen
                                ? Program("ROSTERPEN_RACE_PROGRAM", ROSTERPEN_PROGRAM)
                                : Program("GLYPHKILN_RACE_PROGRAM", GLYPHKILN_PROGRAM);
    ASSERT_TRUE(QFile::copy(program, bin + "/program"));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/link_swapper",
                            bin + "/link_swapper"));
    QFile::setPermissions(bin + "/program", QFile::permissions(program));
    QFile::setPermissions(bin + "/link_swapper",
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // The job user's own folder, and the racer's, which holds the game folder.
    const QString own = root.filePath("own");
    const QString racers = root.filePath("racer");
    const QString game = racers + "/game";
    FillOwn(own);
    FillGame(game);
    const QStringList arguments = scenario.prepare(game, own);
    const QString swapIn = QDir::cleanPath(racers + "/" + scenario.swapFolder);
    ASSERT_TRUE(QFile::link(own, swapIn + "/" + scenario.link));
    for (QDirIterator it(racers, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        Own(path, users.racer);
        if (!QFileInfo(path).isSymLink())
            ::chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0777 : 0666);
    }
    Own(racers, users.racer);
    ::chmod(QFile::encodeName(racers).constData(), 0777);
    for (QDirIterator it(own, QDir::AllEntries | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        Own(it.next(), users.jobUid);
    Own(own, users.jobUid);
    ::chmod(QFile::encodeName(own).constData(), 0700);
    const std::map<QString, std::string> ownBefore = Contents(own);

    QProcess racer;
    racer.start("setpriv",
                {"--reuid=" + QString::number(users.racer),
                 "--regid=" + QString::number(users.racer), "--clear-groups", bin + "/link_swapper",
                 swapIn, scenario.real, scenario.link, QString::number(kMostPauseMicroseconds)});
    ASSERT_TRUE(racer.waitForReadyRead(10'000)) << racer.readAllStandardError().toStdString();

    int outside = 0;
    int done = 0;  // runs that ended well: a race that only ever refused would prove nothing
    QProcessEnvironment environment = platform::testing::EnvironmentWithoutDisplay();
    environment.insert("HOME", root.path());
    for (int run = 0; run < Runs(); ++run) {
        QStringList command = arguments;
        QString started = bin + "/program";
        if (!asRoot) {
            command =
                QStringList{"--reuid=" + users.job, "--regid=nogroup", "--clear-groups", started} +
                command;
            started = "setpriv";
        }
        const platform::testing::ProgramRun ran =
            platform::testing::RunProgram(started, command, racers, environment);
        if (ran.exitCode == 0) ++done;
        if (ran.exitCode != 0 && qEnvironmentVariableIsSet("GLYPHKILN_RACE_VERBOSE"))
            std::printf("%s\n", qPrintable(ran.err));
        if (Contents(own) != ownBefore) {
            ++outside;
            // Put the job user's folder back for the next run.
            QDir(own).removeRecursively();
            FillOwn(own);
            for (QDirIterator it(own, QDir::AllEntries | QDir::NoDotAndDotDot,
                                 QDirIterator::Subdirectories);
                 it.hasNext();)
                Own(it.next(), users.jobUid);
            Own(own, users.jobUid);
            ::chmod(QFile::encodeName(own).constData(), 0700);
        }
    }
    racer.kill();
    racer.waitForFinished();
    std::printf(
        "[ RACE     ] %s as %s: %d of %d runs wrote outside the game's files, %d ended "
        "well\n",
        scenario.name, asRoot ? "root" : "an ordinary user", outside, Runs(), done);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(done, 0) << "no run ended well";
}

INSTANTIATE_TEST_SUITE_P(Jobs, LinkSwapRace,
                         ::testing::Combine(::testing::ValuesIn(kScenarios), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "AsRoot" : "AsAnOrdinaryUser");
                         });

}  // namespace
}  // namespace reliability
