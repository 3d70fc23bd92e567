#!/usr/bin/env python3
"""Writes ezdxf_acis_polyhedra.dxf, once, with ezdxf (release 2000): solids
whose modeler data (ACIS text) has flat faces and straight edges alone: a
2 x 3 x 4 box turned 30 degrees about z and moved by a transform, an
L-shaped prism 6 x 5 x 3 (its arms 2 wide), and a box whose data names a
surface of another kind, which a reader of flat faces alone cannot take.

    /usr/bin/python3 write_acis_polyhedra.py [FOLDER]
"""
import math
import os
import sys

import ezdxf
from ezdxf.acis import api as acis
from ezdxf.acis import entities
from ezdxf.math import Matrix44
from ezdxf.render import forms


def write(folder):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    box = acis.body_from_mesh(forms.cube().scale(2, 3, 4))
    placement = entities.Transform()
    placement.matrix = Matrix44.chain(
        Matrix44.translate(1, 0, 0), Matrix44.z_rotate(math.radians(30)), Matrix44.translate(5, 6, 7))
    box.transform = placement
    acis.export_dxf(msp.add_3dsolid(dxfattribs={"color": 1}), [box])
    outline = [(0, 0, 0), (6, 0, 0), (6, 2, 0), (2, 2, 0), (2, 5, 0), (0, 5, 0)]
    prism = forms.extrude(outline, [(0, 0, 0), (0, 0, 3)], close=True, caps=True)
    acis.export_dxf(msp.add_3dsolid(dxfattribs={"color": 2}), [acis.body_from_mesh(prism)])
    other = msp.add_3dsolid(dxfattribs={"color": 3})
    acis.export_dxf(other, [acis.body_from_mesh(forms.cube())])
    lines = list(other.sat)
    first = next(i for i, line in enumerate(lines) if line.startswith("plane-surface"))
    lines[first] = lines[first].replace("plane-surface", "sphere-surface", 1)
    other.sat = lines
    doc.saveas(os.path.join(folder, "ezdxf_acis_polyhedra.dxf"))


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
