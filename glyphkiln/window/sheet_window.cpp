/*
 * Turns the choices made in the window into a preview, built sheets and changes to the game
 * folder. The radio groups themselves hold their choices and CurrentStyle gathers them on demand,
 * while the fonts and the preview spacing are members that the handlers update. Drawing goes into
 * images first, and the views showing them are then asked to repaint. The controls must exist
 * before onStartup, which loads the spacing and the last build's settings into them.
 */
#include "glyphkiln/window/sheet_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <utility>

#include "gamefolder/game_path.h"
#include "glyphkiln/gamefiles/archive_injection.h"
#include "glyphkiln/gamefiles/spacing_patch.h"
#include "glyphkiln/sheets/build_settings.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/special_chars.h"
#include "glyphkiln/window/about_box.h"
#include "glyphkiln/window/image_view.h"
#include "glyphkiln/window/preview.h"
#include "glyphkiln/window/radio_group.h"
#include "platform/prompts.h"
#include "platform/session/folder_session.h"

namespace glyphkiln {

using namespace Qt::Literals::StringLiterals;

namespace {
// The variants that force the two rare characters' face or font each explain themselves when
// chosen.
const QString kYouYuanVariantMessage =
    u"选择此项后,这两个字的字体将被强制设定为幼圆加粗!\r你可以通过把字体设置为幼圆加粗来与他们协调!"_s;
const QString kFullVariantMessage =
    u"选择此项后,由于有些字体没有这两个字..可能导致这两个字变成空缺\r如果出现这种情况,请换用第1项或者第2项"_s;
}  // namespace

SheetWindow::SheetWindow(platform::Prompts& prompts, QString gameFolder, QWidget* parent)
    : QWidget(parent), prompts_(prompts), gameFolder_(std::move(gameFolder)) {
    // The face comes first because the default glyph font is made from it, and the punctuation
    // font starts as a copy of that font.
    youYuanFace_ = ResolveYouYuanFace();
    glyphFont_ = DefaultGlyphFont(youYuanFace_);
    punctuationFont_ = glyphFont_;
    CreateControls();
    ShowFontsInUse();
    onStartup();
    aboutBox_ = new AboutBox(this);
}

SheetWindow::~SheetWindow() = default;

void SheetWindow::onStartup() {
    // What a stopped job left in the game's folders is finished or undone first, and said.
    platform::RunGuarded(prompts_, [this] {
        platform::FolderSession session;
        gamefolder::OpenGameFolder(session, gameFolder_);
        session.Begin(prompts_);
    });
    platform::RunGuarded(prompts_, [this] {
        builder_.Clear();
        const StartSpacing spacing = OpenSpacing(gameFolder_);
        // SetItemIndex emits no clicked, so loading these options does not run the handlers that
        // patch the game's spacing.
        storySpacingGroup_->SetItemIndex(spacing.storyOption);
        menuSpacingGroup_->SetItemIndex(spacing.menuOption);
        previewSpacing_ = spacing.previewSpacing;
        topMarginGroup_->SetItemIndex(kStartTopMargin);
        DrawPreviewBackground(strip_);
        // Spacing kept from an earlier run is shown at once; a reset shows the bare strip.
        if (!spacing.reset) DrawPreview();
        // The painter always draws with a clear background; no brush style to set.
    });
    // The settings the last build left: a folder's build is made again with one click.
    platform::RunGuarded(prompts_, [this] {
        GlyphStyle style = CurrentStyle();
        // A false result leaves the fonts, the groups and the disabled build button as they were.
        // The return leaves only this lambda, so the repaints at the end still happen.
        if (!ReadSettings(gameFolder_, style)) return;
        glyphFont_ = style.glyphFont;
        punctuationFont_ = style.punctuationFont;
        ShowFontsInUse();
        shadowGroup_->SetItemIndex(int(style.shadowMode));
        // The margin in pixels doubles as the item index, so a margin of 3 selects the item
        // labelled 3. SetItemIndex ignores a value outside the list.
        topMarginGroup_->SetItemIndex(style.topMargin);
        variantGroup_->SetItemIndex(int(style.variant));
        buildButton_->setEnabled(true);
        // DrawPreview reads the font and the groups, so it has to come after they are set.
        DrawPreview();
    });
    RefreshSheets();
    previewView_->update();
}

void SheetWindow::onBuildClicked() {
    platform::RunGuarded(prompts_, [this] {
        builder_.BuildSheets(CurrentStyle(), gameFolder_, prompts_);
        // An exception from BuildSheets skips both lines. The write buttons start disabled and are
        // enabled only here, so restored settings alone do not unlock them.
        writeMenuButton_->setEnabled(true);
        writeStoryButton_->setEnabled(true);
    });
    RefreshSheets();
}

void SheetWindow::onGlyphFontClicked() {
    platform::RunGuarded(prompts_, [this] {
        // Enabled before the chooser opens, so cancelling still allows a build with the current
        // font.
        buildButton_->setEnabled(true);
        prompts_.ChooseFont(glyphFont_);
        // A punctuation font chosen earlier gives way to the glyph font, also after a cancel.
        punctuationFont_ = glyphFont_;
        ShowFontsInUse();
        DrawPreview();
    });
}

void SheetWindow::onWriteMenuClicked() { WriteFont(FontTarget::Menu); }

void SheetWindow::onWriteStoryClicked() { WriteFont(FontTarget::Story); }

void SheetWindow::WriteFont(FontTarget target) {
    // Neither the style nor the built images are passed, so choices made since the last build do
    // not reach InstallFont from here.
    platform::RunGuarded(prompts_, [this, target] { InstallFont(gameFolder_, target, prompts_); });
}

void SheetWindow::onAboutClicked() {
    platform::RunGuarded(prompts_, [this] { aboutBox_->ShowAbout(); });
}

void SheetWindow::onPunctuationFontClicked() {
    platform::RunGuarded(prompts_, [this] {
        // The preview is not redrawn because it uses the glyph font alone.
        if (prompts_.ChooseFont(punctuationFont_)) ShowFontsInUse();
    });
}

void SheetWindow::onShadowChanged() {
    platform::RunGuarded(prompts_, [this] { DrawPreview(); });
}

void SheetWindow::onStorySpacingChanged() {
    platform::RunGuarded(prompts_, [this] {
        // The group stores its new index before it emits clicked, so ItemIndex already gives the
        // item just chosen.
        PatchStorySpacing(gameFolder_, storySpacingGroup_->ItemIndex(), PreviewOfSpacing());
    });
}

void SheetWindow::onTopMarginChanged() {
    platform::RunGuarded(prompts_, [this] { DrawPreview(); });
}

void SheetWindow::onMenuSpacingChanged() {
    platform::RunGuarded(prompts_, [this] {
        PatchMenuSpacing(gameFolder_, menuSpacingGroup_->ItemIndex(), PreviewOfSpacing());
    });
}

void SheetWindow::onVariantChanged() {
    platform::RunGuarded(prompts_, [this] {
        // The choice changes nothing drawn yet: the preview takes no variant, and the next build
        // reads it through CurrentStyle.
        const Variant variant = ChosenVariant();
        if (variant == Variant::FullInYouYuan) prompts_.ShowMessage(kYouYuanVariantMessage);
        if (variant == Variant::Full) prompts_.ShowMessage(kFullVariantMessage);
    });
}

SpacingPreview SheetWindow::PreviewOfSpacing() {
    // Both callbacks capture this window and must not be called after it is gone. The spacing has
    // to be set before the redraw, which reads it. Story and menu share this one value, so the
    // preview follows whichever was set last.
    return {[this](int spacing) { previewSpacing_ = spacing; }, [this] { DrawPreview(); }};
}

// The groups list the shadow modes and the variants in their enums' order.
ShadowMode SheetWindow::ChosenShadowMode() const { return ShadowMode(shadowGroup_->ItemIndex()); }

Variant SheetWindow::ChosenVariant() const { return Variant(variantGroup_->ItemIndex()); }

GlyphStyle SheetWindow::CurrentStyle() const {
    GlyphStyle style;
    style.glyphFont = glyphFont_;
    style.punctuationFont = punctuationFont_;
    style.shadowMode = ChosenShadowMode();
    style.topMargin = topMarginGroup_->ItemIndex();
    style.variant = ChosenVariant();
    style.youYuanFace = youYuanFace_;
    return style;
}

void SheetWindow::DrawPreview() {
    // The qualified name is needed because the member of the same name hides the free function.
    glyphkiln::DrawPreview(strip_, glyphFont_, ChosenShadowMode(), topMarginGroup_->ItemIndex(),
                           previewSpacing_, builder_.Painter());
    previewView_->update();
}

void SheetWindow::ShowFontsInUse() {
    // Passing both descriptions in one arg call fills the places in a single pass, so a percent
    // sign in a font name is not taken for a placeholder.
    const QString text = tr("Glyphs: %1\nPunctuation: %2")
                             .arg(DescribeFont(glyphFont_), DescribeFont(punctuationFont_));
    fontsInUseLabel_->setText(text);
    fontsInUseLabel_->setToolTip(text);
}

void SheetWindow::RefreshSheets() {
    sheetAView_->update();
    sheetBView_->update();
}

void SheetWindow::showEvent(QShowEvent* event) {
    // Centres only on the first show the program makes; later shows, and those from the window
    // system such as a restore, keep the user's position.
    if (!centred_ && !event->spontaneous()) {
        centred_ = true;
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            // On an available area of 1920 by 1040 at (0, 0), a frame of 850 by 420 gets its top
            // left at (535, 310). Like this rectangle, move() counts the window frame.
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

}  // namespace glyphkiln
