# The Debian packages the project needs, and a function that installs the missing ones.
# qt6-tools-dev brings the CMake side of lupdate/lrelease (qt6-l10n-tools); qt6-translations-l10n
# holds Qt's own Chinese that the tests expect; help2man writes the manual pages, the Chinese ones in
# a zh_CN.UTF-8 locale compiled from the sources in "locales"; strace kills the jobs of the
# killed-job test at chosen system calls. The fonts are those the tests draw with;
# fonts-wqy-zenhei is one they must not see (each test program offers fontconfig only the others),
# which proves that the tests pass on a desktop with more fonts.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev
                qt6-tools-dev qt6-l10n-tools qt6-translations-l10n help2man locales
                libgtest-dev libgmock-dev googletest libbenchmark-dev libfontconfig-dev nettle-dev
                fonts-wqy-microhei fonts-dejavu-core fonts-noto-cjk fonts-arphic-ukai
                fonts-wqy-zenhei strace)
RUN_PACKAGES=(xvfb xauth)
# tools/check-format.sh: Debian's clang-format (its version decides the layout) and git for the file list.
FORMAT_PACKAGES=(clang-format git)
# tools/fuzz.sh: clang with its libFuzzer and sanitizer runtimes, and GNU time for the processor seconds.
FUZZ_PACKAGES=(clang libclang-rt-14-dev time)

EnsurePackages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}
