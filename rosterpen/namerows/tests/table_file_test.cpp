/*
 * Tests where the table file is found and what saving to that path does to the files on disk. Each
 * test works in a temporary folder of its own and saves one small shared table through the path
 * function, then compares raw bytes.
 */
#include "rosterpen/namerows/table_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "chartable/char_table.h"
#include "platform/error.h"
#include "rosterpen/testing/name_table.h"

namespace rosterpen {
namespace {

using testing::ReadBytes;
using testing::WriteFixture;

const chartable::CharTable kTable({"C000=\xB0\xA1", "C001=\xD5\xC5"});
// The saved form of the two rows: each ends in CR LF, the last one too.
const std::string kTableText = "C000=\xB0\xA1\r\nC001=\xD5\xC5\r\n";

// The table saved where TableFilePath names it, as a rename saves it beside the executable.
void SaveTable(const QString& folder) { kTable.SaveToFile(TableFilePath(folder)); }

TEST(TableFile, TakesTheWholeTableBesideTheExecutableOnly) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("work") && QDir(root.path()).mkpath("exe"));
    const QString work = root.filePath("work");
    const QString exe = root.filePath("exe");
    // A decoy table in a second folder, which must keep its bytes when the other folder is saved
    // to.
    WriteFixture(work + "/ffff.tbl", "C000=x\r\n");

    SaveTable(exe);
    EXPECT_EQ(ReadBytes(exe + "/ffff.tbl"), kTableText);
    EXPECT_EQ(ReadBytes(work + "/ffff.tbl"), "C000=x\r\n");
}

TEST(TableFile, IsAnExistingTableWhateverTheLetterCaseOfItsName) {
    QTemporaryDir exe;
    WriteFixture(exe.filePath("FFFF.TBL"), "old");
    EXPECT_EQ(TableFilePath(exe.path()), exe.filePath("FFFF.TBL"));
    SaveTable(exe.path());
    EXPECT_EQ(ReadBytes(exe.filePath("FFFF.TBL")), kTableText);
    // A second file in the default spelling would leave two tables in the folder, with the old one
    // still there.
    EXPECT_FALSE(QFile::exists(exe.filePath("ffff.tbl")));
}

TEST(TableFile, AFailedSaveLeavesTheOldTableWhole) {
    QTemporaryDir exe;
    const QString path = exe.filePath("ffff.tbl");
    WriteFixture(path, "old table\r\n");
    // Taking away write permission is what makes the save fail.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    try {
        SaveTable(exe.path());
        ADD_FAILURE() << "a read-only table was replaced";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.Text().startsWith("Cannot create file \"" + QDir::toNativeSeparators(path)))
            << e.Text().toStdString();
    }
    EXPECT_EQ(ReadBytes(path), "old table\r\n");
}

}  // namespace
}  // namespace rosterpen
