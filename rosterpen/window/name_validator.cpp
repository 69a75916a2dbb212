#include "rosterpen/window/name_validator.h"

#include <algorithm>

#include "platform/gbk.h"
#include "rosterpen/saveslot/name_text.h"

namespace rosterpen {

namespace {

// Whether the text encodes in GBK as a name that fits.
bool Fits(const QString& text) {
    const std::optional<std::string> bytes = platform::QStringToGbk(text);
    return bytes && NameTextFits(*bytes);
}

// The part of `input` that differs from `before`: what was typed or pasted over it.
QString ChangedPart(const QString& input, const QString& before) {
    const qsizetype shorter = std::min(input.size(), before.size());
    qsizetype prefix = 0;
    while (prefix < shorter && input[prefix] == before[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           input[input.size() - 1 - suffix] == before[before.size() - 1 - suffix])
        ++suffix;
    return input.mid(prefix, input.size() - prefix - suffix);
}

}  // namespace

QString NameValidator::CharacterRefusalOf(const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        const QString c = CharacterAt(text, i);
        i += c.size();
        const std::optional<std::string> bytes = platform::QStringToGbk(c);
        if (bytes && bytes->size() == kCharacterBytes) continue;
        QString hint = bytes ? tr("\"%1\" is not a Chinese character").arg(c)
                             : tr("\"%1\" has no GBK code and cannot be used in a name").arg(c);
        if (const std::optional<QString> fullWidth = FullWidthForm(c))
            hint += tr("; write it in its full-width form \"%1\"").arg(*fullWidth);
        return hint;
    }
    return {};
}

QString NameValidator::RefusalOf(const QString& input, const QString& shownName) {
    if (!shownName.isEmpty() && !Fits(shownName)) {
        const QString typed = CharacterRefusalOf(ChangedPart(input, shownName));
        if (!typed.isEmpty()) return typed;
        if (!CharacterRefusalOf(input).isEmpty()) {
            return tr("\"%1\" holds the game's own Latin letters and is kept as it is while the "
                      "box shows it; clear the box to type a new name")
                .arg(shownName);
        }
    }
    const QString character = CharacterRefusalOf(input);
    if (!character.isEmpty()) return character;
    if (!Fits(input) && platform::QStringToGbk(input))
        return tr("A name holds at most %1 Chinese characters").arg(kMaxNameCharacters);
    return {};
}

QValidator::State NameValidator::validate(QString& input, int& /*pos*/) const {
    // The slot's own name stands as it is, also where it could not be typed.
    if (Fits(input) || (!shownName_.isEmpty() && input == shownName_)) return Acceptable;
    // validate() is const for Qt; telling why changes nothing of the validator.
    emit const_cast<NameValidator*>(this)->refused(RefusalOf(input, shownName_));
    return Invalid;
}

}  // namespace rosterpen
