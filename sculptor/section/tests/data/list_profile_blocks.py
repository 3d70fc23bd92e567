"""Lists what a DXF drawing holds of profile blocks, as ezdxf (an independent
reader) decodes it, one item a line:

    INSERT <block> <layer> <color> <x> <y> <z>   each block reference of model space
    EDGE <block> <type> <layer> <color> <length> <x0> <y0> <z0> <x1> <y1> <z1>
                                                 each entity of those blocks, its ends
    LAYER <name> <frozen in new viewports 0|1>   each layer
    VIEWPORT <handle> <frozen layer> ...         each viewport of paper space

Exits 1, with the reasons on standard error, when ezdxf cannot read the file
or its audit finds errors.
"""
import math
import sys

import ezdxf


def ends(entity):
    kind = entity.dxftype()
    if kind == "LINE":
        return entity.dxf.start, entity.dxf.end, math.dist(entity.dxf.start, entity.dxf.end)
    points = list(entity.flattening(1e-6))
    length = sum(math.dist(a, b) for a, b in zip(points, points[1:]))
    return points[0], points[-1], length


def main(path):
    try:
        document = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        print("cannot read %s: %s" % (path, error), file=sys.stderr)
        return 1
    auditor = document.audit()
    if auditor.has_errors:
        for error in auditor.errors:
            print(error.message, file=sys.stderr)
        return 1
    for insert in document.modelspace().query("INSERT"):
        x, y, z = insert.dxf.insert
        print("INSERT %s %s %d %.9f %.9f %.9f" % (insert.dxf.name, insert.dxf.layer, insert.dxf.color, x, y, z))
        for entity in document.blocks.get(insert.dxf.name):
            start, end, length = ends(entity)
            print("EDGE %s %s %s %d %.9f %.9f %.9f %.9f %.9f %.9f %.9f" %
                  ((insert.dxf.name, entity.dxftype(), entity.dxf.layer, entity.dxf.color, length) +
                   tuple(start) + tuple(end)))
    for layer in document.layers:
        print("LAYER %s %d" % (layer.dxf.name, 1 if layer.dxf.flags & 2 else 0))
    for layout in document.layouts:
        if layout.is_modelspace:
            continue
        for viewport in layout.query("VIEWPORT"):
            print(" ".join(["VIEWPORT", viewport.dxf.handle] + list(viewport.frozen_layers)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
