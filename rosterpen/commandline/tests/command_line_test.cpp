// Runs the real rosterpen program in temporary game folders, with no display.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <map>
#include <sstream>

#include "platform/error.h"
#include "platform/full_path.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/program_run.h"
#include "platform/testing/scripted_prompts.h"
#include "rosterpen/namechange/name_change.h"
#include "rosterpen/saveslot/save_layout.h"
#include "rosterpen/saveslot/slot_checksum.h"
#include "rosterpen/testing/name_table.h"

namespace rosterpen {
namespace {

using namespace Qt::Literals::StringLiterals;
using platform::testing::BadArguments;
using platform::testing::ProgramRun;
using platform::testing::WindowErrorText;
using testing::SameBytes;

// Each table these tests write, and each pristine table they compare with, is built from this one
// count, so row counts and saved text can be compared exactly.
constexpr int kNameRows = 60;

// Adds nothing to the arguments, unlike CommandLine::Run, so it suits calls that must not carry a
// game folder, such as --help or the refused window options.
ProgramRun Rosterpen(const QStringList& arguments, const QString& folder) {
    return platform::testing::RunProgram(QStringLiteral(ROSTERPEN_PROGRAM), arguments, folder);
}

// The nine lines of `names`, label, tab and name.
QString NameLines(const QStringList& names) {
    // The order is that of the character index k, which is one less than the number --name
    // accepts: "3=..." and "tifa=..." both mean labels[2].
    static const QStringList labels{u"Cloud"_s,     u"Barret"_s,   u"Tifa"_s,
                                    u"Aeris"_s,     u"Red XIII"_s, u"Yuffie"_s,
                                    u"Cait Sith"_s, u"Vincent"_s,  u"Cid"_s};
    QString lines;
    // value(k) yields an empty string past the end of a short list, whereas labels must hold
    // kCharacterCount entries.
    for (int k = 0; k < kCharacterCount; ++k) lines += labels[k] + u'\t' + names.value(k) + u'\n';
    return lines;
}

// The bytes of a name field in the bracketed hexadecimal that `names` prints.
QString FieldInHex(const std::string& save, int slot, int k) {
    QStringList bytes;
    for (std::size_t i = 0; i < kNameFieldBytes; ++i) {
        // The cast through uint8_t keeps a byte of 0x80 or more from being sign-extended: 0x8A has
        // to give "8A", not "FFFFFF8A". The field width of 2 with a zero fill keeps small bytes at
        // two digits, and toUpper is needed because arg writes hexadecimal in lower case.
        bytes << QStringLiteral("%1")
                     .arg(uint(std::uint8_t(save[NameFieldOffset(slot, k) + i])), 2, 16,
                          QChar(u'0'))
                     .toUpper();
    }
    return u'[' + bytes.join(u' ') + u']';
}

// Gives each test its own game folder with a fresh table and a separate current folder with a
// fresh save. Tests act through Run, then compare the files with the untouched `save` in memory.
// The two folders are apart so that a test can tell which of them a command wrote to, and so that
// a save named without a folder is found only if it is taken from the current folder.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works on folders
        // that could not be created.
        ASSERT_TRUE(game.isValid() && elsewhere.isValid());
        testing::WriteTableFile(game.filePath("ffff.tbl"), testing::NameTable(kNameRows));
        testing::WriteFixture(SavePath(), save);
    }
    QString SavePath() const { return elsewhere.filePath("save00.ff7"); }
    std::string SaveBytes() const { return testing::ReadBytes(SavePath()); }
    // rosterpen run in the folder of the save, on the game folder unless the arguments name one.
    ProgramRun Run(QStringList arguments) const {
        // The check looks for the exact element "-C". A test that passes its own, even twice or
        // with a bad folder, gets no second one added; the long spelling would not be noticed.
        if (!arguments.contains(u"-C"_s)) arguments << u"-C"_s << game.path();
        return Rosterpen(arguments, elsewhere.path());
    }
    // What `names` should print for a slot nobody renamed. It is built from the in-memory save
    // rather than the file, so a stray change on disk shows up as a difference. Tests replace
    // single entries with the names they set.
    QStringList PatternNames(int slot) const {
        QStringList names;
        for (int k = 0; k < kCharacterCount; ++k) names << FieldInHex(save, slot, k);
        return names;
    }

    QTemporaryDir game;
    QTemporaryDir elsewhere;  // the current folder, holding the save
    // The reference state, never changed: tests that need a different save alter a copy and write
    // that over the file.
    const std::string save = testing::GameSave(kSaveFileBytes);
};

