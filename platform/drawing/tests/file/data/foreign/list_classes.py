#!/usr/bin/env python3
"""Lists the CLASSES entries ezdxf reads of a drawing, a line each in the
order of their names: the type name (1), the class name (2) and whether
the class is an entity's (281); then a line for each proxy entity and
object: its type, its handle and the type name of the entry its class
number (91) names, or "none".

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
    listed = [c.dxf.name for c in doc.classes]
    for entity in doc.entitydb.values():
        if entity.dxftype() not in ("ACAD_PROXY_ENTITY", "ACAD_PROXY_OBJECT"):
            continue
        tags = entity.acdb_proxy_entity if entity.dxftype() == "ACAD_PROXY_ENTITY" else entity.xtags.subclasses[1]
        number = next((tag.value for tag in tags if tag.code == 91), None)
        named = listed[number - 500] if number is not None and 0 <= number - 500 < len(listed) else "none"
        entries.append("%s %s class=%s" % (entity.dxftype(), entity.dxf.handle, named))
    print("\n".join(entries))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
