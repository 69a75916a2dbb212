#!/usr/bin/env bash
# Checks every tracked C++ file against the repository's .clang-format and lists the files that
# differ; `clang-format -i FILE` fixes one. Uses Debian's clang-format, the version CI has, since
# another version may format the same file differently.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
EnsurePackages "${FORMAT_PACKAGES[@]}"

drifted=()
while IFS= read -r -d '' file; do
    clang-format --style=file "$file" | cmp -s - "$file" || drifted+=("$file")
done < <(git ls-files -z -- '*.cpp' '*.h')
if [ ${#drifted[@]} -gt 0 ]; then
    echo "Not formatted with $(clang-format --version):" >&2
    printf '  %s\n' "${drifted[@]}" >&2
    exit 1
fi
echo "Formatting: $(git ls-files -- '*.cpp' '*.h' | wc -l) files match .clang-format"
