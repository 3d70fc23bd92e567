"""Prints every HATCH of a DXF drawing as ezdxf (an independent reader)
reads it, one a line: the area its boundary paths enclose, worked out in
closed form from their lines, circular arcs and elliptic arcs (polyline
paths with their bulges) and, for splines, from 20000 chords of the curve
ezdxf makes of their data (within a few billionths), then the kinds of
edges met.
Exits 1, with the reasons on standard error, when ezdxf cannot read the
file or a path holds an edge it cannot measure exactly.
"""
import math
import sys

import ezdxf
from ezdxf.entities.boundary_paths import PolylinePath
from ezdxf.math import BSpline


def cross(a, b):
    return a[0] * b[1] - a[1] * b[0]


def arc_part(center, major, minor, t0, t1):
    """Twice the signed area the arc c + M cos t + m sin t sweeps from t0
    to t1 about the origin."""
    p0 = (center[0] + major[0] * math.cos(t0) + minor[0] * math.sin(t0),
          center[1] + major[1] * math.cos(t0) + minor[1] * math.sin(t0))
    p1 = (center[0] + major[0] * math.cos(t1) + minor[0] * math.sin(t1),
          center[1] + major[1] * math.cos(t1) + minor[1] * math.sin(t1))
    return cross(center, (p1[0] - p0[0], p1[1] - p0[1])) + cross(major, minor) * (t1 - t0)


def travel(start, end, ccw):
    """The parameters an edge runs between, in its direction: ezdxf keeps
    both in counter-clockwise order."""
    if ccw:
        while end <= start:
            end += 2 * math.pi
        return start, end
    while start >= end:
        start -= 2 * math.pi
    return end, start


def path_area(path, kinds):
    twice = 0.0
    if isinstance(path, PolylinePath):
        kinds.add("POLYLINE")
        vertices = list(path.vertices)
        for i, (x0, y0, bulge) in enumerate(vertices):
            x1, y1, _ = vertices[(i + 1) % len(vertices)]
            twice += x0 * y1 - x1 * y0
            if bulge:
                angle = 4 * math.atan(bulge)
                chord = math.hypot(x1 - x0, y1 - y0)
                radius = chord / (2 * math.sin(abs(angle) / 2))
                twice += math.copysign(radius * radius * (abs(angle) - math.sin(abs(angle))), angle)
        return twice / 2
    for edge in path.edges:
        kinds.add(edge.type.name)
        if edge.type.name == "LINE":
            twice += cross(edge.start, edge.end)
        elif edge.type.name == "ARC":
            r = edge.radius
            t0, t1 = travel(math.radians(edge.start_angle), math.radians(edge.end_angle), edge.ccw)
            twice += arc_part(edge.center, (r, 0.0), (0.0, r), t0, t1)
        elif edge.type.name == "ELLIPSE":
            major = (edge.major_axis[0], edge.major_axis[1])
            minor = (-major[1] * edge.ratio, major[0] * edge.ratio)
            t0, t1 = travel(edge.start_param, edge.end_param, edge.ccw)
            twice += arc_part(edge.center, major, minor, t0, t1)
        elif edge.type.name == "SPLINE" and not edge.fit_points:
            curve = BSpline(edge.control_points, order=edge.degree + 1, knots=edge.knot_values,
                            weights=edge.weights or None)
            points = list(curve.approximate(segments=20000))
            for a, b in zip(points, points[1:]):
                twice += cross(a, b)
        else:
            raise ValueError(f"cannot measure a {edge.type.name} edge")
    return twice / 2


def main(path):
    try:
        doc = ezdxf.readfile(path)
        for hatch in doc.modelspace().query("HATCH"):
            kinds = set()
            area = 0.0
            for boundary in hatch.paths:
                part = abs(path_area(boundary, kinds))
                area += part if boundary.path_type_flags & 1 else -part
            print(f"HATCH {area:.15g} {' '.join(sorted(kinds))}")
    except Exception as error:
        print(f"cannot measure {path}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
