"""Prints every HELIX of a DXF drawing as ezdxf (an independent reader)
reads it, one a line: turns, turn height, radius (group 40), base radius
(the start point's distance from the axis), handedness (1 right, 0 left),
constraint, and the number of the spline's control points. Exits 1, with
the reasons on standard error, when ezdxf cannot read the file, warns while
reading it or finds errors in it.
"""
import logging
import sys

import ezdxf
from ezdxf.math import Vec3


class WarningCounter(logging.Handler):
    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages = []

    def emit(self, record):
        self.messages.append(record.getMessage())


def base_radius(helix):
    axis = Vec3(helix.dxf.axis_vector).normalize()
    offset = Vec3(helix.dxf.start_point) - Vec3(helix.dxf.axis_base_point)
    return (offset - axis * offset.dot(axis)).magnitude


def main(path):
    warnings = WarningCounter()
    logging.getLogger("ezdxf").addHandler(warnings)
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:
        print(f"cannot read {path}: {error}", file=sys.stderr)
        return 1
    auditor = doc.audit()
    problems = warnings.messages + [error.message for error in auditor.errors]
    problems += [f"fixed: {fix.message}" for fix in auditor.fixes]
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    for helix in doc.modelspace().query("HELIX"):
        d = helix.dxf
        print(f"{d.turns:.6f} {d.turn_height:.6f} {d.radius:.6f} {base_radius(helix):.6f} "
              f"{d.handedness} {d.constrain} {len(helix.control_points)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
