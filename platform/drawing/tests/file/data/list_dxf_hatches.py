"""Prints every HATCH of a DXF drawing as ezdxf (an independent reader)
reads it, one a line: pattern name, solid fill, associative, style, pattern
type, angle, scale, double, elevation, then per boundary path its vertices
and bulges, then per pattern line its angle, base, offset and dashes.
Exits 1, with the reasons on standard error, when ezdxf cannot read the
file, warns while reading it or finds errors in it.
"""
import logging
import sys

import ezdxf
from ezdxf.entities.boundary_paths import PolylinePath


class WarningCounter(logging.Handler):
    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages = []

    def emit(self, record):
        self.messages.append(record.getMessage())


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
    for hatch in doc.modelspace().query("HATCH"):
        d = hatch.dxf
        words = [d.pattern_name, d.solid_fill, d.associative, d.hatch_style, d.pattern_type,
                 f"{d.pattern_angle:g}", f"{d.pattern_scale:g}", d.pattern_double, f"{d.elevation.z:g}"]
        for boundary in hatch.paths:
            if isinstance(boundary, PolylinePath):
                words.append("path " + " ".join(f"{x:g},{y:g},{b:g}" for x, y, b in boundary.vertices))
            else:
                words.append(f"edges {len(boundary.edges)}")
        if hatch.pattern:
            for line in hatch.pattern.lines:
                words.append(f"line {line.angle:g} {line.base_point[0]:g},{line.base_point[1]:g} "
                             f"{line.offset[0]:g},{line.offset[1]:g} "
                             + ",".join(f"{dash:g}" for dash in line.dash_length_items))
        print(" ".join(str(word) for word in words))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
