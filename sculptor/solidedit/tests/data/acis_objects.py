"""Drawings holding solids and regions of another modeler (ACIS data, which
the modeler here cannot read and must keep as it came), written and read
back by ezdxf, an independent writer and reader.

Usage: acis_objects.py write DRAWING
       acis_objects.py write-surface DRAWING
       acis_objects.py read DRAWING

write makes an R2000 DXF drawing with one 3DSOLID and one REGION, each
holding the ACIS data below; write-surface an R2010 one with one SURFACE
holding it. read prints, in drawing order, one line per 3DSOLID, REGION
and surface of the model space: its type and "kept" when its ACIS data is
the data written, "changed" otherwise. Exits 1, with the reason on
standard error, when ezdxf cannot read the file.
"""
import sys

import ezdxf

ACIS = [
    "400 0 1 0",
    "16 ACIS 7.0 NT 24 Mon Dec 14 00:00:00 2026",
    "1 9.9999999999999995e-007 1e-010",
    "body $-1 -1 $-1 $1 $-1 $-1 #",
    "End-of-ACIS-data",
]


def write(path):
    document = ezdxf.new("R2000")
    space = document.modelspace()
    for entity in (space.add_3dsolid(), space.add_region()):
        entity.sat = list(ACIS)
    document.saveas(path)
    return 0


def write_surface(path):
    document = ezdxf.new("R2010")
    document.modelspace().add_surface().sat = list(ACIS)
    document.saveas(path)
    return 0


def read(path):
    try:
        document = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        print("cannot read %s: %s" % (path, error), file=sys.stderr)
        return 1
    for entity in document.modelspace().query("3DSOLID REGION SURFACE PLANESURFACE"):
        # ezdxf keeps a PLANESURFACE as tags, without its ACIS data.
        data = getattr(entity, "sat", None)
        state = "kept" if data is not None and list(data) == ACIS else "changed"
        print("%s %s" % (entity.dxftype(), state))
    return 0


if __name__ == "__main__":
    modes = {"write": write, "write-surface": write_surface, "read": read}
    if len(sys.argv) != 3 or sys.argv[1] not in modes:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(modes[sys.argv[1]](sys.argv[2]))
