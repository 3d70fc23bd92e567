#!/usr/bin/env python3
"""Writes the drawings of solids with modeler data, once, with ezdxf: in
release 2013 and 2018, which keep the data as binary records of the
ACDSDATA section, a 3DSOLID, a REGION, a BODY and an EXTRUDEDSURFACE in
model space and a 3DSOLID in a block.

    /usr/bin/python3 write_solid_fixtures.py [FOLDER]
"""
import os
import sys

import ezdxf
from ezdxf.acis import api as acis
from ezdxf.render import forms


def with_data(entity, size):
    acis.export_dxf(entity, [acis.body_from_mesh(forms.cube().scale_uniform(size))])
    return entity


def write(release, folder):
    doc = ezdxf.new(release)
    msp = doc.modelspace()
    doc.layers.add("SOLIDS")
    attribs = {"layer": "SOLIDS", "color": 3}
    with_data(msp.add_3dsolid(dxfattribs=attribs), 1)
    with_data(msp.add_region(dxfattribs=attribs), 2)
    with_data(msp.add_body(dxfattribs=attribs), 3)
    with_data(msp.add_extruded_surface(dxfattribs=attribs), 5)
    block = doc.blocks.new("PART")
    with_data(block.add_3dsolid(dxfattribs=attribs), 4)
    msp.add_blockref("PART", (10, 0))
    doc.saveas(os.path.join(folder, "ezdxf_%s_solids.dxf" % release.lower()))


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for release in ("R2013", "R2018"):
        write(release, folder)
