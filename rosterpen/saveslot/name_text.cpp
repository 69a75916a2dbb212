/*
 * Decides which texts can be names and cuts them into double-byte characters. The checks walk the
 * GBK bytes two at a time, and the first piece that is not a double-byte character decides the
 * error, with a full-width replacement suggested where one exists. `CharacterAt` and
 * `FullWidthForm` work on Unicode text instead, one visible character at a time. `NameCharacters`
 * does no checking, so a name has to pass `CheckNameText` first.
 */
#include "rosterpen/saveslot/name_text.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

#include "platform/error.h"
#include "platform/gbk.h"
#include "rosterpen/saveslot/save_slot_texts.h"

namespace rosterpen {

namespace {

// The printable ASCII characters and their full-width forms, which GBK holds as double-byte
// characters ("Ｃ" for "C"); the blank's is the ideographic space.
constexpr char16_t kFirstPrintable = u'!';
constexpr char16_t kLastPrintable = u'~';
// This is 0xFEE0, so "C" (0x43) becomes 0xFF23. The blank lies outside the range and needs its own
// constant.
constexpr char16_t kFullWidthOffset = u'！' - u'!';
constexpr char16_t kIdeographicSpace = u'\u3000';

// The offset of the first byte that does not begin a double-byte character, or npos.
std::size_t FirstSingleByte(std::string_view nameText) {
    // An odd length leaves a one-byte last piece, which is no double-byte character, so its offset
    // is returned.
    for (std::size_t i = 0; i < nameText.size(); i += kCharacterBytes)
        if (!platform::IsGbkDoubleByteChar(nameText.substr(i, kCharacterBytes))) return i;
    return std::string_view::npos;
}

QString Shown(std::string_view bytes) { return platform::GbkToQString(bytes); }

// Whether GBK holds the text as double-byte characters only.
bool IsDoubleByteText(const QString& text) {
    const std::optional<std::string> bytes = platform::QStringToGbk(text);
    // The test for empty is needed because the search finds nothing wrong in an empty text.
    return bytes && !bytes->empty() && FirstSingleByte(*bytes) == std::string_view::npos;
}

}  // namespace

QString CharacterAt(const QString& text, qsizetype at) {
    // `at` must be a valid index, and should be where a character starts.
    qsizetype end = at + 1;
    // A character outside the basic plane takes two UTF-16 units, which must stay together.
    if (text[at].isHighSurrogate() && end < text.size() && text[end].isLowSurrogate()) ++end;
    // A mark belongs to the character before it; a half-width mark is a mark once normalised.
    while (end < text.size() &&
           QString(text[end]).normalized(QString::NormalizationForm_KC).front().isMark())
        ++end;
    return text.mid(at, end - at);
}

std::optional<QString> FullWidthForm(const QString& character) {
    if (character.size() == 1) {
        const char16_t c = character.front().unicode();
        // Adding the offset to a blank would give 0xFF00, which is not a character.
        if (c == u' ') return QString(QChar(kIdeographicSpace));
        if (c >= kFirstPrintable && c <= kLastPrintable)
            return QString(QChar(char16_t(c + kFullWidthOffset)));
    }
    // A half-width character's compatibility form is its full-width one.
    if (character.isEmpty() || character.front().decompositionTag() != QChar::Narrow)
        return std::nullopt;
    // The whole text is normalised, so a half-width katakana and its voicing mark merge into one
    // character, "ｶﾞ" into "ガ".
    const QString wide = character.normalized(QString::NormalizationForm_KC);
    // Some wide forms, such as Korean letters, are not in GBK and would be no help as a
    // suggestion.
    if (!IsDoubleByteText(wide)) return std::nullopt;
    return wide;
}

std::vector<std::string> NameCharacters(std::string_view nameText) {
    std::vector<std::string> characters;
    // A leftover last byte is dropped: five bytes give two characters.
    for (std::size_t i = 0; i + kCharacterBytes <= nameText.size(); i += kCharacterBytes)
        characters.emplace_back(nameText.substr(i, kCharacterBytes));
    return characters;
}

bool NameTextFits(std::string_view nameText) {
    return nameText.size() <= kMaxNameBytes && FirstSingleByte(nameText) == std::string_view::npos;
}

void CheckNameText(std::string_view nameText) {
    // Comes before the length check, so a name that is both too long and holds a single byte gets
    // the message about the byte.
    const std::size_t single = FirstSingleByte(nameText);
    if (single != std::string_view::npos) {
        const char c = nameText[single];
        const std::optional<QString> fullWidth = FullWidthForm(QString(QChar::fromLatin1(c)));
        // Control characters have no full-width form and would be invisible in the message, so a
        // line feed is shown as \x0a.
        const QString character = std::uint8_t(c) < 0x80 && !fullWidth
                                      ? QStringLiteral("\\x%1").arg(int(c), 2, 16, QChar(u'0'))
                                      : Shown(nameText.substr(single, 1));
        // Both values go into one `arg` call, so a "%2" typed in the name is not taken for a place
        // marker.
        QString text = SaveSlotTexts::tr(
                           "The name \"%1\" holds \"%2\", which is not a Chinese character: a name "
                           "is made of double-byte characters only")
                           .arg(Shown(nameText), character);
        if (fullWidth) {
            text += SaveSlotTexts::tr(" (write its full-width form \"%1\")").arg(*fullWidth);
        }
        throw platform::Error(text);
    }
    if (nameText.size() > kMaxNameBytes) {
        throw platform::Error(
            SaveSlotTexts::tr("The name \"%1\" is too long: a name holds at most %2 "
                              "Chinese characters (%3 bytes), or it would overwrite the "
                              "character's equipment in the save. Nothing was changed")
                .arg(Shown(nameText))
                .arg(kMaxNameCharacters)
                .arg(kMaxNameBytes));
    }
}

void CheckNameTexts(const NameTexts& names) {
    // Stops at the first name refused. Empty names pass.
    for (const std::string& name : names) CheckNameText(name);
}

}  // namespace rosterpen
