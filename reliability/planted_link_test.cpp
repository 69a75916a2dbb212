// Every file a job replaces or patches, made a symbolic link of each kind: a link is written
// through only to a regular file of the link's owner, and the link stays a link; anything else
// stops the job before its first write, naming the link, where it leads and why, and leaves what
// it leads to as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <string>

#include "platform/full_path.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/program_run.h"
#include "platform/testing/qt_printers.h"
#include "reliability/tool_folders.h"

namespace reliability {
namespace {

using platform::testing::ReadFixture;
using platform::testing::WriteFixture;

// One file a job writes, and the job that writes it, as its handler runs it.
struct Output {
    const char* name;
    const char* path;  // below the folders' root
    std::function<void(ToolFolders&)> run;
};

const Output kOutputs[] = {
    {"SheetA", "game/a.bin", [](ToolFolders& f) { f.BuildSheets(); }},
    {"SheetB", "game/b.bin", [](ToolFolders& f) { f.BuildSheets(); }},
    {"Table", "exe/ffff.tbl",
     [](ToolFolders& f) {
         f.SelectSave();
         f.ChangeNames();
     }},
    {"Save", "saves/save00.ff7",
     [](ToolFolders& f) {
         f.SelectSave();
         f.ChangeNames();
     }},
    {"Archive", "game/data/menu/menu_us.lgp", [](ToolFolders& f) { f.WriteMenuFont(); }},
    {"Executable", "game/FF7.exe", [](ToolFolders& f) { f.PatchStorySpacing(0); }},
};

// A kind of link put in an output's place; `make` makes what it leads to and returns its path,
// empty where the case cannot be made (it needs root).
struct LinkKind {
    const char* name;
    std::function<QString(const QString& elsewhere, const QString& output)> make;
    const char* why;  // how the refusal says why
};

QString Fifo(const QString& elsewhere, const QString&) {
    const QString fifo = QDir(elsewhere).filePath("fifo");
    EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    return fifo;
}

QString Device(const QString& elsewhere, const QString&) {
    const QString device = QDir(elsewhere).filePath("null");
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        return {};
    return device;
}

QString Folder(const QString& elsewhere, const QString&) {
    const QString folder = QDir(elsewhere).filePath("folder");
    EXPECT_TRUE(QDir().mkdir(folder));
    return folder;
}

QString Missing(const QString& elsewhere, const QString&) {
    return QDir(elsewhere).filePath("gone");
}

// The output's own content moved to a file only its owner may read, in a folder only its owner may
// enter; the link will belong to another user.
QString OthersFile(const QString& elsewhere, const QString& output) {
    if (::geteuid() != 0) return {};
    const QString secret = QDir(elsewhere).filePath("secret");
    EXPECT_TRUE(QDir().mkdir(secret));
    EXPECT_EQ(::chmod(QFile::encodeName(secret).constData(), 0700), 0);
    const QString file = QDir(secret).filePath("file");
    EXPECT_TRUE(QFile::copy(output, file));
    EXPECT_EQ(::chmod(QFile::encodeName(file).constData(), 0600), 0);
    return file;
}

const LinkKind kRefusedLinks[] = {
    {"Fifo", Fifo, "which is a FIFO (named pipe)"},
    {"Device", Device, "which is a device"},
    {"Folder", Folder, "which is a folder"},
    {"MissingTarget", Missing, "where nothing stands"},
    {"OtherUsersLinkToRootsFile", OthersFile, "a file of user root, while the link"},
};

struct LinkCase {
    Output output;
    LinkKind kind;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.output.name << " " << c.kind.name; }
void PrintTo(const Output& output, std::ostream* os) { *os << output.name; }

std::vector<LinkCase> AllLinkCases() {
    std::vector<LinkCase> cases;
    for (const Output& output : kOutputs)
        for (const LinkKind& kind : kRefusedLinks) cases.push_back({output, kind});
    return cases;
}

// What stands at a path, for the check that nothing changed there: its kind and its bytes.
std::string StateOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return "nothing";
    if (!S_ISREG(st.st_mode)) return "kind " + std::to_string(st.st_mode & S_IFMT);
    return ReadFixture(path);
}

// The names in every folder a job writes into, for the check that no file was made.
QStringList NamesIn(const ToolFolders& folders) {
    QStringList names;
    for (const char* folder : {"game", "game/data/menu", "exe", "saves"}) {
        for (const QString& name :
             QDir(folders.PathOf(folder))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            names << QString::fromLatin1(folder) + u'/' + name;
    }
    return names;
}

class PlantedLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(PlantedLink, StopsTheJobBeforeItsFirstWriteNamingTheLink) {
    const LinkCase& c = GetParam();
    ToolFolders folders;
    const QString elsewhere = folders.PathOf("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString output = folders.PathOf(c.output.path);
    const QString leadsTo = c.kind.make(elsewhere, output);
    if (leadsTo.isEmpty()) GTEST_SKIP() << "needs root";
    ASSERT_TRUE(QFile::remove(output));
    ASSERT_TRUE(QFile::link(leadsTo, output));
    if (std::string(c.kind.name) == "OtherUsersLinkToRootsFile") {
        ASSERT_EQ(::lchown(QFile::encodeName(output).constData(), 65534, 65534), 0);
    }
    const std::string before = StateOf(leadsTo);
    const QStringList namesBefore = NamesIn(folders);

    c.output.run(folders);

    const QStringList errors = folders.prompts.Errors();
    ASSERT_EQ(errors.size(), 1) << errors.join("\n").toStdString();
    const QString& error = errors.constFirst();
    EXPECT_TRUE(error.contains(platform::FullPath(output))) << error.toStdString();
    // A save is read before it is written: a link that leads to no file is refused as it is read.
    if (!(c.output.name == std::string("Save") &&
          std::string(c.kind.name) != "OtherUsersLinkToRootsFile")) {
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write through \"%1\": it is a symbolic "
                                                    "link to \"%2\", ")
                                         .arg(platform::FullPath(output), leadsTo)))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.kind.why))) << error.toStdString();
    }
    EXPECT_EQ(StateOf(leadsTo), before);
    EXPECT_TRUE(QFileInfo(output).isSymLink());
    // Nothing else was written either: no backup, no new file.
    EXPECT_EQ(NamesIn(folders), namesBefore);
}

