#!/usr/bin/env python3
"""Writes ezdxf_paper_space.dxf, once, with ezdxf (release 2010): entities
that own others in paper space, each flagged there (67) with what it owns:
a 2D polyline and its vertices, a polyface mesh, a block reference and its
attributes; and the polyline in model space.

    /usr/bin/python3 write_paper_space.py [FOLDER]
"""
import os
import sys

import ezdxf


def write(folder):
    doc = ezdxf.new("R2010")
    block = doc.blocks.new("TAGGED")
    block.add_attdef("NAME", (0, 0), dxfattribs={"height": 1})
    block.add_attdef("SIZE", (0, -2), dxfattribs={"height": 1})
    doc.modelspace().add_polyline2d([(0, 0), (5, 1), (7, 6)])
    paper = doc.layout("Layout1")
    paper.add_polyline2d([(0, 0), (5, 1), (7, 6)])
    paper.add_polyface().append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0)])
    reference = paper.add_blockref("TAGGED", (20, 20))
    reference.add_attrib("NAME", "pump", (20, 20))
    reference.add_attrib("SIZE", "DN50", (20, 18))
    doc.saveas(os.path.join(folder, "ezdxf_paper_space.dxf"))


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
