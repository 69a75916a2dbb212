#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include "glyphkiln/sheets/cached_text_painter.h"
#include "glyphkiln/sheets/sheets.h"

class QPushButton;
class QScrollArea;

namespace platform {
class Prompts;
}

namespace glyphkiln {

enum class FontTarget;
class ImageView;
class RadioGroup;
class TAboutBox;

/// The main window: both glyph sheets, the preview strip, the settings and the buttons that build
/// the sheets, write them into the game's archive and patch the game's spacing. Works in the game
/// folder given; every modal interaction goes through the prompts.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    TForm1(platform::Prompts& prompts, QString gameFolder, QWidget* parent = nullptr);
    ~TForm1() override;

    QScrollArea* ScrollBox;
    ImageView* Image1;
    ImageView* Image2;
    ImageView* Image3;
    QPushButton* Button1;
    QPushButton* Button2;
    RadioGroup* RadioGroup1;
    QPushButton* Button4;
    QPushButton* Button5;
    RadioGroup* RadioGroup2;
    RadioGroup* RadioGroup3;
    QPushButton* Button6;
    RadioGroup* RadioGroup4;
    RadioGroup* RadioGroup5;
    QPushButton* Button7;
    /// The glyph font (FontDialog1) and the punctuation font (FontDialog2), heights in pixels.
    QFont FontDialog1;
    QFont FontDialog2;
    TAboutBox* AboutBox = nullptr;

public slots:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void RadioGroup3Click();
    void RadioGroup4Click();
    void RadioGroup5Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    QPushButton* MakeButton(const char* name, const QString& caption, const QRect& rect,
                            bool enabled, void (TForm1::*click)());
    RadioGroup* MakeRadioGroup(const char* name, const QString& caption, const QStringList& items,
                               int itemIndex, const QRect& rect, void (TForm1::*click)());
    GlyphStyle CurrentStyle() const;
    void DrawPreview();
    void RefreshSheets();
    void WriteFont(FontTarget target);

    platform::Prompts& prompts_;
    const QString gameFolder_;
    QString youYuanFace_;  // chosen once: "幼圆" or the installed face standing in for it
    QWidget* client_;
    Sheets sheets_;
    SheetBuildState buildState_;
    CachedTextPainter painter_;  // one painter, so the preview shows what the sheets will hold
    QImage strip_;
    QFont previewFont_;
    int TopMargin = 0;
    int PreviewSpacing = 0;
    bool centred_ = false;
};

}  // namespace glyphkiln
