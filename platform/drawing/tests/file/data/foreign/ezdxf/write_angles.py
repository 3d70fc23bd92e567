#!/usr/bin/env python3
"""Writes, once, with ezdxf, a release 2010 drawing whose entities and
styles hold angles in degrees as a user types them (30, 22.5, 33.3 ...):
arcs, texts, block references, attributes, a multiline text turned by a
rotation, a point, a text style's oblique angle, a hatch
pattern's angle and a dimension's angle and text angle.

    /usr/bin/python3 write_angles.py [FOLDER]
"""
import os
import sys

import ezdxf

ANGLES = (30.0, 60.0, 22.5, 33.3, 120.0, 0.1, 270.0, 359.9, 7.0, 45.0, 11.11)


def write(folder):
    doc = ezdxf.new("R2010")
    doc.styles.new("SLANTED", dxfattribs={"font": "txt", "oblique": 15.0})
    block = doc.blocks.new("MARK")
    block.add_line((0, 0), (1, 0))
    block.add_attdef("TAG", (0, 0), dxfattribs={"rotation": 33.3})
    msp = doc.modelspace()
    for index, angle in enumerate(ANGLES):
        x = 10.0 * index
        msp.add_arc((x, 0), 2, angle, round((angle + 90.0) % 360.0, 9))
        msp.add_text("T", dxfattribs={"insert": (x, 10), "rotation": angle, "oblique": round(angle / 3.0, 9)})
        reference = msp.add_blockref("MARK", (x, 20), dxfattribs={"rotation": angle})
        reference.add_attrib("TAG", "V", (x, 20), dxfattribs={"rotation": angle})
        msp.add_mtext("M", dxfattribs={"insert": (x, 30), "rotation": angle})
        msp.add_point((x, 40), dxfattribs={"angle": angle})
    hatch = msp.add_hatch()
    hatch.set_pattern_fill("ANSI31", scale=1.0, angle=22.5)
    hatch.paths.add_polyline_path([(0, 50), (10, 50), (10, 60), (0, 60)])
    dimension = msp.add_linear_dim(base=(0, 75), p1=(0, 70), p2=(10, 70), angle=30.0,
                                   dxfattribs={"text_rotation": 33.3})
    dimension.render()
    doc.saveas(os.path.join(folder, "ezdxf_angles.dxf"))


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
