#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

/// A message the window shows in fixed words (the tools' own Chinese texts, which stand as they
/// are) and a command says in the user's language.
struct FixedMessage {
    QString window;  // as the window shows it
    QString spoken;  // the same in the user's language, through tr()
};

/// Every modal interaction of the programs. The programs use `QtPrompts` (platform/qt_prompts.h);
/// tests script a fake.
class Prompts {
public:
    virtual ~Prompts() = default;
    /// A modal message box with the text, one OK button and no icon; returns when it is closed.
    virtual void ShowMessage(const QString& text) = 0;
    /// A message box whose text holds the first lines of a long list and whose details (which the
    /// user opens, reads and copies) hold the whole of it. Without a details area: the text alone.
    virtual void ShowLongMessage(const QString& text, const QString& details) {
        (void)details;
        ShowMessage(text);
    }
    /// A fixed message: the window's text in a message box; standard error says it in the
    /// user's language.
    virtual void ShowFixedMessage(const FixedMessage& message) { ShowMessage(message.window); }
    /// The standard error box (error icon, one OK button) showing exactly this text.
    virtual void ShowError(const QString& text) = 0;
    /// A modal font chooser starting from `font`; on confirm `font` holds the choice and the result
    /// is true. Heights stay in pixels (`QFont::pixelSize`) on both sides.
    virtual bool ChooseFont(QFont& font) = 0;
    /// A modal open-file dialog offering the name filters in order ("Game saves (*.ff7)", then
    /// "All files (*)"), the first chosen; the chosen path, or nothing on cancel.
    virtual std::optional<QString> ChooseOpenFile(const QStringList& nameFilters) = 0;
};

/// The name filters of a chooser for a game save: the game's saves first, then every file.
QStringList SaveFileFilters();

/// Runs an event handler; an escaping error is shown in the standard error box (with the
/// full-stop rule) and the program goes on with the state reached. Returns whether it ran through.
bool RunGuarded(Prompts& prompts, const std::function<void()>& handler);

/// Messages use a lone carriage return as the line break; the message box wants a newline.
QString MessageBoxText(const QString& text);

/// A font's pixel height from the points a font chooser shows (96 dots per inch) and back.
int PixelsFromPoints(double points);
double PointsFromPixels(int pixels);

}  // namespace platform
