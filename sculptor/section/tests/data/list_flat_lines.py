#!/usr/bin/python3
"""Lists the lines of a drawing's flat-shot and section blocks (names
starting T$C) and of its model space, one per line: where, type, colour,
linetype, then the two ends of a LINE, the sum of the areas a HATCH's
boundaries enclose, or the length and extents of any other curve; and each INSERT
with its block and point. Exits 1 when the file cannot be read."""
import sys

import ezdxf
from ezdxf import path
from ezdxf.math import Vec3


def describe(where, entity):
    kind = entity.dxftype()
    head = f"{where} {kind} {entity.dxf.color} {entity.dxf.linetype}"
    if kind == "LINE":
        s, e = entity.dxf.start, entity.dxf.end
        return f"{head} {s.x:.9f} {s.y:.9f} {e.x:.9f} {e.y:.9f}"
    if kind == "INSERT":
        p = entity.dxf.insert
        return f"{where} INSERT {entity.dxf.name} {p.x:.9f} {p.y:.9f}"
    if kind == "HATCH":
        area = 0.0
        for boundary in path.from_hatch(entity):
            outline = list(boundary.flattening(1e-5))
            # The vector area: the boundary lies in the hatch's plane, whatever its normal.
            twice = Vec3()
            for a, b in zip(outline, outline[1:] + outline[:1]):
                twice += a.cross(b)
            area += twice.magnitude / 2.0
        return f"{head} {area:.9f}"
    points = list(entity.flattening(1e-4))
    length = sum((b - a).magnitude for a, b in zip(points, points[1:]))
    xs = [p.x for p in points]
    ys = [p.y for p in points]
    return f"{head} {length:.9f} {min(xs):.9f} {min(ys):.9f} {max(xs):.9f} {max(ys):.9f}"


def main():
    try:
        doc = ezdxf.readfile(sys.argv[1])
    except Exception as error:  # the reader's own failures of every kind
        print(error, file=sys.stderr)
        return 1
    for block in doc.blocks:
        if block.name.startswith("T$C"):
            for entity in block:
                print(describe(block.name, entity))
    for entity in doc.modelspace():
        if entity.dxftype() in ("LINE", "ARC", "CIRCLE", "ELLIPSE", "SPLINE", "INSERT", "HATCH"):
            print(describe("MODEL", entity))
    return 0


if __name__ == "__main__":
    sys.exit(main())
