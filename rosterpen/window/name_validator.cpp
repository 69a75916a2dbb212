#include "rosterpen/window/name_validator.h"

#include "platform/gbk.h"
#include "rosterpen/saveslot/name_text.h"

namespace rosterpen {

QString NameValidator::RefusalOf(const QString& input) {
    for (qsizetype i = 0; i < input.size();) {
        const QString c = CharacterAt(input, i);
        i += c.size();
        const std::optional<std::string> bytes = platform::QStringToGbk(c);
        if (bytes && bytes->size() == kCharacterBytes) continue;
        QString hint = bytes ? tr("\"%1\" is not a Chinese character").arg(c)
                             : tr("\"%1\" has no GBK code and cannot be used in a name").arg(c);
        if (const std::optional<QString> fullWidth = FullWidthForm(c))
            hint += tr("; write it in its full-width form \"%1\"").arg(*fullWidth);
        return hint;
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
