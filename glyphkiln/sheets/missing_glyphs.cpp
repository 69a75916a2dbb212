#include "glyphkiln/sheets/missing_glyphs.h"

#include <QCoreApplication>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

#include "chartable/char_table.h"
#include "glyphkiln/sheets/char_drawing.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/sheet_texts.h"
#include "platform/gbk.h"

namespace glyphkiln {

namespace {

// The face Qt's text layout draws the character in when the font's own face lacks it: the face of
// the first run whose glyphs all exist. Empty when the layout finds none that has it.
QString FallbackFace(const QFont& font, char32_t character) {
    QTextLayout layout(QString::fromUcs4(&character, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        if (!glyphs.isEmpty() && std::ranges::none_of(glyphs, [](quint32 g) { return g == 0; }))
            return run.rawFont().familyName();
    }
    return {};
}

// Control and format characters draw nothing in any face; they are no missing glyph. Private-use
// ones (GBK's user-defined area) are drawn where a face has them.
bool NeedsGlyph(char32_t character) {
    const QChar::Category category = QChar::category(character);
    return category != QChar::Other_Control && category != QChar::Other_Format;
}

// Where the glyph of one character drawn in a font comes from.
struct GlyphSource {
    bool inFont = true;  // the font's own face has the glyph
    QString drawnBy;     // when it has not: the face Qt falls back to; empty when no face has it
};

// Finds, for a character and a font, whether the font's face has its glyph and which face draws
// it instead. Remembers the answers, so asking again for the same font and character is cheap.
class GlyphCoverage {
public:
    // The source of the glyph of `character` (one Unicode code point) drawn in `font`.
    GlyphSource SourceOf(const QFont& font, char32_t character);

private:
    struct FontCoverage {
        QRawFont face;
        QHash<char32_t, GlyphSource> fallbacks;  // characters the face lacks, found so far
    };
    FontCoverage& CoverageOf(const QFont& font);

    QHash<QFont, FontCoverage> fonts_;
};

GlyphCoverage::FontCoverage& GlyphCoverage::CoverageOf(const QFont& font) {
    auto found = fonts_.find(font);
    if (found == fonts_.end()) found = fonts_.insert(font, {QRawFont::fromFont(font), {}});
    return *found;
}

GlyphSource GlyphCoverage::SourceOf(const QFont& font, char32_t character) {
    FontCoverage& coverage = CoverageOf(font);
    if (coverage.face.supportsCharacter(character)) return {};
    auto found = coverage.fallbacks.find(character);
    if (found == coverage.fallbacks.end())
        found =
            coverage.fallbacks.insert(character, GlyphSource{false, FallbackFace(font, character)});
    return *found;
}

}  // namespace

std::vector<MissingGlyph> FindMissingGlyphs(const chartable::CharTable& table,
                                            const GlyphStyle& style) {
    return FindMissingGlyphs(table, ResolveTableDrawings(table, style));
}

std::vector<MissingGlyph> FindMissingGlyphs(const chartable::CharTable& table,
                                            const TableDrawings& drawings) {
    std::vector<MissingGlyph> missing;
    if (table.Count() == 0) return missing;
    GlyphCoverage coverage;
    ForEachWalkCode(table, [&](int lead, int trail, const std::string& key, int index) {
        // The codes below the sheets draw nothing; a skip slot's row is never drawn.
        if (index == -1 || !CellOf(lead, trail)) return;
        const TextRequest& drawing = drawings.requests.at(std::size_t(index));
        for (char32_t code : drawing.text.toUcs4()) {
            if (!NeedsGlyph(code)) continue;
            GlyphSource source = coverage.SourceOf(drawing.font, code);
            if (!source.inFont) missing.push_back({key, code, std::move(source.drawnBy)});
        }
    });
    return missing;
}

QString CodePointDigits(char32_t code) {
    constexpr int kHexBase = 16;
    constexpr int kLeastDigits = 4;
    return QString::number(code, kHexBase).toUpper().rightJustified(kLeastDigits, u'0');
}

QString DescribeMissingGlyph(const MissingGlyph& glyph) {
    const QString face = glyph.drawnBy.isEmpty() ? SheetTexts::tr("none") : glyph.drawnBy;
    return SheetTexts::tr("%1 %2 (U+%3): %4")
        .arg(QString::fromLatin1(glyph.key), QString::fromUcs4(&glyph.code, 1),
             CodePointDigits(glyph.code), face);
}

QString MissingGlyphsMessage(const std::vector<MissingGlyph>& missing, const QString& fonts,
                             int listed) {
    QStringList lines{SheetTexts::tr("Not in the font %1: %n character(s), drawn in the face named "
                                     "after each (\"none\": no installed face has it):",
                                     nullptr, int(missing.size()))
                          .arg(fonts)};
    const std::size_t shown = std::min(missing.size(), std::size_t(std::max(listed, 0)));
    for (std::size_t i = 0; i < shown; ++i) lines << DescribeMissingGlyph(missing[i]);
    if (shown < missing.size())
        lines << SheetTexts::tr("... and %1 more.").arg(missing.size() - shown);
    return lines.join(QLatin1Char('\r'));
}

}  // namespace glyphkiln

namespace glyphkiln {

QString MissingGlyphsList(const std::vector<MissingGlyph>& missing) {
    QStringList lines;
    for (const MissingGlyph& glyph : missing) lines << DescribeMissingGlyph(glyph);
    return lines.join(u'\n');
}

}  // namespace glyphkiln
