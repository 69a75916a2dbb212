#!/usr/bin/env bash
# Builds the .deb and the .tar.gz with CPack, runs Debian's package checker on the .deb, unpacks it
# into a scratch root and checks that both programs, their desktop entries, icons, AppStream
# metainfo, manual pages and changelog are where a desktop looks for them and pass the desktop's own
# validators, and that each program opens its window from the installed module while its commands
# start without Qt Widgets.
#
# --no-tests builds only what the package holds, without the tests and benchmarks: the quickest
# way to the .deb. Either way the .deb is build/packages/glyphkiln-rosterpen_<version>_<arch>.deb
# (under $BUILD_DIR instead of build when that is set).
set -euo pipefail
with_tests=ON
case "${1:-}" in
    --no-tests) with_tests=OFF ;;
    "") ;;
    *) echo "usage: $0 [--no-tests]" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
source tools/packages.sh
# desktop-file-validate, appstreamcli, dpkg-shlibdeps for the .deb's computed dependencies, and
# Debian's package checker.
PACKAGING_PACKAGES=(desktop-file-utils appstream dpkg-dev lintian)
EnsurePackages "${BUILD_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}"

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGLYPHKILN_BUILD_TESTS=$with_tests -DGLYPHKILN_BUILD_BENCHMARKS=$with_tests
cmake --build "$BUILD_DIR"

