#!/usr/bin/env python3
"""Writes, once, with ezdxf, drawings whose objects leave out groups other
writers leave out, each taking its default:

- ezdxf_r12_missing_groups.dxf (release 12): a layer PARTS without its
  linetype (6: Continuous), a dimension without its style (3: Standard,
  though the table holds another style first) and one without its type
  (70: 0, rotated), each with its picture block.
- ezdxf_r2000_split_escapes.dxf (release 2000): multiline texts whose
  "\\U+043C" escape the split of their text over groups 3 and 1 cuts in
  two, at each place within it.

ezdxf writes every group, so the groups are taken out of its text.

    /usr/bin/python3 write_missing_groups.py [FOLDER]
"""
import os
import sys

import ezdxf


def without(text, code, start):
    """The text less the first group pair of that code line ("  6") from
    start on: its code and value lines."""
    at = text.index("\n%s\n" % code, start) + 1
    end = text.index("\n", text.index("\n", at) + 1) + 1
    return text[:at] + text[end:]


folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))

doc = ezdxf.new("R12")
doc.dimstyles.new("ARCH", dxfattribs={"dimtxt": 5.0, "dimasz": 4.0})
doc.layers.add("PARTS", color=3)
msp = doc.modelspace()
msp.add_linear_dim(base=(0, -3), p1=(0, 0), p2=(10, 0), dxfattribs={"layer": "PARTS"}).render()
msp.add_linear_dim(base=(0, -8), p1=(0, -5), p2=(20, -5), dxfattribs={"layer": "PARTS"}).render()
path = os.path.join(folder, "ezdxf_r12_missing_groups.dxf")
doc.saveas(path)
with open(path, encoding="cp1252") as file:
    text = file.read()
text = without(text, "  6", text.index("\n  2\nPARTS\n"))
first = text.index("\n  0\nDIMENSION\n")
text = without(text, "  3", first)
text = without(text, " 70", text.index("\n  0\nDIMENSION\n", first + 1))
with open(path, "w", encoding="cp1252") as file:
    file.write(text)

doc = ezdxf.new("R2000")
msp = doc.modelspace()
# ezdxf splits a text every 250 characters.
for cut in range(1, 7):
    msp.add_mtext("a" * (250 - cut) + "\\U+043C" + "b" * 20, dxfattribs={"char_height": 1.0, "insert": (0, -cut)})
doc.saveas(os.path.join(folder, "ezdxf_r2000_split_escapes.dxf"))
