"""Lists the model space of a DXF drawing as ezdxf reads it, one entity a
line, sorted: "TYPE X,Y COLOR" with the point of a LINE's start, a
CIRCLE's centre or a POINT's location and the colour index."""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    lines = []
    for entity in doc.modelspace():
        kind = entity.dxftype()
        if kind == "LINE":
            at = entity.dxf.start
        elif kind == "CIRCLE":
            at = entity.dxf.center
        elif kind == "POINT":
            at = entity.dxf.location
        else:
            continue
        lines.append(f"{kind} {at.x:g},{at.y:g} {entity.dxf.color}")
    print("\n".join(sorted(lines)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
