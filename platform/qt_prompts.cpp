/*
 * Shows the prompts as modal Qt Widgets dialogs over a shared parent. The message methods all go
 * through one box helper, while the font chooser converts heights on the way in and out. The file
 * chooser turns an empty path into no value.
 */
#include "platform/qt_prompts.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <algorithm>

namespace platform {

namespace {

void ShowBox(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon,
             const QString& details = {}) {
    QMessageBox box(icon, title, MessageBoxText(text), QMessageBox::Ok, parent);
    // Without this Qt guesses the format, and text that looks like HTML would lose its tags.
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty()) box.setDetailedText(details);
    box.exec();
}

}  // namespace

void QtPrompts::ShowMessage(const QString& text) {
    ShowBox(parent_, title_, text, QMessageBox::NoIcon);
}

void QtPrompts::ShowLongMessage(const QString& text, const QString& details) {
    ShowBox(parent_, title_, text, QMessageBox::NoIcon, details);
}

void QtPrompts::ShowError(const QString& text) {
    ShowBox(parent_, title_, text, QMessageBox::Critical);
}

bool QtPrompts::ChooseFont(QFont& font) {
    // The dialog speaks points; the programs keep pixel heights.
    QFont start = font;
    if (font.pixelSize() > 0) start.setPointSizeF(PointsFromPixels(font.pixelSize()));
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, start, parent_, title_);
    if (!ok) return false;
    // A font set in points reports a pixel size of -1; its 12 points then become 16 pixels.
    const int pixels =
        chosen.pixelSize() > 0 ? chosen.pixelSize() : PixelsFromPoints(chosen.pointSizeF());
    // setPixelSize() needs a height above zero, and 0.3 points would round to 0.
    chosen.setPixelSize(std::max(1, pixels));
    font = chosen;
    return true;
}

std::optional<QString> QtPrompts::ChooseOpenFile(const QStringList& nameFilters) {
    const QString path =
        QFileDialog::getOpenFileName(parent_, QString(), QString(), nameFilters.join(u";;"));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

}  // namespace platform
