#include "platform/prompts.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <cmath>
#include <exception>

#include "platform/error.h"

namespace platform {

namespace {
constexpr double kDotsPerInch = 96.0;
constexpr double kPointsPerInch = 72.0;

void ShowBox(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(icon, title, MessageBoxText(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
}  // namespace

QString MessageBoxText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

int PixelsFromPoints(double points) {
    return int(std::lround(points * kDotsPerInch / kPointsPerInch));
}

double PointsFromPixels(int pixels) { return pixels * kPointsPerInch / kDotsPerInch; }

void QtPrompts::ShowMessage(const QString& text) {
    ShowBox(parent_, title_, text, QMessageBox::NoIcon);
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
    const int pixels =
        chosen.pixelSize() > 0 ? chosen.pixelSize() : PixelsFromPoints(chosen.pointSizeF());
    chosen.setPixelSize(std::max(1, pixels));
    font = chosen;
    return true;
}

std::optional<QString> QtPrompts::ChooseOpenFile() {
    const QString path = QFileDialog::getOpenFileName(parent_);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

bool RunGuarded(Prompts& prompts, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        prompts.ShowError(StandardErrorText(QString::fromUtf8(e.what())));
    }
    return false;
}

}  // namespace platform
