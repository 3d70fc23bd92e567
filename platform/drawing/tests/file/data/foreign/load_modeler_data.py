#!/usr/bin/env python3
"""Loads, with ezdxf's ACIS reader, the modeler data of a drawing's solids,
regions, bodies and surfaces in model space, and lists per entity a line:
its type, handle, how many bodies and faces load, and for a body of flat
faces only the volume the faces enclose (divergence theorem over ezdxf's
mesh of them), else "-" (ezdxf meshes flat faces only). A line "TYPE HANDLE error ..." when the data does
not load.

    /usr/bin/python3 load_modeler_data.py DRAWING

Exit status 1 when ezdxf cannot read the drawing.
"""
import sys

import ezdxf
from ezdxf.acis import api as acis


def enclosed_volume(body):
    faces = [face for lump in body.lumps() for shell in lump.shells() for face in shell.faces()]
    if any(face.surface.type != "plane-surface" for face in faces):
        return None
    mesh = acis.mesh_from_body(body)[0]
    volume = 0.0
    for face in mesh.faces:
        points = [mesh.vertices[index] for index in face]
        for second, third in zip(points[1:], points[2:]):
            volume += points[0].dot(second.cross(third)) / 6.0
    return abs(volume)


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        print(error, file=sys.stderr)
        return 1
    print(doc.dxfversion)
    for entity in doc.modelspace():
        if not hasattr(entity, "acis_data"):
            continue
        try:
            bodies = acis.load_dxf(entity)
        except Exception as error:
            print("%s %s error %s" % (entity.dxftype(), entity.dxf.handle, error))
            continue
        faces = sum(len(shell.faces()) for body in bodies for lump in body.lumps() for shell in lump.shells())
        volumes = [enclosed_volume(body) for body in bodies]
        volume = "-" if not volumes or None in volumes else "%.6f" % sum(volumes)
        print("%s %s bodies=%d faces=%d volume=%s" % (entity.dxftype(), entity.dxf.handle, len(bodies), faces, volume))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
