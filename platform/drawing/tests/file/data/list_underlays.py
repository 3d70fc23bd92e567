"""Lists a drawing's underlays as ezdxf reads them, one a line: type,
insertion point, scale, rotation, clip boundary and the file and sheet of
its definition.

    /usr/bin/python3 list_underlays.py PATH
"""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    for entity in doc.modelspace():
        if not entity.dxftype().endswith("UNDERLAY"):
            continue
        d = entity.dxf
        definition = doc.entitydb.get(d.underlay_def_handle)
        boundary = " ".join(f"{p[0]:g},{p[1]:g}" for p in entity.boundary_path)
        print(f"{entity.dxftype()} at {d.insert.x:g},{d.insert.y:g} scale {d.scale_x:g},{d.scale_y:g} "
              f"rotation {d.rotation:g} clipped {int(entity.clipping)} boundary {boundary} "
              f"file {definition.dxf.filename} sheet {definition.dxf.name}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
