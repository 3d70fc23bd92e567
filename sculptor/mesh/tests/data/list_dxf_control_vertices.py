"""Lists, as ezdxf (an independent reader) decodes them, the splines and
NURBS surfaces of a DXF drawing's model space in drawing order, one line
each: "SPLINE control_points degree knots closed" or "NURBSURFACE hull",
where hull is the control-vertex display flag (group 290 of the
AcDbNurbSurface data, which ezdxf keeps as tags), and then a line
"OTHER type" for every other entity. Exits 1, with the reasons on standard
error, when ezdxf cannot read the file or finds errors in it.
"""
import sys

import ezdxf


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFStructureError) as error:
        print(error, file=sys.stderr)
        return 1
    auditor = doc.audit()
    if auditor.has_errors:
        for error in auditor.errors:
            print(error.message, file=sys.stderr)
        return 1
    for entity in doc.modelspace():
        kind = entity.dxftype()
        if kind == "SPLINE":
            print("SPLINE", len(entity.control_points), entity.dxf.degree, len(entity.knots),
                  int(entity.closed))
        elif kind == "NURBSURFACE":
            hull = [tag.value for tag in entity.xtags.get_subclass("AcDbNurbSurface") if tag.code == 290]
            print("NURBSURFACE", int(hull[0]) if hull else -1)
        else:
            print("OTHER", kind)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
