"""Lists the MESH entities of a DXF file as ezdxf reads them, one line each:
vertices, faces, smoothing level, whether every edge is shared by two faces
that run along it in opposite directions (1 or 0), the volume the faces
enclose (positive when they face outwards), and the centre of the vertices'
extents (x y z)."""
import sys

import ezdxf


def describe(mesh):
    vertices = [tuple(v) for v in mesh.vertices]
    faces = [tuple(f) for f in mesh.faces]
    runs = {}
    volume = 0.0
    for face in faces:
        for i, a in enumerate(face):
            b = face[(i + 1) % len(face)]
            runs[(a, b)] = runs.get((a, b), 0) + 1
        p = vertices[face[0]]
        for i in range(1, len(face) - 1):
            q, r = vertices[face[i]], vertices[face[i + 1]]
            volume += (p[0] * (q[1] * r[2] - q[2] * r[1]) - p[1] * (q[0] * r[2] - q[2] * r[0]) +
                       p[2] * (q[0] * r[1] - q[1] * r[0])) / 6.0
    closed = bool(runs) and all(count == 1 and runs.get((b, a)) == 1 for (a, b), count in runs.items())
    centre = [(min(v[k] for v in vertices) + max(v[k] for v in vertices)) / 2.0 for k in range(3)]
    return "%d %d %d %d %.6f %.6f %.6f %.6f" % (len(vertices), len(faces), mesh.dxf.subdivision_levels,
                                                1 if closed else 0, volume, *centre)


def main():
    doc = ezdxf.readfile(sys.argv[1])
    for mesh in doc.modelspace().query("MESH"):
        print(describe(mesh))


if __name__ == "__main__":
    main()
