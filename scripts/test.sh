#!/usr/bin/env bash
# Builds the test flavour (AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
# Cache hits across clones in other folders.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
# The test programs compile with a precompiled header, which ccache caches
# only when told that its macros and time stamps need not be checked.
export CCACHE_SLOPPINESS=pch_defines,time_macros
# An empty cache (CI's) has nothing to hit: its misses skip the preprocessor
# run that the default mode makes to look for a hit, a few percent of each
# compile. What they store is found by later runs in the default mode.
if command -v ccache >/dev/null && [ -z "${CCACHE_DEPEND+set}" ]; then
  cache=$(ccache -k cache_dir 2>/dev/null || true)
  if [ -n "$cache" ] && [ -z "$(find "$cache" -mindepth 2 -type f ! -name stats -print -quit 2>/dev/null)" ]; then
    export CCACHE_DEPEND=1
  fi
fi
# g++, Debian's default compiler, checks every file without a warning
# (compiled to its diagnostics only); clang builds and runs the tests.
bash "$root/scripts/gcc-check.sh"
build="$root/build/test"
# clang compiles this code in about half the time g++ takes.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARN_SANITIZE=ON -DZARN_TESTS=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest -j"$(nproc)" --output-on-failure
