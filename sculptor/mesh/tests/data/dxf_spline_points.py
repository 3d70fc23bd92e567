"""Prints, as ezdxf's own evaluator gives them, points of each SPLINE of a
DXF drawing's model space: for every spline, COUNT + 1 lines "t x y z" at
parameters spread evenly from its knot vector's domain start (the knot at
index degree) to its end (the knot at index -degree - 1). Exits 1, with the
reason on standard error, when ezdxf cannot read the file.
"""
import sys

import ezdxf


def main(path, count):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFStructureError) as error:
        print(error, file=sys.stderr)
        return 1
    for entity in doc.modelspace().query("SPLINE"):
        degree = entity.dxf.degree
        knots = list(entity.knots)
        start, end = knots[degree], knots[-degree - 1]
        curve = entity.construction_tool()
        for i in range(count + 1):
            t = start + (end - start) * i / count
            point = curve.point(t)
            print("%.12g %.12g %.12g %.12g" % (t, point.x, point.y, point.z))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], int(sys.argv[2])))
