/*
 * Decides whether FreeType may draw a font's glyphs in place of Qt, and then draws them as
 * coverage masks. FindFreeTypeFace turns away fonts with settings it does not reproduce, finds the
 * font file whose tables equal the ones Qt loaded, and turns fontconfig's settings into load flags
 * and a render mode. The result is an immutable FreeTypeFace that owns the mapped file and can be
 * shared between threads. Each FreeTypeGlyphs opens its own FreeType library and face over that
 * mapping, looks up glyph indices and renders them. The mapping has to outlive every FreeType face
 * opened on it, because FreeType reads the bytes in place.
 */
#include "glyphkiln/sheets/freetype_glyphs.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>
#include <utility>
#include FT_DRIVER_H
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H

#include "glyphkiln/sheets/inked_box.h"
#include "platform/fontconfig_handles.h"

namespace glyphkiln {

// A file mapped read-only for as long as the object lives.
class FontFileMapping {
public:
    // A file that cannot be opened, is empty or cannot be mapped leaves data() null rather than
    // throwing; Face then opens nothing and the candidate is passed over.
    explicit FontFileMapping(const char* path) {
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat info {};
        // The size and times come from the descriptor that is mapped, not from a second look at
        // the path, so the identity belongs to the mapped file even if the path is replaced in
        // between. Length 0 is left out because mmap refuses it.
        if (::fstat(fd, &info) == 0 && info.st_size > 0) {
            // Which file on the disk, and which version of it: a new copy or an edit is another.
            identity_ = QByteArray::number(quint64(info.st_dev)) + ' ' +
                        QByteArray::number(quint64(info.st_ino)) + ' ' +
                        QByteArray::number(qint64(info.st_size)) + ' ' +
                        QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.' +
                        QByteArray::number(qint64(info.st_mtim.tv_nsec)) + ' ' +
                        QByteArray::number(qint64(info.st_ctim.tv_sec)) + '.' +
                        QByteArray::number(qint64(info.st_ctim.tv_nsec));
            // The mapping keeps its own hold on the file, so the descriptor can be closed straight
            // after.
            void* data = ::mmap(nullptr, std::size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (data != MAP_FAILED) {
                data_ = static_cast<const FT_Byte*>(data);
                size_ = std::size_t(info.st_size);
            }
        }
        ::close(fd);
    }
    ~FontFileMapping() {
        if (data_) ::munmap(const_cast<FT_Byte*>(data_), size_);
    }
    // A copy would unmap the same range a second time, so ownership moves only through the
    // unique_ptr around the object.
    FontFileMapping(const FontFileMapping&) = delete;
    FontFileMapping& operator=(const FontFileMapping&) = delete;

    const FT_Byte* data() const { return data_; }
    std::size_t size() const { return size_; }
    const QByteArray& identity() const { return identity_; }
    // Takes the pages out of the process; the file's contents stay in the page cache and come
    // back on the next read.
    void ReleasePages() const {
        // Dropping pages loses nothing: the mapping is read-only, so each page can be read from
        // the file again. The address range stays valid, and so do pointers into it.
        if (data_) ::madvise(const_cast<FT_Byte*>(data_), size_, MADV_DONTNEED);
    }

private:
    const FT_Byte* data_ = nullptr;
    std::size_t size_ = 0;
    QByteArray identity_;
};

Q_LOGGING_CATEGORY(freetypeCategory, "glyphkiln.sheets.freetype", QtWarningMsg)

namespace {

// Qt draws glyphs from this size up as filled outlines rather than rendered bitmaps.
constexpr qreal kLargestBitmapPixels = 64;
// Candidate files of a family looked at for the face Qt chose.
constexpr int kMaxCandidates = 64;

using Pattern = platform::FcPatternHandle;

// Owns one FreeType library, null when it fails to start. It has to outlive its faces, since
// FT_Done_FreeType also destroys any that are still open.
struct Library {
    Library() {
        if (FT_Init_FreeType(&library)) library = nullptr;
    }
    ~Library() {
        if (library) FT_Done_FreeType(library);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    FT_Library library = nullptr;
};

// Owns a face opened on the mapped bytes, or null on any failure. FreeType does not copy the
// bytes, so the mapping must live longer than this object.
struct Face {
    Face(FT_Library library, const FontFileMapping& file, FT_Long index) {
        if (!library || !file.data() ||
            FT_New_Memory_Face(library, file.data(), FT_Long(file.size()), index, &face))
            face = nullptr;
    }
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    FT_Face face = nullptr;
};

// Copies a whole table, such as "head", out of the face. The first call has no buffer and only
// asks for the length; the second fills the array. A missing or empty table and a failed read all
// give an empty array.
QByteArray SfntTable(FT_Face face, const char* tag) {
    const FT_ULong name = FT_MAKE_TAG(tag[0], tag[1], tag[2], tag[3]);
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, name, 0, nullptr, &length) || length == 0) return {};
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    if (FT_Load_Sfnt_Table(face, name, 0, reinterpret_cast<FT_Byte*>(bytes.data()), &length))
        return {};
    return bytes;
}

bool IsIdentity(const FcMatrix& m) { return m.xx == 1 && m.xy == 0 && m.yx == 0 && m.yy == 1; }

}  // namespace

class FreeTypeFace {
public:
    // The parameters share the members' names and have been moved from by the time identity is
    // built, so it reads through this->. That also relies on identity being declared last, as
    // members are initialised in declaration order.
    FreeTypeFace(std::unique_ptr<FontFileMapping> file, QByteArray path, QByteArray version,
                 FT_Long index, FT_UInt pixels, FT_Int32 loadFlags, FT_Render_Mode renderMode)
        : file(std::move(file)),
          path(std::move(path)),
          version(std::move(version)),
          index(index),
          pixels(pixels),
          loadFlags(loadFlags),
          renderMode(renderMode),
          identity("freetype " + this->version + "\nfile " + this->path + "\non-disk " +
                   this->file->identity() + "\nface " + QByteArray::number(qint64(index)) +
                   "\npixels " + QByteArray::number(pixels) + "\nload " +
                   QByteArray::number(qint64(loadFlags)) + "\nrender " +
                   QByteArray::number(int(renderMode)) + '\n') {}

