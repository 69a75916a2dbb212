#include "glyphkiln/proofing/script_check.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "chartable/char_table.h"
#include "chartable/name_area.h"
#include "chartable/table_key.h"
#include "glyphkiln/proofing/proofing_texts.h"
#include "glyphkiln/proofing/table_check.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/missing_glyphs.h"
#include "glyphkiln/sheets/special_chars.h"
#include "platform/gbk.h"

namespace glyphkiln {

namespace {

using Kind = ScriptCharacter::Kind;

constexpr char32_t kFirstNonAscii = 0x80;
constexpr char32_t kPlaneSize = 0x10000;  // GBK codes only the first plane
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstPrivateUse = 0xE000;
constexpr char32_t kLastPrivateUse = 0xF8FF;
constexpr qsizetype kShownBytes = 4;  // of a bad sequence

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEBom = "\xFF\xFE";
constexpr std::string_view kUtf16BEBom = "\xFE\xFF";

// A UTF-8 file is decoded in pieces of about this size, so that a GBK file is told from UTF-8
// text after its first piece rather than after a whole decoding.
constexpr std::size_t kUtf8Piece = std::size_t(1) << 20;
constexpr unsigned char kUtf8LeadMask = 0xC0;  // the top bits of a byte starting a sequence
// The multi-byte sequences before a UTF-8 fault that show a file was meant as UTF-8.
constexpr qsizetype kUtf8Evidence = 4;

// The converters keep the character U+FEFF inside the text: the file's own mark is taken
// off before decoding, and a second one is a character the game cannot show.
constexpr auto kDecoderFlags =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

QByteArrayView View(std::string_view bytes) {
    return QByteArrayView(bytes.data(), qsizetype(bytes.size()));
}

bool IsPrivateUse(char32_t code) { return code >= kFirstPrivateUse && code <= kLastPrivateUse; }

// The code point at `i`, a pair of surrogates joined; `units` is how many code units it takes.
char32_t CodePointAt(const char16_t* text, qsizetype size, qsizetype i, qsizetype& units) {
    const char16_t unit = text[i];
    if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(text[i + 1])) {
        units = 2;
        return QChar::surrogateToUcs4(unit, text[i + 1]);
    }
    units = 1;
    return unit;
}

// Where each character of a text stands, lines and columns as the report counts them.
class PlaceCounter {
public:
    explicit PlaceCounter(qsizetype file) : place_{file, 1, 0} {}

    // Takes the character at `i`, leaving `i` at its last code unit: a pair of surrogates is one
    // character, CR LF one line break. Gives its code point, LF for every line break.
    char32_t Step(const char16_t* text, qsizetype size, qsizetype& i) {
        const char16_t unit = text[i];
        if (unit == u'\n' || unit == u'\r') {
            if (unit == u'\r' && i + 1 < size && text[i + 1] == u'\n') ++i;
            ++place_.line;
            place_.column = 0;
            return U'\n';
        }
        ++place_.column;
        if (unit < kFirstNonAscii) return unit;
        qsizetype units = 1;
        const char32_t code = CodePointAt(text, size, i, units);
        i += units - 1;
        return code;
    }

