#!/usr/bin/env python3
"""Lists the CLASSES entries ezdxf reads of a drawing, a line each in the
order of their names: the type name (1), the class name (2) and whether
the class is an entity's (281).

    /usr/bin/python3 list_classes.py DRAWING

Exit status 1 when ezdxf cannot read the drawing.
"""
import sys

import ezdxf


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        print(error, file=sys.stderr)
        return 1
    entries = sorted("%s %s entity=%d" % (c.dxf.name, c.dxf.cpp_class_name, c.dxf.is_an_entity)
                     for c in doc.classes)
    print("\n".join(entries))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
