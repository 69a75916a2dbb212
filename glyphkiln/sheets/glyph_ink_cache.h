#pragma once

#include <QByteArray>
#include <QString>
#include <unordered_map>
#include <vector>

#include "glyphkiln/sheets/coverage_mask.h"

namespace glyphkiln {

class FreeTypeFace;

/// The ink of the glyphs FreeType drew straight, kept between jobs in the user's cache folder, so
/// that checking a table checked before rasterises only the characters new to it. A glyph's entry
/// is its mask without the coverage: the box and the peaks of each row and column, all an ink box
/// needs. One file per face identity (FaceIdentity) and baseline, read and written through a folder
/// session (never written through a link); a folder that is not the user's alone is not used, and
/// a file that does not read whole or was made for another face is passed over, never trusted.
class GlyphInkCache {
public:
    /// Whether the glyphs a job draws are written back (a reader that promises to write nothing,
    /// such as the view, only takes).
    enum class Use { TakeAndKeep, TakeOnly };

    /// Keeps its files in `folder`, made private to the user when first written; an empty folder
    /// keeps nothing.
    explicit GlyphInkCache(QString folder = DefaultFolder(), Use use = Use::TakeAndKeep);
    /// Saves what was added.
    ~GlyphInkCache();
    GlyphInkCache(const GlyphInkCache&) = delete;
    GlyphInkCache& operator=(const GlyphInkCache&) = delete;

    /// "glyphkiln-rosterpen/ink" in $XDG_CACHE_HOME, else in ~/.cache; empty without either.
    static QString DefaultFolder();

    /// The mask kept for the glyph drawn with its baseline `ascent` rows below the cell's top:
    /// its box and peaks, no coverage; null when none is kept.
    const CoverageMask* Find(const FreeTypeFace& face, int ascent, unsigned glyph);
    /// Keeps the box and the peaks of a mask FreeType drew.
    void Add(const FreeTypeFace& face, int ascent, unsigned glyph, const CoverageMask& mask);
    /// Writes each face's file that gained glyphs, whole (under a temporary name, then renamed);
    /// a folder that is not the user's own or cannot be written keeps nothing, silently: the next
    /// job rasterises again.
    void Save();

private:
    struct FaceInk {
        QByteArray identity;  // FaceIdentity
        int ascent = 0;
        QByteArray key;  // the identity and the baseline, as the file names them
        bool changed = false;
        std::unordered_map<unsigned, CoverageMask> masks;
    };
    FaceInk& Entry(const FreeTypeFace& face, int ascent);

    QString folder_;
    Use use_;
    std::vector<FaceInk> faces_;
};

/// The glyph masks a cache file holds: its text as written, and whether it read whole for `key`.
bool ParseInkFile(const QByteArray& bytes, const QByteArray& key,
                  std::unordered_map<unsigned, CoverageMask>& masks);
QByteArray InkFileText(const QByteArray& key,
                       const std::unordered_map<unsigned, CoverageMask>& masks);

}  // namespace glyphkiln
