#!/usr/bin/env bash
# Builds the seed corpus of each fuzz target from the test fixtures, one
# folder per target under the given folder (default build/fuzz/seeds):
#   dxf_reader      drawings (*.dxf in the tests' data folders), and those
#                   ezdxf writes for the reader's tests and benchmark
#   shape_text      modeler texts (*.brep there), and those inside the drawings
#   registry_text   registry files (*.reg there)
#   script_input    scripts (*.scr there, examples/*.scr), and the input the
#                   tests of the host and the modules queue (input(L"..."))
#   dxb_reader      DXB files (*.dxb there, examples/*.dxb) without their
#                   19-byte header, which the target puts back
#   calculator      the expressions of the calculator's tests, each after a
#                   byte that picks decimal units and degrees
#   point_cloud     point cloud scans and projects (*.pcd, *.rcs, *.rcp
#                   there) and three small ones
#   sheet_list      sheet lists (*.dsd there, examples/*.dsd)
#   page_setup_import  the drawings, and ezdxf's drawings with page setups
#                   of layouts and of model space
#   drawing_records the MATERIAL, LIGHT and VISUALSTYLE records of the
#                   drawings and of ezdxf's, each after the byte that picks
#                   its kind
#   layer_filters   the drawings, and one of ezdxf's keeping a property
#                   filter, a nested group filter and the current filter
# and, for the campaign with large inputs, the deep and many-item inputs of
# fuzz/write-large-seeds.py (their names begin with "large-").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/fuzz/seeds}
rm -rf "$out"
mkdir -p "$out"/{dxf_reader,shape_text,registry_text,script_input,calculator,dxb_reader}

fixtures() {  # the fixture files with this extension
  find "$root" -path "$root/build" -prune -o -path '*/tests/*' -path '*/data/*' -type f -name "*.$1" -print | sort
}

