#!/usr/bin/env python3
"""Checks, with ezdxf's ACIS reader (load_dxf, and its loader for the raw
records), the modeler data of every solid, region, body and surface in a
drawing's model space (the binary records of release 2013 and later, the
text before), and prints per entity, in drawing order:

    TYPE HANDLE bodies=N faces=N loops=closed|open unpaired=N volume=V|-

loops: whether every face's coedges run round in a ring, each starting
where the one before it ends; unpaired: coedges with no partner, the
partners of the others running round to them on the same edge; volume:
for a body of flat faces only, the volume its faces enclose (divergence
theorem over ezdxf's mesh of them, mesh_from_body), else "-". Then a line
per face, its surface as the record gives it:

    plane normal=X,Y,Z
    cone radius=R ratio=Q sine=S cosine=C centre=X,Y,Z axis=X,Y,Z
    sphere radius=R centre=X,Y,Z
    torus major=R minor=r centre=X,Y,Z axis=X,Y,Z
    spline SUBTYPE

A line "TYPE HANDLE error ..." when the data does not load.

    /usr/bin/python3 check_modeler_data.py DRAWING

Exit status 1 when ezdxf cannot read the drawing.
"""
import math
import sys

import ezdxf
from ezdxf.acis import api as acis
from ezdxf.acis import entities as records
from ezdxf.acis.const import Tags


def loaded(data):
    """The bodies, and each entity's raw record (the values of the records
    ezdxf does not model stay there)."""
    if isinstance(data, (bytes, bytearray)):
        loader = records.SabLoader(data)
    else:
        loader = records.SatLoader(data)
    loader.load_entities()
    raw_of = {}
    for raw in loader.records:
        raw_of[id(loader.entity_factory(raw))] = raw
    return loader.bodies(), raw_of


def values(raw):
    """The record's numbers and words in order, pointers left out; a
    binary position or vector gives its three numbers."""
    out = []
    for value in raw.data:
        if hasattr(value, "tag"):  # the binary form's tagged values
            if value.tag in (Tags.LOCATION_VEC, Tags.DIRECTION_VEC):
                out.extend(float(c) for c in value.value)
            elif value.tag in (Tags.DOUBLE, Tags.INT):
                out.append(float(value.value))
            elif value.tag in (Tags.STR, Tags.LITERAL_STR, Tags.ENTITY_TYPE):
                out.append(str(value.value))
            continue
        if not isinstance(value, str):
            continue  # a pointer
        try:
            out.append(float(value))
        except ValueError:
            out.append(value)
    return out


def numbers(raw):
    return [value for value in values(raw) if isinstance(value, float)]


def triple(values):
    return ",".join("%.9g" % value for value in values)


def described(surface, raw):
    if surface.type == "plane-surface":
        return "plane normal=%s" % triple(numbers(raw)[3:6])
    n = numbers(raw)
    if raw.name == "cone-surface":
        major = math.sqrt(sum(c * c for c in n[6:9]))
        return "cone radius=%.9g ratio=%.9g sine=%.9g cosine=%.9g centre=%s axis=%s" % (
            major, n[9], n[10], n[11], triple(n[0:3]), triple(n[3:6]))
    if raw.name == "sphere-surface":
        return "sphere radius=%.9g centre=%s" % (n[3], triple(n[0:3]))
    if raw.name == "torus-surface":
        return "torus major=%.9g minor=%.9g centre=%s axis=%s" % (n[6], n[7], triple(n[0:3]), triple(n[3:6]))
    if raw.name == "spline-surface":
        words = [value for value in values(raw) if isinstance(value, str) and value not in ("{", "forward", "reversed")]
        return "spline %s" % (words[0] if words else "?")
    return raw.name


def starts(coedge):
    return coedge.edge.end_vertex if coedge.sense else coedge.edge.start_vertex


def ends(coedge):
    return coedge.edge.start_vertex if coedge.sense else coedge.edge.end_vertex


def ring_closes(loop):
    coedges = loop.coedges()
    if not coedges or coedges[-1].next_coedge is not coedges[0]:
        return False
    return all(ends(coedge) is starts(coedges[(i + 1) % len(coedges)]) for i, coedge in enumerate(coedges))


def partners_of(coedge):
    """Coedge's partners, None where the ring of partners does not come
    back to it on the same edge."""
    seen = []
    partner = coedge.partner_coedge
    if partner.is_none:
        return seen
    while not partner.is_none and partner is not coedge:
        if partner.edge is not coedge.edge or len(seen) > 100:
            return None
        seen.append(partner)
        partner = partner.partner_coedge
    return seen if partner is coedge else None


def faces_of(body):
    return [face for lump in body.lumps() for shell in lump.shells() for face in shell.faces()]


def enclosed_volume(body):
    mesh = acis.mesh_from_body(body)[0]
    volume = 0.0
    for face in mesh.faces:
        points = [mesh.vertices[index] for index in face]
        for second, third in zip(points[1:], points[2:]):
            volume += points[0].dot(second.cross(third)) / 6.0
    return abs(volume)


def report(entity):
    data = entity.sab if entity.has_binary_data else entity.sat
    bodies, raw_of = loaded(data)
    # ezdxf's own entry point reads the entity alike.
    public = acis.load_dxf(entity)
    if [len(list(faces_of(body))) for body in public] != [len(list(faces_of(body))) for body in bodies]:
        raise ValueError("load_dxf reads other bodies")
    faces = [face for body in bodies for face in faces_of(body)]
    closed = all(ring_closes(loop) for face in faces for loop in face.loops())
    unpaired = 0
    for face in faces:
        for loop in face.loops():
            for coedge in loop.coedges():
                partners = partners_of(coedge)
                if partners is None:
                    raise ValueError("partners that do not run round on their edge")
                unpaired += 0 if partners else 1
    flat = faces and all(face.surface.type == "plane-surface" for face in faces)
    volume = "%.9f" % sum(enclosed_volume(body) for body in public) if flat and unpaired == 0 else "-"
    lines = ["%s %s bodies=%d faces=%d loops=%s unpaired=%d volume=%s" % (
        entity.dxftype(), entity.dxf.handle, len(bodies), len(faces), "closed" if closed else "open", unpaired, volume)]
    for face in faces:
        lines.append("  " + described(face.surface, raw_of[id(face.surface)]))
    return lines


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
            print("\n".join(report(entity)))
        except Exception as error:
            print("%s %s error %s" % (entity.dxftype(), entity.dxf.handle, error))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