packages="$BUILD_DIR/packages"
rm -rf "$packages"
cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$packages"
debs=("$packages"/*.deb)
tarballs=("$packages"/*.tar.gz)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one .deb in $packages" >&2; exit 1; }
[ ${#tarballs[@]} -eq 1 ] && [ -f "${tarballs[0]}" ] || { echo "expected one .tar.gz in $packages" >&2; exit 1; }

scratch=$(mktemp -d /tmp/check-packaging.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
dpkg -x "${debs[0]}" "$root"

failures=0
Fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
Check() { local what=$1; shift; "$@" || Fail "$what"; }
# Runs a validator, showing what it said only when it fails.
Passes() { local said; said=$("$@" 2>&1) || { echo "$said" >&2; return 1; }; }
# desktop-file-validate succeeds despite warnings and hints: it passes only when it says nothing.
Quiet() { local said; said=$("$@" 2>&1) && [ -z "$said" ] || { echo "$said" >&2; return 1; }; }
DesktopKey() { sed -n "s/^$2=//p" "$1" | head -n 1; }
control() { dpkg-deb --field "${debs[0]}" "$1"; }

prefix=$(sed -n 's/^GLYPHKILN_ID_PREFIX:STRING=//p' "$BUILD_DIR/CMakeCache.txt")
[ -n "$prefix" ] || { echo "GLYPHKILN_ID_PREFIX not found in $BUILD_DIR/CMakeCache.txt" >&2; exit 1; }
bin="$root/usr/bin"
share="$root/usr/share"

# Any error or warning fails. A real exception goes into the package's overrides file
# (usr/share/lintian/overrides/<package>) with a comment saying why.
Check "lintian finds no error or warning" Passes lintian --fail-on error,warning "${debs[0]}"

Check "launcher in /usr/bin" test -x "$bin/run-in-game-folder"
doc="$share/doc/$(control Package)"
Check "copyright in $doc" test -f "$doc/copyright"
Check "the changelog in $doc holds this version" \
    grep -q "^$(control Package) ($(control Version))" <(zcat "$doc/changelog.gz")
for program in glyphkiln rosterpen run-in-game-folder; do
    [ -x "$bin/$program" ] || continue
    Check "$program has a manual page" test -f "$share/man/man1/$program.1.gz"
    Check "$program has a Chinese manual page" test -f "$share/man/zh_CN/man1/$program.1.gz"
done
# Each program's page holds its commands and their options, in UTF-8: ManualPageSays PAGE PATTERN,
# the page named from the man folder without ".1.gz", read without the break points (\: and \c)
# set between Chinese characters. grep reads the whole page: with -q it would stop at the first
# match and, under pipefail, the writers' broken pipe would fail the check.
ManualPageSays() { zcat "$share/man/$1.1.gz" | sed 's/\\[:c]//g' | grep -- "$2" >/dev/null; }
# man-db and groff read the page without a warning: ManualPageReadsCleanly PAGE [LOCALE], in a
# UTF-8 locale unless another is named (in the C locale man writes ASCII).
ManualPageReadsCleanly() {
    local said
    said=$(LANG=${2:-C.UTF-8} LC_ALL= man --warnings -l "$share/man/$1.1.gz" 2>&1 >/dev/null)
    [ -z "$said" ] || { echo "$said" | head -n 5 >&2; return 1; }
}
# The page as man shows it in the C locale, in ASCII, says PATTERN (lines joined by blanks).
ManualPageShowsInAscii() {
    LANG=C LC_ALL= man -l "$share/man/$1.1.gz" 2>/dev/null | tr -s ' \n' '  ' | grep -- "$2" >/dev/null
}
Check "glyphkiln manual page documents build" ManualPageSays man1/glyphkiln 'punctuation font'
Check "glyphkiln manual page keeps the Chinese button names" ManualPageSays man1/glyphkiln '写全部字'
Check "rosterpen manual page documents rename" ManualPageSays man1/rosterpen 'K=TEXT'
Check "glyphkiln manual page names the buttons in English in ASCII" \
    ManualPageShowsInAscii man1/glyphkiln 'as "write all characters" does'
Check "rosterpen manual page names the buttons in English in ASCII" \
    ManualPageShowsInAscii man1/rosterpen '"change names"'
# Both pages of each program have every section a reader looks for, and read without warnings;
# the Chinese ones in the programs' own Chinese, in sections named in Chinese.
for program in glyphkiln rosterpen run-in-game-folder; do
    [ -x "$bin/$program" ] || continue
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES EXAMPLES "SEE ALSO"; do
        Check "$program manual page has the section $section" \
            ManualPageSays "man1/$program" "^\.SH \"\?$section\"\?\$"
    done
    for section in 名称 摘要 描述 选项 退出状态 文件 示例 参见; do
        Check "$program Chinese manual page has the section $section" \
            ManualPageSays "zh_CN/man1/$program" "^\.SH $section\$"
    done
    Check "$program manual page reads without warnings" ManualPageReadsCleanly "man1/$program"
    Check "$program manual page reads without warnings in ASCII" \
        ManualPageReadsCleanly "man1/$program" C
    Check "$program Chinese manual page reads without warnings" \
        ManualPageReadsCleanly "zh_CN/man1/$program"
done
Check "glyphkiln Chinese manual page names it in Chinese" \
    ManualPageSays zh_CN/man1/glyphkiln '^glyphkiln \\- 由码表制作游戏中文字库的字模图$'
Check "glyphkiln Chinese manual page documents build" ManualPageSays zh_CN/man1/glyphkiln '标点字体的名称'
Check "rosterpen Chinese manual page documents rename" ManualPageSays zh_CN/man1/rosterpen '只能用双字节字符'
Check "run-in-game-folder Chinese manual page has its examples" \
    ManualPageSays zh_CN/man1/run-in-game-folder '^\.SH 示例$'
for tool in glyphkiln rosterpen; do
    id="$prefix.$tool"
    desktop="$share/applications/$id.desktop"
    metainfo="$share/metainfo/$id.metainfo.xml"
    Check "$tool in /usr/bin" test -x "$bin/$tool"
    Check "$tool desktop entry" test -f "$desktop"
    Check "$tool metainfo" test -f "$metainfo"
    Check "$tool icon" test -f "$share/icons/hicolor/scalable/apps/$id.svg"
    Check "$tool manual page" test -f "$share/man/man1/$tool.1.gz"
    [ -f "$desktop" ] && [ -f "$metainfo" ] || continue

    Check "$tool desktop entry validates" Quiet desktop-file-validate "$desktop"
    # --no-net: the screenshot and home-page addresses only exist once the project is published,
    # and CI must not depend on the network; the metadata itself is still checked in full.
    Check "$tool metainfo validates" Passes appstreamcli validate --no-net --strict "$metainfo"
    exec_line=$(DesktopKey "$desktop" Exec)
    read -r program first_argument _ <<<"$exec_line"
    Check "$tool entry starts an installed program ($program)" test -x "$bin/$program"
    Check "$tool entry starts $tool ($exec_line)" test "$first_argument" = "$tool"
    Check "$tool entry TryExec" test -x "$bin/$(DesktopKey "$desktop" TryExec)"
    Check "$tool entry Icon names the installed icon" test "$(DesktopKey "$desktop" Icon)" = "$id"
    for key in Name 'Name\[zh_CN\]' Comment 'Comment\[zh_CN\]' Categories; do
        Check "$tool entry has $key" test -n "$(DesktopKey "$desktop" "$key")"
    done
    Check "$tool entry Terminal=false" test "$(DesktopKey "$desktop" Terminal)" = false
    Check "$tool metainfo launches $id.desktop" \
        grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
    Check "$tool metainfo provides $tool" grep -q "<binary>$tool</binary>" "$metainfo"
done
Check "metainfo, desktop entries and icons agree" Passes appstreamcli validate-tree --no-net "$root"

# Each tool's window is a module its program loads from the installed library folder only when
# it opens the window (cmake/WindowModule.cmake): a command starts without Qt Widgets.
mapfile -t modules < <(find "$root" -name '*-window.so' | sort)
# Runs a program as a user would, in a scratch folder, with the loader's report of each library
# it starts on standard error.
RunReportingLibraries() {
    (cd "$scratch" && LC_ALL=C.UTF-8 LD_DEBUG=libs XDG_RUNTIME_DIR="$scratch" "$@" 2>&1)
}
# The output is taken whole before grep reads it: under pipefail a writer's exit status or broken
# pipe would decide the check.
NeedsNoWidgets() { local said; said=$(readelf -d "$1") && ! grep -q 'NEEDED.*libQt6Widgets' <<<"$said"; }
LoadsNoWidgets() {
    local said
    said=$(RunReportingLibraries "$@" || true)
    grep -q 'calling init: .*libQt6Core' <<<"$said" && ! grep -q 'calling init: .*libQt6Widgets' <<<"$said"
}
# The window path: an argument the window refuses ends the program once the installed module and
# Qt Widgets are loaded.
OpensInstalledWindow() {
    local program=$1 module=$2 said
    said=$(QT_QPA_PLATFORM=offscreen RunReportingLibraries "$program" --frobnicate) && return 1
    grep -q 'Unexpected argument "--frobnicate"' <<<"$said" &&
        grep -q "calling init: $module\$" <<<"$said" &&
        grep -q 'calling init: .*libQt6Widgets' <<<"$said"
}
for tool in glyphkiln rosterpen; do
    module=$(find "$root" -name "$tool-window.so" -print -quit)
    Check "$tool window module installed" test -n "$module"
    Check "$tool window module is not executable" test ! -x "$module"
    Check "$tool links no Qt Widgets" NeedsNoWidgets "$bin/$tool"
    Check "$tool --version loads no Qt Widgets" LoadsNoWidgets "$bin/$tool" --version
    Check "$tool --help-all loads no Qt Widgets" LoadsNoWidgets "$bin/$tool" --help-all
    Check "$tool opens its window from $module" OpensInstalledWindow "$bin/$tool" "$module"
done
Check "glyphkiln build loads no Qt Widgets" LoadsNoWidgets "$bin/glyphkiln" build

unresolved=$(ldd "$bin"/* "${modules[@]}" 2>&1 | grep 'not found' || true)
Check "every library the programs need is found: $unresolved" test -z "$unresolved"

Check "Depends computed from the binaries: $(control Depends)" grep -q 'libqt6widgets6' <<<"$(control Depends)"
Check "Depends on the display plugins" grep -q 'qt6-qpa-plugins' <<<"$(control Depends)"
Check "Recommends a Chinese font" grep -q 'fonts-wqy-microhei' <<<"$(control Recommends)"
Check "Recommends Qt's own Chinese" grep -q 'qt6-translations-l10n' <<<"$(control Recommends)"

# The .tar.gz holds the same files as the .deb, relative to its one top folder.
deb_files=$(dpkg-deb --fsys-tarfile "${debs[0]}" | tar -t | grep -v '/$' | sed 's|^\./usr/||' | sort)
tar_files=$(tar -tzf "${tarballs[0]}" | grep -v '/$' | sed 's|^[^/]*/||' | sort)
Check "the .tar.gz holds the files of the .deb" test "$deb_files" = "$tar_files"

if [ "$failures" -ne 0 ]; then
    echo "$failures packaging check(s) failed" >&2
    exit 1
fi
echo "Packaging checks passed: $(basename "${debs[0]}") $(basename "${tarballs[0]}")"