    // Held by pointer so that the mapping keeps its address when FindFreeTypeFace hands it over
    // while its candidate face is still open on it.
    const std::unique_ptr<FontFileMapping> file;
    const QByteArray path;
    const QByteArray version;  // of the FreeType library that draws it
    const FT_Long index;
    const FT_UInt pixels;
    const FT_Int32 loadFlags;
    const FT_Render_Mode renderMode;
    const QByteArray identity;  // FaceIdentity, made once: a check asks it for every glyph
};

namespace {

// Why the face of a font is not drawn straight, or empty when it may be.
QString Unsuited(const QFont& font, FT_Face face) {
    // One failed test is enough, so the order of the tests only decides which reason is logged.
    if (!FT_IS_SFNT(face) || !FT_IS_SCALABLE(face)) return QStringLiteral("not an outline font");
    if (FT_HAS_FIXED_SIZES(face)) return QStringLiteral("the face holds bitmaps");
    if (FT_HAS_COLOR(face)) return QStringLiteral("a colour face");
    if (FT_HAS_MULTIPLE_MASTERS(face)) return QStringLiteral("a variable face");
    if (!face->charmap || face->charmap->encoding != FT_ENCODING_UNICODE)
        return QStringLiteral("no Unicode character map");
    // Qt emboldens or slants a face that lacks the weight or the slant asked for.
    if (font.weight() > QFont::Normal && !(face->style_flags & FT_STYLE_FLAG_BOLD))
        return QStringLiteral("bold asked of a face that is not");
    if (font.style() != QFont::StyleNormal && !(face->style_flags & FT_STYLE_FLAG_ITALIC))
        return QStringLiteral("a slant asked of a face without one");
    return {};
}

// The load flags and render mode of Qt's settings for the face from fontconfig, as its font
// database reads them: the family, the file and the pixel size matched after substitution.
QString Settings(const QString& family, const QByteArray& file, qreal pixels, FT_Int32& loadFlags,
                 FT_Render_Mode& renderMode) {
    const Pattern pattern(FcPatternCreate());
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.data()));
    FcPatternAddString(pattern.get(), FC_FILE, reinterpret_cast<const FcChar8*>(file.data()));
    FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, pixels);
    // Fontconfig needs both substitutions, the configuration's rules first and then the defaults,
    // before FcFontMatch; without them the user's smoothing and hinting rules would not reach the
    // match.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match) return QStringLiteral("fontconfig matched nothing");

    FcBool flag = FcFalse;
    // A setting missing from the match counts as harmless here and in the next three tests:
    // smoothing on, no emboldening, no matrix, no subpixel order. Only a missing hint style is
    // refused, because the load flags are chosen from it.
    if (FcPatternGetBool(match.get(), FC_ANTIALIAS, 0, &flag) == FcResultMatch && !flag)
        return QStringLiteral("not smoothed");
    if (FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &flag) == FcResultMatch && flag)
        return QStringLiteral("emboldened by fontconfig");
    FcMatrix* matrix = nullptr;
    if (FcPatternGetMatrix(match.get(), FC_MATRIX, 0, &matrix) == FcResultMatch && matrix &&
        !IsIdentity(*matrix))
        return QStringLiteral("transformed by fontconfig");
    int rgba = FC_RGBA_UNKNOWN;
    if (FcPatternGetInteger(match.get(), FC_RGBA, 0, &rgba) == FcResultMatch &&
        rgba != FC_RGBA_NONE && rgba != FC_RGBA_UNKNOWN)
        return QStringLiteral("subpixel smoothing");
    int hintStyle = 0;
    if (FcPatternGetInteger(match.get(), FC_HINT_STYLE, 0, &hintStyle) != FcResultMatch)
        return QStringLiteral("no hint style from fontconfig");
    // The load target and the render mode are chosen as a pair, so that outlines are hinted for
    // the mode that rasterises them. Medium and full hinting both take the default case. Every
    // refusal comes before this point, so the output arguments are written only on success.
    switch (hintStyle) {
        case FC_HINT_NONE:
            loadFlags = FT_LOAD_NO_HINTING;
            renderMode = FT_RENDER_MODE_NORMAL;
            break;
        case FC_HINT_SLIGHT:
            loadFlags = FT_LOAD_TARGET_LIGHT;
            renderMode = FT_RENDER_MODE_LIGHT;
            break;
        default:
            loadFlags = FT_LOAD_TARGET_NORMAL;
            renderMode = FT_RENDER_MODE_NORMAL;
            break;
    }
    if (FcPatternGetBool(match.get(), FC_AUTOHINT, 0, &flag) == FcResultMatch && flag)
        loadFlags |= FT_LOAD_FORCE_AUTOHINT;
    return {};
}

}  // namespace

