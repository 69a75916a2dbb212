/*
 * Supplies the parts of prompting that need no dialog of their own: text and font size conversion,
 * the save filters, and a guard that turns an exception into an error box.
 */
#include "platform/prompts.h"

#include <QCoreApplication>
#include <cmath>
#include <exception>

#include "platform/error.h"
#include "platform/platform_texts.h"

namespace platform {

QStringList SaveFileFilters() {
    return {PlatformTexts::tr("Game saves (*.ff7)"), PlatformTexts::tr("All files (*)")};
}

namespace {
constexpr double kDotsPerInch = 96.0;
constexpr double kPointsPerInch = 72.0;
}  // namespace

QString MessageBoxText(const QString& text) {
    QString shown = text;
    // Pairs go first; otherwise "\r\n" would become two line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

int PixelsFromPoints(double points) {
    // Rounds to the nearest pixel: 10 points give 13.33, so 13.
    return int(std::lround(points * kDotsPerInch / kPointsPerInch));
}

double PointsFromPixels(int pixels) { return pixels * kPointsPerInch / kDotsPerInch; }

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