TEST_F(CommandLine, RenameThenNamesPrintsWhatWasSetAndOnlyThatSlotChanges) {
    // The three --name values use the three ways to name a character: its number, its label in
    // another case, and a label containing a space, which reaches the program as one argument.
    const ProgramRun renamed =
        Run({u"rename"_s, u"save00.ff7"_s, u"--slot"_s, u"3"_s, u"--name"_s, u"1=克劳德"_s,
             u"--name"_s, u"tifa=蒂法"_s, u"--name"_s, u"Red XIII=赤红十三"_s});
    ASSERT_EQ(renamed.exitCode, 0) << renamed.err.toStdString();
    // The report uses the proper labels whatever the spelling on the command line, so "1" and
    // "tifa" come back as Cloud and Tifa.
    EXPECT_TRUE(renamed.out.contains(u"Cloud, Tifa, Red XIII in slot 3"_s))
        << renamed.out.toStdString();

    const ProgramRun names = Run({u"names"_s, u"save00.ff7"_s, u"--slot"_s, u"3"_s});
    ASSERT_EQ(names.exitCode, 0) << names.err.toStdString();
    // Starting from the pattern names makes the comparison cover the six characters that were not
    // renamed too. The indexes are zero-based: key 1 is entry 0, Tifa entry 2 and Red XIII entry
    // 4.
    QStringList expected = PatternNames(3);
    expected[0] = u"克劳德"_s;
    expected[2] = u"蒂法"_s;
    expected[4] = u"赤红十三"_s;
    EXPECT_EQ(names.out, NameLines(expected));

    // Every byte outside slot 3 is as it was, and the save's first state is kept beside it.
    const std::string after = SaveBytes();
    // This has to be fatal: on a shorter file the substr call at SlotEnd(3) could throw instead of
    // failing an expectation.
    ASSERT_EQ(after.size(), save.size());
    EXPECT_TRUE(SameBytes(save.substr(0, SlotOffset(3)), after.substr(0, SlotOffset(3))));
    EXPECT_TRUE(SameBytes(save.substr(SlotEnd(3)), after.substr(SlotEnd(3))));
    // The slot's bytes changed, so its stored checksum must have been renewed with them; a slot
    // whose checksum does not match counts as having no saved game.
    EXPECT_TRUE(SlotChecksumMatches(after, 3));
    EXPECT_TRUE(SameBytes(save, testing::ReadBytes(SavePath() + u".bak"_s)));
    // The table was saved in the game folder, where it was read, after its pristine copy.
    EXPECT_EQ(QDir(game.path()).entryList(QDir::Files),
              (QStringList{u"ffff.tbl"_s, u"ffff.tbl.bak"_s}));
    // The row count stays the same while the rows themselves differ, as the last check shows: a
    // rename gives existing rows new characters rather than adding rows.
    EXPECT_EQ(testing::TableInFolder(game.path()).Count(), testing::NameTable(kNameRows).Count());
    EXPECT_EQ(testing::ReadBytes(game.filePath("ffff.tbl.bak")),
              testing::NameTable(kNameRows).SaveToText());
    EXPECT_NE(testing::TableInFolder(game.path()).Rows(), testing::NameTable(kNameRows).Rows());
}

TEST_F(CommandLine, RenamingOneCharacterKeepsTheNamesGivenBefore) {
    // Without --slot both commands work on slot 1, which is why PatternNames(1) is the base below.
    ASSERT_EQ(
        Run({u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"Cloud=云"_s, u"--name"_s, u"3=王"_s})
            .exitCode,
        0);
    // The second run starts from the table the first one saved. If it took over rows that 云 or 王
    // now depend on, those names would print differently, although their bytes in the save had not
    // moved.
    const ProgramRun second = Run({u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"BARRET=张"_s});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    const ProgramRun names = Run({u"names"_s, u"save00.ff7"_s});
    ASSERT_EQ(names.exitCode, 0) << names.err.toStdString();
    QStringList expected = PatternNames(1);
    expected[0] = u"云"_s;
    expected[1] = u"张"_s;
    expected[2] = u"王"_s;
    EXPECT_EQ(names.out, NameLines(expected));
}

TEST_F(CommandLine, FullWidthLettersAreNameCharactersLikeAnyOther) {
    // These are the double-byte letters Ａ, Ｃ and Ｄ. Their half-width forms are refused, as the
    // LatinName and LettersOfAKey cases check. The keys are given out of order, while the output
    // keeps the order of the characters.
    const ProgramRun renamed =
        Run({u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"2=ＣＤ"_s, u"--name"_s, u"1=云Ａ"_s});
    ASSERT_EQ(renamed.exitCode, 0) << renamed.err.toStdString();
    const ProgramRun names = Run({u"names"_s, u"save00.ff7"_s});
    QStringList expected = PatternNames(1);
    expected[0] = u"云Ａ"_s;
    expected[1] = u"ＣＤ"_s;
    EXPECT_EQ(names.out, NameLines(expected));
}

