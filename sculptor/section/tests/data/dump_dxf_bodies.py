"""Writes the modeler text of every REGION and 3DSOLID of a DXF drawing's
model space, as ezdxf (an independent reader) decodes it, to region_1.txt
... and solid_1.txt ... in the output folder, in drawing order, and prints
how many of each kind, and of SECTIONOBJECT, it found: "REGION 3".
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
    model = document.modelspace()
    for kind, prefix in (("REGION", "region"), ("3DSOLID", "solid")):
        count = 0
        for entity in model.query(kind):
            count += 1
            with open(os.path.join(folder, "%s_%d.txt" % (prefix, count)), "w") as out:
                out.write("\n".join(entity.acis_data) + "\n")
        print("%s %d" % (kind, count))
    sections = sum(1 for entity in model if entity.dxftype() == "SECTIONOBJECT")
    print("SECTIONOBJECT %d" % sections)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
