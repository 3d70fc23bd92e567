#!/usr/bin/env python3
"""Writes ezdxf_standard_text.dxf (release 2010), once, with ezdxf: two
3DSOLIDs whose modeler data is written here by hand in the standard text
form (ACIS 7.0) the way another modeler saves it rather than the way zarn
does: records numbered ("-12 coedge ..."), each written where it is first
met (the block's faces, then each face's loop, its coedges, each new edge
with its vertices, points and curve, then the face's surface; the
cylinder's depth first), a transform record of the body, edge ranges as
the curves' parameters.

- a block 10 x 20 x 30 from (1, 2, 3) to (11, 22, 33);
- a cylinder of radius 2 and height 5 about the axis through (-10, 0, 0)
  along z, its side a cone record of sine 0, its caps planes, the bottom's
  normal the plane's turned by the face's sense.

    /usr/bin/python3 write_standard_text.py [FOLDER]
"""
import math
import os
import sys

import ezdxf

HEADER = ["700 0 1 0", "@5 hands @12 ACIS 7.0 NT @24 Mon Jan  1 00:00:00 2024", "1 9.9999999999999995e-007 1e-010"]


class Records:
    """Records numbered in the order they are made; a record refers to
    others by number, so each is made (given a number) before it is
    written."""

    def __init__(self):
        self.lines = []

    def new(self):
        self.lines.append(None)
        return len(self.lines) - 1

    def set(self, index, text):
        self.lines[index] = "-%d %s #" % (index, text)

    def text(self):
        return HEADER + self.lines + ["End-of-ACIS-data"]


def num(value):
    return repr(float(value)) if value != int(value) else str(int(value))


def xyz(point):
    return " ".join(num(c) for c in point)


def block(low, high):
    (x0, y0, z0), (x1, y1, z1) = low, high
    corner = [(x, y, z) for z in (z0, z1) for y in (y0, y1) for x in (x0, x1)]
    # Each face's corners anticlockwise seen from outside, its normal.
    faces = [((0, 2, 3, 1), (0, 0, -1)), ((4, 5, 7, 6), (0, 0, 1)), ((0, 1, 5, 4), (0, -1, 0)),
             ((2, 6, 7, 3), (0, 1, 0)), ((0, 4, 6, 2), (-1, 0, 0)), ((1, 3, 7, 5), (1, 0, 0))]
    r = Records()
    body, lump, shell = r.new(), r.new(), r.new()
    transform = r.new()
    r.set(transform, "transform $-1 -1 1 0 0 0 1 0 0 0 1 0 0 0 1 no_rotate no_reflect no_shear")
    edges, vertices, loops = {}, {}, []
    face_numbers = [r.new() for _ in faces]
    for index, (loop_corners, normal) in enumerate(faces):
        face = face_numbers[index]
        loop = r.new()
        coedges = [r.new() for _ in loop_corners]
        for k, coedge in enumerate(coedges):
            a, b = loop_corners[k], loop_corners[(k + 1) % 4]
            key = (min(a, b), max(a, b))
            if key not in edges:
                edge = r.new()
                ends = []
                for v in key:
                    if v not in vertices:
                        vertex, point = r.new(), r.new()
                        vertices[v] = vertex
                        r.set(vertex, "vertex $-1 -1 $-1 $%d $%d" % (edge, point))
                        r.set(point, "point $-1 -1 $-1 %s" % xyz(corner[v]))
                    ends.append(vertices[v])
                curve = r.new()
                p, q = corner[key[0]], corner[key[1]]
                length = math.dist(p, q)
                direction = [(q[i] - p[i]) / length for i in range(3)]
                r.set(curve, "straight-curve $-1 -1 $-1 %s %s I I" % (xyz(p), xyz(direction)))
                edges[key] = [edge, ends, length, curve, []]
            edges[key][4].append((coedge, a == key[0]))
        surface = r.new()
        origin = corner[loop_corners[0]]
        across = [1, 0, 0] if normal[0] == 0 else [0, 1, 0]
        r.set(surface, "plane-surface $-1 -1 $-1 %s %s %s forward_v I I I I" % (xyz(origin), xyz(normal), xyz(across)))
        r.set(face, "face $-1 -1 $-1 $%d $%d $%d $-1 $%d forward single" % (
            face_numbers[index + 1] if index + 1 < len(faces) else -1, loop, shell, surface))
        r.set(loop, "loop $-1 -1 $-1 $-1 $%d $%d" % (coedges[0], face))
        loops.append((loop, coedges))
    for edge, ends, length, curve, uses in edges.values():
        r.set(edge, "edge $-1 -1 $-1 $%d 0 $%d %s $%d $%d forward @7 unknown" % (ends[0], ends[1], num(length),
                                                                                uses[0][0], curve))
        for i, (coedge, forward) in enumerate(uses):
            partner = uses[(i + 1) % len(uses)][0]
            r.lines[coedge] = (coedge, edge, partner, forward)
    # Coedges last: their partners are known once every face is made.
    for loop, ring in loops:
        for k, coedge in enumerate(ring):
            _, edge, partner, forward = r.lines[coedge]
            r.set(coedge, "coedge $-1 -1 $-1 $%d $%d $%d $%d %s $%d $-1" % (
                ring[(k + 1) % 4], ring[(k - 1) % 4], partner, edge, "forward" if forward else "reversed", loop))
    r.set(body, "body $-1 -1 $-1 $%d $-1 $%d" % (lump, transform))
    r.set(lump, "lump $-1 -1 $-1 $-1 $%d $%d" % (shell, body))
    r.set(shell, "shell $-1 -1 $-1 $-1 $-1 $%d $-1 $%d" % (face_numbers[0], lump))
    return r.text()


