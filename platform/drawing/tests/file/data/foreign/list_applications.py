#!/usr/bin/env python3
"""Lists the applications a drawing's APPID table registers ("APPID NAME",
sorted, upper case) and the extended data of each entity of model space
("TYPE HANDLE APP: (code, value) ..."), as ezdxf reads them.

    /usr/bin/python3 list_applications.py DRAWING
"""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    for name in sorted(appid.dxf.name.upper() for appid in doc.appids):
        print("APPID", name)
    for entity in doc.modelspace():
        for app, tags in entity.xdata.data.items() if entity.xdata else ():
            values = " ".join("(%d, %s)" % (tag.code, tag.value) for tag in tags[1:])
            print("%s %s %s: %s" % (entity.dxftype(), entity.dxf.handle, app.upper(), values))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