INSTANTIATE_TEST_SUITE_P(EveryOutput, PlantedLink, ::testing::ValuesIn(AllLinkCases()),
                         [](const auto& info) {
                             return std::string(info.param.output.name) + "Through" +
                                    info.param.kind.name;
                         });

// The user's own link to their own regular file (a table kept in a repository and linked into the
// game folder) is written through, and stays a link.
class OwnLink : public ::testing::TestWithParam<Output> {};

TEST_P(OwnLink, IsWrittenThroughAndStaysALink) {
    ToolFolders folders;
    const QString repository = folders.PathOf("repository");
    ASSERT_TRUE(QDir().mkpath(repository));
    const QString output = folders.PathOf(GetParam().path);
    const QString kept = QDir(repository).filePath(QFileInfo(output).fileName());
    ASSERT_TRUE(QFile::rename(output, kept));
    ASSERT_TRUE(QFile::link(kept, output));
    const std::string before = ReadFixture(kept);

    GetParam().run(folders);

    EXPECT_EQ(folders.prompts.Errors(), QStringList());
    EXPECT_TRUE(QFileInfo(output).isSymLink());
    EXPECT_EQ(QFileInfo(output).symLinkTarget(), kept);
    EXPECT_NE(ReadFixture(kept), before);
}

INSTANTIATE_TEST_SUITE_P(EveryOutput, OwnLink, ::testing::ValuesIn(kOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

// The real program, for the one output only a command writes: render's picture.
TEST(PlantedLinkProgram, RenderRefusesAPictureLinkedToAFolder) {
    ToolFolders folders;
    const QString picture = folders.PathOf("game/a.png");
    const QString folder = folders.PathOf("elsewhere");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(folder, picture));
    const platform::testing::ProgramRun run = platform::testing::RunProgram(
        QStringLiteral(GLYPHKILN_PROGRAM), {"render", "a.bin", "-o", "a.png"}, folders.Game());
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.err.trimmed(),
              QStringLiteral("Cannot write through \"%1\": it is a symbolic link to \"%2\", which "
                             "is a folder. A link is written through only to a regular file owned "
                             "by the link's owner. Nothing was changed.")
                  .arg(picture, folder));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

}  // namespace
}  // namespace reliability
