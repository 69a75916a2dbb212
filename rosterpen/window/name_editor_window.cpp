#include "rosterpen/window/name_editor_window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolTip>
#include <utility>

#include "platform/caption_font.h"
#include "platform/gbk.h"
#include "platform/prompts.h"
#include "platform/session/folder_session.h"
#include "rosterpen/window/name_validator.h"

namespace rosterpen {

namespace {

// Room under the other controls for the slot chooser and the selected save's path.
constexpr QSize kClientSize(223, 430);
constexpr QPoint kWindowPosition(196, 225);
constexpr int kFontPixels = 11;

constexpr QRect kSelectSaveGeometry(16, 16, 75, 25);
constexpr QRect kChangeNamesGeometry(112, 16, 75, 25);

struct HintLabel {
    const char* objectName;
    QRect geometry;
    const char16_t* text;
};

// The red hints, trailing blanks included.
constexpr HintLabel kHintLabels[] = {
    {"Label15", {8, 51, 213, 13}, u"本程序只修改所选纪录中的名字           "},
    {"Label14", {8, 64, 213, 13}, u"只准用中文字符,不要超过5个汉字            "},
    {"Label10", {8, 307, 201, 13}, u"请不要修改未加入人物的名称               "},
    {"Label11", {8, 323, 195, 13}, u"以免出现问题....空着不动既可             "},
    {"Label12", {8, 339, 195, 13}, u"更改名字之后需要使用Glyphkiln "},
    {"Label13", {8, 355, 195, 13}, u"重新制作菜单和剧情的字库才起作用 "},
};

// An edit's top is 3 pixels above its label's top, and the rows follow each other every 24 pixels.
struct NameRow {
    const char* labelName;  // object names of the row's label and edit
    const char* editName;
    int labelTop;
    int editTop;
};

// One row per character k, top to bottom; the label says kCharacterLabels[k].
constexpr NameRow kNameRows[kCharacterCount] = {
    {"Label1", "Edit1", 90, 87},   {"Label2", "Edit2", 114, 111}, {"Label3", "Edit3", 138, 135},
    {"Label4", "Edit4", 162, 159}, {"Label5", "Edit5", 186, 183}, {"Label6", "Edit6", 210, 207},
    {"Label7", "Edit7", 234, 231}, {"Label8", "Edit8", 258, 255}, {"Label9", "Edit9", 282, 279},
};
constexpr int kNameLabelLeft = 8;
constexpr int kEditLeft = 72;
constexpr QSize kEditSize(121, 21);
// An edit shows a field's name whole: up to this many of the game's Latin letters before the
// terminator. What is typed is held to `kMaxNameBytes` by the validator.
constexpr int kLongestShownName = int(kNameFieldBytes) - 1;
static_assert(kLongestShownName >= int(kMaxNameBytes));

// The chooser's row, placed like a name row a row's pitch below the last hint.
constexpr int kChooserLabelTop = 384;
constexpr int kChooserTop = 381;
constexpr char16_t kChooserAccessibleName[] = u"纪录";
// The selected save's path, under the chooser; elided in the middle, whole in its tool tip.
constexpr QRect kSavePathGeometry(8, 408, 207, 16);
constexpr char16_t kSavePathText[] = u"纪录文件：%1";
constexpr char16_t kNoSaveText[] = u"未选择纪录文件";
// A slot without a saved game in the chooser: its number and "empty".
constexpr char16_t kEmptySlotItem[] = u"%1 (空)";
// A saved game's item: its number and its first names, enough to tell the slots apart.
constexpr int kNamesInSlotItem = 3;

constexpr char16_t kSelectFirstMessage[] = u"请先选择纪录";
constexpr char16_t kChangedMessage[] = u"修改成功,如果需要重新修改,请重新选择一次纪录文件";

// A saved game's item: its number and the first names it holds that read.
QString SlotItemText(int slot, const DecodedNames& names) {
    QStringList shown;
    for (const std::optional<std::string>& name : names)
        if (name && !name->empty() && shown.size() < kNamesInSlotItem)
            shown << platform::GbkToQString(*name);
    if (shown.isEmpty()) return QString::number(slot);
    QString list = shown.takeFirst();
    for (const QString& name : shown)
        list = NameEditorWindow::tr("%1, %2", "names of a slot in the chooser").arg(list, name);
    return QString::number(slot) + QStringLiteral("  ") + list;
}

// A saved game's tool tip: each character's label and name, or its field's bytes.
QString SlotToolTip(const DecodedNames& names, const SaveData& saveData, int slot) {
    QStringList lines;
    for (int k = 0; k < kCharacterCount; ++k) {
        const std::optional<std::string>& name = names[std::size_t(k)];
        lines << QString::fromLatin1(kCharacterLabels[std::size_t(k)]) + QStringLiteral(": ") +
                     (name ? platform::GbkToQString(*name) : FieldInHex(saveData, slot, k));
    }
    return lines.join(u'\n');
}

}  // namespace

QString ChangedMessage(const QStringList& keptFolders, const QString& gameFolder,
                       const QString& historyFolder) {
    // Below the success message: whose saves kept their names, where saves are kept outside the
    // game folder, and that the fonts need a build.
    const QString paragraph = QStringLiteral("\n\n");
    QString text = QString::fromUtf16(kChangedMessage) + paragraph;
    if (KeptOutsideGameFolder(keptFolders, gameFolder)) {
        text += NameEditorWindow::tr(
                    "The names of the saves in these folders were kept: %1. A save in any other "
                    "folder that uses this table may now show other characters.")
                    .arg(u'"' + keptFolders.join(QStringLiteral("\", \"")) + u'"') +
                paragraph;
    }
    text += NameEditorWindow::tr(
                "Build the fonts again with glyphkiln (\"写全部字\", then \"写入菜单\" and "
                "\"写入剧情\") for the game to show the new names.") +
            paragraph;
    // The change is the newest job of the history kept beside the table it saved.
    return text + NameEditorWindow::tr(
                      "To undo this change (the save and the table as they were), run: "
                      "rosterpen undo -C \"%1\"")
                      .arg(QDir::toNativeSeparators(historyFolder));
}

NameEditorWindow::NameEditorWindow(platform::Prompts& prompts, QString workFolder,
                                   QString executableFolder, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      prompts_(prompts),
      workFolder_(std::move(workFolder)),
      executableFolder_(std::move(executableFolder)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kApplicationTitle));
    setFixedSize(kClientSize);
    move(kWindowPosition);
    setFont(platform::CaptionFont(kFontPixels));
    // The window is drawn in the button face colour, as dialogs are.
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    CreateControls();
    // What a stopped job left in the folders a change writes into is finished or undone first.
    platform::RunGuarded(prompts_, [this] {
        platform::FolderSession session;
        session.Open(workFolder_, platform::FolderUse::Game);
        session.Open(executableFolder_, platform::FolderUse::Game);
        session.Begin(prompts_);
    });
}