# The cylinder, by hand: its side bounded by the two circles, its caps.
CYLINDER = HEADER + [
    "-0 body $-1 -1 $-1 $1 $-1 $2 #",
    "-1 lump $-1 -1 $-1 $-1 $3 $0 #",
    "-2 transform $-1 -1 1 0 0 0 1 0 0 0 1 0 0 0 1 no_rotate no_reflect no_shear #",
    "-3 shell $-1 -1 $-1 $-1 $-1 $4 $-1 $1 #",
    "-4 face $-1 -1 $-1 $5 $6 $3 $-1 $7 forward single #",
    "-5 face $-1 -1 $-1 $8 $9 $3 $-1 $10 forward single #",
    "-6 loop $-1 -1 $-1 $11 $12 $4 #",
    "-7 cone-surface $-1 -1 $-1 -10 0 0 0 0 1 2 0 0 1 I I 0 1 2 forward I I I I #",
    "-8 face $-1 -1 $-1 $-1 $13 $3 $-1 $14 reversed single #",
    "-9 loop $-1 -1 $-1 $-1 $15 $5 #",
    "-10 plane-surface $-1 -1 $-1 -10 0 5 0 0 1 1 0 0 forward_v I I I I #",
    "-11 loop $-1 -1 $-1 $-1 $16 $4 #",
    "-12 coedge $-1 -1 $-1 $12 $12 $15 $17 reversed $6 $-1 #",
    "-13 loop $-1 -1 $-1 $-1 $18 $8 #",
    "-14 plane-surface $-1 -1 $-1 -10 0 0 0 0 1 1 0 0 forward_v I I I I #",
    "-15 coedge $-1 -1 $-1 $15 $15 $12 $17 forward $9 $-1 #",
    "-16 coedge $-1 -1 $-1 $16 $16 $18 $19 forward $11 $-1 #",
    "-17 edge $-1 -1 $-1 $20 0 $20 6.2831853071795862 $12 $21 forward @7 unknown #",
    "-18 coedge $-1 -1 $-1 $18 $18 $16 $19 reversed $13 $-1 #",
    "-19 edge $-1 -1 $-1 $22 0 $22 6.2831853071795862 $16 $23 forward @7 unknown #",
    "-20 vertex $-1 -1 $-1 $17 $24 #",
    "-21 ellipse-curve $-1 -1 $-1 -10 0 5 0 0 1 2 0 0 1 I I #",
    "-22 vertex $-1 -1 $-1 $19 $25 #",
    "-23 ellipse-curve $-1 -1 $-1 -10 0 0 0 0 1 2 0 0 1 I I #",
    "-24 point $-1 -1 $-1 -8 0 5 #",
    "-25 point $-1 -1 $-1 -8 0 0 #",
    "End-of-ACIS-data",
]


def write(folder):
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_3dsolid().sat = block((1, 2, 3), (11, 22, 33))
    msp.add_3dsolid().sat = CYLINDER
    doc.saveas(os.path.join(folder, "ezdxf_standard_text.dxf"))


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
