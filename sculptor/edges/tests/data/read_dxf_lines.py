"""Prints the number of LINE entities in the model space of a DXF drawing
and their total length, as ezdxf (an independent reader) decodes them:
"lines N length L". Exits 1, with the reasons on standard error, when
ezdxf cannot read the file or finds errors in it.
"""
import math
import sys

import ezdxf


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
    lines = list(document.modelspace().query("LINE"))
    total = sum(math.dist(line.dxf.start, line.dxf.end) for line in lines)
    print("lines %d length %.6f" % (len(lines), total))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
