#!/usr/bin/env python3
"""Writes, once, with ezdxf: a cube of side 10 that ezdxf's mesh-to-body
places by a transform record (the cube about the origin, moved by (5, 5, 5)
to span 0 to 10 on each axis) as a 3DSOLID, in release 2010 (ACIS text:
ezdxf_placed_cube.dxf) and in releases 2013 and 2018 (binary records:
ezdxf_r2013_placed_cube.dxf, ezdxf_r2018_placed_cube.dxf).

    /usr/bin/python3 write_placed_cubes.py [FOLDER]
"""
import os
import sys

import ezdxf
from ezdxf.acis import api as acis
from ezdxf.render import forms


def write(release, name, folder):
    doc = ezdxf.new(release)
    solid = doc.modelspace().add_3dsolid()
    acis.export_dxf(solid, [acis.body_from_mesh(forms.cube().scale_uniform(10).translate(5, 5, 5))])
    doc.saveas(os.path.join(folder, name))


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    write("R2010", "ezdxf_placed_cube.dxf", folder)
    write("R2013", "ezdxf_r2013_placed_cube.dxf", folder)
    write("R2018", "ezdxf_r2018_placed_cube.dxf", folder)
