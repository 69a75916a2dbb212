/*
 * Drives the name editor window through its buttons, edits and slot chooser and checks the outcome
 * in the files on disk, the prompts' texts and the controls. The shared fixture lays out one
 * folder the window reads from and another it saves the table in, and queues an answer before a
 * click on Button1, so a scripted prompt stands in for the file dialog. A change needs a selection
 * first: a successful change drops it, a refused one keeps it. Expected saves are made by patching
 * an earlier save and renewing the slot's checksum, then compared as whole files, so a stray write
 * shows up. The last tests use real dialogs and the Chinese language.
 */
#include "rosterpen/window/name_editor_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <utility>

#include "i18n/language.h"
#include "platform/full_path.h"
#include "platform/gbk.h"
#include "platform/qt_prompts.h"
#include "platform/testing/find_control.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/scripted_prompts.h"
#include "rosterpen/saveslot/name_decoding.h"
#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/saveslot/slot_checksum.h"
#include "rosterpen/testing/name_table.h"
#include "rosterpen/window/name_validator.h"

namespace rosterpen {
namespace {

using chartable::CharTable;
using platform::testing::Find;
using testing::CodeOfRow;
using testing::GameSave;
using testing::kSquare;
using testing::kYun;
using testing::kZhang;
using testing::NameTable;
using testing::PatternSave;
using testing::ReadBytes;
using testing::SameBytes;
using testing::WriteFixture;

const QString kSelectFirst = QStringLiteral("请先选择纪录");
const QString kChangedFirstLine =
    QStringLiteral("修改成功,如果需要重新修改,请重新选择一次纪录文件");
const QString kBuildAgain = QStringLiteral(
    "Build the fonts again with glyphkiln (\"写全部字\", then \"写入菜单\" and \"写入剧情\") "
    "for the game to show the new names.");
// How the message says to undo a change whose table was saved in `folder`.
QString UndoLine(const QString& folder) {
    // The path stands in quotes and with native separators, so expected texts must go through this
    // function rather than paste the folder in with Qt's forward slashes.
    return "To undo this change (the save and the table as they were), run: rosterpen undo -C \"" +
           QDir::toNativeSeparators(folder) + "\"";
}
// After a change of a save in the game folder, where the game loads its saves.
QString ChangedInGameFolder(const QString& tableFolder) {
    // Paragraphs are parted by one blank line. The paragraph on kept folders, which would stand
    // between the first two, is absent because the save lies in the game folder.
    return kChangedFirstLine + "\n\n" + kBuildAgain + "\n\n" + UndoLine(tableFolder);
}
const QString kZhangText = QStringLiteral("张");
const QString kYunText = QStringLiteral("云");
// The terminator as a one-byte string, so that it can be appended to row codes. A code takes two
// bytes, so a name of one character fills 3 bytes of its field and a name of two characters 5.
const std::string kEnd(1, char(kNameTerminator));

constexpr QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
// QFile::setPermissions replaces the whole set of permissions, so the writable set has to repeat
// the read bits.
constexpr QFile::Permissions kReadWrite = kReadOnly | QFile::WriteOwner;

// Takes the save by value, so the caller's copy keeps its bytes; SlotChecksum then updates the
// copy in place, for slot 1 alone.
SaveData WithChecksum(SaveData save) {
    SlotChecksum(save, 1);
    return save;
}

// A game folder with a table and a save of one slot's length, an executable folder, and the window.
class NameEditorWindowTest : public ::testing::Test {
protected:
    // The window is a member and so already exists when this runs: the files need to be there by
    // the first click on Button1, not when the window is built. A failed assertion here keeps the
    // test body from running.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath("work") && QDir(root.path()).mkpath("exe"));
        testing::WriteTableFile(work + "/ffff.tbl", table);
        // The program's folder is a game folder too, with its table: the change saves it there.
        testing::WriteTableFile(exe + "/ffff.tbl", table);
        WriteFixture(savePath, original);
    }

    void Click(const char* button) { Find<QPushButton>(form, button).click(); }
    // The answer is queued before the click because click() runs the handler to its end before it
    // returns. An empty optional stands for a cancelled dialog.
    void Select(std::optional<QString> answer) {
        prompts.fileAnswers.push_back(std::move(answer));
        Click("Button1");
    }
    // Edits are numbered from 1 while NameFieldOffset counts characters from 0, so Edit3 belongs
    // to offset index 2. setText goes past the edit's validator; tests of refused input send key
    // events instead.
    void SetName(int editNumber, const QString& name) {
        Find<QLineEdit>(form, QStringLiteral("Edit%1").arg(editNumber)).setText(name);
    }
    CharTable ExecutableTable() { return testing::TableInFolder(exe); }