// Cheap tests on the font come first, then the search through the family's files, then the face
// and its fontconfig settings. Each way out with null goes through refuse, which logs the reason.
std::shared_ptr<const FreeTypeFace> FindFreeTypeFace(const QFont& font, const QRawFont& raw) {
    const auto refuse = [&](const QString& why) {
        qCDebug(freetypeCategory).noquote() << font.toString() << "stays with Qt:" << why;
        return nullptr;
    };
    if (!raw.isValid()) return refuse(QStringLiteral("no font engine"));
    const qreal pixels = raw.pixelSize();
    // Whole sizes from 1 to 63 pass: 21 is accepted, while 21.5 and 64 stay with Qt. The later
    // conversion to FT_UInt therefore loses nothing.
    if (pixels < 1 || pixels >= kLargestBitmapPixels || pixels != std::round(pixels))
        return refuse(QStringLiteral("a pixel size of %1").arg(pixels));
    if (font.hintingPreference() != QFont::PreferDefaultHinting)
        return refuse(QStringLiteral("a hinting of its own"));
    if (font.styleStrategy() & (QFont::NoAntialias | QFont::ForceOutline))
        return refuse(QStringLiteral("a style strategy"));
    if (font.stretch() != QFont::AnyStretch && font.stretch() != QFont::Unstretched)
        return refuse(QStringLiteral("stretched"));
    // Scaled screens turn Qt's hinting off.
    if (qGuiApp && qGuiApp->devicePixelRatio() != 1.0)
        return refuse(QStringLiteral("a scaled screen"));
    const QByteArray head = raw.fontTable("head");
    const QByteArray name = raw.fontTable("name");
    // SfntTable gives an empty array for a missing table, so an empty table here would compare
    // equal to a candidate that lacks it and prove nothing.
    if (head.isEmpty() || name.isEmpty()) return refuse(QStringLiteral("no font tables"));

    const QByteArray family = raw.familyName().toUtf8();
    if (family.isEmpty() || !FcInit()) return refuse(QStringLiteral("no fontconfig"));
    const Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.data()));
    // The cast matters: the list is variadic and must end in a null of pointer size, which a plain
    // 0 need not be.
    const platform::FcObjectSetHandle objects(
        FcObjectSetBuild(FC_FILE, FC_INDEX, static_cast<char*>(nullptr)));
    const platform::FcFontSetHandle fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts) return refuse(QStringLiteral("fontconfig lists no such family"));

    // Declared before the loop so that every candidate face is closed before its library.
    const Library library;
    for (int i = 0; i < std::min(fonts->nfont, kMaxCandidates); ++i) {
        FcChar8* path = nullptr;
        int index = 0;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) != FcResultMatch) continue;
        if (FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        auto file = std::make_unique<FontFileMapping>(reinterpret_cast<const char*>(path));
        // Declared after file, so on continue the face closes before its bytes are unmapped. A
        // family usually lists several files, such as regular and bold; equal "head" and "name"
        // tables pick out the one Qt loaded.
        const Face candidate(library.library, *file, index);
        if (!candidate.face || SfntTable(candidate.face, "head") != head ||
            SfntTable(candidate.face, "name") != name)
            continue;
        // A copy, because path points into fonts and is valid only as long as that set.
        const QByteArray filePath(reinterpret_cast<const char*>(path));
        // The first file with matching tables settles the matter: if it is unsuited the search
        // ends instead of trying the next file.
        if (const QString why = Unsuited(font, candidate.face); !why.isEmpty())
            return refuse(why + QStringLiteral(" (%1)").arg(QString::fromUtf8(filePath)));
        FT_Int32 loadFlags = FT_LOAD_DEFAULT;
        FT_Render_Mode renderMode = FT_RENDER_MODE_NORMAL;
        if (const QString why = Settings(raw.familyName(), filePath, pixels, loadFlags, renderMode);
            !why.isEmpty())
            return refuse(why);
        qCDebug(freetypeCategory).noquote() << font.toString() << "may be drawn by FreeType from"
                                            << filePath << index << "at" << pixels << "pixels";
        // The version becomes part of the identity, which begins the key of GlyphInkCache, so ink
        // kept under one FreeType version is not taken for another's.
        FT_Int major = 0, minor = 0, patch = 0;
        FT_Library_Version(library.library, &major, &minor, &patch);
        const QByteArray version = QByteArray::number(major) + '.' + QByteArray::number(minor) +
                                   '.' + QByteArray::number(patch);
        return std::make_shared<const FreeTypeFace>(std::move(file), filePath, version,
                                                    FT_Long(index), FT_UInt(pixels), loadFlags,
                                                    renderMode);
    }
    return refuse(QStringLiteral("its face file is not found"));
}