    /// The place of the character taken last.
    const ScriptPlace& Place() const { return place_; }

private:
    ScriptPlace place_;
};

QString CodeText(char32_t code) { return QStringLiteral("U+") + CodePointDigits(code); }

// Built from its code units: QString::fromUcs4 would take a leading U+FEFF for a byte-order mark.
QString CharacterText(char32_t code) {
    if (QChar::requiresSurrogates(code))
        return QString(QChar(QChar::highSurrogate(code))) + QChar(QChar::lowSurrogate(code));
    return QString(QChar(char16_t(code)));
}

QString HexBytes(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// A decoded script, or where its bytes stop being text.
struct Decoded {
    QString text;
    std::optional<ScriptEncoding> encoding;
    std::optional<UnreadableScript> fault;
};

QString DecodeWith(QStringDecoder& decoder, std::string_view bytes) {
    return decoder.decode(View(bytes));
}

// The UTF-8 text of the bytes, decoded piece by piece up to the first piece that holds a bad
// sequence. Pieces end after an ASCII byte, which ends every sequence, good or bad.
struct Utf8Attempt {
    QString text;  // up to the end of the failing piece
    bool error = false;
};

Utf8Attempt TryUtf8(std::string_view bytes) {
    Utf8Attempt attempt;
    attempt.text.reserve(qsizetype(bytes.size()));
    std::size_t start = 0;
    while (start < bytes.size() && !attempt.error) {
        std::size_t end = std::min(bytes.size(), start + kUtf8Piece);
        while (end < bytes.size() && static_cast<unsigned char>(bytes[end - 1]) >= kFirstNonAscii)
            ++end;
        QStringDecoder decoder(QStringConverter::Utf8, kDecoderFlags);
        attempt.text += DecodeWith(decoder, bytes.substr(start, end - start));
        attempt.error = decoder.hasError();
        start = end;
    }
    return attempt;
}

// How many multi-byte sequences UTF-8 text holds: the bytes that start one.
qsizetype Utf8Sequences(std::string_view bytes) {
    return std::count_if(bytes.begin(), bytes.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & kUtf8LeadMask) == kUtf8LeadMask;
    });
}

// The first place where decoded text shows that its bytes were no text: a replacement character
// the bytes do not spell, a zero byte, a private-use character out of GBK's unassigned codes, a
// lone surrogate out of UTF-16; else, when the decoder saw an error, the incomplete sequence at
// the end. `base` is the length of the byte-order mark taken off.
std::optional<UnreadableScript> FirstFault(const QString& text, ScriptEncoding encoding,
                                           std::string_view bytes, std::size_t base,
                                           bool decoderError) {
    const bool gbk = encoding == ScriptEncoding::Gbk;
    const bool utf16 = encoding == ScriptEncoding::Utf16LE || encoding == ScriptEncoding::Utf16BE;
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    QStringEncoder encoder(gbk ? "GBK" : "UTF-8", kDecoderFlags);
    // The bytes of text[0, i): exact for the characters before the first fault.
    qint64 encoded = 0;
    qsizetype measured = 0;
    const auto offsetOf = [&](qsizetype i) {
        if (utf16) return qint64(base) + 2 * qint64(i);
        encoded += QByteArray(encoder.encode(QStringView(text).mid(measured, i - measured))).size();
        measured = i;
        return qint64(base) + encoded;
    };
    const std::string replacementBytes =
        encoding == ScriptEncoding::Utf16LE   ? std::string("\xFD\xFF")
        : encoding == ScriptEncoding::Utf16BE ? std::string("\xFF\xFD")
                                              : std::string("\xEF\xBF\xBD");
    const auto faultAt = [&](qsizetype index, qint64 offset, UnreadableScript::Kind kind) {
        PlaceCounter counter(0);
        for (qsizetype i = 0; i < index; ++i) counter.Step(units, size, i);
        ScriptPlace place = counter.Place();
        ++place.column;  // the fault's own
        const std::size_t from = std::min(std::size_t(offset), bytes.size());
        const std::string_view shown = bytes.substr(from, kShownBytes);
        return UnreadableScript{kind, encoding, offset,
                                QByteArray(shown.data(), qsizetype(shown.size())), place};
    };
    for (qsizetype i = 0; i < size; ++i) {
        qsizetype length = 1;
        const char32_t code = CodePointAt(units, size, i, length);
        const bool loneSurrogate = length == 1 && QChar::isSurrogate(char16_t(code));
        if (code == 0) return faultAt(i, offsetOf(i), UnreadableScript::Kind::ZeroByte);
        if (code == kReplacement || loneSurrogate || (gbk && IsPrivateUse(code))) {
            const qint64 offset = offsetOf(i);
            const bool spelled =
                !gbk && !loneSurrogate &&
                bytes.substr(std::size_t(offset), replacementBytes.size()) == replacementBytes;
            if (!spelled) return faultAt(i, offset, UnreadableScript::Kind::BadSequence);
        }
        i += length - 1;
    }
    if (decoderError) return faultAt(size, offsetOf(size), UnreadableScript::Kind::BadSequence);
    return std::nullopt;
}

