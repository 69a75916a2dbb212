#include <array>
#include <atomic>

#include "glyphkiln/sheets/palette.h"
#include "glyphkiln/sheets/parallel.h"
#include "glyphkiln/sheets/sheets.h"
#include "platform/game_path.h"
#include "platform/whole_file.h"

namespace glyphkiln {

QStringList ExportSheets(const Sheets& sheets, const QString& gameFolder) {
    // Both sheets are quantised, side by side, before either file is touched.
    const std::array<const QImage*, 2> images{&sheets.a, &sheets.b};
    std::array<std::string, 2> quantised;
    std::atomic<std::size_t> next{0};
    RunShares(ThreadsFor(images.size(), 1), [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < images.size();)
            quantised[i] = QuantizeSheet(*images[i]);
    });
    const QString pathA = platform::GamePath(gameFolder, platform::kSheetAFile);
    const QString pathB = platform::GamePath(gameFolder, platform::kSheetBFile);
    // The two sheets change as a pair: a failure at any point leaves both old ones.
    platform::WriteWholeFiles(std::array{platform::FileContent{pathA, quantised[0]},
                                         platform::FileContent{pathB, quantised[1]}});
    return {platform::FullPath(pathA), platform::FullPath(pathB)};
}

}  // namespace glyphkiln
