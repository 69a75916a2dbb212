// The ink cache a check keeps between jobs: what it gives is what rasterising gives, and it trusts
// no file that is not whole or not its own key's, and no folder that is not the user's alone.
#include "glyphkiln/sheets/glyph_ink_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "glyphkiln/sheets/cached_text_painter.h"
#include "glyphkiln/sheets/fonts.h"

namespace glyphkiln {
namespace {

using namespace Qt::Literals::StringLiterals;

std::vector<TextRequest> Hanzi(const QFont& font, int first, int count) {
    std::vector<TextRequest> requests;
    for (int i = first; i < first + count; ++i)
        requests.push_back({font, QString(QChar(char16_t(0x4E00 + 7 * i)))});
    return requests;
}

// The ink boxes at the coverages the sheets' colours become visible at, and the extremes.
std::vector<QRect> BoxesOf(CachedTextPainter& painter, const std::vector<TextRequest>& requests) {
    std::vector<QRect> boxes;
    for (const TextRequest& r : requests)
        for (const int coverage : {1, 60, 128, 255})
            boxes.push_back(painter.InkBox(r.font, r.text, coverage));
    return boxes;
}

QStringList InkFiles(const QString& folder) {
    return QDir(folder).entryList({u"*.ink"_s}, QDir::Files);
}

class GlyphInkCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch_.isValid());
        font_ = GlyphFont(u"WenQuanYi Micro Hei"_s, kDefaultGlyphPixels);
    }
    QString Folder() const { return scratch_.filePath(u"ink"_s); }

    // What a painter with the cache on `folder` gives for the requests, and how many it took.
    std::vector<QRect> Checked(const std::vector<TextRequest>& requests, std::size_t& taken,
                               GlyphInkCache::Use use = GlyphInkCache::Use::TakeAndKeep) {
        GlyphInkCache cache(Folder(), use);
        CachedTextPainter painter;
        painter.KeepInkIn(&cache);
        painter.Prepare(requests);
        taken = painter.TakenFromCache();
        return BoxesOf(painter, requests);
    }

    QTemporaryDir scratch_;
    QFont font_;
};

TEST_F(GlyphInkCacheTest, GivesTheInkRasterisingGivesAndRasterisesOnlyWhatItLacks) {
    const std::vector<TextRequest> first = Hanzi(font_, 0, 300);
    CachedTextPainter plain;
    plain.Prepare(first);
    ASSERT_GT(plain.DrawnByFreeType(), 0u) << "the face must be one FreeType draws straight";
    const std::vector<QRect> expected = BoxesOf(plain, first);

    std::size_t taken = 0;
    EXPECT_EQ(Checked(first, taken), expected);
    EXPECT_EQ(taken, 0u);
    ASSERT_EQ(InkFiles(Folder()).size(), 1);
    // The next job takes all but the few its proof of FreeType against Qt draws both ways.
    EXPECT_EQ(Checked(first, taken), expected);
    EXPECT_GE(taken, 280u);

    // A table grown by 100 characters: the new ones are rasterised and kept too.
    const std::vector<TextRequest> grown = Hanzi(font_, 0, 400);
    CachedTextPainter plainGrown;
    plainGrown.Prepare(grown);
    EXPECT_EQ(Checked(grown, taken), BoxesOf(plainGrown, grown));
    EXPECT_GE(taken, 280u);
    EXPECT_LT(taken, 390u);
    EXPECT_EQ(Checked(grown, taken), BoxesOf(plainGrown, grown));
    EXPECT_GE(taken, 380u);

    // A drawing of a text taken from the cache gets the coverage rasterising gives.
    GlyphInkCache cache(Folder());
    CachedTextPainter painter;
    painter.KeepInkIn(&cache);
    painter.Prepare(grown);
    ASSERT_GT(painter.TakenFromCache(), 0u);
    const TextRequest& last = grown.back();
    EXPECT_EQ(painter.Coverage(last.font, last.text)->coverage,
              plainGrown.Coverage(last.font, last.text)->coverage);
}

