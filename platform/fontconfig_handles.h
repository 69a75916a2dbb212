/*
 * Ties each fontconfig object to a unique_ptr whose deleter calls the matching destroy function,
 * so early returns and exceptions free it too; unique_ptr skips the deleter for null, so a failed
 * creation needs no special case.
 */
#pragma once

#include <fontconfig/fontconfig.h>

#include <memory>

namespace platform {

/// Owners of fontconfig's objects, each destroyed with its own function.
struct FcPatternFree {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FcObjectSetFree {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FcFontSetFree {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using FcPatternHandle = std::unique_ptr<FcPattern, FcPatternFree>;
using FcObjectSetHandle = std::unique_ptr<FcObjectSet, FcObjectSetFree>;
using FcFontSetHandle = std::unique_ptr<FcFontSet, FcFontSetFree>;

}  // namespace platform
