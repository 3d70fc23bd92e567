#!/usr/bin/env python3
"""Writes ezdxf_r12_arrowheads.dxf, once, with ezdxf (release 12): a
dimension style Arrows naming its arrowheads as release 12 does, by name in
groups 5, 6 and 7 before the BLOCKS section gives them: DOT and ARCHTICK
(standard arrowheads, drawn by the blocks _DOT and _ARCHTICK) and MyArrow
(a block of the drawing's own).

    /usr/bin/python3 write_r12_arrowheads.py [FOLDER]
"""
import os
import sys

import ezdxf
from ezdxf.render.arrows import ARROWS

folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
doc = ezdxf.new("R12")
ARROWS.create_block(doc.blocks, "DOT")
ARROWS.create_block(doc.blocks, "ARCHTICK")
doc.blocks.new("MyArrow").add_line((0, 0), (-1, 0.5))
doc.dimstyles.new("Arrows", dxfattribs={"dimblk": "DOT", "dimblk1": "ARCHTICK", "dimblk2": "MyArrow", "dimsah": 1})
doc.modelspace().add_line((0, 0), (1, 1))
doc.saveas(os.path.join(folder, "ezdxf_r12_arrowheads.dxf"))
