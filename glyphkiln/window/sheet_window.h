#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include "glyphkiln/gamefiles/spacing_patch.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/sheet_builder.h"
#include "glyphkiln/sheets/sheets.h"
#include "glyphkiln/sheets/special_chars.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace platform {
class Prompts;
}

namespace glyphkiln {

enum class FontTarget;
class AboutBox;
class ImageView;
class RadioGroup;

/// glyphkiln's main window: both glyph sheets, the preview strip, the settings, and the buttons
/// that build the sheets, write them into the game's archive and patch the game's spacing. It works
/// in the game folder given and holds the settings and the state kept between clicks; every modal
/// interaction goes through the prompts. Each handler is a short script over the logic modules:
/// - onStartup: SheetBuilder::Clear (sheets), OpenSpacing (gamefiles), DrawPreviewBackground
///   (preview), ReadSettings (sheets);
/// - onBuildClicked: SheetBuilder::BuildSheets (sheets);
/// - onGlyphFontClicked: the prompts' font chooser, then DrawPreview (preview);
/// - onPunctuationFontClicked: the prompts' font chooser;
/// - onWriteMenuClicked, onWriteStoryClicked: InstallFont (gamefiles), menu or story font;
/// - onAboutClicked: AboutBox::ShowAbout;
/// - onShadowChanged, onTopMarginChanged: DrawPreview (preview);
/// - onStorySpacingChanged, onMenuSpacingChanged: PatchStorySpacing, PatchMenuSpacing (gamefiles);
/// - onVariantChanged: the prompts' message for the chosen variant.
/// The controls keep their designer names as object names, which accessibility tools and tests look
/// for; CreateControls (sheet_window_layout.cpp) sets each next to its member.
class SheetWindow : public QWidget {
    Q_OBJECT

public:
    SheetWindow(platform::Prompts& prompts, QString gameFolder, QWidget* parent = nullptr);
    ~SheetWindow() override;

    /// The glyph font, height in pixels.
    const QFont& GlyphFont() const { return glyphFont_; }
    /// The font of the punctuation marks, height in pixels.
    const QFont& PunctuationFont() const { return punctuationFont_; }

public slots:
    void onStartup();
    void onBuildClicked();
    void onGlyphFontClicked();
    void onWriteMenuClicked();
    void onWriteStoryClicked();
    void onAboutClicked();
    void onPunctuationFontClicked();
    void onShadowChanged();
    void onStorySpacingChanged();
    void onTopMarginChanged();
    void onMenuSpacingChanged();
    void onVariantChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    // The button on the client; the window keeps it only where it enables or disables it later.
    QPushButton* MakeButton(const char* name, const QString& caption, const QRect& rect,
                            bool enabled, void (SheetWindow::*click)());
    RadioGroup* MakeRadioGroup(const char* name, const QString& caption, const QStringList& items,
                               int itemIndex, const QRect& rect, void (SheetWindow::*click)());
    ShadowMode ChosenShadowMode() const;
    Variant ChosenVariant() const;
    GlyphStyle CurrentStyle() const;
    // Keeps the spacing a patch leaves and redraws the preview after each write.
    SpacingPreview PreviewOfSpacing();
    void DrawPreview();
    void RefreshSheets();
    // Shows the glyph font and the punctuation font in use beside the font buttons.
    void ShowFontsInUse();
    void WriteFont(FontTarget target);

    platform::Prompts& prompts_;
    const QString gameFolder_;
    QString youYuanFace_;  // chosen once: "幼圆" or the installed face standing in for it
    QFont glyphFont_;
    QFont punctuationFont_;
    int previewSpacing_ = 0;
    SheetBuilder
        builder_;  // its painter also draws the preview, which so shows what the sheets will hold
    QImage strip_;
    bool centred_ = false;

    QScrollArea* scrollArea_ = nullptr;
    QWidget* client_ = nullptr;
    ImageView* sheetAView_ = nullptr;
    ImageView* sheetBView_ = nullptr;
    ImageView* previewView_ = nullptr;
    QPushButton* buildButton_ = nullptr;
    RadioGroup* shadowGroup_ = nullptr;
    QPushButton* writeMenuButton_ = nullptr;
    QPushButton* writeStoryButton_ = nullptr;
    RadioGroup* storySpacingGroup_ = nullptr;
    RadioGroup* topMarginGroup_ = nullptr;
    RadioGroup* menuSpacingGroup_ = nullptr;
    RadioGroup* variantGroup_ = nullptr;
    QLabel* fontsInUseLabel_ = nullptr;
    AboutBox* aboutBox_ = nullptr;
};

}  // namespace glyphkiln