    // The order of these members matters: the paths below are built from root, the expected
    // message from exe, and the window holds a reference to prompts. Destruction runs the other
    // way, so the window goes before its prompts and the temporary folder goes last.
    QTemporaryDir root;
    const QString work = root.filePath("work");
    const QString exe = root.filePath("exe");
    const QString savePath = work + "/save00.ff7";
    const QString backupPath = savePath + ".bak";
    // The table as both folders hold it at the start. It stays constant, so tests can compare the
    // files with it after a change.
    const CharTable table = NameTable(20);
    const SaveData original = GameSave(kSaveFileBytes);
    // The saves kept are those beside the chosen one, in the game folder.
    const QString kChanged = ChangedInGameFolder(exe);
    platform::testing::ScriptedPrompts prompts;
    NameEditorWindow form{prompts, work, exe};
};

TEST_F(NameEditorWindowTest, ControlsStartEmptyAndTabThroughButtonsNamesAndSlot) {
    EXPECT_EQ(form.windowTitle(), "Rosterpen");
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(Find<QPushButton>(form, "Button1").text(), "选择纪录");
    EXPECT_EQ(Find<QPushButton>(form, "Button2").text(), "更改名字");

    // Collects the expected order while the controls are checked: two buttons, nine edits, then
    // the slot chooser, twelve names in all.
    QStringList tabOrder = {"Button1", "Button2"};
    for (int k = 0; k < kCharacterCount; ++k) {
        const auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(k + 1));
        ASSERT_NE(edit, nullptr) << k;
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_NE(qobject_cast<const NameValidator*>(edit->validator()), nullptr) << k;
        tabOrder << edit->objectName();
    }

    const auto* chooser = form.findChild<QComboBox*>("SlotChooser");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->accessibleName(), "纪录");
    QStringList items;
    for (int i = 0; i < chooser->count(); ++i) items << chooser->itemText(i);
    EXPECT_EQ(items, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                  "13", "14", "15"}));
    EXPECT_EQ(chooser->currentText(), "1");
    const auto* slotLabel = form.findChild<QLabel*>("SlotLabel");
    ASSERT_NE(slotLabel, nullptr);
    // The buddy ties the label to the chooser, so a shortcut in the label would move the focus
    // there.
    EXPECT_EQ(slotLabel->buddy(), chooser);
    tabOrder << "SlotChooser";

    QStringList chain;
    QWidget* widget = form.findChild<QPushButton*>("Button1");
    // Qt's focus chain is a ring that also holds widgets the Tab key skips, such as labels, so
    // those are filtered out by focus policy. The body runs before the test because the walk
    // starts on the widget that ends it; the bound of 20 stops a ring that passes tab stops
    // without coming back to Button1.
    do {
        if (widget->focusPolicy() & Qt::TabFocus) chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != form.findChild<QPushButton*>("Button1") && chain.size() < 20);
    EXPECT_EQ(chain, tabOrder);
}

// Started by its bare name from /usr/bin, the window would save the table there: the change is
// refused before anything is written, naming the launcher.
TEST(NameEditorWindowStart, AProgramFolderThatIsNoGameFolderIsRefusedNamingTheLauncher) {
    QTemporaryDir work;
    testing::WriteTableFile(work.filePath("ffff.tbl"), NameTable(20));
    const SaveData original = GameSave(kSaveFileBytes);
    WriteFixture(work.filePath("save00.ff7"), original);
    platform::testing::ScriptedPrompts prompts;
    NameEditorWindow form{prompts, work.path(), QStringLiteral("/usr/bin")};
    // The selection succeeds because the table is read from the work folder; the program's folder
    // comes into play with the change.
    prompts.fileAnswers.push_back(work.filePath("save00.ff7"));
    Find<QPushButton>(form, "Button1").click();
    Find<QLineEdit>(form, "Edit1").setText(kZhangText);
    Find<QPushButton>(form, "Button2").click();
    ASSERT_EQ(prompts.Errors().size(), 1);
    EXPECT_TRUE(
        prompts.Errors()[0].contains(QStringLiteral("\"/usr/bin\", which is no game folder")) &&
        prompts.Errors()[0].contains(QStringLiteral("run-in-game-folder rosterpen GAME_FOLDER")))
        << prompts.Errors()[0].toStdString();
    // The refusal comes before the first write: the save keeps its bytes, no .bak appears beside
    // it, and the selection stays for another try.
    EXPECT_TRUE(SameBytes(original, ReadBytes(work.filePath("save00.ff7"))));
    EXPECT_FALSE(QFile::exists(work.filePath("save00.ff7.bak")));
    EXPECT_TRUE(form.IsSaveSelected());
}

TEST_F(NameEditorWindowTest, ChangingNeedsASelectionBeforeItAndAfterEachChange) {
    Click("Button2");
    EXPECT_EQ(prompts.Messages(), QStringList{kSelectFirst});
    EXPECT_EQ(ExecutableTable().Rows(), table.Rows());
    EXPECT_TRUE(SameBytes(original, ReadBytes(savePath)));

    Select(savePath);
    EXPECT_TRUE(form.IsSaveSelected());
    SetName(1, kZhangText);
    Click("Button2");
    // The second click follows a successful change with no new selection in between, so it must
    // ask for one instead of applying the name twice.
    Click("Button2");
    // Messages() gathers the texts since the window was made, so the first request to select still
    // leads the list.
    EXPECT_EQ(prompts.Messages(), (QStringList{kSelectFirst, kChanged, kSelectFirst}));
    EXPECT_TRUE(prompts.Errors().isEmpty());
    EXPECT_FALSE(form.IsSaveSelected());
    // Bytes 109 to 111 are slot 1's field for Edit1: two bytes of code and the terminator. The
    // literal offset keeps this check independent of NameFieldOffset.
    EXPECT_EQ(ReadBytes(savePath).substr(109, 3), CodeOfRow(kNameAreaFirstRow) + kEnd);
}