TEST_F(CommandLine, NamesOfEverySlotSayWhichHoldASavedGame) {
    std::string twoEmpty = save;
    // Flipping the lowest bit is sure to change the byte, so the stored checksum no longer matches
    // and the slot counts as empty. Slot 2 lies between good slots and slot 15 is the last, so the
    // listing must carry on past an empty slot and also end on one.
    for (const int slot : {2, 15})
        twoEmpty[SlotOffset(slot)] = char(twoEmpty[SlotOffset(slot)] ^ 1);
    testing::WriteFixture(SavePath(), twoEmpty);
    ASSERT_EQ(
        Run({u"rename"_s, u"save00.ff7"_s, u"--slot"_s, u"3"_s, u"--name"_s, u"9=王"_s}).exitCode,
        0);
    const ProgramRun all = Run({u"names"_s, u"save00.ff7"_s, u"--all"_s});
    // With --all an empty slot is an ordinary line of output and the status is 0. Asking for such
    // a slot by number is a failing job with status 1, checked further down.
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    QString expected;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (slot == 2 || slot == 15) {
            expected += u"Slot %1: no saved game\n"_s.arg(slot);
            continue;
        }
        expected += u"Slot %1: saved game\n"_s.arg(slot);
        QStringList names = PatternNames(slot);
        // Key 9 is entry 8, Cid. The name appears in slot 3 alone, and the other slots must still
        // show their pattern bytes although the shared table has changed.
        if (slot == 3) names[8] = u"王"_s;
        expected += NameLines(names);
    }
    EXPECT_EQ(all.out, expected);
    EXPECT_EQ(all.err, QString());
}

TEST_F(CommandLine, NamesOfAFreshSaveShowEachFieldInHexadecimal) {
    const ProgramRun names = Run({u"names"_s, u"save00.ff7"_s, u"--slot"_s, u"15"_s});
    ASSERT_EQ(names.exitCode, 0) << names.err.toStdString();
    // Slot 15 is the highest slot, so a wrong slot offset would show most strongly here. By the
    // arithmetic in NamesReadByHand, Cloud's field starts at byte 9 + 4340 * 14 + 84 + 16 = 60869.
    EXPECT_EQ(names.out, NameLines(PatternNames(15)));
    // One field spelled out, so that the field's size is not taken from the code under test:
    // twelve bytes of the pattern save from Cloud's field of slot 15 on.
    EXPECT_TRUE(names.out.startsWith(u"Cloud\t[7F 80 81 82 83 84 85 86 87 88 89 8A]\n"_s))
        << names.out.toStdString();
    EXPECT_EQ(names.err, QString());
}

// A save as the game writes it, its names in the game's own Latin letters: they print as text, and
// a rename of one leaves the others byte for byte.
TEST_F(CommandLine, TheGamesLatinNamesPrintAsLettersAndARenameKeepsThem) {
    const QStringList labels{u"Cloud"_s,  u"Barret"_s,    u"Tifa"_s,    u"Aeris"_s, u"Red XIII"_s,
                             u"Yuffie"_s, u"Cait Sith"_s, u"Vincent"_s, u"Cid"_s};
    std::string latin = save;
    for (int k = 0; k < kCharacterCount; ++k)
        testing::WriteLatinName(latin, 1, k, labels[k].toStdString());
    // This has to follow the loop: the names are part of the slot's contents, so a checksum made
    // before them would not match and slot 1 would read as having no saved game.
    SlotChecksum(latin, 1);
    testing::WriteFixture(SavePath(), latin);

    const ProgramRun before = Run({u"names"_s, u"save00.ff7"_s});
    ASSERT_EQ(before.exitCode, 0) << before.err.toStdString();
    EXPECT_EQ(before.out, NameLines(labels));
    // Spelled out by hand, so that a mistake in NameLines cannot hide by being on both sides of
    // the comparison.
    EXPECT_TRUE(before.out.startsWith(u"Cloud\tCloud\nBarret\tBarret\n"_s));

    ASSERT_EQ(Run({u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"2=巴雷特"_s}).exitCode, 0);
    QStringList renamed = labels;
    renamed[1] = u"巴雷特"_s;
    EXPECT_EQ(Run({u"names"_s, u"save00.ff7"_s}).out, NameLines(renamed));
    const std::string after = SaveBytes();
    // Barret is entry 1, so 0 and 2 are the neighbours on either side, where a write of the wrong
    // length or place would land, and 8 is the last field. The bytes are compared as well as the
    // text, because different codes could print as the same letters.
    for (const int k : {0, 2, 8})
        EXPECT_EQ(after.substr(NameFieldOffset(1, k), kNameFieldBytes),
                  latin.substr(NameFieldOffset(1, k), kNameFieldBytes))
            << k;
}

