#!/usr/bin/env bash
# Instructions of the benchmarks' pairs, counted by callgrind, which a loaded
# machine does not change: for each work, zarn on its script less zarn on
# the empty script, over the plain loop less the plain program started with
# no loop. The scripts are those a benchmark run kept:
#   ZARN_BENCH_KEEP_SCRATCH=1 build/bench/bin/zarn_bench_solids --benchmark_filter=SLICE
#   scripts/instruction-ratios.sh build/bench/bin /tmp/zarn-bench-XXXXXX zarn_bench_solids SLICE ...
# The first argument is the folder of zarn and the benchmark program, so
# that two builds can be counted on the same scripts.
set -euo pipefail
[ $# -ge 4 ] || { echo "usage: $0 <bin folder> <scratch folder> <bench program> WORK..." >&2; exit 2; }
bin=$(cd "$1" && pwd)
scratch=$(cd "$2" && pwd)
program=$3
shift 3
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARN_REGISTRY="$work/registry.reg"
[ -f "$scratch/extrusion-texts.txt" ] && export ZARN_BENCH_TEXTS="$scratch/extrusion-texts.txt"

# The instructions a command line runs, all its processes together.
count() {
  (cd "$work" && valgrind --tool=callgrind --callgrind-out-file="$work/out.%p" "$@" >/dev/null 2>"$work/log") ||
    { echo "failed: $*" >&2; tail -5 "$work/log" >&2; exit 1; }
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/log" | awk '{ sum += $1 } END { print sum }'
  rm -f "$work"/out.*
}

zarnEmpty=$(count "$bin/zarn" "$scratch/empty.scr")
plainEmpty=$(count "$bin/$program" --zarn-bench-plain=none)
printf '%-20s %16s %16s %8s\n' work zarn plain ratio
for name in "$@"; do
  zarn=$(count "$bin/zarn" "$scratch/$name.scr")
  plain=$(count "$bin/$program" --zarn-bench-plain="$name")
  awk -v n="$name" -v z="$zarn" -v ze="$zarnEmpty" -v p="$plain" -v pe="$plainEmpty" \
    'BEGIN { printf "%-20s %16.0f %16.0f %8.3f\n", n, z - ze, p - pe, (z - ze) / (p - pe) }'
done