copy() {  # target, files...
  local target=$1
  shift
  for file in "$@"; do
    local name=${file#"$root"/}
    cp "$file" "$out/$target/${name//\//_}"
  done
}

mapfile -t drawings < <(fixtures dxf)
copy dxf_reader "${drawings[@]}"
# The drawings ezdxf writes for the reader's tests (what the database does
# not model, kept as it came; the kinds it does, in both releases) and a
# small one of the drawing benchmark's kinds.
for release in R2000 R2010; do
  for sample in write_unmodelled_sample write_dxf_sample; do
    /usr/bin/python3 "$root/platform/drawing/tests/file/data/$sample.py" "$out/dxf_reader/ezdxf-$sample-$release.dxf" $release
  done
done
/usr/bin/python3 "$root/bench/dxf/write_sample.py" "$out/dxf_reader/ezdxf-bench-sample.dxf" 40
mapfile -t texts < <(fixtures brep)
copy shape_text "${texts[@]}"
mapfile -t registries < <(fixtures reg)
copy registry_text "${registries[@]}"
mapfile -t scripts < <(fixtures scr)
copy script_input "${scripts[@]}" "$root"/examples/*.scr

# The modeler texts inside the drawings: the data lines after
# "AcDbModelerGeometry", DXF's "^ " for a caret undone, each printable
# character c other than a space coded as 159 - c. Drawings of releases
# before 2007 are in their code pages: bytes that are no UTF-8 pass through
# as they are.
/usr/bin/python3 - "$out/shape_text" "${drawings[@]}" <<'EOF'
import os, sys
folder = sys.argv[1]
for path in sys.argv[2:]:
    lines = open(path, encoding='utf-8', errors='surrogateescape').read().split('\n')
    found = 0
    i = 0
    while i + 1 < len(lines):
        if lines[i].strip() == '100' and lines[i + 1] == 'AcDbModelerGeometry':
            i += 2
            text = []
            while i + 1 < len(lines) and lines[i].strip() in ('70', '1', '3'):
                if lines[i].strip() != '70':
                    value = lines[i + 1].replace('^ ', '^')
                    text.append(''.join(chr(159 - ord(c)) if ' ' < c < '\x7f' else c for c in value))
                i += 2
            found += 1
            name = '%s-%d.brep' % (os.path.basename(path), found)
            with open(os.path.join(folder, name), 'w', encoding='utf-8', errors='surrogateescape') as out:
                out.write('\n'.join(text) + '\n')
        else:
            i += 1
EOF

mapfile -t inputTests < <(find "$root/platform/host/tests" "$root/kitbase/tests" "$root/spacekit" "$root/sculptor" \
  -path '*/tests/*' -name '*.cpp' | sort)
/usr/bin/python3 "$root/fuzz/test-literals.py" "$out/script_input" "" 'input|queue|run|script' "${inputTests[@]}"
for file in $(fixtures dxb) "$root"/examples/*.dxb; do
  [ -f "$file" ] || continue
  name=${file#"$root"/}
  tail -c +20 "$file" >"$out/dxb_reader/${name//\//_}"
done
# Decimal units and degrees: (1 + b % 5, b / 5 % 5) is (2, 0) for b = '3'.
/usr/bin/python3 "$root/fuzz/test-literals.py" "$out/calculator" "3" "" "$root"/kitbase/tests/calc/*.cpp

# Point cloud scans and projects: the fixture files, and a small scan of
# each data kind and a project.
mkdir -p "$out/point_cloud"
mapfile -t clouds < <(fixtures pcd; fixtures rcs; fixtures rcp)
copy point_cloud "${clouds[@]}"
/usr/bin/python3 - "$out/point_cloud" <<'EOF'
import os, struct, sys
head = ('VERSION 0.7\nFIELDS x y z rgb intensity\nSIZE 4 4 4 4 4\nTYPE F F F U F\nCOUNT 1 1 1 1 1\n'
        'WIDTH 2\nHEIGHT 1\nVIEWPOINT 0 0 0 1 0 0 0\nPOINTS 2\nDATA %s\n')
with open(os.path.join(sys.argv[1], 'seed-ascii.pcd'), 'w') as out:
    out.write(head % 'ascii' + '0 0 0 16711680 0.5\n1 2 3 255 1\n')
with open(os.path.join(sys.argv[1], 'seed-binary.pcd'), 'wb') as out:
    out.write((head % 'binary').encode() + struct.pack('<fffIf', 0, 0, 0, 0xFF0000, 0.5) * 2)
with open(os.path.join(sys.argv[1], 'seed.rcp'), 'w') as out:
    out.write('RCP 1\nseed-ascii.pcd\nseed-binary.pcd\n')
EOF

# Sheet lists.
mkdir -p "$out/sheet_list"
mapfile -t lists < <(fixtures dsd)
copy sheet_list "${lists[@]}" "$root"/examples/*.dsd

# Drawings with page setups for the import.
mkdir -p "$out/page_setup_import"
copy page_setup_import "${drawings[@]}"
/usr/bin/python3 "$root/printdesk/tests/data/import_drawings.py" "$out/page_setup_import/ezdxf-setups.dxf" \
  'Ink:layout:PNG.pc3' 'Pens:layout:HPGL.pc3' 'Model:model:PNG.pc3'

# Records of materials, lights and visual styles: the groups after each
# record's type line, behind the byte of its kind (0, 1, 2).
mkdir -p "$out/drawing_records"
records=$(mktemp -d)
/usr/bin/python3 "$root/platform/drawing/tests/file/data/write_visual_styles_sample.py" "$records/styles.dxf" own
/usr/bin/python3 - "$records/light.dxf" <<'EOF2'
import sys
import ezdxf
doc = ezdxf.new("R2010")
doc.modelspace().new_entity("LIGHT", dxfattribs={"name": "Lamp", "type": 3, "location": (1, 2, 3),
                                                 "target": (1, 2, 0), "intensity": 2.5, "hotspot_angle": 30,
                                                 "falloff_angle": 45})
doc.saveas(sys.argv[1])
EOF2
/usr/bin/python3 - "$out/drawing_records" "${drawings[@]}" "$records"/*.dxf <<'EOF2'
import os, sys
kinds = {"MATERIAL": b"\x00", "LIGHT": b"\x01", "VISUALSTYLE": b"\x02"}
folder = sys.argv[1]
for path in sys.argv[2:]:
    lines = open(path, encoding="utf-8", errors="replace").read().split("\n")
    found = 0
    for i in range(0, len(lines) - 1):
        if lines[i].strip() == "0" and lines[i + 1].strip() in kinds:
            kind = lines[i + 1].strip()
            j = i + 2
            while j + 1 < len(lines) and lines[j].strip() != "0":
                j += 2
            found += 1
            name = "%s-%s-%d" % (os.path.basename(path), kind.lower(), found)
            with open(os.path.join(folder, name), "wb") as out:
                out.write(kinds[kind] + "\n".join(lines[i + 2:j]).encode("utf-8") + b"\n")
EOF2
rm -rf "$records"

# Drawings keeping layer filters.
mkdir -p "$out/layer_filters"
copy layer_filters "${drawings[@]}"
/usr/bin/python3 - "$out/layer_filters/ezdxf-filters.dxf" <<'EOF2'
import sys
import ezdxf
doc = ezdxf.new("R2010")
doc.layers.add("Walls", color=1)
doc.layers.add("Doors")
filters = doc.layers.head.new_extension_dict().dictionary.add_new_dict("ZARN_LAYERFILTERS", hard_owned=True)
walls = filters.add_xrecord("FILTER1")
walls.reset([(70, 1), (1, "Red walls"), (300, 'NAME=="W*" AND COLOR=="1" OR LOCKED=="FALSE"')])
doors = filters.add_xrecord("FILTER2")
doors.reset([(70, 2), (1, "Doors"), (330, walls.dxf.handle), (331, doc.layers.get("Doors").dxf.handle)])
filters.add_xrecord("CURRENT").reset([(1, "Doors"), (330, doors.dxf.handle)])
doc.saveas(sys.argv[1])
EOF2

# Deep nesting and many items, for the campaign with large inputs.
/usr/bin/python3 "$root/fuzz/write-large-seeds.py" "$out"

for target in "$out"/*; do
  echo "$(basename "$target"): $(ls "$target" | wc -l) seeds"
done
