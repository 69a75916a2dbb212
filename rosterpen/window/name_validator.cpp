#include "rosterpen/window/name_validator.h"

#include "platform/gbk.h"
#include "rosterpen/saveslot/name_text.h"

namespace rosterpen {

namespace {

// The printable ASCII characters have full-width forms in GBK, at this distance.
constexpr char16_t kFullWidthOffset = u'！' - u'!';
constexpr char16_t kIdeographicSpace = u'\u3000';  // the blank's full-width form

}  // namespace

QString NameValidator::RefusalOf(const QString& input) {
    for (const QChar c : input) {
        const std::optional<std::string> bytes = platform::QStringToGbk(QString(c));
        if (!bytes) return tr("\"%1\" has no GBK code and cannot be used in a name").arg(c);
        if (bytes->size() != kCharacterBytes) {
            QString hint = tr("\"%1\" is not a Chinese character").arg(c);
            QChar fullWidth;
            if (c == u' ') fullWidth = QChar(kIdeographicSpace);
            if (c > u' ' && c <= u'~') fullWidth = QChar(c.unicode() + kFullWidthOffset);
            if (!fullWidth.isNull())
                hint += tr("; write it in its full-width form \"%1\"").arg(fullWidth);
            return hint;
        }
    }
    const std::optional<std::string> bytes = platform::QStringToGbk(input);
    if (bytes && !NameTextFits(*bytes))
        return tr("A name holds at most %1 Chinese characters").arg(kMaxNameCharacters);
    return {};
}

QValidator::State NameValidator::validate(QString& input, int& /*pos*/) const {
    const std::optional<std::string> bytes = platform::QStringToGbk(input);
    if (bytes && NameTextFits(*bytes)) return Acceptable;
    // validate() is const for Qt; telling why changes nothing of the validator.
    emit const_cast<NameValidator*>(this)->refused(RefusalOf(input));
    return Invalid;
}

}  // namespace rosterpen
