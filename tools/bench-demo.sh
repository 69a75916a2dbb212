# Sourced by the whole-process benchmarks: builds glyphkiln, makes the demo game folder and sets
# `program` and `demo` to their absolute paths. Honours BUILD_DIR and DEMO_DIR.
BUILD_DIR=${BUILD_DIR:-build}
demo=${DEMO_DIR:-demo}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" --target glyphkiln sample_table_file
bash tools/make-demo.sh "$demo" "$BUILD_DIR/sample/ffff.tbl" >/dev/null
program=$(realpath "$BUILD_DIR/glyphkiln/glyphkiln")
demo=$(realpath "$demo")
