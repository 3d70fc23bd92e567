#!/usr/bin/env python3
"""Writes ezdxf_extras_r2018.dxf, once, with ezdxf: the kinds and forms
the sweep leaves out: a multileader with block content, a mesh with
creases, an image clipped by a polygon, a wipeout, dimensions of each
kind the sweep has none of with overrides (linear, aligned, radial,
diametric, angular by three points and by two lines, ordinate), their
variables overridden in their extended data.

    /usr/bin/python3 write_extras.py [FOLDER]
"""
import os
import sys

import ezdxf
from ezdxf.math import Vec2
from ezdxf.render import mleader


def write(folder):
    doc = ezdxf.new("R2018", setup=True)
    msp = doc.modelspace()
    block = doc.blocks.new("MARK")
    block.add_circle((0, 0), 1)
    builder = msp.add_multileader_block("Standard")
    builder.set_content(name="MARK", alignment=mleader.BlockAlignment.center_extents)
    builder.add_leader_line(mleader.ConnectionSide.left, [Vec2(-10, 5)])
    builder.build(insert=Vec2(20, 20))
    mesh = msp.add_mesh()
    with mesh.edit_data() as data:
        data.vertices = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0.5, 0.5, 1)]
        data.faces = [(0, 1, 4), (1, 2, 4), (2, 3, 4), (3, 0, 4)]
        data.edges = [(0, 4), (1, 4)]
        data.edge_crease_values = [1.5, 2.5]
    image_def = doc.add_image_def("photo.png", size_in_pixel=(640, 360))
    image = msp.add_image(image_def, insert=(40, 0), size_in_units=(6.4, 3.6))
    image.set_boundary_path([(10, 10), (600, 20), (300, 350)])
    msp.add_wipeout([(0, 0), (3, 0), (3, 2), (0, 2)])
    overrides = {"dimtxt": 0.75, "dimclrd": 1, "dimblk": "OPEN", "dimdec": 3, "dimpost": "<> mm"}
    for dim in (msp.add_linear_dim(base=(0, -3), p1=(0, 0), p2=(10, 0), override=overrides),
                msp.add_aligned_dim(p1=(0, 0), p2=(4, 3), distance=1, override=overrides),
                msp.add_radius_dim(center=(5, 5), radius=2.5, angle=45, override=overrides),
                msp.add_diameter_dim(center=(5, 5), radius=2.5, angle=135, override=overrides),
                msp.add_angular_dim_3p(base=(5, 5), center=(0, 0), p1=(3, 0), p2=(0, 3), override=overrides),
                msp.add_angular_dim_2l(base=(8, 8), line1=((0, 0), (4, 0)), line2=((0, 0), (3, 3)),
                                       override=overrides),
                msp.add_ordinate_x_dim(feature_location=(3, 4), offset=(1, 2), override=overrides),
                msp.add_ordinate_y_dim(feature_location=(3, 4), offset=(2, 1), override=overrides)):
        dim.render()
    doc.saveas(os.path.join(folder, "ezdxf_extras_r2018.dxf"))


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
