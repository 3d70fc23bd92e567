#!/usr/bin/env python3
"""Writes ../codepage_beyond_bmp.dxf, once, with ezdxf (release 2000, code
page ANSI_1252): a layer, a text and a multiline text whose characters lie
beyond U+FFFF (a CJK extension B character, an emoji), which ezdxf writes
as eight-digit "\\U+" escapes, beside characters of the code page.

    /usr/bin/python3 write_beyond_bmp.py [FOLDER]
"""
import os
import sys

import ezdxf


def write(folder):
    doc = ezdxf.new("R2000")
    doc.layers.add("W\u00e4nde\U00020000", color=1)
    msp = doc.modelspace()
    attributes = {"layer": "W\u00e4nde\U00020000"}
    msp.add_text("T\u00fcren \U0001F600 \u95e8", dxfattribs=attributes)
    msp.add_mtext("Stra\u00dfe\U00020000\\P\u4e2d", dxfattribs=attributes)
    doc.saveas(os.path.join(folder, "codepage_beyond_bmp.dxf"))


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
