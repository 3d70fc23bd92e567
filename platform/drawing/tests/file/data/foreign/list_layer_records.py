#!/usr/bin/env python3
"""Lists what ezdxf reads of a drawing's layer records beside their
properties: per layer a line of its name, the kind of object its group 348
names and its AcCmTransparency extended data; then what ezdxf's auditor
finds wrong, a line each.

    /usr/bin/python3 list_layer_records.py DRAWING
"""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    for layer in sorted(doc.layers, key=lambda each: each.dxf.name):
        handle = layer.dxf.get("unknown1")
        named = doc.entitydb.get(handle) if handle else None
        style = "-" if handle is None else (named.dxftype() if named is not None else "nothing")
        tags = layer.get_xdata("AcCmTransparency") if layer.has_xdata("AcCmTransparency") else []
        transparency = " ".join(f"{tag.code}={tag.value}" for tag in tags) or "-"
        print(f"{layer.dxf.name} 348={style} AcCmTransparency={transparency}")
    for error in doc.audit().errors:
        print(f"audit: {error.message}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
