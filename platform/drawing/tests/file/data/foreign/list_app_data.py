#!/usr/bin/env python3
"""Lists other programs' application groups of a drawing's objects as
ezdxf reads them: per object that has any, a line of its type and handle,
then a line of each group with its tags; then what ezdxf's auditor
finds wrong, a line each.

    /usr/bin/python3 list_app_data.py DRAWING
"""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    found = []
    for entity in doc.entitydb.values():
        if entity.appdata:
            found.append(entity)
    for entity in sorted(found, key=lambda e: int(e.dxf.handle, 16)):
        print(f"{entity.dxftype()} {entity.dxf.handle}")
        for appid in sorted(entity.appdata.data):
            tags = ", ".join(f"{tag.code}={tag.value}" for tag in entity.get_app_data(appid))
            print(f"  {appid}: {tags}")
    for error in doc.audit().errors:
        print(f"audit: {error.message}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
