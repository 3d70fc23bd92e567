#!/usr/bin/env python3
"""Writes a drawing with external references and layers naming plot styles
as ezdxf writes them, or lists a drawing's blocks, a line each: the
block's name, its flags (70) and its path (1); then its layers and the
plot style each names (390), by name.

    /usr/bin/python3 kept_records.py write DRAWING RELEASE
    /usr/bin/python3 kept_records.py list DRAWING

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
    # Plot styles by colour ($PSTYLEMODE 1, as ezdxf writes): every layer
    # names one all the same, "Normal" or one of its own.
    names = doc.rootdict["ACAD_PLOTSTYLENAME"]
    heavy = doc.objects.add_placeholder(owner=names.dxf.handle)
    names["Heavy"] = heavy
    doc.layers.add("Walls").dxf.plotstyle_handle = heavy.dxf.handle
    doc.saveas(path)
    return 0


def list_records(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        print(error, file=sys.stderr)
        return 1
    for block in sorted(doc.blocks, key=lambda b: b.name):
        entity = block.block
        if not block.name.startswith("*"):
            print("%s %d %s" % (block.name, entity.dxf.flags, entity.dxf.get("xref_path", "")))
    print("PSTYLEMODE %s" % doc.header.get("$PSTYLEMODE"))
    names = {}
    if "ACAD_PLOTSTYLENAME" in doc.rootdict:
        names = {value.dxf.handle: key for key, value in doc.rootdict["ACAD_PLOTSTYLENAME"].items()}
    for layer in sorted(doc.layers, key=lambda l: l.dxf.name):
        handle = layer.dxf.get("plotstyle_handle")
        print("%s %s" % (layer.dxf.name, names.get(handle, handle)))
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "write":
        sys.exit(write(sys.argv[2], sys.argv[3]))
    sys.exit(list_records(sys.argv[2]))
