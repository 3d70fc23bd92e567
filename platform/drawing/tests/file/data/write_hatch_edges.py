"""Writes a drawing with ezdxf (release 2010) holding one solid hatch per
case, each with one loop made of edges, and lists what ezdxf makes of each
loop: "HATCH name", then its outline as ezdxf flattens it (within 1e-5),
one "P x y" a point, and "FIT x y" for each fit point of a spline edge.
Cases: lines, circle, clockwise-arc, ellipse, clockwise-ellipse,
turned-ellipse, rational-spline, fit-spline."""
import math
import sys

import ezdxf
from ezdxf import path


def edges(name, loop):
    if name == "lines":
        for a, b in (((0, 0), (10, 0)), ((10, 0), (10, 5)), ((10, 5), (0, 5)), ((0, 5), (0, 0))):
            loop.add_line(a, b)
    elif name == "circle":
        loop.add_arc((5, 5), 3, 0, 360)
    elif name == "clockwise-arc":
        loop.add_line((0, 0), (0, 10))
        loop.add_line((0, 10), (10, 10))
        loop.add_arc((10, 5), 5, -90, 90, ccw=False)
        loop.add_line((10, 0), (0, 0))
    elif name == "ellipse":
        # The angles are those of the ends seen from the centre.
        r = 1 / math.sqrt(math.cos(math.radians(30)) ** 2 / 16 + math.sin(math.radians(30)) ** 2 / 4)
        end, start = (-r * math.cos(math.radians(30)), r / 2), (r * math.cos(math.radians(30)), r / 2)
        loop.add_ellipse((0, 0), (4, 0), 0.5, 30, 150)
        loop.add_line(end, (0, -1))
        loop.add_line((0, -1), start)
    elif name == "clockwise-ellipse":
        loop.add_line((0, 0), (-6, 0))
        loop.add_ellipse((0, 0), (6, 0), 0.5, 0, 180, ccw=False)
    elif name == "turned-ellipse":
        loop.add_ellipse((1, 2), (3, 4), 0.4, 0, 360)
    elif name == "rational-spline":
        loop.add_spline(control_points=[(10, 0), (12, 5), (10, 10)], knot_values=[0, 0, 0, 1, 1, 1],
                        weights=[1, 0.7, 1], degree=2)
        loop.add_line((10, 10), (0, 10))
        loop.add_line((0, 10), (10, 0))
    elif name == "fit-spline":
        loop.add_line((0, 0), (10, 0))
        loop.add_spline(fit_points=[(10, 0), (12, 4), (8, 8), (0, 10)], start_tangent=(1, 1),
                        end_tangent=(-1, 0))
        loop.add_line((0, 10), (0, 0))


def main(out_path):
    names = ["lines", "circle", "clockwise-arc", "ellipse", "clockwise-ellipse", "turned-ellipse",
             "rational-spline", "fit-spline"]
    doc = ezdxf.new("R2010")
    model = doc.modelspace()
    lines = []
    for name in names:
        hatch = model.add_hatch(color=1)
        loop = hatch.paths.add_edge_path()
        edges(name, loop)
        lines.append("HATCH " + name)
        for point in path.from_hatch_edge_path(loop).flattening(1e-5):
            lines.append("P %.9f %.9f" % (point.x, point.y))
        for edge in loop.edges:
            if edge.type == ezdxf.entities.boundary_paths.EdgeType.SPLINE:
                for point in edge.fit_points:
                    lines.append("FIT %.9f %.9f" % (point[0], point[1]))
    doc.saveas(out_path)
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