// Two renames of one save started together, on two slots: the folder lock lets one wait for the
// other, so every rename that says it is done is wholly in the files, its table rows included.
TEST_F(CommandLine, TwoRenamesStartedTogetherAreBothWhollyInTheFiles) {
    // How the two processes interleave varies from run to run, so one trial could pass by luck.
    constexpr int kTrials = 12;
    const QStringList names[] = {{u"1=克劳德"_s, u"3=蒂法"_s}, {u"1=云雀"_s, u"2=巴"_s}};
    // Entry k of a row is the name that run gives character k, and an empty string means the run
    // did not name that character. Run i works on slot i + 1, so the first row belongs to slot 1
    // and the second to slot 2.
    const QStringList expected[] = {{u"克劳德"_s, QString(), u"蒂法"_s},
                                    {u"云雀"_s, u"巴"_s, QString()}};
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(trial);
        // Each trial starts from the pristine table and save without a backup, so a later trial
        // cannot pass on names left by an earlier one.
        testing::WriteTableFile(game.filePath("ffff.tbl"), testing::NameTable(kNameRows));
        testing::WriteFixture(SavePath(), save);
        QFile::remove(SavePath() + u".bak"_s);
        QProcess runs[2];
        for (int i = 0; i < 2; ++i) {
            QStringList arguments{u"rename"_s, u"save00.ff7"_s, u"--slot"_s, QString::number(i + 1),
                                  u"-C"_s,     game.path()};
            for (const QString& name : names[i]) arguments << u"--name"_s << name;
            runs[i].setProcessEnvironment(platform::testing::EnvironmentWithoutDisplay());
            runs[i].setWorkingDirectory(elsewhere.path());
            // With the null device as input, a read ends at once, so neither process can sit
            // waiting for an answer.
            runs[i].setStandardInputFile(QProcess::nullDevice());
            // start returns without waiting for the program to finish, and both are started before
            // the next loop waits for either; that is what lets them overlap.
            runs[i].start(QStringLiteral(ROSTERPEN_PROGRAM), arguments);
        }
        for (int i = 0; i < 2; ++i) {
            // The limit turns a deadlock between the two into a failure instead of a hang.
            ASSERT_TRUE(runs[i].waitForFinished(30'000));
            EXPECT_EQ(runs[i].exitCode(), 0) << runs[i].readAllStandardError().toStdString();
            if (runs[i].exitCode() != 0) continue;
            // When i is 0 the second rename may still be running, so `names` may have to read the
            // files beside a working process and must still show the first run's names complete.
            const ProgramRun shown =
                Run({u"names"_s, u"save00.ff7"_s, u"--slot"_s, QString::number(i + 1)});
            const QStringList lines = shown.out.split(u'\n');
            for (int k = 0; k < 3; ++k) {
                if (expected[i][k].isEmpty()) continue;
                // section(u'\t', 1) is everything after the first tab, the name without its label.
                // Line k belongs to character k because a listing of one slot has no heading line.
                EXPECT_EQ(lines.value(k).section(u'\t', 1), expected[i][k]) << "slot " << i + 1;
            }
        }
    }
}

// --- bad input: status 2, nothing written ----------------------------------------------------

class RefusedArguments : public CommandLine, public ::testing::WithParamInterface<BadArguments> {};

TEST_P(RefusedArguments, UsageErrorWithStatusTwoAndNothingWritten) {
    // Both folders are recorded, since a rename writes the table in one and the save in the other,
    // each with its backup. ChangedFiles must come back empty for both.
    const auto gameBefore = platform::testing::Snapshot(game.path());
    const auto saveBefore = platform::testing::Snapshot(elsewhere.path());
    EXPECT_TRUE(platform::testing::RefusedAsUsageError(Run(GetParam().arguments), GetParam().said));
    EXPECT_EQ(platform::testing::ChangedFiles(gameBefore, platform::testing::Snapshot(game.path())),
              QStringList());
    EXPECT_EQ(
        platform::testing::ChangedFiles(saveBefore, platform::testing::Snapshot(elsewhere.path())),
        QStringList());
}

// Each case holds a test name, the arguments and a piece of the message that must appear. The name
// becomes part of the GoogleTest name, so it has to be unique and made of letters and digits.
// Slots 0 and 16 lie just outside 1 to 15, and key 10 just outside 1 to 9. Six characters would be
// twelve bytes, the whole field, and are refused. NamedTwice mixes "1" and "cloud", so duplicates
// must be found after keys are resolved to characters. GameFolderTwice passes -C but expects the
// long option name in the message.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedArguments,
    ::testing::Values(
        BadArguments{"SlotSixteen",
                     {u"rename"_s, u"save00.ff7"_s, u"--slot"_s, u"16"_s, u"--name"_s, u"1=云"_s},
                     u"--slot \"16\""_s},
        BadArguments{"SlotZeroForNames",
                     {u"names"_s, u"save00.ff7"_s, u"--slot"_s, u"0"_s},
                     u"--slot \"0\""_s},
        BadArguments{
            "KeyTen", {u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"10=云"_s}, u"\"10=云\""_s},
        BadArguments{"UnknownLabel",
                     {u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"Zack=云"_s},
                     u"\"Zack=云\""_s},
        BadArguments{"NoEquals", {u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"云"_s}, u"K=TEXT"_s},
        BadArguments{"OutsideGbk",
                     {u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"1=云😀"_s},
                     u"--name \"1=云😀\": \"😀\" is a character outside GBK, which the game's "
                     u"table cannot hold"_s},
        BadArguments{"HalfWidthKatakanaSuggestsItsFullWidthForm",
                     {u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"1=云ｶﾞ"_s},
                     u"\"ｶﾞ\" is a character outside GBK, which the game's table cannot hold "
                     u"(write its full-width form \"ガ\")"_s},
        BadArguments{"SixCharacters",
                     {u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"2=一二三四五六"_s},
                     u"一二三四五六"_s},
        BadArguments{"EmptyName", {u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"2="_s}, u"empty"_s},
        BadArguments{"LatinName",
                     {u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"1=Cloud"_s},
                     u"The name \"Cloud\" holds \"C\", which is not a Chinese character: a name is "
                     u"made of double-byte characters only (write its full-width form \"Ｃ\")"_s},
        BadArguments{"LettersOfAKey",
                     {u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"2=CD"_s},
                     u"full-width form \"Ｃ\""_s},
        BadArguments{"LatinAroundAChineseCharacter",
                     {u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"1=A云B"_s},
                     u"holds \"A\""_s},
        BadArguments{"DigitAfterAChineseCharacter",
                     {u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"1=云7"_s},
                     u"full-width form \"７\""_s},
        BadArguments{"SlotTwice",
                     {u"names"_s, u"save00.ff7"_s, u"--slot"_s, u"2"_s, u"--slot"_s, u"3"_s},
                     u"--slot is given 2 times (\"2\", \"3\"); give it once."_s},
        BadArguments{"GameFolderTwice",
                     {u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"1=云"_s, u"-C"_s, u"."_s,
                      u"-C"_s, u"."_s},
                     u"--game-folder is given 2 times"_s},
        BadArguments{"AllWithASlot",
                     {u"names"_s, u"save00.ff7"_s, u"--all"_s, u"--slot"_s, u"2"_s},
                     u"--all and --slot"_s},
        BadArguments{
            "NamedTwice",
            {u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"1=云"_s, u"--name"_s, u"cloud=王"_s},
            u"Cloud is named twice"_s},
        BadArguments{"NoName", {u"rename"_s, u"save00.ff7"_s}, u"--name K=TEXT"_s},
        BadArguments{"NoSave", {u"rename"_s, u"--name"_s, u"1=云"_s}, u"SAVE"_s},
        BadArguments{
            "TwoSaves", {u"names"_s, u"save00.ff7"_s, u"save01.ff7"_s}, u"\"save01.ff7\""_s},
        BadArguments{"MissingGameFolder",
                     {u"names"_s, u"save00.ff7"_s, u"-C"_s, u"no/such/folder"_s},
                     u"\"no/such/folder\""_s},
        BadArguments{"UnknownCommand", {u"renmae"_s}, u"\"renmae\""_s}),
    [](const ::testing::TestParamInfo<BadArguments>& info) { return info.param.name; });

