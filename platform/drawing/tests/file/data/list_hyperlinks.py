# Lists what ezdxf reads of a drawing's hyperlinks: one line per entity of
# model space, "TYPE LAYER COLOUR|address|description|location", the
# hyperlink part empty without a link; then "HYPERLINKBASE|value". A 3D
# polyline adds its vertex count and closed flag after the type. Exits 1
# on an unreadable file or an audit finding.
import sys

import ezdxf

try:
    doc = ezdxf.readfile(sys.argv[1])
except Exception as error:  # noqa: BLE001 - any failure to read fails the test
    print(error, file=sys.stderr)
    sys.exit(1)
auditor = doc.audit()
if auditor.has_errors:
    for error in auditor.errors:
        print(error.message, file=sys.stderr)
    sys.exit(1)
for entity in doc.modelspace():
    kind = entity.dxftype()
    if kind == "POLYLINE":
        kind += " %d %s %s" % (len(entity.vertices), entity.is_closed, entity.is_3d_polyline)
    link = "|".join(entity.get_hyperlink()) if entity.has_hyperlink() else ""
    print("%s %s %d|%s" % (kind, entity.dxf.layer, entity.dxf.color, link))
print("HYPERLINKBASE|%s" % doc.header.get("$HYPERLINKBASE", ""))
for layer in doc.layers:
    if layer.dxf.name.upper() == "URLLAYER":
        print("LAYER %s %d" % (layer.dxf.name, layer.color))