// Whether decoded text holds anything `FirstFault` looks at.
bool MayHoldFault(const QString& text, ScriptEncoding encoding) {
    const bool gbk = encoding == ScriptEncoding::Gbk;
    for (const QChar unit : text) {
        const char16_t u = unit.unicode();
        if (u == 0 || u == kReplacement || QChar::isSurrogate(u)) return true;
        if (gbk && IsPrivateUse(u)) return true;
    }
    return false;
}

Decoded DecodeScript(std::string_view bytes) {
    Decoded decoded;
    const auto withMark = [&](std::string_view mark, QStringConverter::Encoding converter,
                              ScriptEncoding encoding) {
        QStringDecoder decoder(converter, kDecoderFlags);
        decoded.text = DecodeWith(decoder, bytes.substr(mark.size()));
        decoded.encoding = encoding;
        if (decoder.hasError() || MayHoldFault(decoded.text, encoding))
            decoded.fault =
                FirstFault(decoded.text, encoding, bytes, mark.size(), decoder.hasError());
        if (decoded.fault) decoded.encoding.reset();
        return decoded;
    };
    if (bytes.starts_with(kUtf8Bom))
        return withMark(kUtf8Bom, QStringConverter::Utf8, ScriptEncoding::Utf8WithBom);
    if (bytes.starts_with(kUtf16LEBom))
        return withMark(kUtf16LEBom, QStringConverter::Utf16LE, ScriptEncoding::Utf16LE);
    if (bytes.starts_with(kUtf16BEBom))
        return withMark(kUtf16BEBom, QStringConverter::Utf16BE, ScriptEncoding::Utf16BE);

    Utf8Attempt utf8 = TryUtf8(bytes);
    if (!utf8.error && !utf8.text.contains(QChar(0))) {
        decoded.text = std::move(utf8.text);
        decoded.encoding = ScriptEncoding::Utf8;
        return decoded;
    }
    const std::optional<UnreadableScript> utf8Fault =
        FirstFault(utf8.text, ScriptEncoding::Utf8, bytes, 0, utf8.error);
    utf8.text.clear();
    // Text that reads as UTF-8 for several characters beyond ASCII before its fault was meant as
    // UTF-8: GBK text seldom spells one UTF-8 sequence, never several in a row. Read as GBK, it
    // would give a finding for every character.
    if (utf8Fault &&
        Utf8Sequences(bytes.substr(0, std::size_t(utf8Fault->offset))) >= kUtf8Evidence) {
        decoded.fault = utf8Fault;
        return decoded;
    }
    QStringDecoder gbkDecoder("GBK", kDecoderFlags);
    decoded.text = DecodeWith(gbkDecoder, bytes);
    if (!gbkDecoder.hasError() && !MayHoldFault(decoded.text, ScriptEncoding::Gbk)) {
        decoded.encoding = ScriptEncoding::Gbk;
        return decoded;
    }
    const std::optional<UnreadableScript> gbkFault =
        FirstFault(decoded.text, ScriptEncoding::Gbk, bytes, 0, gbkDecoder.hasError());
    decoded.fault = gbkFault ? gbkFault : utf8Fault;
    decoded.text.clear();
    return decoded;
}

// The spans of a text that the patterns match, in order of their starts.
std::vector<std::pair<qsizetype, qsizetype>> IgnoredSpans(
    const QString& text, const std::vector<QRegularExpression>& patterns) {
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    for (const QRegularExpression& pattern : patterns) {
        QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            if (match.capturedLength() > 0)
                spans.emplace_back(match.capturedStart(), match.capturedEnd());
        }
    }
    std::sort(spans.begin(), spans.end());
    return spans;
}

}  // namespace

QString EncodingName(ScriptEncoding encoding) {
    switch (encoding) {
        case ScriptEncoding::Utf8:
            return QStringLiteral("UTF-8");
        case ScriptEncoding::Utf8WithBom:
            return QStringLiteral("UTF-8 with BOM");
        case ScriptEncoding::Utf16LE:
            return QStringLiteral("UTF-16LE");
        case ScriptEncoding::Utf16BE:
            return QStringLiteral("UTF-16BE");
        case ScriptEncoding::Gbk:
            return QStringLiteral("GBK");
    }
    return {};
}

