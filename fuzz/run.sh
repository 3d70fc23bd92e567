#!/usr/bin/env bash
# Runs one fuzz target of the fuzzing build (docs/fuzzing.md) for a while:
#   bash fuzz/run.sh shape_text [seconds, default 600] [more libFuzzer options]
# Its corpus grows in build/fuzz/corpora/<target>, from the seeds that
# fuzz/make-corpora.sh makes; a crash, leak or hang leaves its input in
# build/fuzz/artifacts/<target>/, and the run's log is
# build/fuzz/runs/<target>/fuzz-0.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
target=$1
seconds=${2:-600}
shift $(($# < 2 ? $# : 2))
[ -d "$build/seeds/$target" ] || bash "$root/fuzz/make-corpora.sh" "$build/seeds"
mkdir -p "$build/corpora/$target" "$build/artifacts/$target" "$build/runs/$target"
# The libraries that keep what they made until the process ends, as the
# tests pass over them (cmake/Zarn.cmake): else the leak check at the end
# of every run counts fontconfig's cache as a finding.
export LSAN_OPTIONS="suppressions=\"$root/platform/win32/lsan-mesa.supp\":print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
cd "$build/runs/$target"
"$build/bin/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=4096 -timeout=10 -jobs=1 \
  -artifact_prefix="$build/artifacts/$target/" "$@" "$build/corpora/$target" "$build/seeds/$target"
tail -n 3 fuzz-0.log
