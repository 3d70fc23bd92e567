"""Describes the meshes, solids and surfaces of a DXF drawing's model
space, as ezdxf (an independent reader) decodes them, in drawing order, one
line each: "MESH vertices faces level area volume" (the sum of its faces' areas,
the volume they enclose),
or the entity's type and the name of the file in the output folder that
receives its modeler text (body_1.txt ...). ezdxf knows no NURBSURFACE: its
text is decoded from the modeler-geometry tags ezdxf keeps for it, as
ezdxf decodes a body's. Exits 1,
with the reasons on standard error, when ezdxf cannot read the file or
finds errors in it.
"""
import math
import os
import sys

import ezdxf
from ezdxf.entities.acis import crypt, tags2textlines

BODIES = ("3DSOLID", "SURFACE", "EXTRUDEDSURFACE", "NURBSURFACE")


def face_area(points):
    # Half the length of the sum of the cross products round the polygon.
    x = y = z = 0.0
    p0 = points[0]
    for a, b in zip(points[1:-1], points[2:]):
        u = [a[k] - p0[k] for k in range(3)]
        v = [b[k] - p0[k] for k in range(3)]
        x += u[1] * v[2] - u[2] * v[1]
        y += u[2] * v[0] - u[0] * v[2]
        z += u[0] * v[1] - u[1] * v[0]
    return math.sqrt(x * x + y * y + z * z) / 2.0


def fan_volume(points):
    # The signed volume of the cone from the origin over the polygon.
    p = points[0]
    volume = 0.0
    for q, r in zip(points[1:-1], points[2:]):
        volume += (p[0] * (q[1] * r[2] - q[2] * r[1]) - p[1] * (q[0] * r[2] - q[2] * r[0]) +
                   p[2] * (q[0] * r[1] - q[1] * r[0])) / 6.0
    return volume


def modeler_text(entity):
    if hasattr(entity, "acis_data"):
        return list(entity.acis_data)
    # The tags an unknown entity keeps, decoded as ezdxf decodes a body's.
    tags = [tag for tag in entity.xtags.get_subclass("AcDbModelerGeometry") if tag.code in (1, 3)]
    return list(crypt.decode(tags2textlines(tags)))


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
    for entity in document.modelspace():
        kind = entity.dxftype()
        if kind == "MESH":
            vertices = [tuple(v) for v in entity.vertices]
            faces = [tuple(f) for f in entity.faces]
            area = sum(face_area([vertices[i] for i in face]) for face in faces)
            volume = sum(fan_volume([vertices[i] for i in face]) for face in faces)
            print("MESH %d %d %d %.6f %.6f" % (len(vertices), len(faces), entity.dxf.subdivision_levels, area,
                                               volume))
        elif kind in BODIES:
            count += 1
            name = "body_%d.txt" % count
            with open(os.path.join(folder, name), "w") as out:
                out.write("\n".join(modeler_text(entity)) + "\n")
            print("%s %s" % (kind, name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