bool IsLookedUp(char32_t code) { return code >= kFirstNonAscii; }

qsizetype ScriptReport::Missing() const {
    return std::count_if(characters.begin(), characters.end(),
                         [](const ScriptCharacter& c) { return c.kind != Kind::NameAreaOnly; });
}

struct ScriptCheck::State {
    const chartable::CharTable& table;
    std::vector<QRegularExpression> ignore;
    std::vector<std::int32_t> rowOf;    // a first-plane character to the first row holding it
    std::vector<int> heldRows;          // the drawn rows holding one character, in row order
    std::vector<std::uint8_t> rowUsed;  // per row of the table
    std::vector<std::uint8_t> seen;     // per first-plane character: used in a script
    std::vector<qsizetype> lastFileOf;  // per entry of `characters`
    std::unordered_map<char32_t, std::size_t> entryOf;
    QStringEncoder gbk{"GBK", kDecoderFlags};  // opened once: opening costs
    ScriptReport report;

    State(const chartable::CharTable& t, std::vector<QRegularExpression> patterns)
        : table(t),
          ignore(std::move(patterns)),
          rowOf(kPlaneSize, -1),
          rowUsed(std::size_t(t.Count()), 0),
          seen(kPlaneSize, 0) {
        FindHeldRows();
    }

    // The rows the build draws into a cell, each holding the character its value is.
    void FindHeldRows() {
        if (table.Count() == 0) return;
        std::vector<int> drawn;
        ForEachWalkCode(table, [&](int lead, int trail, const std::string&, int index) {
            if (index >= 0 && CellOf(lead, trail)) drawn.push_back(index);
        });
        std::sort(drawn.begin(), drawn.end());
        for (const int row : drawn) {
            const QString value = platform::GbkToQString(table.RowValue(row));
            qsizetype units = 0;
            if (value.isEmpty()) continue;
            const char32_t code = CodePointAt(reinterpret_cast<const char16_t*>(value.utf16()),
                                              value.size(), 0, units);
            if (units != value.size() || code >= kPlaneSize || code == kReplacement) continue;
            heldRows.push_back(row);
            if (rowOf[code] < 0) rowOf[code] = row;
        }
        // A stand-in row also holds the character it stands for, where that has no row itself.
        for (const VariantChar& variant : kVariantChars) {
            const QString standIn = platform::GbkToQString(variant.standIn);
            const QString full = platform::GbkToQString(variant.full);
            const char16_t standInCode = standIn.at(0).unicode();
            const char16_t fullCode = full.at(0).unicode();
            if (rowOf[fullCode] < 0) rowOf[fullCode] = rowOf[standInCode];
        }
    }

    void Use(char32_t code, const ScriptPlace& place) {
        int row = -1;
        if (code < kPlaneSize) {
            if (!seen[code]) {
                seen[code] = 1;
                ++report.distinctCharacters;
            }
            row = rowOf[code];
            if (row >= 0) {
                rowUsed[std::size_t(row)] = 1;
                if (row < chartable::kNameAreaFirstRow) return;
            }
        }
        auto [entry, added] = entryOf.try_emplace(code, report.characters.size());
        if (added) {
            if (code >= kPlaneSize) ++report.distinctCharacters;
            Kind kind = Kind::NameAreaOnly;
            if (row < 0) {
                // Told by the bytes: ICU's encoder keeps its error flag through resetState(), puts
                // "?" for a character it cannot encode and drops one it may ignore (U+FEFF, U+200B)
                // without an error. No character beyond ASCII has "?" for its code.
                const QByteArray bytes = gbk.encode(CharacterText(code));
                kind = bytes.isEmpty() || bytes == "?" ? Kind::NoGbk : Kind::NoRow;
            }
            report.characters.push_back({kind, code, place, 0, 0, row});
            lastFileOf.push_back(-1);
        }
        ScriptCharacter& character = report.characters[entry->second];
        ++character.uses;
        if (lastFileOf[entry->second] != place.file) {
            lastFileOf[entry->second] = place.file;
            ++character.files;
        }
    }

