#!/usr/bin/env bash
# Builds the optimised flavour and runs the host stand-in on the sample tour.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
# Cache hits across clones in other folders.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
build="$root/build/release"
# clang, as the tests and benchmarks build: its optimised build lays out
# the code that runs per solid, and the code a session runs once, each
# together (cmake/CodeLayout.cmake).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"
out="$root/build/tour"
mkdir -p "$out"
cd "$out"
# The tour keeps its settings in a registry file and its profile folder
# (plotter configurations, plot style tables) in a folder of its own, so
# nothing lands in the user's home.
export ZARN_REGISTRY="$out/registry.reg" ZARN_APPDATA="$out/appdata"
"$build/bin/zarn" "$root/examples/tour.scr"