TEST_F(NameEditorWindowTest, ANameForTheThirdCharacterOnlyChangesOnlyItsFieldAndTheChecksum) {
    Select(savePath);
    SetName(3, kZhangText + kYunText);
    Click("Button2");
    EXPECT_EQ(prompts.Messages(), QStringList{kChanged});

    SaveData expected = original;
    // Edit3 is character index 2. Its two characters are new to the table and take the first two
    // name rows, so the field gets 2 + 2 + 1 = 5 bytes.
    expected.replace(NameFieldOffset(1, 2), 5,
                     CodeOfRow(kNameAreaFirstRow) + CodeOfRow(kNameAreaFirstRow + 1) + kEnd);
    // Comparing the whole file shows that apart from this field and slot 1's checksum no byte
    // moved; the .bak beside it holds the save as it was before.
    EXPECT_TRUE(SameBytes(WithChecksum(expected), ReadBytes(savePath)));
    EXPECT_TRUE(SameBytes(original, ReadBytes(backupPath)));

    const CharTable saved = ExecutableTable();
    ASSERT_EQ(saved.Count(), table.Count());
    EXPECT_EQ(saved.RowValue(kNameAreaFirstRow), kZhang);
    EXPECT_EQ(saved.RowValue(kNameAreaFirstRow + 1), kYun);
    // Only as many rows are used as there are new characters: the third name row still holds the □
    // of an unused one.
    EXPECT_EQ(saved.RowValue(kNameAreaFirstRow + 2), kSquare);
    EXPECT_EQ(ReadBytes(work + "/ffff.tbl"), table.SaveToText());  // the table read stays
}

TEST_F(NameEditorWindowTest, AllEditsEmptyStillSaveTheTableAndAFreshChecksum) {
    Select(savePath);
    Click("Button2");
    EXPECT_EQ(prompts.Messages(), QStringList{kChanged});
    // An empty edit leaves its name field as it is, so the expected save differs from the original
    // at most in slot 1's checksum, and the table's text is the one that was read.
    EXPECT_TRUE(SameBytes(WithChecksum(original), ReadBytes(savePath)));
    EXPECT_EQ(ReadBytes(exe + "/ffff.tbl"), table.SaveToText());
}

// A cancelled dialog still counts as a selection: the change goes on to the logic's refusal.
TEST_F(NameEditorWindowTest, AChangeAfterACancelledDialogShowsTheRefusalAsAnError) {
    Select(std::nullopt);
    EXPECT_EQ(prompts.fileRequests, 1);
    EXPECT_EQ(prompts.fileFilters, (QStringList{"Game saves (*.ff7)", "All files (*)"}));
    // With no path chosen the window still holds a selection, so the next change gets past the
    // request to select and is refused by the name-change module.
    EXPECT_TRUE(form.IsSaveSelected());
    SetName(1, kZhangText);
    Click("Button2");
    EXPECT_EQ(prompts.Errors(),
              QStringList{"No save file was chosen, so none was written. Choose one with "
                          "\"选择纪录\" first."});
    EXPECT_TRUE(prompts.Messages().isEmpty());
    EXPECT_TRUE(form.IsSaveSelected());
}

TEST_F(NameEditorWindowTest, ARefusedSelectionDropsTheEarlierOne) {
    Select(savePath);
    ASSERT_TRUE(form.IsSaveSelected());
    // The first selection has succeeded, so the file is now replaced by a save of SlotEnd(1)
    // bytes, which is refused when it is selected.
    const SaveData shortSave = PatternSave(SlotEnd(1));
    WriteFixture(savePath, shortSave);
    Select(savePath);
    EXPECT_EQ(prompts.Errors().size(), 1);
    // The earlier selection must not outlive the refusal. If it did, the next change would work on
    // contents that the file at this path no longer has.
    EXPECT_FALSE(form.IsSaveSelected());
    SetName(9, kYunText);
    Click("Button2");
    EXPECT_EQ(prompts.Messages(), QStringList{kSelectFirst});
    EXPECT_EQ(ExecutableTable().Rows(), table.Rows());
    EXPECT_TRUE(SameBytes(shortSave, ReadBytes(savePath)));
}

