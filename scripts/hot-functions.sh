#!/usr/bin/env bash
# Writes cmake/hot-functions.txt: the functions of our libraries and modules
# that run for each solid a script of BOX, CONE, SPHERE, CIRCLE and
# EXTRUDE, LOFT or SWEEP makes, most instructions a solid first. The optimised build's
# linker places them together (cmake/CodeLayout.cmake). Run it on an
# optimised build after the road between solids has changed much:
#   scripts/hot-functions.sh build/bench
# A stale list costs speed only; names no longer found are passed over.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: scripts/hot-functions.sh <optimised build folder>}" && pwd)
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARN_REGISTRY="$work/registry.reg" ZARN_APPDATA="$work/appdata"

# Solid i of n on a grid of 40 columns, 20 apart, as the benchmarks place them.
python3 - "$work" <<'EOF'
import sys
work = sys.argv[1]
lines = {
    "box": lambda x, y: f"BOX {x},{y},0 C 10\n",
    "cone": lambda x, y: f"CONE {x},{y},0 5 10\n",
    "sphere": lambda x, y: f"SPHERE {x},{y},0 5\n",
    "extrude": lambda x, y: f"CIRCLE {x},{y} 5\nEXTRUDE L  10\n",
    "loft": lambda x, y: f"CIRCLE {x},{y} 5\nCIRCLE {x},{y},10 3\nLOFT {x + 5},{y}\n{x + 3},{y}\n\n\n",
    "sweep": lambda x, y: f"CIRCLE {x},{y} 2\nLINE {x + 10},{y},0 {x + 10},{y + 10},0\n\n"
                          f"SWEEP {x + 2},{y}\n\n{x + 10},{y + 5}\n",
}
for work_name, line in lines.items():
    for n in (100, 200):
        with open(f"{work}/{work_name}{n}.scr", "w") as script:
            script.write("".join(line((i % 40) * 20, (i // 40) * 20) for i in range(n)))
EOF

for script in "$work"/*.scr; do
  (cd "$work" && valgrind --tool=callgrind --demangle=no --callgrind-out-file="${script%.scr}.out" \
    "$build/bin/zarn" "$script" >/dev/null 2>&1)
done

# A function is run per solid when 200 solids cost it more than 100 did.
python3 - "$work" "$root/cmake/hot-functions.txt" "$root/scripts" <<'EOF'
import collections, sys
sys.path.insert(0, sys.argv[-1])
from callgrind_functions import costs
work, target = sys.argv[1], sys.argv[2]
perSolid = collections.Counter()
for work_name in ("extrude", "cone", "sphere", "box", "loft", "sweep"):
    few, many = costs(f"{work}/{work_name}100.out"), costs(f"{work}/{work_name}200.out")
    for name, cost in many.items():
        if cost > few.get(name, 0):
            perSolid[name] += cost - few.get(name, 0)
with open(target, "w") as out:
    for name, _ in sorted(perSolid.items(), key=lambda item: (-item[1], item[0])):
        out.write(name + "\n")
print(f"{len(perSolid)} functions written to {target}")
EOF
