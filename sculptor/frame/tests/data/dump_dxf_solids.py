"""Writes the modeler text of every 3DSOLID of a DXF drawing, as ezdxf (an
independent reader) decodes it, to solid_1.txt, solid_2.txt ... in the
output folder, in drawing order, and prints each solid's layer, one a line.
Exits 1, with the reasons on standard error, when ezdxf cannot read the
file or finds errors in it.
"""
import os
import sys

import ezdxf


def main(path, folder):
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
    count = 0
    for entity in document.modelspace().query("3DSOLID"):
        count += 1
        with open(os.path.join(folder, "solid_%d.txt" % count), "w") as out:
            out.write("\n".join(entity.acis_data) + "\n")
        print(entity.dxf.layer)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
