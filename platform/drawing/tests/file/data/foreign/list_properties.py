#!/usr/bin/env python3
"""Lists what ezdxf reads of a drawing's entities, in model space, paper
space and every block: per entity a line of its type, handle, where it
stands and the properties every entity has.

    /usr/bin/python3 list_properties.py DRAWING

Exit status 1 when ezdxf cannot read the drawing.
"""
import sys

import ezdxf


def properties(entity):
    dxf = entity.dxf
    get = lambda name, default=None: dxf.get(name, default) if dxf.is_supported(name) else default
    # A true colour is the colour; the index beside it is only the nearest.
    rgb = get("true_color")
    color = "rgb:%06X" % rgb if rgb is not None else get("color", 256)
    # A colour book's names only where the entity has them.
    book = " book=%s" % get("color_name") if get("color_name") else ""
    return "layer=%s color=%s%s linetype=%s lineweight=%s thickness=%s transparency=%s" % (
        get("layer", "0"), color, book, str(get("linetype", "BYLAYER")).upper(), get("lineweight", -1),
        get("thickness", 0.0), get("transparency"))


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        print(error, file=sys.stderr)
        return 1
    lines = []
    for block in doc.blocks:
        for entity in block:
            lines.append((entity.dxf.handle, "%s %s in %s %s" % (
                entity.dxftype(), entity.dxf.handle, block.name.upper(), properties(entity))))
            if entity.dxftype() == "INSERT":
                for attrib in entity.attribs:
                    lines.append((attrib.dxf.handle, "ATTRIB %s in %s %s" % (
                        attrib.dxf.handle, block.name.upper(), properties(attrib))))
    for handle, line in sorted(lines, key=lambda pair: int(pair[0], 16)):
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
