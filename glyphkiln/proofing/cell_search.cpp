/*
 * Turns the text of a find box into table keys and a sentence about them. The trimmed query is
 * tested as a key, then as a code point, and otherwise cut to its first character. A key is looked
 * up by row name, while the other two forms share one scan over the row values. Rows that have no
 * cell can appear in the sentence, but their keys are left out of the result, so every key
 * returned can be shown on a sheet.
 */
#include "glyphkiln/proofing/cell_search.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <optional>

#include "chartable/char_table.h"
#include "chartable/table_key.h"
#include "glyphkiln/proofing/proofing_texts.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/missing_glyphs.h"
#include "platform/gbk.h"

namespace glyphkiln {

namespace {

constexpr int kHexBase = 16;

QString CodePointText(char32_t code) { return QStringLiteral("U+") + CodePointDigits(code); }

// A key that does not parse counts as having no cell.
bool HasCell(const std::string& key) {
    const std::optional<chartable::TableKey> code = chartable::TableKey::Parse(key);
    return code && CellOf(code->Lead(), code->Trail()).has_value();
}

CellSearch FindKey(const std::string& key, const chartable::CharTable& table) {
    CellSearch search;
    // Added before the row is looked up, so a key with a cell can be shown even when no row of the
    // table has it.
    if (HasCell(key)) search.keys.push_back(key);
    const int row = table.IndexOfName(key);
    const QString where = HasCell(key) ? QString() : ProofingTexts::tr("; it has no cell");
    if (row < 0) {
        search.description =
            ProofingTexts::tr("%1: no row of the table%2").arg(QString::fromStdString(key), where);
        return search;
    }
    const QString value = platform::GbkToQString(table.RowValue(row));
    // An empty value gets no code point, since indexing its empty code point list would be out of
    // range. Rows count from 0, lines from 1.
    search.description = ProofingTexts::tr("%1: \"%2\" %3, line %4%5")
                             .arg(QString::fromStdString(key), value,
                                  value.isEmpty() ? QString() : CodePointText(value.toUcs4()[0]))
                             .arg(row + 1)
                             .arg(where);
    return search;
}

CellSearch FindCharacter(const QString& character, const chartable::CharTable& table) {
    CellSearch search;
    const char32_t code = character.toUcs4().value(0);
    const std::optional<std::string> bytes = platform::QStringToGbk(character);
    QStringList rows;
    int exact = -1;
    // A character that GBK cannot encode skips the scan and is reported as held by no row.
    if (bytes) {
        for (int row = 0; row < table.Count(); ++row) {
            const std::string value = table.RowValue(row);
            // The byte search is only a first filter, as a match can straddle two characters: the
            // value B0 A1 B0 A2 contains A1 B0 at offset 1. Decoding the value settles it.
            if (value.find(*bytes) == std::string::npos ||
                !platform::GbkToQString(value).contains(character))
                continue;
            const std::string key = table.RowName(row);
            rows << ProofingTexts::tr("%1 (line %2)").arg(QString::fromStdString(key)).arg(row + 1);
            if (!HasCell(key)) continue;
            // Only the first exact row moves to the front. If rows K1, K2 and K3 match and the
            // last two are exact, the keys become K2, K1, K3.
            if (exact < 0 && value == *bytes) {
                exact = int(search.keys.size());
                search.keys.insert(search.keys.begin(), key);
            } else {
                search.keys.push_back(key);
            }
        }
    }
    search.description =
        rows.isEmpty()
            ? ProofingTexts::tr("No row of the table holds \"%1\" (%2)")
                  .arg(character, CodePointText(code))
            : ProofingTexts::tr("\"%1\" (%2) stands in %n row(s): %3", nullptr, int(rows.size()))
                  .arg(character, CodePointText(code), rows.join(QStringLiteral(", ")));
    return search;
}

}  // namespace

CellSearch FindCells(const QString& query, const chartable::CharTable& table) {
    const QString text = query.trimmed();
    if (text.isEmpty()) return {};
    // Four digits are a key even where no cell has it, and "U+" a code point even where none is
    // valid: either says so, rather than answering for its first letter.
    static const QRegularExpression keyPattern(QStringLiteral("^[0-9A-Fa-f]{4}$"));
    static const QRegularExpression codePointPattern(QStringLiteral("^[Uu]\\+([0-9A-Fa-f]+)$"));
    // Upper case makes "b0a1" the key B0A1.
    if (keyPattern.match(text).hasMatch()) return FindKey(text.toUpper().toStdString(), table);
    if (const QRegularExpressionMatch match = codePointPattern.match(text); match.hasMatch()) {
        bool ok = false;
        const uint code = match.captured(1).toUInt(&ok, kHexBase);
        // The conversion itself fails beyond 32 bits, as for U+100000000, so `ok` is tested before
        // the value.
        if (!ok || code == 0 || code > QChar::LastValidCodePoint || QChar::isSurrogate(code)) {
            return {{},
                    ProofingTexts::tr("%1 is no character: code points run from U+0001 to "
                                      "U+10FFFF, the surrogates D800 to DFFF aside")
                        .arg(text.toUpper())};
        }
        const auto character = char32_t(code);
        return FindCharacter(QString::fromUcs4(&character, 1), table);
    }
    const bool pair = text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate();
    if (!pair && text[0].isSurrogate()) {
        return {{},
                ProofingTexts::tr("The text starts with half of a surrogate pair (%1), which is "
                                  "no character")
                    .arg(CodePointText(text[0].unicode()))};
    }
    // A character beyond the first plane takes two code units, and cutting after one would split
    // it.
    return FindCharacter(text.left(pair ? 2 : 1), table);
}

}  // namespace glyphkiln
