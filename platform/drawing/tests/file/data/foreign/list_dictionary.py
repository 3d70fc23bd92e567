#!/usr/bin/env python3
"""Lists what ezdxf reads of a dictionary the named objects dictionary
holds: a line of its name and owner, then a line per entry of its name,
the type and handle of the object it names and that object's owner; an
owner is "ROOT" for the named objects dictionary, the name for the
dictionary listed, "nothing" for a handle the drawing lacks. Then what
ezdxf's auditor finds wrong, a line each.

    /usr/bin/python3 list_dictionary.py DRAWING NAME
"""
import sys

import ezdxf


def main(path, name):
    doc = ezdxf.readfile(path)
    dictionary = doc.rootdict[name]
    named = {id(doc.rootdict): "ROOT", id(dictionary): name}

    def owner_of(entity):
        owner = doc.entitydb.get(entity.dxf.owner)
        return "nothing" if owner is None else named.get(id(owner), entity.dxf.owner)

    print(f"{name} owner={owner_of(dictionary)}")
    for key, value in dictionary.items():
        if isinstance(value, str):
            print(f"  {key} nothing")
        else:
            print(f"  {key} {value.dxftype()} {value.dxf.handle} owner={owner_of(value)}")
    for error in doc.audit().errors:
        print(f"audit: {error.message}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