// --- every save the game can load keeps its names ----------------------------------------------

// The names of every slot of a save, read by hand: each field's codes up to 0xFF, each looked up
// as a key among the lines of the table file and its value decoded from GBK; a code without a row
// stays as its hexadecimal digits.
QStringList NamesReadByHand(const QString& savePath, const QString& tablePath) {
    std::map<std::string, std::string> values;
    std::istringstream lines(testing::ReadBytes(tablePath));
    for (std::string line; std::getline(lines, line);) {
        // A table with CRLF line ends would otherwise leave the carriage return in each value, and
        // it would be decoded as part of the name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Lines without an equals sign are skipped. The split is at the first one, so a value may
        // itself contain "=", and if a key occurs twice the later line wins.
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    const std::string save = testing::ReadBytes(savePath);
    QStringDecoder gbk("GBK");
    QStringList names;
    for (int slot = 1; slot <= 15; ++slot) {
        for (int k = 0; k < 9; ++k) {
            // The numbers are written out rather than taken from NameFieldOffset and
            // kNameFieldBytes, so an error in the layout code cannot cancel itself out here. For
            // slot 3 and Tifa (k = 2) the field starts at 9 + 8680 + 84 + 264 + 16 = 9053.
            const std::size_t field = 9 + 4340 * std::size_t(slot - 1) + 84 + 132 * k + 16;
            QString name;
            // Codes are two bytes each, so a field without an 0xFF yields six of them. The i + 1
            // bound keeps the second byte inside the field.
            for (std::size_t i = field; i + 1 < field + 12 && save[i] != '\xFF'; i += 2) {
                // Four hexadecimal digits and the terminating zero: bytes 0x81 and 0x40 give the
                // key "8140". The uint8_t casts below stop a high byte from being sign-extended to
                // eight digits, which would be cut off to a wrong key.
                char key[5];
                std::snprintf(key, sizeof key, "%02X%02X", unsigned(std::uint8_t(save[i])),
                              unsigned(std::uint8_t(save[i + 1])));
                const auto value = values.find(key);
                name += value == values.end()
                            ? u'[' + QString::fromLatin1(key) + u']'
                            : gbk.decode(QByteArray::fromStdString(value->second));
            }
            names << name;
        }
    }
    return names;
}

// One place for the other save. A leading "+" in `folder` puts it in a temporary folder beside the
// game folder; without it the path is below the game folder. `kept` is the expected outcome:
// whether the other save's names survive the second rename.
struct OtherSaves {
    const char* name;
    const char* folder;  // of the other save: under the game folder, or beside it
    bool named;          // given with --keep-saves
    bool kept;
};

// GoogleTest finds this function by the parameter's type and prints the case name; otherwise it
// would dump the raw bytes of the struct, which include pointers.
void PrintTo(const OtherSaves& c, std::ostream* os) { *os << c.name; }

class SavesElsewhere : public CommandLine, public ::testing::WithParamInterface<OtherSaves> {};

// One save is renamed, then another save in another folder with the same table: the first save's
// names stay as they were wherever the game loads it from, or where --keep-saves names its folder.
TEST_P(SavesElsewhere, KeepTheirNamesWhenTheGameLoadsThemOrTheyAreNamed) {
    const OtherSaves& c = GetParam();
    QTemporaryDir beside;
    // For "+saves" the text after the plus is used, giving saves inside `beside`; "save" gives the
    // folder save inside the game folder.
    const QString otherFolder = c.folder[0] == '+'
                                    ? beside.filePath(QString::fromLatin1(c.folder + 1))
                                    : game.filePath(QString::fromLatin1(c.folder));
    ASSERT_TRUE(QDir().mkpath(otherFolder));
    const QString other = QDir(otherFolder).filePath(u"save00.ff7"_s);
    testing::WriteFixture(other, save);
    const QString table = game.filePath(u"ffff.tbl"_s);

    // `other` is an absolute path, so the rename finds it although the program runs in the folder
    // of the fixture's own save. The table is the shared one in the game folder.
    const ProgramRun first = Run({u"rename"_s, other, u"--name"_s, u"1=克劳德"_s});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    // Saves kept only inside the game folder need no word on other folders' saves.
    const bool outsideGameFolder = c.folder[0] == '+';
    EXPECT_EQ(first.err.contains(u"may now show other characters"_s), outsideGameFolder)
        << first.err.toStdString();
    // Taken after the first rename, so that name is among those that must survive. The check on
    // entry 0 makes sure the first rename took effect before anything is compared.
    const QStringList before = NamesReadByHand(other, table);
    ASSERT_EQ(before[0], u"克劳德"_s);

    // Three new characters need table rows, and the second run sees only its own save unless the
    // game's save folder or --keep-saves leads it to the other one.
    QStringList second{u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"1=张三李"_s};
    if (c.named) second << u"--keep-saves"_s << otherFolder;
    const ProgramRun renamed = Run(second);
    ASSERT_EQ(renamed.exitCode, 0) << renamed.err.toStdString();
    EXPECT_EQ(NamesReadByHand(SavePath(), table)[0], u"张三李"_s);

    const QStringList after = NamesReadByHand(other, table);
    int changed = 0;
    // All 135 names, nine in each of fifteen slots, are compared, not just the one that was set.
    for (qsizetype i = 0; i < before.size(); ++i) changed += before[i] != after[i];
    // This works in both directions: with `kept` false at least one name must have changed. That
    // shows the second rename really does disturb an unprotected save, so the other cases are not
    // passing for lack of a conflict.
    EXPECT_EQ(changed == 0, c.kept) << after[0].toStdString();
    // The messages must give the full path of the other folder exactly when its saves were taken
    // into account, including the game's own save folder, which nobody named on the command line.
    EXPECT_EQ(renamed.err.contains(u'"' + platform::FullPath(otherFolder) + u'"'), c.kept)
        << renamed.err.toStdString();
    EXPECT_TRUE(renamed.err.contains(u"--keep-saves"_s)) << renamed.err.toStdString();
}

// GameSaveFolderInCapitals expects SAVE to be found like save, so the folder has to be matched
// without regard to case even on a file system that tells the two apart. KeepSavesFolder and
// FolderNotNamed differ only in whether the option is given.
INSTANTIATE_TEST_SUITE_P(
    Folders, SavesElsewhere,
    ::testing::Values(OtherSaves{"GameSaveFolder", "save", false, true},
                      OtherSaves{"GameSaveFolderInCapitals", "SAVE", false, true},
                      OtherSaves{"KeepSavesFolder", "+saves", true, true},
                      // What the two options guard against: a folder neither loads nor names.
                      OtherSaves{"FolderNotNamed", "+saves", false, false}),
    [](const ::testing::TestParamInfo<OtherSaves>& info) { return std::string(info.param.name); });

// --- failing jobs: status 1, the window's error text, nothing written
// --------------------------------

TEST_F(CommandLine, FailingJobsGiveTheWindowsErrorTextWithStatusOneAndWriteNothing) {
    // One byte too many is enough for the file to be refused, so the size has to match exactly.
    testing::WriteFixture(elsewhere.filePath("long.ff7"), save + "x");
    std::string unsaved = save;
    // Only slot 2 loses its matching checksum; the file keeps its right size, so the failure comes
    // from the slot and not from loading the file.
    unsaved[SlotOffset(2)] = char(unsaved[SlotOffset(2)] ^ 1);
    testing::WriteFixture(elsewhere.filePath("unsaved.ff7"), unsaved);
    // Beside the folders whose files are compared, since reading them would block or never end.
    QTemporaryDir special;
    const QString fifo = special.filePath(u"fifo.ff7"_s);
    const QString zero = special.filePath(u"zero.ff7"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, zero));
    // The window's change on the same files, through the same logic.
    const auto change = [&](const QString& file, int slot, const QStringList& keepSaves = {}) {
        return WindowErrorText([&] {
            Selection selection = LoadSelection(game.path(), QDir(elsewhere.path()).filePath(file));
            NameTexts names;
            // The name is given as GBK bytes, the two-byte code of 云, matching the "1=云" of the
            // command lines: entry 0 is key 1.
            names[0] = "\xD4\xC6";  // 云
            ApplyNames(selection, slot, names, game.path(), keepSaves);
        });
    };
    const QString noFolder = special.filePath(u"no-such-folder"_s);
    // The expected texts are worked out while this array is built, by really attempting each
    // change. The two special files fail when loaded, so their text serves for `names` as well.
    // The last case is written out because it is an error of the `names` command, which the change
    // lambda does not run.
    const struct {
        const char* name;
        QStringList arguments;
        QString expected;
    } cases[] = {
        {"missing save",
         {u"rename"_s, u"none.ff7"_s, u"--name"_s, u"1=云"_s},
         change(u"none.ff7"_s, 1)},
        {"save one byte longer",
         {u"rename"_s, u"long.ff7"_s, u"--name"_s, u"1=云"_s},
         change(u"long.ff7"_s, 1)},
        {"slot without a saved game",
         {u"rename"_s, u"unsaved.ff7"_s, u"--slot"_s, u"2"_s, u"--name"_s, u"1=云"_s},
         change(u"unsaved.ff7"_s, 2)},
        {"saves to keep in a folder that does not exist",
         {u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"1=云"_s, u"--keep-saves"_s, noFolder},
         change(u"save00.ff7"_s, 1, {noFolder})},
        {"saves to keep in a file",
         {u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"1=云"_s, u"--keep-saves"_s, fifo},
         change(u"save00.ff7"_s, 1, {fifo})},
        {"names of a FIFO", {u"names"_s, fifo}, change(fifo, 1)},
        {"names of /dev/zero", {u"names"_s, zero}, change(zero, 1)},
        {"names of a slot without a saved game",
         {u"names"_s, u"unsaved.ff7"_s, u"--slot"_s, u"2"_s},
         u"Slot 2 of the save file \"%1\" holds no saved game: its checksum does not match its "
         u"contents."_s.arg(platform::FullPath(elsewhere.filePath(u"unsaved.ff7"_s)))},
    };
    // Taken after the expected texts were made, so a difference found at the end comes from the
    // program runs below.
    const auto gameBefore = platform::testing::Snapshot(game.path());
    const auto saveBefore = platform::testing::Snapshot(elsewhere.path());
    for (const auto& c : cases) {
        // Without this an empty expectation would quietly turn the check below into a comparison
        // with a bare line end.
        ASSERT_FALSE(c.expected.isEmpty()) << c.name;
        const ProgramRun run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_EQ(run.err, c.expected + u'\n') << c.name;
        // Standard output must stay empty, so a script reading it cannot take a partial listing
        // for a result.
        EXPECT_EQ(run.out, QString()) << c.name;
    }
    EXPECT_EQ(platform::testing::ChangedFiles(gameBefore, platform::testing::Snapshot(game.path())),
              QStringList());
    EXPECT_EQ(
        platform::testing::ChangedFiles(saveBefore, platform::testing::Snapshot(elsewhere.path())),
        QStringList());
}