TEST_F(NameEditorWindowTest, AReadOnlySaveKeepsItsSelectionAndASecondTrySucceedsOnceWritable) {
    Select(savePath);
    SetName(1, kZhangText);
    // Made read-only after the selection, so loading has already succeeded and it is the change
    // that fails.
    ASSERT_TRUE(QFile::setPermissions(savePath, kReadOnly));
    Click("Button2");
    ASSERT_EQ(prompts.Errors().size(), 1);
    EXPECT_TRUE(prompts.Messages().isEmpty());
    EXPECT_TRUE(form.IsSaveSelected());

    ASSERT_TRUE(QFile::setPermissions(savePath, kReadWrite));
    // No new selection and no retyping: the kept selection and the edits are enough for the second
    // try.
    Click("Button2");
    EXPECT_EQ(prompts.Messages(), QStringList{kChanged});
    SaveData expected = original;
    // The failed try has used up nothing: 张 still goes to the first name row, and the .bak checked
    // below still holds the original.
    expected.replace(109, 3, CodeOfRow(kNameAreaFirstRow) + kEnd);
    EXPECT_TRUE(SameBytes(WithChecksum(expected), ReadBytes(savePath)));
    EXPECT_TRUE(SameBytes(original, ReadBytes(backupPath)));
}

TEST_F(NameEditorWindowTest, ThePristineCopyIsNeverOverwrittenAndEachSelectionReloadsTheTable) {
    Select(savePath);
    SetName(1, kZhangText);
    Click("Button2");
    // The second change builds on this state: slot 1 now holds the first row's code in Cloud's
    // field.
    const SaveData afterFirst = ReadBytes(savePath);

    Select(savePath);
    // The selection has just filled the edits again, so Edit1 is cleared here; an empty edit keeps
    // the field's code from the first change.
    SetName(1, "");
    SetName(2, kYunText);
    Click("Button2");
    EXPECT_EQ(prompts.Messages(), (QStringList{kChanged, kChanged}));
    // After two changes the .bak still holds the save from before the first one, not the contents
    // of afterFirst.
    EXPECT_TRUE(SameBytes(original, ReadBytes(backupPath)));
    // The second change started from the game folder's table, which never had 张: Cloud's code
    // reads □ there, and that is the name kept in its row.
    const CharTable saved = ExecutableTable();
    EXPECT_EQ(saved.RowValue(kNameAreaFirstRow), kSquare);
    // 云 goes to the second row although the first one shows □ as well, because Cloud's field still
    // points at the first.
    EXPECT_EQ(saved.RowValue(kNameAreaFirstRow + 1), kYun);
    SaveData expected = afterFirst;
    expected.replace(NameFieldOffset(1, 1), 3, CodeOfRow(kNameAreaFirstRow + 1) + kEnd);
    EXPECT_TRUE(SameBytes(WithChecksum(expected), ReadBytes(savePath)));
}

// A save of all fifteen slots whose slot 1 names Cloud 张云 and slot 2 names Tifa 王, through the
// table's first name rows.
class ShownNamesTest : public NameEditorWindowTest {
protected:
    // The base must run first: it creates the folders and writes the plain files that are
    // overwritten here. Only the work folder's table gets the names (张, 云 and 王 in the first three
    // name rows); the one in the executable folder stays plain until a change saves over it.
    void SetUp() override {
        NameEditorWindowTest::SetUp();
        CharTable named = table;
        named.SetRowValue(kNameAreaFirstRow, kZhang);
        named.SetRowValue(kNameAreaFirstRow + 1, kYun);
        named.SetRowValue(kNameAreaFirstRow + 2, testing::kWang);
        testing::WriteTableFile(work + "/ffff.tbl", named);
        save = GameSave(kSaveFileBytes);
        save.replace(NameFieldOffset(1, 0), 5,
                     CodeOfRow(kNameAreaFirstRow) + CodeOfRow(kNameAreaFirstRow + 1) + kEnd);
        save.replace(NameFieldOffset(2, 2), 3, CodeOfRow(kNameAreaFirstRow + 2) + kEnd);
        // Both slots were edited, so both need a new checksum; a slot whose checksum does not
        // match its contents counts as holding no saved game.
        SlotChecksum(save, 1);
        SlotChecksum(save, 2);
        WriteFixture(savePath, save);
    }
    // The texts in edit order, with Edit1 at index 0, so that index k is character k.
    QStringList EditTexts() {
        QStringList texts;
        for (int k = 1; k <= kCharacterCount; ++k)
            texts << form.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(k))->text();
        return texts;
    }
    QComboBox* Chooser() { return form.findChild<QComboBox*>("SlotChooser"); }

    SaveData save;
};