    void Scan(qsizetype file, const QString& text) {
        const std::vector<std::pair<qsizetype, qsizetype>> spans = IgnoredSpans(text, ignore);
        std::size_t nextSpan = 0;
        qsizetype ignoredUntil = 0;
        const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
        const qsizetype size = text.size();
        PlaceCounter counter(file);
        bool lineOpen = false;  // the last line holds a character
        for (qsizetype i = 0; i < size; ++i) {
            const qsizetype at = i;
            const char32_t code = counter.Step(units, size, i);
            lineOpen = code != U'\n';
            if (code < kFirstNonAscii) continue;
            while (nextSpan < spans.size() && spans[nextSpan].first <= at)
                ignoredUntil = std::max(ignoredUntil, spans[nextSpan++].second);
            if (at < ignoredUntil || !IsLookedUp(code)) continue;
            Use(code, counter.Place());
        }
        report.lines += counter.Place().line - (lineOpen ? 0 : 1);
    }
};

ScriptCheck::ScriptCheck(const chartable::CharTable& table, std::vector<QRegularExpression> ignore)
    : state_(std::make_unique<State>(table, std::move(ignore))) {}

ScriptCheck::~ScriptCheck() = default;

void ScriptCheck::AddFile(const QString& name, std::string_view bytes) {
    const qsizetype file = state_->report.files.size();
    state_->report.files.append(name);
    Decoded decoded = DecodeScript(bytes);
    state_->report.encodings.push_back(decoded.encoding);
    if (decoded.fault) {
        decoded.fault->place.file = file;
        state_->report.unreadable.push_back(*decoded.fault);
        return;
    }
    state_->Scan(file, decoded.text);
}

void ScriptCheck::AddRefused(const QString& name, const QString& reason) {
    state_->report.refused.push_back({state_->report.files.size(), reason});
    state_->report.files.append(name);
    state_->report.encodings.emplace_back();
}

ScriptReport ScriptCheck::Report() const {
    ScriptReport report = state_->report;
    for (const int row : state_->heldRows)
        if (row < chartable::kNameAreaFirstRow && !state_->rowUsed[std::size_t(row)])
            report.unusedRows.push_back(row);
    return report;
}

namespace {

// The rows' keys, as the walk spells them, in row order: a finding names every key it concerns and
// is grouped when printed.
QString KeysOfRows(const std::vector<int>& rows, const chartable::CharTable& table) {
    QStringList keys;
    for (const int row : rows)
        keys.append(QString::fromStdString(chartable::UpperAscii(table.RowName(row))));
    return keys.join(u' ');
}

QString FurtherUses(const ScriptCharacter& character) {
    if (character.uses < 2) return {};
    if (character.files > 1)
        return ProofingTexts::tr("; used %1 times, in %2 files")
            .arg(character.uses)
            .arg(character.files);
    return ProofingTexts::tr("; used %1 times in this file").arg(character.uses);
}

QString PlaceKey(const ScriptReport& report, const ScriptPlace& place) {
    return QStringLiteral("%1:%2:%3")
        .arg(report.files.value(place.file))
        .arg(place.line)
        .arg(place.column);
}

}  // namespace

