#!/usr/bin/env python3
"""Lists the space flag (67) of every entity of a drawing's model and paper
space and of what each owns (vertices, attributes, the SEQEND), as ezdxf
reads them: "TYPE in SPACE paperspace=FLAG", one a line, owned ones
indented.

    /usr/bin/python3 list_spaces.py DRAWING
"""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    for layout in (doc.modelspace(), doc.layouts.get("Layout1")):
        for entity in layout:
            print(f"{entity.dxftype()} in {layout.name} paperspace={entity.dxf.paperspace}")
            owned = []
            if entity.dxftype() == "POLYLINE":
                owned = list(entity.vertices)
            elif entity.dxftype() == "INSERT":
                owned = list(entity.attribs)
            if getattr(entity, "seqend", None) is not None:
                owned.append(entity.seqend)
            for part in owned:
                print(f"  {part.dxftype()} paperspace={part.dxf.paperspace}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
