/*
 * Connects the main window's controls to the sheet, preview and patching functions. Handlers run
 * their work through platform::RunGuarded and keep the settings in the controls and a few members.
 * CurrentStyle gathers these when the sheets are built, while DrawPreview reads its own font,
 * previewFont_. The image views refer to sheets_ and strip_ directly, so after a change to the
 * pixels they only need update().
 */
#include "glyphkiln/window/main_form.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "glyphkiln/gamefiles/archive_injection.h"
#include "glyphkiln/gamefiles/spacing_patch.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/special_chars.h"
#include "glyphkiln/window/about_box.h"
#include "glyphkiln/window/image_view.h"
#include "glyphkiln/window/preview.h"
#include "glyphkiln/window/radio_group.h"
#include "platform/prompts.h"

namespace glyphkiln {

using namespace Qt::Literals::StringLiterals;

namespace {
// RadioGroup5's items that force the two rare characters each explain themselves when chosen.
const QString kYouYuanVariantMessage =
    u"选择此项后,这两个字的字体将被强制设定为幼圆加粗!\r你可以通过把字体设置为幼圆加粗来与他们协调!"_s;
const QString kFullVariantMessage =
    u"选择此项后,由于有些字体没有这两个字..可能导致这两个字变成空缺\r如果出现这种情况,请换用第1项或者第2项"_s;
}  // namespace

TForm1::TForm1(platform::Prompts& prompts, QString gameFolder, QWidget* parent)
    : QWidget(parent), prompts_(prompts), gameFolder_(std::move(gameFolder)) {
    // The order counts: the default font needs the resolved face, and FormCreate copies
    // FontDialog1 and updates the image views that CreateControls makes.
    youYuanFace_ = ResolveYouYuanFace();
    FontDialog1 = DefaultGlyphFont(youYuanFace_);
    FontDialog2 = FontDialog1;
    CreateControls();
    FormCreate();
    AboutBox = new TAboutBox(this);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    platform::RunGuarded(prompts_, [this] {
        ClearSheets(sheets_);
        ResetSpacing(gameFolder_, PreviewSpacing, TopMargin);
        previewFont_ = FontDialog1;
        // The strip holds the background alone until a handler calls DrawPreview.
        DrawPreviewBackground(strip_);
        // The painter always draws with a clear background; no brush style to set.
    });
    RefreshSheets();
    Image3->update();
}

void TForm1::Button1Click() {
    platform::RunGuarded(prompts_, [this] {
        BuildSheets(sheets_, buildState_, CurrentStyle(), painter_, gameFolder_, prompts_);
        // An exception from BuildSheets skips these lines, so a failed first build leaves both
        // write buttons disabled.
        Button4->setEnabled(true);
        Button5->setEnabled(true);
    });
    RefreshSheets();
}

void TForm1::Button2Click() {
    platform::RunGuarded(prompts_, [this] {
        // Enabled before the dialog opens, so a cancelled choice still allows a build with the
        // current font.
        Button1->setEnabled(true);
        if (prompts_.ChooseFont(FontDialog1)) previewFont_ = FontDialog1;
        // A punctuation font chosen earlier gives way to the glyph font, also after a cancel.
        FontDialog2 = FontDialog1;
        DrawPreview();
    });
}

void TForm1::Button4Click() { WriteFont(FontTarget::Menu); }

void TForm1::Button5Click() { WriteFont(FontTarget::Story); }

void TForm1::WriteFont(FontTarget target) {
    // InstallFont is not handed sheets_. The buttons that lead here are enabled only once
    // BuildSheets has run with the same folder.
    platform::RunGuarded(prompts_, [this, target] { InstallFont(gameFolder_, target, prompts_); });
}

void TForm1::Button6Click() {
    platform::RunGuarded(prompts_, [this] { AboutBox->ShowAbout(); });
}

void TForm1::Button7Click() {
    // The preview does not use this font, so nothing is redrawn; the choice takes effect at the
    // next build, unless Button2Click replaces it first.
    platform::RunGuarded(prompts_, [this] { prompts_.ChooseFont(FontDialog2); });
}

void TForm1::RadioGroup1Click() {
    platform::RunGuarded(prompts_, [this] { DrawPreview(); });
}

void TForm1::RadioGroup2Click() {
    platform::RunGuarded(prompts_, [this] {
        // The redraw goes in as a callback, so the patch function decides when it runs.
        // RadioGroup4Click passes the same PreviewSpacing, so the two groups share one preview
        // value.
        PatchStorySpacing(gameFolder_, RadioGroup2->ItemIndex(), PreviewSpacing,
                          [this] { DrawPreview(); });
    });
}

void TForm1::RadioGroup3Click() {
    platform::RunGuarded(prompts_, [this] {
        // The items are labelled 0 to 4 in order, so the index is the margin itself.
        TopMargin = RadioGroup3->ItemIndex();
        DrawPreview();
    });
}

void TForm1::RadioGroup4Click() {
    platform::RunGuarded(prompts_, [this] {
        PatchMenuSpacing(gameFolder_, RadioGroup4->ItemIndex(), PreviewSpacing,
                         [this] { DrawPreview(); });
    });
}

void TForm1::RadioGroup5Click() {
    platform::RunGuarded(prompts_, [this] {
        // Only explains the choice; the variant reaches the sheets through CurrentStyle at the
        // next build.
        if (RadioGroup5->ItemIndex() == kVariantYouYuan)
            prompts_.ShowMessage(kYouYuanVariantMessage);
        if (RadioGroup5->ItemIndex() == kVariantFull) prompts_.ShowMessage(kFullVariantMessage);
    });
}

GlyphStyle TForm1::CurrentStyle() const {
    GlyphStyle style;
    style.glyphFont = FontDialog1;
    style.punctuationFont = FontDialog2;
    style.shadowMode = RadioGroup1->ItemIndex();
    style.topMargin = TopMargin;
    style.variant = RadioGroup5->ItemIndex();
    style.youYuanFace = youYuanFace_;
    return style;
}

void TForm1::DrawPreview() {
    // The qualifier is needed: a plain DrawPreview would find this member, which hides the free
    // function.
    glyphkiln::DrawPreview(strip_, previewFont_, RadioGroup1->ItemIndex(), TopMargin,
                           PreviewSpacing, painter_);
    Image3->update();
}

void TForm1::RefreshSheets() {
    Image1->update();
    Image2->update();
}

void TForm1::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window. Only the first showing by the program centres the window, so later ones keep the
    // user's position.
    if (!centred_ && !event->spontaneous()) {
        centred_ = true;
        // `this->` is required, because in its own initialiser a plain `screen` already means the
        // new variable.
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

}  // namespace glyphkiln