TEST_F(GlyphInkCacheTest, AReaderThatTakesOnlyWritesNothing) {
    std::size_t taken = 0;
    Checked(Hanzi(font_, 0, 50), taken, GlyphInkCache::Use::TakeOnly);
    EXPECT_FALSE(QFile::exists(Folder()));
}

TEST_F(GlyphInkCacheTest, WritesNoLinkAndTrustsNoFolderOthersMayWrite) {
    std::size_t taken = 0;
    Checked(Hanzi(font_, 0, 100), taken);
    const QStringList files = InkFiles(Folder());
    ASSERT_EQ(files.size(), 1);
    const QByteArray file = QFile::encodeName(Folder() + u'/' + files.front());
    const QByteArray real = QFile::encodeName(scratch_.filePath(u"elsewhere.ink"_s));
    ASSERT_EQ(::rename(file.constData(), real.constData()), 0);
    ASSERT_EQ(::symlink(real.constData(), file.constData()), 0);
    QFile elsewhere(QFile::decodeName(real));
    ASSERT_TRUE(elsewhere.open(QIODevice::ReadOnly));
    const QByteArray before = elsewhere.readAll();
    elsewhere.close();

    // New glyphs are not written through a link in the file's place.
    Checked(Hanzi(font_, 0, 200), taken);
    ASSERT_TRUE(elsewhere.open(QIODevice::ReadOnly));
    EXPECT_EQ(elsewhere.readAll(), before);
    struct stat info {};
    ASSERT_EQ(::lstat(file.constData(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));

    // A folder others may write is neither read nor written.
    ASSERT_EQ(::unlink(file.constData()), 0);
    ASSERT_EQ(::rename(real.constData(), file.constData()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(Folder()).constData(), 0777), 0);
    Checked(Hanzi(font_, 0, 100), taken);
    EXPECT_EQ(taken, 0u);
    ASSERT_EQ(::unlink(file.constData()), 0);
    Checked(Hanzi(font_, 0, 100), taken);
    EXPECT_TRUE(InkFiles(Folder()).isEmpty());
}

TEST(InkFile, ReadsOnlyAWholeFileWrittenForItsKey) {
    std::unordered_map<unsigned, CoverageMask> masks;
    masks[7] = CoverageMask{-1, 3, 2, 3, {}, {10, 200, 30, 40, 255}};
    masks[9000] = CoverageMask{0, 0, 1, 1, {}, {255, 255}};
    const QByteArray key = "face a\nascent 17\n";
    const QByteArray text = InkFileText(key, masks);

    std::unordered_map<unsigned, CoverageMask> read;
    ASSERT_TRUE(ParseInkFile(text, key, read));
    ASSERT_EQ(read.size(), 2u);
    for (const auto& [glyph, mask] : masks) {
        const CoverageMask& got = read.at(glyph);
        EXPECT_EQ(std::tie(got.left, got.top, got.width, got.height, got.peaks),
                  std::tie(mask.left, mask.top, mask.width, mask.height, mask.peaks));
    }

    // A byte of the last record's peaks, before the digest (64 hexadecimal digits) that ends it.
    QByteArray flipped = text;
    const qsizetype peak = flipped.size() - 64 - 1;
    flipped[peak] = char(flipped[peak] ^ 1);
    const struct {
        const char* name;
        QByteArray bytes;
        QByteArray key;
    } refused[] = {
        {"Empty", {}, key},
        {"AnotherFacesKey", text, "face b\nascent 17\n"},
        {"AnotherBaseline", text, "face a\nascent 18\n"},
        {"Truncated", text.left(text.size() - 1), key},
        {"Lengthened", text + 'x', key},
        {"AByteChanged", flipped, key},
    };
    for (const auto& c : refused) {
        std::unordered_map<unsigned, CoverageMask> none;
        EXPECT_FALSE(ParseInkFile(c.bytes, c.key, none)) << c.name;
        EXPECT_TRUE(none.empty()) << c.name;
    }
}

}  // namespace
}  // namespace glyphkiln
