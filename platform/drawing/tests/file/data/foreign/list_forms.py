#!/usr/bin/env python3
"""Lists the form ezdxf reads of a drawing's leaders, helices, splines and
multiline texts in model space, a line each: whether the leader has its
hook line flag (75) and which, a spline's (or helix's) degree, control
points, knots and fit points, whether the text is turned by a rotation
(50) or a direction (11) and its background's colours (63, 421), a surface's group 71 after its alignment and the
alignment.

    /usr/bin/python3 list_forms.py DRAWING

Exit status 1 when ezdxf cannot read the drawing.
"""
import sys

import ezdxf


def given(entity, name):
    return entity.dxf.get(name) if entity.dxf.hasattr(name) else "none"


def points(vertices):
    return " ".join("(%.9g,%.9g,%.9g)" % tuple(v) for v in vertices)


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        print(error, file=sys.stderr)
        return 1
    for entity in doc.modelspace():
        kind = entity.dxftype()
        if kind == "LEADER":
            print("LEADER hookline=%s" % given(entity, "has_hookline"))
        elif kind in ("SPLINE", "HELIX"):
            print("%s degree=%d control=[%s] knots=[%s] fit=[%s]" % (
                kind, entity.dxf.degree, points(entity.control_points),
                " ".join("%.9g" % k for k in entity.knots), points(entity.fit_points)))
        elif kind == "MTEXT":
            # The background's colours only where the text has a fill.
            fill = " fill=%s/%s" % (given(entity, "bg_fill_color"), given(entity, "bg_fill_true_color")) \
                if entity.dxf.get("bg_fill", 0) else ""
            print("MTEXT rotation=%s direction=%s%s" % (given(entity, "rotation"), given(entity, "text_direction"), fill))
        elif kind == "EXTRUDEDSURFACE":
            print("%s 71=%s alignment=%s scale=%s" % (kind, given(entity, "unknown1"),
                                                     given(entity, "sweep_alignment_flags"), given(entity, "scale_factor")))
        elif kind == "SWEPTSURFACE":
            print("%s 71=%s alignment=%s twist=%s" % (kind, given(entity, "unknown1"), given(entity, "sweep_alignment"),
                                                     given(entity, "twist_angle")))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
