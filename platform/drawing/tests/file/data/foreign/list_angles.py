#!/usr/bin/env python3
"""Lists, as ezdxf reads them, the angles a drawing's text styles and the
entities of its model space and blocks hold, a line each: the entity's
type and the attribute's name and value, in full (repr), so that a value
that moved by an ulp shows.

    /usr/bin/python3 list_angles.py DRAWING

Exit status 1 when ezdxf cannot read the drawing.
"""
import sys

import ezdxf

NAMES = ("start_angle", "end_angle", "rotation", "oblique", "angle", "text_rotation", "pattern_angle")


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        print(error, file=sys.stderr)
        return 1
    for style in doc.styles:
        print("STYLE %s oblique=%r" % (style.dxf.name, style.dxf.oblique))
    for block in doc.blocks:
        if block.name.startswith("*D"):
            continue
        for entity in block:
            entities = [entity] + list(entity.attribs if entity.dxftype() == "INSERT" else [])
            for each in entities:
                for name in NAMES:
                    if each.dxf.hasattr(name):
                        print("%s in %s %s=%r" % (each.dxftype(), block.name, name, each.dxf.get(name)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
