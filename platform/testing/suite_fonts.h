#pragma once

namespace platform::testing {

/// Points fontconfig (FONTCONFIG_FILE, inherited by the programs the tests run) at a configuration
/// that keeps the system's rendering rules but offers only the font files the test suite installs
/// (tools/packages.sh), so that fallback faces and digests are the same on any desktop. Folders
/// holding those files elsewhere (packages unpacked without installing) can be added with
/// GLYPHKILN_TEST_FONT_DIRS, separated by ':'. Call before Qt starts.
void UseSuiteFonts();

}  // namespace platform::testing