std::vector<Finding> ScriptFindings(const ScriptReport& report, const chartable::CharTable& table,
                                    const QString& tableName) {
    std::vector<std::pair<ScriptPlace, Finding>> errors;
    std::vector<Finding> notes;
    const auto error = [&](const ScriptPlace& place, QString keys, QString text) {
        errors.push_back(
            {place,
             {Finding::Kind::Error, std::move(keys), std::move(text), Finding::Topic::Script}});
    };
    const auto note = [&](QString keys, QString text) {
        notes.push_back(
            {Finding::Kind::Note, std::move(keys), std::move(text), Finding::Topic::Script});
    };
    for (const RefusedScript& refused : report.refused)
        error({refused.file, 0, 0}, report.files.value(refused.file), refused.reason);
    for (const UnreadableScript& fault : report.unreadable) {
        error(fault.place, PlaceKey(report, fault.place),
              fault.kind == UnreadableScript::Kind::ZeroByte
                  ? ProofingTexts::tr("not UTF-8, UTF-16 or GBK text: a zero byte at offset %1 "
                                      "(UTF-16 text needs a byte-order mark)")
                        .arg(fault.offset)
                  : ProofingTexts::tr("not UTF-8, UTF-16 or GBK text: read as %1, the bytes at "
                                      "offset %2 (%3) are no character")
                        .arg(EncodingName(fault.readAs))
                        .arg(fault.offset)
                        .arg(HexBytes(fault.bytes)));
    }
    std::vector<int> nameAreaRows;
    QStringList nameAreaCharacters;
    for (const ScriptCharacter& character : report.characters) {
        const QString shown = CharacterText(character.code);
        const QString code = CodeText(character.code);
        switch (character.kind) {
            case Kind::NoRow:
                error(character.first, PlaceKey(report, character.first),
                      ProofingTexts::tr("%1 (%2) has no row in %3").arg(shown, code, tableName) +
                          FurtherUses(character));
                break;
            case Kind::NoGbk:
                error(character.first, PlaceKey(report, character.first),
                      ProofingTexts::tr("%1 (%2) has no GBK code, so no row of %3 can hold it")
                              .arg(shown, code, tableName) +
                          FurtherUses(character));
                break;
            case Kind::NameAreaOnly:
                nameAreaRows.push_back(character.row);
                nameAreaCharacters.append(shown);
                break;
        }
    }
    std::stable_sort(errors.begin(), errors.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    if (!nameAreaRows.empty()) {
        std::sort(nameAreaRows.begin(), nameAreaRows.end());
        note(KeysOfRows(nameAreaRows, table),
             ProofingTexts::tr("characters of the scripts that only rows of the name-character "
                               "area hold, which a rename may give to other characters: %1 (%2)")
                 .arg(nameAreaCharacters.size())
                 .arg(nameAreaCharacters.join(u' ')));
    }
    const qsizetype unread = qsizetype(report.refused.size() + report.unreadable.size());
    if (unread > 0) {
        // Rows that only an unread file uses would be listed as free to take.
        note(QStringLiteral("rows"),
             ProofingTexts::tr("the rows no script uses are not listed: of the script files, %1 "
                               "could not be read")
                 .arg(unread));
    } else if (!report.unusedRows.empty() && !report.files.isEmpty()) {
        note(KeysOfRows(report.unusedRows, table),
             ProofingTexts::tr("rows before the name-character area whose characters no script "
                               "uses: %1; they can take new characters")
                 .arg(report.unusedRows.size()));
    }

    std::vector<Finding> findings;
    findings.reserve(errors.size() + notes.size());
    for (auto& [place, finding] : errors) findings.push_back(std::move(finding));
    for (Finding& finding : notes) findings.push_back(std::move(finding));
    return findings;
}

QString ScriptCountLine(const ScriptReport& report) {
    std::map<QString, int> byEncoding;
    int unreadable = 0;
    for (const std::optional<ScriptEncoding>& encoding : report.encodings) {
        if (encoding)
            ++byEncoding[EncodingName(*encoding)];
        else
            ++unreadable;
    }
    QStringList kinds;
    for (const auto& [name, count] : byEncoding)
        kinds.append(QStringLiteral("%1: %2").arg(name).arg(count));
    if (unreadable > 0) kinds.append(QStringLiteral("not read: %1").arg(unreadable));
    // Fixed words in every UI language, for scripts.
    return QStringLiteral(
               "Script files: %1%2, lines: %3, distinct characters: %4, missing: %5, rows "
               "unused: %6")
        .arg(report.files.size())
        .arg(kinds.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(kinds.join(u", ")))
        .arg(report.lines)
        .arg(report.distinctCharacters)
        .arg(report.Missing())
        .arg(report.unusedRows.size());
}

}  // namespace glyphkiln