void ReleaseFacePages(const FreeTypeFace& face) { face.file->ReleasePages(); }

// The reference is good only while the face lives; GlyphInkCache copies it into its entry.
const QByteArray& FaceIdentity(const FreeTypeFace& face) { return face.identity; }

// Does not throw: after any failure ftFace_ is null, GlyphIndex gives 0 and Render gives false.
FreeTypeGlyphs::FreeTypeGlyphs(std::shared_ptr<const FreeTypeFace> face) : face_(std::move(face)) {
    if (!face_ || FT_Init_FreeType(&library_)) {
        library_ = nullptr;
        return;
    }
    // Qt's font engine darkens the stems of CFF outlines, which FreeType leaves off by default.
    FT_Bool noStemDarkening = false;
    FT_Property_Set(library_, "cff", "no-stem-darkening", &noStemDarkening);
    // Sizes are in 64ths of a point, and a resolution of 0 means 72 dpi, where a point is a pixel:
    // 21 pixels are passed as 1344.
    if (FT_New_Memory_Face(library_, face_->file->data(), FT_Long(face_->file->size()),
                           face_->index, &ftFace_) ||
        FT_Set_Char_Size(ftFace_, FT_F26Dot6(face_->pixels) * 64, FT_F26Dot6(face_->pixels) * 64, 0,
                         0)) {
        // Set only when the face opened but the size was refused; the face is closed here so that
        // a non-null ftFace_ means both steps worked.
        if (ftFace_) FT_Done_Face(ftFace_);
        ftFace_ = nullptr;
    }
}

