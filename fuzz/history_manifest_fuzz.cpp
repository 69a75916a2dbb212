// Manifest bytes: either refused with an error, or parsed into a manifest that names only the
// game's files and writes back to the very same text (so nothing a parser accepts can mean two
// things).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "history/history_store.h"
#include "history/job_manifest.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    history::JobManifest manifest;
    try {
        manifest = history::ParseManifest(text, history::IsGameFile);
    } catch (const platform::Error&) {
        return 0;
    }
    if (history::ManifestText(manifest) != text) std::abort();
    for (const history::FileChange& file : manifest.files) {
        if (!history::IsGameFile(file.path) || file.path.split(u'/').contains(QLatin1String("..")))
            std::abort();
        if (file.before.isEmpty() && file.after.isEmpty()) std::abort();
    }
    return 0;
}