TEST_F(ShownNamesTest, TheChosenSlotsNamesAppearAfterTheSelectionAndOnEverySlotChange) {
    ASSERT_NE(Chooser(), nullptr);
    const QStringList none(kCharacterCount, QString());
    EXPECT_EQ(EditTexts(), none);
    Select(savePath);
    QStringList slot1 = none;
    slot1[0] = QStringLiteral("张云");
    EXPECT_EQ(EditTexts(), slot1);

    SetName(5, kYunText);  // typing is dropped when the slot changes
    // Chooser indexes start at 0 and slots at 1: index 1 is slot 2.
    Chooser()->setCurrentIndex(1);
    QStringList slot2 = none;
    slot2[2] = QStringLiteral("王");
    EXPECT_EQ(EditTexts(), slot2);
    Chooser()->setCurrentIndex(2);  // an empty slot: nothing decodes
    EXPECT_EQ(EditTexts(), none);
    Chooser()->setCurrentIndex(0);
    // Slot 1 comes back as the file has it; the 云 typed into Edit5 before the slot change is gone.
    EXPECT_EQ(EditTexts(), slot1);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ShownNamesTest, AChangeWritesOnlyTheChosenSlotAndKeepsEveryNameReadingAsBefore) {
    Select(savePath);
    Chooser()->setCurrentIndex(1);
    // Edit1 is empty for slot 2, so this adds a name there, while the 王 that Edit3 shows stays
    // untouched.
    SetName(1, kYunText);
    Click("Button2");
    EXPECT_EQ(prompts.Messages(), QStringList{kChanged});

    // 云 is served by the row that holds it already; Tifa's 王 keeps its row.
    SaveData expected = save;
    expected.replace(NameFieldOffset(2, 0), 3, CodeOfRow(kNameAreaFirstRow + 1) + kEnd);
    // Slot 1 is not written, so only slot 2's checksum is renewed before the whole files are
    // compared.
    SlotChecksum(expected, 2);
    EXPECT_TRUE(SameBytes(expected, ReadBytes(savePath)));
    const SaveData written = ReadBytes(savePath);
    const DecodedNames slot2 = DecodeSlotNames(written, ExecutableTable(), 2);
    EXPECT_EQ(slot2[0], kYun);
    EXPECT_EQ(slot2[2], testing::kWang);
    // Slot 1's bytes did not change, so its name can only go wrong through the table: this holds
    // as long as the change leaves the rows of 张 and 云 alone.
    EXPECT_EQ(DecodeSlotNames(written, ExecutableTable(), 1)[0], kZhang + kYun);
}

TEST_F(ShownNamesTest, SlotsWithoutASavedGameAreMarkedAndCannotBeChanged) {
    // Flipping the lowest bit of a slot's first byte is sure to change it, so the stored checksum
    // no longer matches the contents of slots 3 and 5.
    for (const int slot : {3, 5}) save[SlotOffset(slot)] = char(save[SlotOffset(slot)] ^ 1);
    WriteFixture(savePath, save);
    // Reads the chooser anew at each call: before the selection, after it and after the change.
    const auto items = [&] {
        QStringList texts;
        for (int i = 0; i < Chooser()->count(); ++i) texts << Chooser()->itemText(i);
        return texts;
    };
    QStringList plain;
    for (int slot = 1; slot <= kSlotCount; ++slot) plain << QString::number(slot);
    EXPECT_EQ(items(), plain);
    Select(savePath);
    QStringList marked = plain;
    marked[0] = "1  张云";  // a saved game's first names stand beside its number
    marked[1] = "2  王";
    marked[2] = "3 (空)";
    marked[4] = "5 (空)";
    EXPECT_EQ(items(), marked);
    // The empty slots cannot be chosen; the selected save's path stands under the chooser.
    const auto* model = qobject_cast<QStandardItemModel*>(Chooser()->model());
    ASSERT_NE(model, nullptr);
    for (int slot = 1; slot <= kSlotCount; ++slot)
        EXPECT_EQ(model->item(slot - 1)->isEnabled(), slot != 3 && slot != 5) << slot;
    const auto* pathLabel = form.findChild<QLabel*>("SavePathLabel");
    ASSERT_NE(pathLabel, nullptr);
    // The whole path is expected in the tooltip; the label's own text is checked for its opening
    // words only.
    EXPECT_EQ(pathLabel->toolTip(), QDir::toNativeSeparators(savePath));
    EXPECT_TRUE(pathLabel->text().startsWith(QStringLiteral("纪录文件：")))
        << pathLabel->text().toStdString();

    // Disabling an item stops the user, not setCurrentIndex, so index 4 still reaches slot 5 and
    // shows that the change itself refuses an empty slot.
    Chooser()->setCurrentIndex(4);
    SetName(1, kZhangText);
    Click("Button2");
    EXPECT_EQ(prompts.Errors(),
              QStringList{"Slot 5 of the save file \"" + QDir::toNativeSeparators(savePath) +
                          "\" holds no saved game: its checksum does not match its contents."});

    // The refusal kept the selection, so moving to slot 1 is enough for the next change to
    // succeed.
    Chooser()->setCurrentIndex(0);
    Click("Button2");
    EXPECT_EQ(prompts.Messages(), QStringList{kChanged});
    EXPECT_EQ(items(), plain);  // no save is selected after a change
    EXPECT_EQ(pathLabel->text(), QStringLiteral("未选择纪录文件"));
}

