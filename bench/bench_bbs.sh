# Set-up shared by the benchmarks that need a BBS folder of many conferences.
# Sourced, with $repo set, as:  . "$repo/bench/bench_bbs.sh" BUILD_DIR TARGET...
# Builds the targets in BUILD_DIR (configured first when needed) and sets
# $build; makes a scratch folder $work, removed at exit, holding
# $work/make_bench_bbs (see bench/report/make_bench_bbs.cpp).
build="$(realpath -m "$1")"
shift
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTO_WERROR=ON >/dev/null
fi
cmake --build "$build" --target kesto_shared "$@" >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -I"$repo" "$repo/bench/report/make_bench_bbs.cpp" \
  "$build/shared/libkesto_shared.a" "$build/shared/libkesto_files.a" "$build/shared/libkesto_console.a" \
  -lncursesw -o "$work/make_bench_bbs"
