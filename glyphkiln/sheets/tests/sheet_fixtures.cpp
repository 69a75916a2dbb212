/*
 * Shared test data for the sheet tests: a start-up style, a code table with predictable values,
 * and a pixel check against the background colour.
 */
#include "sheet_fixtures.h"

#include <gtest/gtest.h>

#include <QFile>

#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheets.h"

namespace glyphkiln::testing {

GlyphStyle TestStyle(ShadowMode shadowMode) {
    GlyphStyle style;
    style.youYuanFace = ResolveYouYuanFace();
    style.glyphFont = DefaultGlyphFont(style.youYuanFace);
    style.punctuationFont = style.glyphFont;
    style.shadowMode = shadowMode;
    return style;
}

std::vector<std::string> TableRows(const std::string& lastKey, bool withSkipSlots) {
    std::vector<std::string> rows;
    // Counts rows, not codes, so leaving out the skip slots shifts the values after them. Row 100
    // gets the bytes B0 + 100 / 94 = B1 and A1 + 100 % 94 = A7.
    int hanzi = 0;
    for (int lead = kFirstLead; lead <= kLastLead; ++lead) {
        for (int trail = 0; trail < kTrailsPerLead; ++trail) {
            const std::string key = CodeKey(lead, trail);
            if (withSkipSlots || !IsSkipSlot(trail)) {
                // GB2312 level 1 runs from B0A1 with 94 trail bytes per lead byte.
                const char value[] = {char(0xB0 + hanzi / 94), char(0xA1 + hanzi % 94), 0};
                rows.push_back(key + "=" + value);
                ++hanzi;
            }
            // Tested outside the row branch, so a skip slot as the last key still ends the table.
            if (key == lastKey) return rows;
        }
    }
    return rows;
}

// An empty rectangle counts as background; any other must lie inside the sheet.
bool IsBackground(const QImage& sheet, int x, int y, int width, int height) {
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            if (sheet.pixel(column, row) != kBackgroundColor) return false;
    return true;
}

}  // namespace glyphkiln::testing
