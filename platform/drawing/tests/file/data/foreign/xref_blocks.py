#!/usr/bin/env python3
"""Writes a drawing with external references as ezdxf writes them, or
lists a drawing's external references, a line each: the block's name, its
flags (70) and its path (1).

    /usr/bin/python3 xref_blocks.py write DRAWING RELEASE
    /usr/bin/python3 xref_blocks.py list DRAWING

Exit status 1 when ezdxf cannot read the drawing.
"""
import sys

import ezdxf
from ezdxf.lldxf import const


def write(path, release):
    doc = ezdxf.new(release)
    # Attached (4 | 16), overlaid (4 | 8 | 16) and resolved (4 | 16 | 32).
    doc.add_xref_def("parts/Frame.dwg", "FRAME")
    doc.add_xref_def("..\\site plan.dwg", "SITE", flags=const.BLK_XREF | const.BLK_XREF_OVERLAY | const.BLK_EXTERNAL)
    doc.add_xref_def("C:/Lib/Bolt.dwg", "BOLT", flags=const.BLK_XREF | const.BLK_EXTERNAL | const.BLK_RESOLVED)
    doc.blocks.new("PLAIN").add_line((0, 0), (1, 1))
    msp = doc.modelspace()
    for name in ("FRAME", "SITE", "BOLT", "PLAIN"):
        msp.add_blockref(name, (1, 2))
    doc.saveas(path)
    return 0


def list_xrefs(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        print(error, file=sys.stderr)
        return 1
    for block in sorted(doc.blocks, key=lambda b: b.name):
        entity = block.block
        if not block.name.startswith("*"):
            print("%s %d %s" % (block.name, entity.dxf.flags, entity.dxf.get("xref_path", "")))
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "write":
        sys.exit(write(sys.argv[2], sys.argv[3]))
    sys.exit(list_xrefs(sys.argv[2]))
