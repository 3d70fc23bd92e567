#!/usr/bin/env python3
"""Lists the splines of a drawing's model space as ezdxf reads them, without
its auditor (which removes a spline whose knots do not fit its points): per
spline a line of its handle, degree, flags, knots, weights, control points
and fit points.

    /usr/bin/python3 list_splines.py DRAWING
"""
import sys

import ezdxf


def numbers(values):
    return ",".join(f"{value:g}" for value in values)


def main(path):
    doc = ezdxf.readfile(path)
    for spline in doc.modelspace().query("SPLINE"):
        points = " ".join(numbers(point) for point in spline.control_points)
        fit = " ".join(numbers(point) for point in spline.fit_points)
        print(f"SPLINE {spline.dxf.handle} degree={spline.dxf.degree} flags={spline.dxf.flags} "
              f"knots={numbers(spline.knots)} weights={numbers(spline.weights)} points={points} fit={fit}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
