// The real program over inputs that are no regular file: each run ends at once with exit 1 and a
// message naming the file, instead of waiting on a FIFO or reading a device without end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/testing/program_run.h"
#include "platform/testing/qt_printers.h"

namespace reliability {
namespace {

TEST(NonRegularInput, GlyphkilnRefusesAFifoTableAndADeviceSheetNamingThem) {
    QTemporaryDir game;
    const QString table = game.filePath("ffff.tbl");
    ASSERT_EQ(::mkfifo(QFile::encodeName(table).constData(), 0644), 0);
    const struct {
        const char* label;
        QStringList arguments;
        QString named;
        const char* said;
    } cases[] = {
        {"build over a FIFO table", {"build"}, table, "It is a FIFO (named pipe)"},
        {"render of a device",
         {"render", "/dev/zero", "-o", game.filePath("zero.png")},
         QStringLiteral("/dev/zero"),
         "It is a device"},
    };
    for (const auto& c : cases) {
        const platform::testing::ProgramRun run = platform::testing::RunProgram(
            QStringLiteral(GLYPHKILN_PROGRAM), c.arguments, game.path());
        EXPECT_EQ(run.exitCode, 1) << c.label << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Cannot open file \"%1\".").arg(c.named)))
            << c.label << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.said))) << c.label;
    }
    // Nothing was written beside the table.
    EXPECT_EQ(QDir(game.path())
                  .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"ffff.tbl"});
}

}  // namespace
}  // namespace reliability
