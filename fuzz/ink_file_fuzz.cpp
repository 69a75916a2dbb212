// Any records as the body of a glyph-ink cache file whose digest holds (a file the user's own
// older version, a bug or an edit left): the parser refuses them or gives masks a painter can
// take, which write back as a file that reads as the same masks.
#include <cstdint>
#include <cstdlib>

#include "glyphkiln/sheets/glyph_ink_cache.h"
#include "platform/session/sha256.h"

namespace {

constexpr qsizetype kDigestBytes = 64;  // hexadecimal SHA-256

bool Same(const std::unordered_map<unsigned, glyphkiln::CoverageMask>& a,
          const std::unordered_map<unsigned, glyphkiln::CoverageMask>& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [glyph, mask] : a) {
        const auto other = b.find(glyph);
        if (other == b.end() || other->second.left != mask.left || other->second.top != mask.top ||
            other->second.width != mask.width || other->second.height != mask.height ||
            other->second.peaks != mask.peaks)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray key = "face\n";
    // The head of a file for the key: an empty file's text without its count and digest.
    const QByteArray empty = glyphkiln::InkFileText(key, {});
    QByteArray file = empty.left(empty.size() - 4 - kDigestBytes) +
                      QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    file += QByteArray::fromStdString(
        platform::Sha256Hex(std::string_view(file.constData(), std::size_t(file.size()))));

    std::unordered_map<unsigned, glyphkiln::CoverageMask> masks;
    if (!glyphkiln::ParseInkFile(file, key, masks)) {
        if (!masks.empty()) std::abort();
        return 0;
    }
    for (const auto& [glyph, mask] : masks)
        if (mask.width <= 0 || mask.height <= 0 ||
            mask.peaks.size() != std::size_t(mask.width) + std::size_t(mask.height) ||
            !mask.coverage.empty())
            std::abort();
    std::unordered_map<unsigned, glyphkiln::CoverageMask> again;
    if (!glyphkiln::ParseInkFile(glyphkiln::InkFileText(key, masks), key, again) ||
        !Same(masks, again))
        std::abort();
    return 0;
}
