#!/usr/bin/env bash
# Writes cmake/start-functions.txt: the functions of our libraries and modules
# that a session runs at all, an empty one (start and close) first, then
# those 3DMOVE's moves of a cube add, less those cmake/hot-functions.txt
# already places. The optimised build's linker places them together after
# the hot functions (cmake/CodeLayout.cmake): a page of code that the loader
# maps for one function maps its neighbours too (64 KB around a fault), so
# code run once at start and spread over a whole library kept the whole
# library resident. Run it on an optimised build after start-up has changed
# much:
#   scripts/start-functions.sh build/bench
# A stale list costs memory only; names no longer found are passed over.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: scripts/start-functions.sh <optimised build folder>}" && pwd)
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARN_REGISTRY="$work/registry.reg" ZARN_APPDATA="$work/appdata"

: >"$work/empty.scr"
python3 - "$work" <<'EOF'
import sys
with open(f"{sys.argv[1]}/moves.scr", "w") as script:
    script.write("BOX 0,0,0 C 10\n")
    for i in range(200):
        script.write("3DMOVE L\n\n\n-100,0,0\n" if i % 2 else "3DMOVE L\n\n\n100,0,0\n")
EOF

for script in "$work"/*.scr; do
  (cd "$work" && valgrind --tool=callgrind --demangle=no --callgrind-out-file="${script%.scr}.out" \
    "$build/bin/zarn" "$script" >/dev/null 2>&1)
done

python3 - "$work" "$root/cmake/hot-functions.txt" "$root/cmake/start-functions.txt" "$root/scripts" <<'EOF'
import sys
sys.path.insert(0, sys.argv[-1])
from callgrind_functions import costs
work, hot, target = sys.argv[1], sys.argv[2], sys.argv[3]
placed = set(open(hot).read().split())
written = []
for run in ("empty", "moves"):
    found = costs(f"{work}/{run}.out")
    for name, _ in sorted(found.items(), key=lambda item: (-item[1], item[0])):
        if name not in placed:
            placed.add(name)
            written.append(name)
with open(target, "w") as out:
    out.write("".join(name + "\n" for name in written))
print(f"{len(written)} functions written to {target}")
EOF
