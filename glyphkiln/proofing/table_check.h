#pragma once

#include <QString>
#include <string>
#include <vector>

#include "chartable/char_table.h"
#include "glyphkiln/sheets/cell_ink_scan.h"
#include "glyphkiln/sheets/glyph_ink_cache.h"

namespace glyphkiln {

struct GlyphStyle;
class TextPainter;

/// One thing a check found in a table, about the key or keys it names.
struct Finding {
    enum class Kind { Error, Note };
    /// What the finding is about, for a view that marks each topic on the cells in its own way.
    enum class Topic {
        Table,          // the table's text and rows
        MissingKey,     // a code the table lacks: the build reports it as "Wrong:"
        MissingGlyph,   // a character its font lacks
        GlyphOutside,   // glyph ink past the cell
        ShadowOutside,  // only the shadow past the cell
        Script,         // the translated script against the table's rows
    };
    Kind kind;
    QString keys;  // the key or keys it concerns ("C0A5 C0B0"), or the line ("line 12")
    QString text;  // what was found
    Topic topic;

    /// How a line names many keys: grouped (ranges of codes that follow one another in the walk,
    /// "C000-C0BF", the first few and "and N more") or every one of them.
    enum class KeysNamed { Grouped, Every };
    /// The line reporting it: the keys, "error" or "note", the text, with colons between.
    QString Line(KeysNamed named = KeysNamed::Grouped) const;
    /// The codes among its keys that have a cell on the sheets, in the order named.
    std::vector<std::string> CellKeys() const;
};

/// The counts line that ends check's report, in fixed words for scripts: "Errors: 2, notes: 5 in
/// "<table>"".
QString FindingCounts(const std::vector<Finding>& findings, const QString& tablePath);

/// More than eight keys ("C000 C001 ... C0BF C102") as ranges of codes that follow one another in
/// the walk, the first eight ranges and "and N more" codes ("C000-C0BF C102 and 5 more"); a few
/// keys, or keys that are not all codes, as they are.
QString GroupedKeys(const QString& keys);

/// The findings on the rows of a table as the sheets read it: errors for a row without "=", a key
/// that is not four upper-case hexadecimal digits, a key twice, keys out of ascending order, every
/// code the build reports as missing ("Wrong:"), a last row the build refuses, a value that is not
/// GBK text; notes for a character in several rows, a value that is empty or holds several
/// characters, and the name-character area's rows.
std::vector<Finding> CheckTableRows(const chartable::CharTable& table);

/// An error for every character of the rows the sheets draw that its font lacks (the punctuation
/// font for the punctuation marks), with the face that draws it instead or "none".
std::vector<Finding> CheckGlyphs(const chartable::CharTable& table, const GlyphStyle& style);

/// From a scan of the table's cells in `style`: an error for every group of codes whose glyph ink
/// leaves the cell by the same pixels on the same sides, and a note for those where only the shadow
/// does; then the largest glyph size at which every glyph fits, and the size and the shadows at
/// which the shadows fit too.
std::vector<Finding> CheckCellFit(CellInkScan& scan, const GlyphStyle& style, TextPainter& painter);

/// A game folder's check with what it read and measured, for a view that shows the findings on
/// the cells.
struct FolderCheck {
    std::vector<Finding> findings;   // errors first
    chartable::CharTable table;      // "ffff.tbl" as the build reads it; empty in another encoding
    std::vector<ScannedCell> cells;  // every code the sheets give a cell, in walk order
};

/// Every finding on a game folder's "ffff.tbl" drawn in `style`, errors first: the table's text,
/// its rows, the characters the chosen fonts lack and the ink outside the cells; a table in another
/// encoding gives that finding alone. Throws when the table cannot be read. The characters are
/// rasterised with `painter`, whose masks a build that follows in the same job draws from.
FolderCheck CheckGameFolder(const QString& gameFolder, const GlyphStyle& style,
                            TextPainter& painter);
/// CheckGameFolder with a painter of its own, which takes the glyphs' ink from the user's ink cache
/// and, unless `use` says otherwise, keeps there what it draws: a check of a table checked before
/// rasterises only its new characters.
FolderCheck CheckGameFolder(const QString& gameFolder, const GlyphStyle& style,
                            GlyphInkCache::Use use = GlyphInkCache::Use::TakeAndKeep);

/// The findings of CheckGameFolder alone.
std::vector<Finding> CheckGameTable(const QString& gameFolder, const GlyphStyle& style,
                                    TextPainter& painter);
std::vector<Finding> CheckGameTable(const QString& gameFolder, const GlyphStyle& style);

/// The findings in order: errors first, each kind in the order found.
std::vector<Finding> ErrorsFirst(std::vector<Finding> findings);

}  // namespace glyphkiln
