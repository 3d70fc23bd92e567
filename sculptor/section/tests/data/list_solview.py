#!/usr/bin/python3
"""Lists what SOLVIEW and SOLDRAW left in a drawing, one item a line:
"VIEWPORT id cx cy width height dx dy dz twist-degrees frozen-layers,...",
"MARKER layer group:value|..." for each INSERT of AME_VW with its
"AME_SOLVIEW" data, "APPID name" and "CURVES layer count" for the model's
curves by layer. Exits 1 when the file cannot be read."""
import sys
from collections import Counter

import ezdxf


def main(name):
    try:
        doc = ezdxf.readfile(name)
    except (IOError, ezdxf.DXFError) as error:
        print(error, file=sys.stderr)
        return 1
    for appid in doc.appids:
        print(f"APPID {appid.dxf.name}")
    for layout in doc.layouts:
        if layout.name == "Model":
            continue
        for vp in layout.query("VIEWPORT"):
            d = vp.dxf
            # Rounded so that a component of -1e-17 reads as 0.
            v = [round(c, 6) + 0.0 for c in d.view_direction_vector]
            frozen = ",".join(sorted(vp.frozen_layers))
            print(f"VIEWPORT {d.id} {d.center.x:.6f} {d.center.y:.6f} {d.width:.6f} {d.height:.6f} "
                  f"{v[0]:.6f} {v[1]:.6f} {v[2]:.6f} {d.view_twist_angle % 360:.6f} {frozen or '-'}")
    msp = doc.modelspace()
    for insert in msp.query("INSERT"):
        if insert.dxf.name != "AME_VW" or not insert.has_xdata("AME_SOLVIEW"):
            continue
        groups = "|".join(f"{tag.code}:{tag.value}" for tag in insert.get_xdata("AME_SOLVIEW"))
        print(f"MARKER {insert.dxf.layer} {groups}")
    curves = Counter(e.dxf.layer for e in msp if e.dxftype() in ("LINE", "ARC", "CIRCLE", "ELLIPSE", "SPLINE"))
    for layer, count in sorted(curves.items()):
        print(f"CURVES {layer} {count}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
