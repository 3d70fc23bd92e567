#!/usr/bin/env python3
"""Lists the modeler data ezdxf reads of a drawing's solids, regions, bodies
and surfaces, in model space and every block: the release, then per entity a line
of its type, handle, block, and the length and SHA-256 of its data (binary
data in release 2013 and later, text before).

    /usr/bin/python3 list_modeler_data.py DRAWING

Exit status 1 when ezdxf cannot read the drawing.
"""
import hashlib
import sys

import ezdxf


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        print(error, file=sys.stderr)
        return 1
    print(doc.dxfversion)
    for block in doc.blocks:
        for entity in block:
            if not hasattr(entity, "acis_data"):
                continue
            data = entity.acis_data
            if not isinstance(data, bytes):
                data = "\n".join(data).encode("utf-8")
            print("%s %s in %s %d %s" % (entity.dxftype(), entity.dxf.handle, block.name.upper(), len(data),
                                          hashlib.sha256(data).hexdigest()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