// A save as the game writes it: slot 1's names in the game's Latin letters, one of them mixed
// with a table character, slot 2's in Chinese characters of the table.
TEST_F(ShownNamesTest, LatinNamesShowAsTextInTheBoxesAndTheChooserAndAreKept) {
    const QStringList latin{"Cloud",  "Barret",    "Tifa",    "Aeris", "Red XIII",
                            "Yuffie", "Cait Sith", "Vincent", "Cid"};
    for (int k = 0; k < kCharacterCount; ++k)
        testing::WriteLatinName(save, 1, k, latin[k].toStdString());
    // Four bytes: one Latin code for "T", two bytes for the row of 王 and the terminator. Latin and
    // table codes may thus stand side by side in a name.
    save.replace(NameFieldOffset(1, 2), 4,  // Tifa: "T" and 王
                 testing::InLatinCodes("T") + CodeOfRow(kNameAreaFirstRow + 2) + kEnd);
    // Aeris: an unknown byte first; the "s" of "Aeris" stays behind the terminator
    save.replace(NameFieldOffset(1, 3), 4, "\x80\x23\x24" + kEnd);
    SlotChecksum(save, 1);
    WriteFixture(savePath, save);
    Select(savePath);

    QStringList shown = latin;
    shown[2] = QStringLiteral("T王");
    shown[3] = QString();
    EXPECT_EQ(EditTexts(), shown);
    // The label names the slot's first three characters only, while slot 2 has just one name to
    // show.
    EXPECT_EQ(Chooser()->itemText(0), QStringLiteral("1  Cloud, Barret, T王"));
    EXPECT_EQ(Chooser()->itemText(1), QStringLiteral("2  王"));
    // The tooltip lists all nine. Aeris's field does not decode, so it appears as its twelve raw
    // bytes in hexadecimal, whereas her edit stays empty.
    EXPECT_EQ(
        Chooser()->itemData(0, Qt::ToolTipRole).toString(),
        QStringLiteral("Cloud: Cloud\nBarret: Barret\nTifa: T王\nAeris: [80 23 24 FF 53 FF FF "
                       "FF FF FF FF FF]\nRed XIII: Red XIII\nYuffie: Yuffie\nCait Sith: Cait "
                       "Sith\nVincent: Vincent\nCid: Cid"));

    // What is typed into a box showing a Latin name is named first; the name can only go whole.
    auto* barret = form.findChild<QLineEdit*>("Edit2");
    // sendEvent delivers the key before it returns, so the tooltip read afterwards already carries
    // the reason for this key's refusal.
    const auto press = [&](Qt::Key key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(barret, &event);
        return QToolTip::text();
    };
    // The edit would become "Barretｶ". Its first six characters match the shown name, so the
    // changed part is "ｶ" alone, and that is named instead of the "B" that could not be typed
    // either.
    EXPECT_EQ(press(Qt::Key_unknown, QStringLiteral("ｶ")),
              QStringLiteral("\"ｶ\" has no GBK code and cannot be used in a name; write it in its "
                             "full-width form \"カ\""));
    // Backspace would leave "Barre". Nothing was typed over the name, so the changed part is
    // empty, and the Latin letters that remain bring up the message that the name can only be kept
    // whole.
    EXPECT_EQ(press(Qt::Key_Backspace, QString()),
              QStringLiteral("\"Barret\" holds the game's own Latin letters and is kept as it is "
                             "while the box shows it; clear the box to type a new name"));
    EXPECT_EQ(barret->text(), QStringLiteral("Barret"));

    // A box that still shows the slot's name keeps its field as it is.
    SetName(2, kYunText);
    Click("Button2");
    ASSERT_EQ(prompts.Errors(), QStringList());
    SaveData expected = save;
    // Only Barret's field changes, to the row that already holds 云. The Latin names, the mixed
    // "T王" and Aeris's undecodable bytes must come through byte for byte.
    expected.replace(NameFieldOffset(1, 1), 3, CodeOfRow(kNameAreaFirstRow + 1) + kEnd);
    SlotChecksum(expected, 1);
    EXPECT_TRUE(SameBytes(expected, ReadBytes(savePath)));
}

