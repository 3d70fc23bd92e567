#!/usr/bin/env python3
"""Writes ezdxf_acis_curved.dxf (release 2000, the modeler data as ACIS
text) and ezdxf_r2013_acis_curved.dxf (the same data as binary records),
once, with ezdxf: solids whose faces are curved, their records written by
hand as a version 7.0 writer gives them: a cylinder of radius 5 and height
10 turned a quarter about x and moved to (20, 30, 40), a sphere of radius 3
about (1, 2, 3), a torus of radii 5 and 1 about the origin, a frustum of
radii 3 and 1 and height 4 and the upper half of a sphere of radius 2;
and ezdxf_acis_sheets.dxf (release 2010): a REGION, a SURFACE and a BODY
whose faces do not close.

    /usr/bin/python3 write_acis_curved.py [FOLDER]
"""
import math
import os
import struct
import sys

import ezdxf

HEADER = ["700 0 1 0", "@4 test @8 ACIS 7.0 @24 Mon Jan  1 00:00:00 2024", "1 9.9999999999999995e-007 1e-010"]


def frustum(bottom, top, height, placement=None):
    slant = math.hypot(bottom - top, height)
    sine, cosine = (top - bottom) / slant, height / slant
    return HEADER + [
        "body $-1 -1 $-1 $1 $-1 %s #" % ("$21" if placement else "$-1"),
        "lump $-1 -1 $-1 $-1 $2 $0 #",
        "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #",
        "face $-1 -1 $-1 $4 $6 $2 $-1 $18 forward single #",
        "face $-1 -1 $-1 $5 $8 $2 $-1 $19 forward single #",
        "face $-1 -1 $-1 $-1 $9 $2 $-1 $20 reversed single #",
        "loop $-1 -1 $-1 $7 $10 $3 #",
        "loop $-1 -1 $-1 $-1 $11 $3 #",
        "loop $-1 -1 $-1 $-1 $12 $4 #",
        "loop $-1 -1 $-1 $-1 $13 $5 #",
        "coedge $-1 -1 $-1 $10 $10 $12 $14 reversed $6 $-1 #",
        "coedge $-1 -1 $-1 $11 $11 $13 $15 forward $7 $-1 #",
        "coedge $-1 -1 $-1 $12 $12 $10 $14 forward $8 $-1 #",
        "coedge $-1 -1 $-1 $13 $13 $11 $15 reversed $9 $-1 #",
        "edge $-1 -1 $-1 $16 0 $16 6.2831853071795862 $10 $22 forward @7 unknown #",
        "edge $-1 -1 $-1 $17 0 $17 6.2831853071795862 $11 $23 forward @7 unknown #",
        "vertex $-1 -1 $-1 $14 $24 #",
        "vertex $-1 -1 $-1 $15 $25 #",
        "cone-surface $-1 -1 $-1 0 0 0 0 0 1 %r 0 0 1 I I %r %r %r forward I I I I #" % (bottom, sine, cosine, bottom),
        "plane-surface $-1 -1 $-1 0 0 %r 0 0 1 1 0 0 forward_v I I I I #" % height,
        "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #",
        "transform $-1 -1 %s #" % (placement or "1 0 0 0 1 0 0 0 1 0 0 0 1 no_rotate no_reflect no_shear"),
        "ellipse-curve $-1 -1 $-1 0 0 %r 0 0 1 %r 0 0 1 I I #" % (height, top),
        "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 %r 0 0 1 I I #" % bottom,
        "point $-1 -1 $-1 %r 0 %r #" % (top, height),
        "point $-1 -1 $-1 %r 0 0 #" % bottom,
        "End-of-ACIS-data",
    ]


def whole(surface):
    return HEADER + [
        "body $-1 -1 $-1 $1 $-1 $-1 #",
        "lump $-1 -1 $-1 $-1 $2 $0 #",
        "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #",
        "face $-1 -1 $-1 $-1 $-1 $2 $-1 $4 forward single #",
        surface,
        "End-of-ACIS-data",
    ]


