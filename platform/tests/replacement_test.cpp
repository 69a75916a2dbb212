/*
 * Checks what RecoverFolder does with a folder where a replacement of several files stopped
 * midway: it finishes the job while every new file can be found, puts the old content back when
 * one is gone, and refuses a record it does not recognise. The fixture builds the stopped state
 * from NewFile, KeepOldFile and ReplacementRecord themselves, while the parameterised cases plant
 * something by hand at the record's path. The recovery tests then read the files back from their
 * temporary folder, and most also compare the message or error text.
 */
#include "platform/replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"

namespace {

using platform::testing::ErrorText;
using platform::testing::LeftOver;
using platform::testing::ReadFixture;
using platform::testing::WriteFixture;

// A replacement of a.bin and b.bin stopped as a killed job leaves it: the new files written, the
// old ones kept, the record written, then `renamed` of the new files given their names.
class StoppedReplacement : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFixture(a, "old a");
        WriteFixture(b, "old b");
    }
    // `renamed` runs from 0 to 2, as it indexes the two written files. The steps keep the order
    // WriteWholeFiles uses: both new files finished and both old ones kept, then the record, then
    // the renames.
    void Stop(int renamed, bool loseLastNewFile = false) {
        std::vector<std::unique_ptr<platform::NewFile>> written;
        std::vector<platform::RecordEntry> entries;
        for (const auto& [path, bytes] : {std::pair{a, "new a"}, std::pair{b, "new b"}}) {
            auto& file = *written.emplace_back(std::make_unique<platform::NewFile>(path));
            file.Write(bytes);
            file.Finish();
            entries.push_back({QFileInfo(path).fileName(), file.FileName(), file.Inode(),
                               platform::KeepOldFile(path, path)});
        }
        // Close() is not called on the record, so it still stands in the folder when RecoverFolder
        // looks there.
        const platform::ReplacementRecord record(dir.path(), entries);
        for (int i = 0; i < renamed; ++i) written[std::size_t(i)]->Replace();
        for (auto& file : written) file->Keep();  // what a killed job leaves under its name
        // Removes the new file of b.bin under its temporary name. This needs `renamed` below 2,
        // because once b.bin is renamed nothing stands under that name.
        if (loseLastNewFile) QFile::remove(dir.filePath(entries.back().newName));
    }

    // Declared before the two paths, which are initialised from it in declaration order.
    QTemporaryDir dir;
    const QString a = dir.filePath("a.bin");
    const QString b = dir.filePath("b.bin");
};

TEST_F(StoppedReplacement, IsFinishedWhenEveryNewFileIsThere) {
    // The rounds stop the job before the first rename, between the two, and after both, when only
    // the clearing up is left.
    for (int renamed = 0; renamed <= 2; ++renamed) {
        SCOPED_TRACE(renamed);
        // gtest has run SetUp once already. Each later round needs it again, because the round
        // before left "new a" and "new b" in place and the old content would no longer differ from
        // the new.
        SetUp();
        Stop(renamed);
        const QString said = platform::RecoverFolder(dir.path());
        EXPECT_EQ(ReadFixture(a), "new a");
        EXPECT_EQ(ReadFixture(b), "new b");
        EXPECT_EQ(LeftOver(dir.path()), QStringList());
        EXPECT_TRUE(said.contains(QStringLiteral("finished: \"a.bin\", \"b.bin\" replaced")))
            << said.toStdString();
        EXPECT_EQ(platform::RecoverFolder(dir.path()), QString());  // once only
    }
}

TEST_F(StoppedReplacement, IsUndoneWhenANewFileIsMissing) {
    // a.bin already has its new content and the new b.bin is gone, so the pair cannot be
    // completed. Recovery has to bring "old a" back from the kept file, not just leave b.bin
    // alone.
    Stop(1, true);
    ASSERT_EQ(ReadFixture(a), "new a");
    const QString said = platform::RecoverFolder(dir.path());
    EXPECT_EQ(ReadFixture(a), "old a");
    EXPECT_EQ(ReadFixture(b), "old b");
    EXPECT_EQ(LeftOver(dir.path()), QStringList());
    EXPECT_TRUE(
        said.contains(QStringLiteral("rolled back: \"a.bin\", \"b.bin\" left as they were")))
        << said.toStdString();
}

TEST(TemporaryFiles, ALeftOverOneIsRemovedAndALiveOneKept) {
    QTemporaryDir dir;
    const QString save = dir.filePath("save00.ff7");
    {
        platform::NewFile left(save);
        left.Write("half");
        left.Keep();  // as a job killed while writing it leaves it
    }
    // Has to stay in scope across the RecoverFolder call: its file counts as live only while the
    // object exists, unlike the one above, whose object is gone.
    platform::NewFile live(dir.filePath("ffff.tbl"));
    EXPECT_EQ(LeftOver(dir.path()).size(), 2);
    const QString said = platform::RecoverFolder(dir.path());
    EXPECT_TRUE(said.contains(QStringLiteral("\"save00.ff7\" left as they were")))
        << said.toStdString();
    EXPECT_EQ(LeftOver(dir.path()), QStringList{live.FileName()});
    // The save never existed here, and the half-written content must not turn into one.
    EXPECT_FALSE(QFile::exists(save));
}