void NameEditorWindow::CreateControls() {
    selectSaveButton_ = new QPushButton(QStringLiteral("选择纪录"), this);
    selectSaveButton_->setObjectName(QStringLiteral("Button1"));
    selectSaveButton_->setGeometry(kSelectSaveGeometry);
    connect(selectSaveButton_, &QPushButton::clicked, this, &NameEditorWindow::onSelectSaveClicked);
    changeNamesButton_ = new QPushButton(QStringLiteral("更改名字"), this);
    changeNamesButton_->setObjectName(QStringLiteral("Button2"));
    changeNamesButton_->setGeometry(kChangeNamesGeometry);
    connect(changeNamesButton_, &QPushButton::clicked, this,
            &NameEditorWindow::onChangeNamesClicked);

    QPalette red = palette();
    red.setColor(QPalette::WindowText, Qt::red);
    for (const HintLabel& hint : kHintLabels) {
        auto* label = new QLabel(QString::fromUtf16(hint.text), this);
        label->setObjectName(QString::fromLatin1(hint.objectName));
        label->setGeometry(hint.geometry);
        label->setPalette(red);
    }

    QWidget* previous = changeNamesButton_;
    setTabOrder(selectSaveButton_, changeNamesButton_);
    for (int k = 0; k < kCharacterCount; ++k) {
        const NameRow& row = kNameRows[k];
        auto* label = new QLabel(QString::fromLatin1(kCharacterLabels[std::size_t(k)]), this);
        label->setObjectName(QString::fromLatin1(row.labelName));
        label->move(kNameLabelLeft, row.labelTop);
        label->adjustSize();

        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(row.editName));
        edit->setGeometry(QRect(QPoint(kEditLeft, row.editTop), kEditSize));
        edit->setMaxLength(kLongestShownName);  // the validator counts the GBK bytes
        auto* validator = new NameValidator(edit);
        edit->setValidator(validator);
        // A refused character is named beside the box, not dropped without a word.
        connect(validator, &NameValidator::refused, edit, [edit](const QString& hint) {
            QToolTip::showText(edit->mapToGlobal(QPoint(edit->width(), 0)), hint, edit);
        });
        setTabOrder(previous, edit);
        previous = edit;
        nameEdits_[std::size_t(k)] = edit;
        nameValidators_[std::size_t(k)] = validator;
    }
    CreateSlotChooser();
    setTabOrder(previous, slotChooser_);
}

void NameEditorWindow::CreateSlotChooser() {
    slotChooser_ = new QComboBox(this);
    slotChooser_->setObjectName(QStringLiteral("SlotChooser"));
    slotChooser_->setAccessibleName(QString::fromUtf16(kChooserAccessibleName));
    slotChooser_->setGeometry(QRect(QPoint(kEditLeft, kChooserTop), kEditSize));
    // Items go in before the signal is connected: the first one moves the current index from -1 to
    // 0, which would otherwise call onSlotChosen. Index i stands for slot i + 1.
    for (int slot = 1; slot <= kSlotCount; ++slot) slotChooser_->addItem(QString::number(slot));
    connect(slotChooser_, &QComboBox::currentIndexChanged, this, &NameEditorWindow::onSlotChosen);

    auto* label = new QLabel(tr("Save slot"), this);
    label->setObjectName(QStringLiteral("SlotLabel"));
    label->setBuddy(slotChooser_);
    label->move(kNameLabelLeft, kChooserLabelTop);
    label->adjustSize();

    savePathLabel_ = new QLabel(this);
    savePathLabel_->setObjectName(QStringLiteral("SavePathLabel"));
    savePathLabel_->setGeometry(kSavePathGeometry);
    ShowSavePath();
}