def dome():
    return HEADER + [
        "body $-1 -1 $-1 $1 $-1 $-1 #",
        "lump $-1 -1 $-1 $-1 $2 $0 #",
        "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #",
        "face $-1 -1 $-1 $4 $5 $2 $-1 $11 forward single #",
        "face $-1 -1 $-1 $-1 $6 $2 $-1 $12 reversed single #",
        "loop $-1 -1 $-1 $-1 $7 $3 #",
        "loop $-1 -1 $-1 $-1 $8 $4 #",
        "coedge $-1 -1 $-1 $7 $7 $8 $9 forward $5 $-1 #",
        "coedge $-1 -1 $-1 $8 $8 $7 $9 reversed $6 $-1 #",
        "edge $-1 -1 $-1 $10 -3.1415926535897931 $10 3.1415926535897931 $7 $13 forward @7 unknown #",
        "vertex $-1 -1 $-1 $9 $14 #",
        "sphere-surface $-1 -1 $-1 0 0 0 2 1 0 0 0 0 1 forward_v I I I I #",
        "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #",
        "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 -2 0 0 1 I I #",
        "point $-1 -1 $-1 -2 0 0 #",
        "End-of-ACIS-data",
    ]


SOLIDS = [
    frustum(5.0, 5.0, 10.0, "1 0 0 0 0 1 0 -1 0 20 30 40 1 rotate no_reflect no_shear"),
    whole("sphere-surface $-1 -1 $-1 1 2 3 3 1 0 0 0 0 1 forward_v I I I I #"),
    whole("torus-surface $-1 -1 $-1 0 0 0 0 0 1 5 1 1 0 0 forward_v I I I I #"),
    frustum(3.0, 1.0, 4.0),
    dome(),
]


def changed(lines, old, new):
    text = "\n".join(lines)
    assert old in text, old
    return text.replace(old, new, 1).split("\n")


# Faces that do not close, as regions, surfaces and bodies hold them: the
# disc atop the cylinder (radius 5), the cylinder's side, the dome's cap.
CYLINDER = SOLIDS[0]
SHEETS = [
    ("REGION", changed(changed(CYLINDER, "shell $-1 -1 $-1 $-1 $-1 $3", "shell $-1 -1 $-1 $-1 $-1 $4"),
                       "face $-1 -1 $-1 $5 $8", "face $-1 -1 $-1 $-1 $8")),
    ("SURFACE", changed(CYLINDER, "face $-1 -1 $-1 $4 $6", "face $-1 -1 $-1 $-1 $6")),
    ("BODY", changed(dome(), "face $-1 -1 $-1 $4 $5", "face $-1 -1 $-1 $-1 $5")),
]


def binary(lines):
    """The records as a writer of the binary form tags them."""
    out = bytearray(b"ACIS BinaryFile") + struct.pack("<4i", 21800, 0, 1, 0)

    def string(word):
        data = word.encode("utf-8")
        out.extend(bytes([7, len(data)]) + data)

    for word in ("test", "ACIS 218.0 NT", "Mon Jan  1 00:00:00 2024"):
        string(word)
    for value in (1.0, 1e-6, 1e-10):
        out.extend(b"\x06" + struct.pack("<d", value))
    for line in lines[3:]:
        tokens = line.split()
        name = tokens[0]
        parts = [name] if name.startswith("End") else name.split("-")
        for part in parts[:-1]:
            out.extend(bytes([14, len(part)]) + part.encode())
        out.extend(bytes([13, len(parts[-1])]) + parts[-1].encode())
        if name.startswith("End"):
            break
        rest = iter(tokens[1:])
        for token in rest:
            if token == "#":
                break
            if token.startswith("$"):
                out.extend(b"\x0c" + struct.pack("<i", int(token[1:])))
            elif token.startswith("@"):
                string(next(rest))
            elif token in ("forward", "reversed"):
                out.append(11 if token == "forward" else 10)
            else:
                try:
                    number = float(token)
                except ValueError:
                    string(token)
                    continue
                if token.lstrip("-").isdigit():
                    out.extend(b"\x04" + struct.pack("<i", int(token)))
                else:
                    out.extend(b"\x06" + struct.pack("<d", number))
        out.append(17)
    return bytes(out)


def write(folder):
    for release, name in (("R2000", "ezdxf_acis_curved.dxf"), ("R2013", "ezdxf_r2013_acis_curved.dxf")):
        doc = ezdxf.new(release)
        msp = doc.modelspace()
        for index, lines in enumerate(SOLIDS):
            solid = msp.add_3dsolid(dxfattribs={"color": index + 1})
            if release == "R2000":
                solid.sat = lines
            else:
                solid.sab = binary(lines)
        doc.saveas(os.path.join(folder, name))
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    for kind, lines in SHEETS:
        entity = {"REGION": msp.add_region, "SURFACE": msp.add_surface, "BODY": msp.add_body}[kind]()
        entity.sat = lines
    doc.saveas(os.path.join(folder, "ezdxf_acis_sheets.dxf"))


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