FreeTypeGlyphs::~FreeTypeGlyphs() {
    // The face goes before its library, and face_, which holds the mapped bytes, is released after
    // this body.
    if (ftFace_) FT_Done_Face(ftFace_);
    if (library_) FT_Done_FreeType(library_);
}

unsigned FreeTypeGlyphs::GlyphIndex(const QString& text) const {
    if (!ftFace_ || text.isEmpty()) return 0;
    // A surrogate pair counts as one character: D840 DC00 becomes U+20000. A lone surrogate or a
    // longer text becomes 0, which is never looked up.
    const char32_t character =
        text.at(0).isHighSurrogate() && text.size() == 2 && text.at(1).isLowSurrogate()
            ? QChar::surrogateToUcs4(text.at(0), text.at(1))
        : text.size() == 1 && !text.at(0).isSurrogate() ? text.at(0).unicode()
                                                        : 0;
    return character ? FT_Get_Char_Index(ftFace_, character) : 0;
}

bool FreeTypeGlyphs::Render(unsigned glyph, int ascent, CoverageMask& mask) {
    if (!ftFace_ || FT_Load_Glyph(ftFace_, glyph, face_->loadFlags)) return false;
    const FT_GlyphSlot slot = ftFace_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || FT_Render_Glyph(slot, face_->renderMode))
        return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    // The copying below walks rows downwards from buffer with one byte per pixel, so other pixel
    // formats and bottom-up bitmaps (negative pitch) are refused. Up to here mask is untouched, so
    // a false result leaves the caller's mask as it was.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.num_grays != 256 || bitmap.pitch < 0)
        return false;
    const int width = int(bitmap.width);
    const int height = int(bitmap.rows);
    const QRect visible = InkedBox(bitmap.buffer, bitmap.pitch, width, height,
                                   [](FT_Byte coverage) { return coverage != 0; });
    mask = CoverageMask();
    if (visible.isEmpty()) return true;  // nothing visible, such as blanks
    mask.left = slot->bitmap_left + visible.left();
    // bitmap_top counts rows upwards from the baseline, whereas mask rows count down from the
    // cell's top. With ascent 18, bitmap_top 15 and one blank row above the ink, top is 18 - 15 +
    // 1 = 4.
    mask.top = ascent - slot->bitmap_top + visible.top();
    mask.width = visible.width();
    mask.height = visible.height();
    mask.coverage.resize(std::size_t(mask.width) * std::size_t(mask.height));
    std::uint8_t* out = mask.coverage.data();
    // QRect's bottom() is the last row itself, hence <=. Source rows are pitch bytes apart, but
    // the mask's rows are packed at its own width.
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const FT_Byte* line = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
        out = std::copy_n(line + visible.left(), mask.width, out);
    }
    MeasurePeaks(mask);
    return true;
}

}  // namespace glyphkiln
