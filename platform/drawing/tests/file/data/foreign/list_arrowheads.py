#!/usr/bin/env python3
"""Lists each dimension style's arrowhead blocks as ezdxf reads them
(DIMBLK, DIMBLK1, DIMBLK2; release 12 by name, later releases by the
block's handle), a line a style, then what ezdxf's auditor finds wrong.

    /usr/bin/python3 list_arrowheads.py DRAWING
"""
import sys

import ezdxf


def arrowhead(doc, style, name):
    handle = style.dxf.get(name + "_handle")
    block = doc.entitydb.get(handle) if handle else None
    named = block.dxf.name if block else style.dxf.get(name, "")
    # A standard arrowhead's block is its name after an underscore.
    return named[1:] if named.startswith("_") else named


def main(path):
    doc = ezdxf.readfile(path)
    for style in doc.dimstyles:
        names = [arrowhead(doc, style, name) for name in ("dimblk", "dimblk1", "dimblk2")]
        print(f"{style.dxf.name} " + " ".join(name or "-" for name in names))
    for error in doc.audit().errors:
        print(f"audit: {error.message}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
