#!/usr/bin/env python3
"""Lists what ezdxf reads of each hatch's boundary objects: per hatch its
handle, associative flag and, per loop, the handles of the objects it was
made from, each with whether the drawing holds it; then the audit's errors.

    /usr/bin/python3 list_hatch_boundaries.py DRAWING
"""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    for hatch in doc.modelspace().query("HATCH"):
        loops = []
        for loop in hatch.paths:
            loops.append(" ".join("%s%s" % (handle, "" if handle in doc.entitydb else "(none)")
                                  for handle in loop.source_boundary_objects))
        print("HATCH %s associative=%d loops=[%s]" % (hatch.dxf.handle, hatch.dxf.associative, "|".join(loops)))
    for error in doc.audit().errors:
        print("audit error %s" % error.message)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