TEST_F(CommandLine, MissingTableStopsBeforeTheSaveIsRead) {
    QFile::remove(game.filePath("ffff.tbl"));
    // The save is present and valid, so the removed table is the one thing wrong. Both commands
    // must report it with the same text that loading the two files in this process gives.
    const QString expected = WindowErrorText([&] { LoadSelection(game.path(), SavePath()); });
    for (const QStringList& arguments :
         {QStringList{u"names"_s, u"save00.ff7"_s},
          QStringList{u"rename"_s, u"save00.ff7"_s, u"--name"_s, u"1=云"_s}}) {
        const ProgramRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, expected + u'\n');
    }
    EXPECT_TRUE(SameBytes(save, SaveBytes()));
}

// --- help, version, and the window ------------------------------------------------------------

TEST_F(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
    // `said` lists fragments that must all appear, not the whole text, so help can be reworded
    // without touching the test. In the version entry the adjacent literals join into one UTF-16
    // string before _s applies.
    const struct {
        QStringList arguments;
        QStringList said;
    } cases[] = {
        {{u"--help"_s}, {u"Usage: rosterpen [COMMAND]"_s, u"names"_s, u"rename"_s}},
        {{u"--help-all"_s},
         {u"Usage: rosterpen names"_s, u"Usage: rosterpen rename"_s, u"--slot"_s}},
        {{u"rename"_s, u"--help"_s}, {u"--name <K=TEXT>"_s, u"SAVE"_s}},
        {{u"names"_s, u"-h"_s}, {u"--slot <N>"_s}},
        {{u"--version"_s}, {u"rosterpen " PROJECT_VERSION_TEXT "\n"_s}},
    };
    for (const auto& c : cases) {
        // Called directly because Run would add -C and a folder, and these arguments have to work
        // alone.
        const ProgramRun run = Rosterpen(c.arguments, elsewhere.path());
        const std::string shown = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.exitCode, 0) << shown;
        EXPECT_EQ(run.err, QString()) << shown;
        for (const QString& part : c.said)
            EXPECT_TRUE(run.out.contains(part)) << shown << " lacks " << part.toStdString();
    }
}

