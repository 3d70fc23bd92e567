"""Prints every INSERT of a DXF drawing's model space as ezdxf (an
independent reader) reads it, one a line: block name, insertion point,
X, Y and Z scale, rotation in degrees, then each ATTRIB as tag=text@x,y.
Exits 1, with the reasons on standard error, when ezdxf cannot read the
file or finds errors in it.
"""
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
    for insert in document.modelspace().query("INSERT"):
        x, y, z = insert.dxf.insert
        fields = [insert.dxf.name, "%.6f,%.6f,%.6f" % (x, y, z),
                  "%.6f" % insert.dxf.xscale, "%.6f" % insert.dxf.yscale, "%.6f" % insert.dxf.zscale,
                  "%.6f" % insert.dxf.rotation]
        for attrib in insert.attribs:
            ax, ay, _ = attrib.dxf.insert
            fields.append("%s=%s@%.6f,%.6f" % (attrib.dxf.tag, attrib.dxf.text, ax, ay))
        print(" ".join(fields))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