// The round trip a player makes, with the table read from and saved to the game folder.
TEST(NameEditorRoundTrip, RenamingOnlyBarretKeepsCloudAndTifa) {
    QTemporaryDir game;
    testing::WriteTableFile(game.filePath("ffff.tbl"), NameTable(20));
    const QString savePath = game.filePath("save00.ff7");
    WriteFixture(savePath, GameSave(kSaveFileBytes));
    platform::testing::ScriptedPrompts prompts;
    // With one folder for both roles, the second selection reads the table that the first change
    // saved. In the fixture above the folders differ and each selection starts from the old table.
    NameEditorWindow form(prompts, game.path(), game.path());
    auto edit = [&](int k) { return form.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(k)); };
    auto select = [&] {
        prompts.fileAnswers.push_back(savePath);
        form.findChild<QPushButton*>("Button1")->click();
    };

    select();
    edit(1)->setText(QStringLiteral("克劳德"));
    edit(3)->setText(QStringLiteral("蒂法"));
    form.findChild<QPushButton*>("Button2")->click();
    // A change drops the selection, so the save is selected again; the edits then show the names
    // decoded through the saved table.
    select();
    EXPECT_EQ(edit(1)->text(), QStringLiteral("克劳德"));
    EXPECT_EQ(edit(3)->text(), QStringLiteral("蒂法"));
    edit(2)->setText(QStringLiteral("巴雷特"));
    form.findChild<QPushButton*>("Button2")->click();
    // The list constructor repeats the text: both changes must report the same message.
    EXPECT_EQ(prompts.Messages(), QStringList(2, ChangedInGameFolder(game.path())));

    // Decoded from the files on disk rather than read from the window, so this covers what the
    // second change wrote in both the table and the save.
    const DecodedNames decoded =
        DecodeSlotNames(ReadBytes(savePath), testing::TableInFolder(game.path()), 1);
    EXPECT_EQ(decoded[0], platform::Gbk(QStringLiteral("克劳德")));
    EXPECT_EQ(decoded[1], platform::Gbk(QStringLiteral("巴雷特")));
    EXPECT_EQ(decoded[2], platform::Gbk(QStringLiteral("蒂法")));
}

// The game loads its saves from the game folder's save folder: a change of a save elsewhere keeps
// their names too and says so, between the success message and the call to build the fonts, with
// a word on saves in other folders; a change inside the game folder needs neither.
TEST(NameEditorGameSaves, AChangeKeepsTheGameFoldersSavesAndNamesEveryFolderItKept) {
    QTemporaryDir root;
    const QString game = root.filePath("game");
    const QString gameSaves = game + "/Save";
    const QString other = root.filePath("other");
    ASSERT_TRUE(QDir().mkpath(gameSaves) && QDir().mkpath(other));
    testing::WriteTableFile(game + "/ffff.tbl", NameTable(20));
    WriteFixture(gameSaves + "/save00.ff7", GameSave(kSaveFileBytes));
    WriteFixture(other + "/save00.ff7", GameSave(kSaveFileBytes));
    platform::testing::ScriptedPrompts prompts;
    NameEditorWindow form(prompts, game, game);
    // One full round: select, type into Edit1, apply. Each round needs its own selection because
    // the change before it dropped the last one.
    const auto rename = [&](const QString& savePath, const QString& name) {
        prompts.fileAnswers.push_back(savePath);
        Find<QPushButton>(form, "Button1").click();
        Find<QLineEdit>(form, "Edit1").setText(name);
        Find<QPushButton>(form, "Button2").click();
    };
    rename(gameSaves + "/save00.ff7", QStringLiteral("克劳德"));
    // None of these characters is in the name typed before, so they need rows of their own beside
    // those of 克劳德.
    rename(other + "/save00.ff7", QStringLiteral("张三李"));

    ASSERT_EQ(prompts.Errors(), QStringList());
    // The first message has no paragraph on folders. The second names the changed save's folder
    // first and then the game's save folder.
    EXPECT_EQ(
        prompts.Messages(),
        (QStringList{ChangedInGameFolder(game),
                     kChangedFirstLine +
                         "\n\nThe names of the saves in these folders were "
                         "kept: \"" +
                         platform::FullPath(other) + "\", \"" + platform::FullPath(gameSaves) +
                         "\". A save in any other folder that uses this table may now show "
                         "other characters.\n\n" +
                         kBuildAgain + "\n\n" + UndoLine(game)}));
    // The second change did not rename this save, yet it shares the table that change rewrote: 克劳德
    // must still read the same through the new rows.
    const DecodedNames kept =
        DecodeSlotNames(ReadBytes(gameSaves + "/save00.ff7"), testing::TableInFolder(game), 1);
    EXPECT_EQ(kept[0], platform::QStringToGbk(QStringLiteral("克劳德")));
}