TEST_F(CommandLine, WithoutACommandWordTheWindowOpens) {
    QProcess window;
    window.setProcessEnvironment(platform::testing::EnvironmentWithoutDisplay());
    window.setWorkingDirectory(game.path());
    // The offscreen platform lets Qt open a window without a display, and the absence of a command
    // word is what selects the window.
    window.start(QStringLiteral(ROSTERPEN_PROGRAM), {u"-platform"_s, u"offscreen"_s});
    ASSERT_TRUE(window.waitForStarted());
    // waitForFinished returns false when the time runs out, so false is the good result here: the
    // program was still running after 1.5 seconds.
    EXPECT_FALSE(window.waitForFinished(1500)) << "the window's event loop runs";
    // Nothing would ever close this window, so it is killed; the wait afterwards lets the process
    // end before the QProcess object is destroyed.
    window.kill();
    window.waitForFinished();

    // A command word after window options is not taken as a command: it is refused with status 2
    // and named in the message, so the user does not get a window instead of a listing.
    const ProgramRun refused = Rosterpen({u"-platform"_s, u"offscreen"_s, u"names"_s}, game.path());
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(u"\"names\""_s)) << refused.err.toStdString();
}

// A command, help and the version start without Qt Widgets; only the window loads them, with the
// window's module found beside the program in the build tree.
TEST_F(CommandLine, OnlyTheWindowLoadsQtWidgetsAndItsModule) {
    // Each row gives the arguments, the expected exit status and whether Qt Widgets should be
    // loaded. The rows spell out -C because they do not go through Run. The last one ends with a
    // usage error yet still expects Widgets, since a leading window option already leads to the
    // window's module.
    platform::testing::ExpectWidgetsOnlyWithTheWindow(
        QStringLiteral(ROSTERPEN_PROGRAM), QStringLiteral(ROSTERPEN_WINDOW_MODULE),
        {
            {{u"--version"_s}, 0, false},
            {{u"--help-all"_s}, 0, false},
            {{u"names"_s, u"save00.ff7"_s, u"-C"_s, game.path()}, 0, false},
            {{u"rename"_s, u"save00.ff7"_s, u"-C"_s, game.path(), u"--slot"_s, u"1"_s, u"--name"_s,
              u"1=王"_s},
             0,
             false},
            {{u"-platform"_s, u"offscreen"_s, u"--frobnicate"_s}, 2, true},
        },
        elsewhere.path());
}

}  // namespace
}  // namespace rosterpen