// The text is shortened when it is wider than the label's 207 pixels, so the geometry must be set
// before this runs. An unset path gives the no-file text and an empty tool tip, which removes the
// earlier path.
void NameEditorWindow::ShowSavePath() {
    const QString path = selection_ && selection_->savePath
                             ? QDir::toNativeSeparators(*selection_->savePath)
                             : QString();
    const QString text = path.isEmpty() ? QString::fromUtf16(kNoSaveText)
                                        : QString::fromUtf16(kSavePathText).arg(path);
    savePathLabel_->setText(
        savePathLabel_->fontMetrics().elidedText(text, Qt::ElideMiddle, savePathLabel_->width()));
    savePathLabel_->setToolTip(path);
}

int NameEditorWindow::ChosenSlot() const { return slotChooser_->currentIndex() + 1; }

void NameEditorWindow::ShowSlotNames() {
    const DecodedNames names = selection_ ? SlotNames(*selection_, ChosenSlot()) : DecodedNames{};
    for (std::size_t k = 0; k < names.size(); ++k) {
        const QString name = names[k] ? platform::GbkToQString(*names[k]) : QString();
        // First, so that the edit takes the name as valid input and refuses edits of it.
        nameValidators_[k]->SetShownName(name);
        nameEdits_[k]->setText(name);
    }
}

NameTexts NameEditorWindow::TypedNames() const {
    // A box that still shows the slot's name keeps it as the field holds it, the game's Latin
    // letters included, which could not be typed.
    NameTexts names;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const QString text = nameEdits_[k]->text();
        if (text != nameValidators_[k]->ShownName()) names[k] = platform::Gbk(text);
    }
    return names;
}

void NameEditorWindow::MarkSlots() {
    // A slot without a saved game is shown but cannot be chosen: a change could only refuse it.
    // A saved game's item shows its first names, and all nine in its tool tip.
    auto* items = qobject_cast<QStandardItemModel*>(slotChooser_->model());
    const bool saveChosen = selection_ && selection_->savePath;
    int firstSaved = 0;
    for (int slot = kSlotCount; slot >= 1; --slot) {
        const bool saved = saveChosen && HoldsSavedGame(*selection_, slot);
        const bool empty = saveChosen && !saved;
        QString text = QString::number(slot);
        QVariant toolTip;
        if (empty) text = QString::fromUtf16(kEmptySlotItem).arg(slot);
        if (saved) {
            const DecodedNames names = SlotNames(*selection_, slot);
            text = SlotItemText(slot, names);
            toolTip = SlotToolTip(names, selection_->saveData, slot);
        }
        slotChooser_->setItemText(slot - 1, text);
        slotChooser_->setItemData(slot - 1, toolTip, Qt::ToolTipRole);
        if (items) items->item(slot - 1)->setEnabled(!empty);
        if (!empty) firstSaved = slot;
    }
    if (items && firstSaved > 0 && !items->item(slotChooser_->currentIndex())->isEnabled())
        slotChooser_->setCurrentIndex(firstSaved - 1);
    // The list opens as wide as its longest item, so that the names stand whole.
    QAbstractItemView* list = slotChooser_->view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth());
    ShowSavePath();
}

void NameEditorWindow::onSelectSaveClicked() {
    platform::RunGuarded(prompts_, [this] {
        // The old selection is dropped and the display cleared before the dialog opens, so a
        // failed load leaves an empty window and not the former save's names.
        selection_.reset();
        MarkSlots();
        ShowSlotNames();
        selection_ = SelectSave(prompts_, workFolder_);
        MarkSlots();
        ShowSlotNames();
    });
}

void NameEditorWindow::onSlotChosen() {
    platform::RunGuarded(prompts_, [this] { ShowSlotNames(); });
}

void NameEditorWindow::onChangeNamesClicked() {
    platform::RunGuarded(prompts_, [this] {
        if (!selection_) {
            prompts_.ShowMessage(QString::fromUtf16(kSelectFirstMessage));
            return;
        }
        const QString gameFolder = QFileInfo(selection_->tablePath).absolutePath();
        const QStringList kept =
            ApplyNames(*selection_, ChosenSlot(), TypedNames(), executableFolder_, {}, &prompts_);
        selection_.reset();
        MarkSlots();
        prompts_.ShowMessage(ChangedMessage(kept, gameFolder, executableFolder_));
    });
}

}  // namespace rosterpen
