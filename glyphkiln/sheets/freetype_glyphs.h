#pragma once

#include <QFont>
#include <QLoggingCategory>
#include <QRawFont>
#include <QString>
#include <memory>

#include "glyphkiln/sheets/cached_text_painter.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace glyphkiln {

/// Why a font stays with Qt's drawing, and how many texts FreeType drew: debug messages, off unless
/// enabled (QT_LOGGING_RULES="glyphkiln.sheets.freetype.debug=true").
Q_DECLARE_LOGGING_CATEGORY(freetypeCategory)

/// A face file as Qt's font engine renders it for one font: the file mapped once, read-only, for
/// every thread, and the size and FreeType load flags Qt's settings for the font give.
class FreeTypeFace;

/// The face Qt draws `font` (as a painter resolves it) with, when it can be found and FreeType
/// alone draws its glyphs as Qt does; null, named in the "glyphkiln.sheets.freetype" debug
/// category, where anything could differ: a slant or emboldening Qt adds, a transform, a setting
/// of fontconfig it reads otherwise, a face with bitmaps or colour, a face not found. Drawings are
/// still to be compared with Qt's before the face is trusted.
std::shared_ptr<const FreeTypeFace> FindFreeTypeFace(const QFont& font, const QRawFont& raw);

/// Gives back the memory the face's file takes in the process while no FreeTypeGlyphs of it
/// exists; reading it again later is a page-cache hit.
void ReleaseFacePages(const FreeTypeFace& face);

/// What makes the face's drawings what they are, in a few lines of text: the FreeType library, the
/// file (its path and which version of it lies on the disk), the face in it, the size and the load
/// and render settings. Two faces with the same identity draw every glyph alike.
const QByteArray& FaceIdentity(const FreeTypeFace& face);

/// One thread's FreeType for one face (FreeType objects belong to one thread).
class FreeTypeGlyphs {
public:
    explicit FreeTypeGlyphs(std::shared_ptr<const FreeTypeFace> face);
    ~FreeTypeGlyphs();
    FreeTypeGlyphs(const FreeTypeGlyphs&) = delete;
    FreeTypeGlyphs& operator=(const FreeTypeGlyphs&) = delete;

    /// The face's glyph for a text of one character; 0 for any other text, a character the face
    /// lacks, or a face that did not open.
    unsigned GlyphIndex(const QString& text) const;
    /// The glyph's coverage with the baseline `ascent` rows below the cell's top, cut to its
    /// visible pixels as Qt's path cuts it; false when FreeType gives no 256-level outline bitmap.
    bool Render(unsigned glyph, int ascent, CoverageMask& mask);

private:
    std::shared_ptr<const FreeTypeFace> face_;
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* ftFace_ = nullptr;
};

}  // namespace glyphkiln
