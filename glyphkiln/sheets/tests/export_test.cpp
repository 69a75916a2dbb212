/*
 * Exports two sheets to a temporary directory and reads back a.bin and b.bin, which hold one
 * palette index per pixel, row after row. The fixture starts each test with cleared sheets and an
 * empty directory, and a test then marks pixels or plants old files before exporting. The failure
 * tests check that old content outlives an export that cannot finish, and that the error names the
 * file at fault.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "glyphkiln/sheets/palette.h"
#include "glyphkiln/sheets/sheet_export.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheets.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"
#include "sheet_fixtures.h"

namespace glyphkiln {
namespace {

// 256 x 4224 pixels at one byte each.
constexpr qint64 kSheetFileBytes = 1'081'344;

class ExportSheetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The expected files start out as all zeros, so every pixel a test leaves unmarked must
        // quantise to index 0.
        ClearSheets(sheets);
    }
    QString PathOf(const QString& name) const { return dir.filePath(name); }
    std::string Read(const QString& name) const {
        return platform::testing::ReadFixture(PathOf(name));
    }
    void MakeReadOnly(const QString& name) {
        QFile::setPermissions(PathOf(name), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    }
    // Gives the exception's text, or an empty string if the export succeeds, so comparing it with
    // a message also fails when nothing was thrown.
    QString ExportError() {
        try {
            ExportSheets(sheets, dir.path());
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    QTemporaryDir dir;
    Sheets sheets;
};

TEST_F(ExportSheetsTest, WritesEachSheetRowByRowAsPaletteIndexes) {
    struct Mark {
        QImage* sheet;
        int x, y;
        QRgb color;
        char index;
    };
    // The marks reach the ends of rows and sheets: (8, 1) is byte 264, and (255, 4223) is byte
    // 1,081,343, the last one.
    const Mark marks[] = {{&sheets.a, 0, 0, qRgb(255, 255, 255), 3},
                          {&sheets.a, 255, 0, qRgb(0, 0, 0), 1},
                          {&sheets.a, 7, 4223, qRgb(152, 152, 152), 6},
                          {&sheets.b, 8, 1, qRgb(55, 55, 55), 5},
                          {&sheets.b, 255, 4223, qRgb(255, 255, 255), 3}};
    for (const Mark& m : marks) m.sheet->setPixel(m.x, m.y, m.color);

    ExportSheets(sheets, dir.path());

    std::string expectedA(kSheetFileBytes, '\0');
    std::string expectedB(kSheetFileBytes, '\0');
    for (const Mark& m : marks)
        (m.sheet == &sheets.a ? expectedA : expectedB)[std::size_t(256 * m.y + m.x)] = m.index;
    // A plain bool keeps a mismatch from printing a megabyte of bytes.
    EXPECT_TRUE(Read("a.bin") == expectedA);
    EXPECT_TRUE(Read("b.bin") == expectedB);
}

TEST_F(ExportSheetsTest, ReplacesALongerFileWithExactlyTheNewContentWhateverItsLetterCase) {
    // This is 918,656 bytes longer than a sheet file, so a tail left behind by overwriting in
    // place would show in the size.
    testing::WriteFixture(PathOf("A.BIN"), std::string(2'000'000, '\xAA'));
    sheets.a.setPixel(3, 2, qRgb(255, 255, 255));
    ExportSheets(sheets, dir.path());
    EXPECT_FALSE(QFile::exists(PathOf("a.bin")));
    const std::string written = Read("A.BIN");
    EXPECT_EQ(written.size(), std::size_t(kSheetFileBytes));
    EXPECT_TRUE(written == QuantizeSheet(sheets.a));
}

TEST_F(ExportSheetsTest, ReadOnlyFirstFileIsKeptAndTheSecondIsNotWritten) {
    testing::WriteFixture(PathOf("a.bin"), "old");
    MakeReadOnly("a.bin");
    EXPECT_EQ(ExportError(), QStringLiteral("Cannot create file \"%1\". Permission denied")
                                 .arg(QDir::toNativeSeparators(PathOf("a.bin"))));
    EXPECT_EQ(Read("a.bin"), "old");
    EXPECT_FALSE(QFile::exists(PathOf("b.bin")));
}

TEST_F(ExportSheetsTest, ReadOnlySecondFileKeepsBothOldSheets) {
    testing::WriteFixture(PathOf("a.bin"), "old a");
    testing::WriteFixture(PathOf("b.bin"), "old b");
    // Only the second file is blocked, yet the first must stay old too, so that the directory does
    // not end up with one new sheet and one old.
    MakeReadOnly("b.bin");
    EXPECT_EQ(ExportError(), QStringLiteral("Cannot create file \"%1\". Permission denied")
                                 .arg(QDir::toNativeSeparators(PathOf("b.bin"))));
    EXPECT_EQ(Read("a.bin"), "old a");
    EXPECT_EQ(Read("b.bin"), "old b");
}

TEST_F(ExportSheetsTest, FullDiskLeavesTheOldFileWhole) {
    testing::WriteFixture(PathOf("a.bin"), "old");
    QString error;
    {
        // The limit is far below a sheet's 1,081,344 bytes, so the write fails partway. The inner
        // scope lifts it before the results are checked.
        platform::testing::ScopedFileSizeLimit limit(4096);
        error = ExportError();
    }
    // Only the start is compared, as the system's own reason follows it.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot create file \"%1\". ")
                                     .arg(QDir::toNativeSeparators(PathOf("a.bin")))))
        << error.toStdString();
    EXPECT_EQ(Read("a.bin"), "old");
    EXPECT_FALSE(QFile::exists(PathOf("b.bin")));
}

}  // namespace
}  // namespace glyphkiln
