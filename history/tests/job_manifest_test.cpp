/*
 * Checks that a manifest survives being written and read back, and that damaged text is refused
 * for the right reason. Everything starts from one job, `Sample`: the bad cases each swap one
 * piece of its text and look for a phrase or line number in the error. Those line numbers hang on
 * the order and number of the sample's fields and files, so changing the sample means counting
 * them again. The last test covers the path rule, `IsGameFile`, that the parser is given.
 */
#include "history/job_manifest.h"

#include <gtest/gtest.h>

#include "history/history_store.h"
#include "platform/testing/fixture_files.h"

namespace history {
namespace {

using platform::testing::ErrorText;

// Real digests, because the parser refuses anything shorter, and of two contents so that a swapped
// `before` and `after` would show.
const QByteArray kA = DigestOf("a");
const QByteArray kB = DigestOf("b");

JobManifest Sample() {
    JobManifest job;
    job.number = 7;
    job.program = QStringLiteral("glyphkiln");
    job.what = QStringLiteral("install-font menu 写入菜单");
    // In UTC and whole seconds, matching the manifest's form `23:20:05Z`; a fraction of a second
    // would have no place in it.
    job.time = QDateTime(QDate(2027, 1, 4), QTime(23, 20, 5), Qt::UTC);
    job.uid = 1000;
    job.user = QStringLiteral("a b");
    job.kind = JobKind::Undo;
    job.target = 5;
    // One file of each shape: replaced, patched, created, and a save outside the game folder whose
    // path has a blank and non-ASCII letters to encode.
    job.files = {
        {QStringLiteral("data/menu/menu_us.lgp"), kA, kB, QStringLiteral("old-1"), {}},
        {QStringLiteral("FF7.exe"),
         kA,
         kB,
         {},
         {{3844580, "\xae", "\x2e"}, {5823119, "\xae", "\x2e"}}},
        {QStringLiteral("glyphkiln.ini"), {}, kB, {}, {}},
        {QStringLiteral("/home/u/存档 1/save00.ff7"), kA, kB, QStringLiteral("old-4"), {}},
    };
    return job;
}

// The defaulted comparison takes in new fields by itself, but a field lost on the way is noticed
// only if `Sample` gives it a value other than its default.
TEST(JobManifest, RoundTripsEveryField) {
    const JobManifest job = Sample();
    EXPECT_EQ(ParseManifest(ManifestText(job), IsGameFile), job);
}

struct BadManifest {
    const char* name;
    std::string from;  // a line of the sample's text
    std::string to;    // what stands there instead
    const char* said;
};

// GoogleTest finds this through the type's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const BadManifest& bad, std::ostream* os) { *os << bad.name; }

class BadManifests : public ::testing::TestWithParam<BadManifest> {};

TEST_P(BadManifests, AreRefusedSayingWhy) {
    std::string text = ManifestText(Sample());
    const std::size_t at = text.find(GetParam().from);
    // Guards against a case that no longer matches the sample's text and would otherwise test an
    // undamaged manifest. Only the first match is replaced.
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, GetParam().from.size(), GetParam().to);
    EXPECT_TRUE(ErrorText([&] {
                    ParseManifest(text, IsGameFile);
                }).contains(QString::fromUtf8(GetParam().said)))
        << ErrorText([&] { ParseManifest(text, IsGameFile); }).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    , BadManifests,
    ::testing::Values(
        BadManifest{"OtherHeader", "history 1", "history 2", "not a history manifest"},
        BadManifest{"NoEnd", "\nend\n", "\n", "not a history manifest"},
        BadManifest{"OutsideTheGame", "file FF7.exe", "file ..%2Fetc%2Fpasswd", "none of the game"},
        BadManifest{"NotAGameFile", "file glyphkiln.ini", "file notes.txt", "none of the game"},
        BadManifest{"DotPart", "file glyphkiln.ini", "file save%2F.%2Fx", "none of the game"},
        BadManifest{"UnkeptOldFile", "old-1", "-", "line 8"},
        BadManifest{"KeptNameNotOurs", "old-1", "..%2Fx", "line 8"},
        BadManifest{"PatchWithKeptFile", "-\npatch", "old-2\npatch", "line 9"},
        BadManifest{"PatchOutOfOrder", "patch 5823119", "patch 3844580", "line 11"},
        BadManifest{"PatchLengths", "patch 5823119 ae", "patch 5823119 aeae", "line 11"},
        BadManifest{"PatchBeforeAnyFile", "kind undo 5\n", "kind undo 5\npatch 1 00 01\n",
                    "line 8"},
        BadManifest{"ShortDigest", "file glyphkiln.ini - ", "file glyphkiln.ini 00 ", "line 12"},
        BadManifest{"TargetNotEarlier", "kind undo 5", "kind undo 7", "line 7"},
        BadManifest{"NumberWithSign", "job 7", "job +7", "line 2"},
        BadManifest{"BadTime", "23:20:05Z", "25:20:05Z", "line 5"},
        BadManifest{"SamePathTwice", "file glyphkiln.ini", "file FF7.exe", "line 12"},
        BadManifest{"UnknownLine", "kind undo 5\n", "kind undo 5\nrun rm\n", "line 8"}));

TEST(JobManifest, RefusesAnyTextLargerThanAJobWrites) {
    std::string text = ManifestText(Sample());
    // The padding lands before the last four characters, `end` and its line break, and spoils that
    // line too. Expecting "larger" shows that the size is judged before the content.
    text.insert(text.size() - 4, std::string(std::size_t(kMostManifestBytes), 'x'));
    EXPECT_TRUE(ErrorText([&] { ParseManifest(text, IsGameFile); }).contains(u"larger"));
}

TEST(GameFiles, AreTheToolsFilesAndSaves) {
    // Upper and lower case are mixed on purpose: the rule must ignore case. A `.ff7` save is
    // accepted even outside the game folder.
    for (const char* path : {"FF7.exe", "ff7.EXE", "Data/Menu/menu_us.lgp", "a.bin", "ffff.tbl",
                             "glyphkiln-sheets.ini", "save/save00.ff7", "/elsewhere/any.ff7"})
        EXPECT_TRUE(IsGameFile(QString::fromLatin1(path))) << path;
    // Near misses: another letter before `.bin`, a folder too deep under `save`, and an unlisted
    // archive in the right folder.
    for (const char* path : {"c.bin", "save/deeper/x", "data/menu/other.lgp", "readme.txt"})
        EXPECT_FALSE(IsGameFile(QString::fromLatin1(path))) << path;
}

}  // namespace
}  // namespace history
