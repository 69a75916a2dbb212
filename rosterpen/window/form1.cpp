/*
 * Builds a fixed-size dialog with two buttons, six red hints and nine name edits, and runs a
 * rename in two clicks. The first click loads a Selection and sets a flag; the second hands that
 * Selection and the typed names to ApplyNames, then drops both. The flag and the Selection change
 * together, so the second click depends on a first that succeeded. Both handlers run their work
 * inside RunGuarded.
 */
#include "rosterpen/window/form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/gbk.h"
#include "rosterpen/window/name_validator.h"

namespace rosterpen {

namespace {

constexpr QSize kClientSize(223, 386);
constexpr QPoint kWindowPosition(196, 225);
constexpr int kFontPixels = 11;  // "MS Sans Serif", height -11

constexpr QRect kButton1Geometry(16, 16, 75, 25);
constexpr QRect kButton2Geometry(112, 16, 75, 25);

// The number becomes part of the object name; 10 to 15 follow the name labels, which take 1 to 9.
struct HintLabel {
    int number;
    QRect geometry;
    const char16_t* text;
};

// The red hints, trailing blanks included.
constexpr HintLabel kHintLabels[] = {
    {15, {8, 51, 213, 13}, u"本程序只修改第一个纪录中的名字           "},
    {14, {8, 64, 213, 13}, u"只准用中文字符,不要超过5个汉字            "},
    {10, {8, 307, 201, 13}, u"请不要修改未加入人物的名称               "},
    {11, {8, 323, 195, 13}, u"以免出现问题....空着不动既可             "},
    {12, {8, 339, 195, 13}, u"更改名字之后需要使用Glyphkiln "},
    {13, {8, 355, 195, 13}, u"重新制作菜单和剧情的字库才起作用 "},
};

// Each label top lies 3 pixels below its edit's top, which lines the caption up with the text in
// the 21-pixel box: Cloud has 90 and 87. Rows are 24 pixels apart.
struct NameRow {
    const char* caption;
    int labelTop;
    int editTop;
};

// One row per character k; Label(k+1) and Edit(k+1).
constexpr NameRow kNameRows[kCharacterCount] = {
    {"Cloud  ", 90, 87},       {"Barret   ", 114, 111},  {"Tifa   ", 138, 135},
    {"Aeris   ", 162, 159},    {"Red XIII  ", 186, 183}, {"Yuffie   ", 210, 207},
    {"Cait Sith  ", 234, 231}, {"Vincent  ", 258, 255},  {"Cid  ", 282, 279},
};
constexpr int kNameLabelLeft = 8;
constexpr int kEditLeft = 72;
constexpr QSize kEditSize(121, 21);

// There is no slot chooser here, so each change goes to slot 1, as the first hint tells the user.
constexpr int kFirstSlot = 1;

constexpr char16_t kSelectFirstMessage[] = u"请先选择纪录";
constexpr char16_t kChangedMessage[] = u"修改成功,如果需要重新修改,请重新选择一次纪录文件";

}  // namespace

TForm1::TForm1(platform::Prompts& prompts, QString workFolder, QString executableFolder,
               QWidget* parent)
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
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(kFontPixels);
    setFont(font);
    // The window is drawn in the button face colour, as dialogs are.
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    // Runs last because the labels size themselves to the window's font and the red hint palette
    // is copied from the window's palette.
    CreateControls();
}

void TForm1::CreateControls() {
    Button1 = new QPushButton(QStringLiteral("选择纪录"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(kButton1Geometry);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    Button2 = new QPushButton(QStringLiteral("更改名字"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(kButton2Geometry);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

    QPalette red = palette();
    red.setColor(QPalette::WindowText, Qt::red);
    for (const HintLabel& hint : kHintLabels) {
        auto* label = new QLabel(QString::fromUtf16(hint.text), this);
        label->setObjectName(QStringLiteral("Label%1").arg(hint.number));
        label->setGeometry(hint.geometry);
        label->setPalette(red);
    }

    // setTabOrder links one pair at a time, so previous carries the last linked widget: Button1,
    // Button2, Edit1 and on to Edit9.
    QWidget* previous = Button2;
    setTabOrder(Button1, Button2);
    for (int k = 0; k < kCharacterCount; ++k) {
        const NameRow& row = kNameRows[k];
        auto* label = new QLabel(QString::fromLatin1(row.caption), this);
        label->setObjectName(QStringLiteral("Label%1").arg(k + 1));
        label->move(kNameLabelLeft, row.labelTop);
        label->adjustSize();

        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(k + 1));
        edit->setGeometry(QRect(QPoint(kEditLeft, row.editTop), kEditSize));
        edit->setMaxLength(int(kMaxNameBytes));  // the validator counts the GBK bytes
        edit->setValidator(new NameValidator(edit));
        setTabOrder(previous, edit);
        previous = edit;
        edits_[std::size_t(k)] = edit;
    }
}

NameTexts TForm1::EditNames() const {
    NameTexts names;
    for (int k = 0; k < kCharacterCount; ++k)
        names[std::size_t(k)] = platform::Gbk(edits_[std::size_t(k)]->text());
    return names;
}

void TForm1::Button1Click() {
    platform::RunGuarded(prompts_, [this] {
        // Cleared before loading, so a SelectSave that throws leaves no selection and the earlier
        // one can no longer be applied.
        SaveSelected = kNoSaveSelected;
        selection_.reset();
        selection_ = SelectSave(prompts_, workFolder_);
        SaveSelected = kSaveSelected;
    });
}

void TForm1::Button2Click() {
    platform::RunGuarded(prompts_, [this] {
        // The flag is set only after selection_ has been assigned, which is what makes the
        // dereference below valid.
        if (SaveSelected != kSaveSelected) {
            prompts_.ShowMessage(QString::fromUtf16(kSelectFirstMessage));
            return;
        }
        ApplyNames(*selection_, kFirstSlot, EditNames(), executableFolder_, prompts_);
        // Reached only when ApplyNames returns. If it throws, selection and flag stay, and the
        // user can click again without choosing the file anew.
        selection_.reset();
        SaveSelected = kNoSaveSelected;
        prompts_.ShowMessage(QString::fromUtf16(kChangedMessage));
    });
}

}  // namespace rosterpen
