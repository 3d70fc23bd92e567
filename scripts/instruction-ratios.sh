#!/usr/bin/env bash
# Instructions of the benchmarks' pairs, counted by callgrind, which a loaded
# machine does not change: for each work, zarn on its script less zarn on
# the empty script, over the plain loop less the plain program started with
# no loop. The scripts are those a benchmark run kept:
#   ZARN_BENCH_KEEP_SCRATCH=1 build/bench/bin/zarn_bench_solids --benchmark_filter=SLICE
#   scripts/instruction-ratios.sh build/bench/bin /tmp/zarn-bench-XXXXXX zarn_bench_solids SLICE ...
# The first argument is the folder of zarn and the benchmark program, so
# that two builds can be counted on the same scripts.
# ZARN_CACHE_SIM=1 counts under cachegrind with this machine's caches
# (ZARN_CACHES overrides them) and prints each side's first-level
# instruction and data misses and last-level misses beside, each less its
# empty run: where the time beyond the instructions goes.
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

cacheSim=${ZARN_CACHE_SIM:-0}
# The first-level caches of 32 and 48 KB and the core's second-level 1 MB.
caches=${ZARN_CACHES:---I1=32768,8,64 --D1=49152,12,64 --LL=1048576,8,64}

# The instructions a command line runs, all its processes together; with
# the cache simulation, its misses after them: I1 D1 LL.
count() {
  if [ "$cacheSim" = 1 ]; then
    # shellcheck disable=SC2086
    (cd "$work" && valgrind --tool=cachegrind --cache-sim=yes $caches --cachegrind-out-file="$work/out.%p" \
      "$@" >/dev/null 2>"$work/log") || { echo "failed: $*" >&2; tail -5 "$work/log" >&2; exit 1; }
    awk '{ gsub(",", "") } / I +refs:/ { ir += $4 } / I1 +misses:/ { i1 += $4 } / D1 +misses:/ { d1 += $4 }
      / LL misses:/ { ll += $4 } END { printf "%.0f %.0f %.0f %.0f\n", ir, i1, d1, ll }' "$work/log"
  else
    (cd "$work" && valgrind --tool=callgrind --callgrind-out-file="$work/out.%p" "$@" >/dev/null 2>"$work/log") ||
      { echo "failed: $*" >&2; tail -5 "$work/log" >&2; exit 1; }
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/log" | awk '{ sum += $1 } END { print sum }'
  fi
  rm -f "$work"/out.*
}

zarnEmpty=$(count "$bin/zarn" "$scratch/empty.scr")
plainEmpty=$(count "$bin/$program" --zarn-bench-plain=none)
printf '%-20s %16s %16s %8s' work zarn plain ratio
[ "$cacheSim" = 1 ] && printf ' %12s %12s %12s %12s %12s %12s' zarn_I1 plain_I1 zarn_D1 plain_D1 zarn_LL plain_LL
printf '\n'
for name in "$@"; do
  zarn=$(count "$bin/zarn" "$scratch/$name.scr")
  plain=$(count "$bin/$program" --zarn-bench-plain="$name")
  awk -v n="$name" -v z="$zarn" -v ze="$zarnEmpty" -v p="$plain" -v pe="$plainEmpty" 'BEGIN {
    split(z, zs, " "); split(ze, zes, " "); split(p, ps, " "); split(pe, pes, " ")
    printf "%-20s %16.0f %16.0f %8.3f", n, zs[1] - zes[1], ps[1] - pes[1], (zs[1] - zes[1]) / (ps[1] - pes[1])
    for (i = 2; i in zs; ++i) printf " %12.0f %12.0f", zs[i] - zes[i], ps[i] - pes[i]
    printf "\n" }'
done