// The accepted name has the fixed prefix, six characters, a dot and then a file name. The others
// fail in turn by having four characters, no file name, no prefix, and only the start of the
// prefix.
TEST(TemporaryFiles, NamesAreRecognisedByTheirWholePattern) {
    EXPECT_TRUE(platform::IsTemporaryName(".glyphkiln-rosterpen-tmp.Ab3dE9.a.bin"));
    EXPECT_FALSE(platform::IsTemporaryName(".glyphkiln-rosterpen-tmp.Ab3d.a.bin"));
    EXPECT_FALSE(platform::IsTemporaryName(".glyphkiln-rosterpen-tmp.Ab3dE9."));
    EXPECT_FALSE(platform::IsTemporaryName("save00.ff7.Ab3dE9"));
    EXPECT_FALSE(platform::IsTemporaryName(".glyphkiln-rosterpen.lock"));
}

// A record no job of ours can have written is refused and nothing is touched.
struct PlantedRecord {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* label;
    // Gets the full path of the record, where nothing stands yet.
    std::function<void(const QString& record)> plant;
    const char* said;  // part of the refusal
};

// gtest finds this overload by the argument's type and prints the label where it would otherwise
// dump the struct's bytes.
void PrintTo(const PlantedRecord& planted, std::ostream* os) { *os << planted.label; }

class PlantedRecords : public ::testing::TestWithParam<PlantedRecord> {};

const QByteArray kHeader = "glyphkiln-rosterpen replacement record 1\n";

// The folder holds what a record could name: a.bin with "mine" and a temporary file with
// "planted". Had a planted record been obeyed, a.bin could read "planted" afterwards, so both
// contents are compared after the refusal.
TEST_P(PlantedRecords, AreRefusedAndNeverActedOn) {
    QTemporaryDir dir;
    WriteFixture(dir.filePath("a.bin"), "mine");
    WriteFixture(dir.filePath(".glyphkiln-rosterpen-tmp.AAAAAA.a.bin"), "planted");
    const QString record = dir.filePath(platform::kReplacementRecordFile);
    GetParam().plant(record);
    const QString error = ErrorText([&] { platform::RecoverFolder(dir.path()); });
    EXPECT_TRUE(error.contains(QStringLiteral("is not a record this program writes")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().said))) << error.toStdString();
    // Read without opening what stands at the record: a FIFO would block.
    EXPECT_EQ(ReadFixture(dir.filePath("a.bin")), "mine");
    EXPECT_EQ(ReadFixture(dir.filePath(".glyphkiln-rosterpen-tmp.AAAAAA.a.bin")), "planted");
    // exists() follows a link, so isSymLink() is asked too and a link with no target would still
    // count as present.
    EXPECT_TRUE(QFileInfo(record).exists() || QFileInfo(record).isSymLink());
}

void WriteRecord(const QString& record, const QByteArray& text) {
    WriteFixture(record, text.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlantedRecords,
    ::testing::Values(
        PlantedRecord{"Link",
                      [](const QString& record) {
                          // The file linked to comes first, the link's own name second.
                          QFile::link(QFileInfo(record).dir().filePath("a.bin"), record);
                      },
                      "symbolic link"},
        PlantedRecord{
            "Fifo",
            [](const QString& record) { ::mkfifo(QFile::encodeName(record).constData(), 0644); },
            "FIFO"},
        PlantedRecord{"OtherContent",
                      [](const QString& record) { WriteRecord(record, "rm -rf /\n"); },
                      "its content is not that of a record"},
        PlantedRecord{"NoEnd",
                      [](const QString& record) {
                          // The file line is followed by no "end" line, as in a record cut short.
                          WriteRecord(
                              record,
                              kHeader + "file a.bin .glyphkiln-rosterpen-tmp.AAAAAA.a.bin 1\n");
                      },
                      "its content is not that of a record"},
        PlantedRecord{"OutsideTheFolder",
                      [](const QString& record) {
                          // The name is percent-encoded: "..%2Fa.bin" reads as "../a.bin", which
                          // leaves the folder. The refusal is expected to show the decoded form.
                          WriteRecord(record, kHeader +
                                                  "file ..%2Fa.bin "
                                                  ".glyphkiln-rosterpen-tmp.AAAAAA.a.bin 1\nend\n");
                      },
                      "../a.bin"},
        PlantedRecord{"NotOurTemporary",
                      [](const QString& record) {
                          // ffff.tbl lacks the temporary-name pattern, so a record must not be
                          // able to have an ordinary file moved over a.bin.
                          WriteRecord(record, kHeader + "file a.bin ffff.tbl 1\nend\n");
                      },
                      "a.bin"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PlantedRecord, OfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    QTemporaryDir dir;
    const QString record = dir.filePath(platform::kReplacementRecordFile);
    // No file lines are needed, as the refusal expected here is about the owner and not the
    // content.
    WriteFixture(record, (kHeader + "end\n").toStdString());
    ASSERT_EQ(::chown(QFile::encodeName(record).constData(), 65534, 65534), 0);
    const QString error = ErrorText([&] { platform::RecoverFolder(dir.path()); });
    EXPECT_TRUE(error.contains(QStringLiteral("belongs to user 65534"))) << error.toStdString();
    EXPECT_TRUE(QFile::exists(record));
}

}  // namespace