TEST_F(NameEditorWindowTest, AnEditRefusesASixthCharacter) {
    auto* edit = form.findChild<QLineEdit*>("Edit5");
    // Key events pass through the validator, which setText would skip. The first five characters
    // are taken and the sixth leaves the text as it was.
    for (const QChar c : QStringLiteral("一二三四五六")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(edit->text(), QStringLiteral("一二三四五"));
    // The refusal is named beside the box.
    EXPECT_EQ(QToolTip::text(), NameValidator::RefusalOf(QStringLiteral("一二三四五六")));
    QKeyEvent latin(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(form.findChild<QLineEdit*>("Edit1"), &latin);
    // "a" is a single byte in GBK and so no Chinese character; the new refusal replaces the
    // tooltip of the previous one.
    EXPECT_EQ(QToolTip::text(), NameValidator::RefusalOf(QStringLiteral("a")));
    // Half-width katakana is offered its full-width form as a Latin letter is.
    QKeyEvent katakana(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ｶ"));
    QApplication::sendEvent(form.findChild<QLineEdit*>("Edit2"), &katakana);
    EXPECT_EQ(form.findChild<QLineEdit*>("Edit2")->text(), QString());
    EXPECT_TRUE(QToolTip::text().endsWith(QStringLiteral("\"カ\"")))
        << QToolTip::text().toStdString();
}

TEST(NameEditorWindowWiring, ShowsARealMessageBoxCaptionedWithTheApplicationTitle) {
    QTemporaryDir folder;
    platform::QtPrompts prompts(QString::fromLatin1(kApplicationTitle));
    NameEditorWindow form(prompts, folder.path(), folder.path());
    // The window needs the prompts when it is built, so the prompts can learn their parent only
    // afterwards.
    prompts.SetParent(&form);
    // Has to exist before the click, since a modal box holds up the handler until it is closed.
    const platform::testing::MessageBoxCloser closer;
    // With nothing selected, the click leads straight to a message box and needs neither a table
    // nor a save.
    form.findChild<QPushButton*>("Button2")->click();
    ASSERT_EQ(closer.Boxes().size(), 1u);
    EXPECT_EQ(closer.Boxes()[0].title, "Rosterpen");
    EXPECT_EQ(closer.Boxes()[0].text, kSelectFirst);
    EXPECT_EQ(closer.Boxes()[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(closer.Boxes()[0].buttons, 1);
}

// The window as a Chinese desktop shows it: its own texts and Qt's dialogs in Chinese.
class ChineseNameEditorWindow : public ::testing::Test {
protected:
    // The language is set before the test body builds its window, so the window's texts are made
    // in Chinese. A window held as a member of this fixture would be built too early.
    void SetUp() override {
        i18n::UseLanguage(i18n::Language::Chinese, i18n::QtTranslationsFolder());
    }
    // The language outlives the test, and tests in the same process compare English messages, so
    // it is set back here.
    void TearDown() override {
        i18n::UseLanguage(i18n::Language::English, i18n::QtTranslationsFolder());
    }
};

TEST_F(ChineseNameEditorWindow, SpeaksOfOtherFoldersOnlyAfterAChangeOfASaveOutsideTheGameFolder) {
    QTemporaryDir root;
    const QString game = root.filePath("game");
    const QString other = root.filePath("other");
    ASSERT_TRUE(QDir().mkpath(game + "/save") && QDir().mkpath(other));
    testing::WriteTableFile(game + "/ffff.tbl", NameTable(20));
    for (const QString& folder : {game + "/save", other})
        WriteFixture(folder + "/save00.ff7", GameSave(kSaveFileBytes));
    platform::testing::ScriptedPrompts prompts;
    NameEditorWindow form(prompts, game, game);
    // Inside, outside and inside again: the third change shows that the words about other folders
    // do not linger after a change that needed them.
    for (const QString& folder : {game + "/save", other, game + "/save"}) {
        prompts.fileAnswers.push_back(folder + "/save00.ff7");
        Find<QPushButton>(form, "Button1").click();
        Find<QLineEdit>(form, "Edit1").setText(QStringLiteral("克劳德"));
        Find<QPushButton>(form, "Button2").click();
    }
    const QString otherFolders =
        QStringLiteral("使用同一码表的其他文件夹中的纪录文件现在可能显示别的字");
    const QString buildAgain = QStringLiteral("请用 glyphkiln 重新制作字库");
    ASSERT_EQ(prompts.Messages().size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString& message = prompts.Messages()[i];
        EXPECT_EQ(message.contains(otherFolders), i == 1) << message.toStdString();
        // For the first and third messages the call to build the fonts must follow the success
        // line directly. For the second the comparison turns round: something must stand between
        // the two.
        EXPECT_TRUE(message.startsWith(kChangedFirstLine + "\n\n" + buildAgain) != (i == 1))
            << message.toStdString();
    }
}

TEST_F(ChineseNameEditorWindow, TheRealFileDialogOffersGameSavesFirstThenAllFiles) {
    QTemporaryDir folder;
    testing::WriteTableFile(folder.filePath("ffff.tbl"), NameTable(20));
    platform::QtPrompts prompts(QString::fromLatin1(kApplicationTitle));
    NameEditorWindow form(prompts, folder.path(), folder.path());
    prompts.SetParent(&form);
    QStringList offered;
    QString chosen;
    // Declared after the strings its lambda writes to, so it is destroyed, and stops, before them.
    QTimer cancel;
    // The click below does not return while the dialog is open, so the timer does its work from
    // the dialog's own event loop. It repeats every 20 ms and does nothing until a file dialog is
    // the active modal window; then it copies the filters and cancels.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        offered = dialog->nameFilters();
        chosen = dialog->selectedNameFilter();
        dialog->reject();
    });
    cancel.start(20);
    Find<QPushButton>(form, "Button1").click();
    EXPECT_EQ(offered, (QStringList{"游戏纪录文件 (*.ff7)", "所有文件 (*)"}));
    // The first filter must be the one preselected; value(0) yields an empty string instead of
    // failing if no filters were recorded.
    EXPECT_EQ(chosen, offered.value(0));
    EXPECT_TRUE(form.IsSaveSelected());  // a cancelled dialog still selects, with no save
}

}  // namespace
}  // namespace rosterpen
