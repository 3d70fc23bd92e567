#!/usr/bin/env python3
"""Writes the drawings of this folder, once, with ezdxf: one entity of each
kind ezdxf makes in each release it writes, each with its own layer, colour,
linetype, lineweight, thickness and transparency where the release and the
kind have them.

    /usr/bin/python3 write_fixtures.py [FOLDER]
"""
import os
import sys

import ezdxf
from ezdxf.math import Vec2
from ezdxf.render import mleader

RELEASES = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]
# Kinds that hold a thickness (group 39).
THICK = {"LINE", "POINT", "CIRCLE", "ARC", "TEXT", "SOLID", "TRACE", "LWPOLYLINE", "POLYLINE", "SHAPE"}


def kinds(msp, doc, release):
    """(name, maker) pairs, the makers taking the entity's attributes."""
    new = release != "R12"
    at_least = lambda r: new and RELEASES.index(release) >= RELEASES.index(r)
    block = doc.blocks.new("PART")
    block.add_circle((0, 0), 1)
    block.add_attdef("TAG", (0, -2), dxfattribs={"height": 0.5})
    made = [
        ("LINE", lambda a: msp.add_line((0, 0), (10, 5), dxfattribs=a)),
        ("POINT", lambda a: msp.add_point((3, 4), dxfattribs=a)),
        ("CIRCLE", lambda a: msp.add_circle((5, 5), 2.5, dxfattribs=a)),
        ("ARC", lambda a: msp.add_arc((0, 5), 3, 10, 170, dxfattribs=a)),
        ("TEXT", lambda a: msp.add_text("Label", dxfattribs=dict(a, height=1.5, insert=(1, 8)))),
        ("SOLID", lambda a: msp.add_solid([(0, 0), (2, 0), (0, 2), (2, 2)], dxfattribs=a)),
        ("TRACE", lambda a: msp.add_trace([(4, 0), (6, 0), (4, 1), (6, 1)], dxfattribs=a)),
        ("3DFACE", lambda a: msp.add_3dface([(0, 0, 0), (4, 0, 1), (4, 4, 2), (0, 4, 1)], dxfattribs=a)),
        ("POLYLINE", lambda a: msp.add_polyline2d([(0, 0), (5, 1), (7, 6)], dxfattribs=a)),
        ("POLYLINE3D", lambda a: msp.add_polyline3d([(0, 0, 0), (5, 1, 2), (7, 6, 3)], dxfattribs=a)),
        ("POLYMESH", lambda a: mesh(msp.add_polymesh((3, 3), dxfattribs=a))),
        ("POLYFACE", lambda a: msp.add_polyface(dxfattribs=a).append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0)])),
        ("INSERT", lambda a: msp.add_blockref("PART", (20, 20), dxfattribs=a).add_attrib("TAG", "value", (20, 18))),
        ("ATTDEF", lambda a: msp.add_attdef("FREE", (30, 30), dxfattribs=dict(a, height=1.0))),
        ("DIMENSION", lambda a: msp.add_linear_dim(base=(0, -3), p1=(0, 0), p2=(10, 0), dxfattribs=a).render()),
    ]
    if new:
        made += [
            ("LWPOLYLINE", lambda a: msp.add_lwpolyline([(0, 0), (4, 0), (4, 4)], dxfattribs=a)),
            ("ELLIPSE", lambda a: msp.add_ellipse((10, 10), major_axis=(4, 0), ratio=0.5, dxfattribs=a)),
            ("SPLINE", lambda a: msp.add_spline([(0, 0), (3, 4), (6, 1), (9, 5)], dxfattribs=a)),
            ("MTEXT", lambda a: msp.add_mtext("Two\\Plines", dxfattribs=dict(a, char_height=1.0, insert=(0, 20)))),
            ("HATCH", lambda a: hatch(msp.add_hatch(dxfattribs=a))),
            ("XLINE", lambda a: msp.add_xline((0, 0), (1, 1), dxfattribs=a)),
            ("RAY", lambda a: msp.add_ray((0, 0), (1, 0), dxfattribs=a)),
            ("LEADER", lambda a: msp.add_leader([(0, 0), (3, 3), (5, 3)], dxfattribs=a)),
            ("MLINE", lambda a: msp.add_mline([(0, 0), (5, 0), (5, 5)], dxfattribs=a)),
            ("ALIGNED_DIM", lambda a: msp.add_aligned_dim(p1=(0, 0), p2=(4, 3), distance=1, dxfattribs=a).render()),
            ("RADIUS_DIM", lambda a: msp.add_radius_dim(center=(5, 5), radius=2.5, angle=45, dxfattribs=a).render()),
            ("DIAMETER_DIM", lambda a: msp.add_diameter_dim(center=(5, 5), radius=2.5, angle=135,
                                                            dxfattribs=a).render()),
            ("ANGULAR_DIM", lambda a: msp.add_angular_dim_3p(base=(5, 5), center=(0, 0), p1=(3, 0), p2=(0, 3),
                                                             dxfattribs=a).render()),
            ("ORDINATE_DIM", lambda a: msp.add_ordinate_x_dim(feature_location=(3, 4), offset=(1, 2),
                                                               dxfattribs=a).render()),
            ("WIPEOUT", lambda a: msp.add_wipeout([(0, 0), (2, 0), (2, 2)], dxfattribs=a)),
            ("3DSOLID", lambda a: acis_solid(msp.add_3dsolid(dxfattribs=a), release)),
            ("REGION", lambda a: msp.add_region(dxfattribs=a)),
            ("BODY", lambda a: msp.add_body(dxfattribs=a)),
            ("MPOLYGON", lambda a: mpolygon(msp.add_mpolygon(dxfattribs=a))),
            ("MULTILEADER", lambda a: multileader(msp.add_multileader_mtext("Standard", dxfattribs=a))),
            # What a read and a save once changed: columns, a pattern's angle,
            # a solid in a block.
            ("MTEXT_COLUMNS", lambda a: msp.add_mtext_static_columns(
                ["one", "two"], width=5, gutter_width=1, height=10, dxfattribs=dict(a, char_height=0.5,
                                                                                   insert=(0, 40)))),
            ("HATCH_PATTERN", lambda a: pattern(msp.add_hatch(dxfattribs=a))),
            ("BLOCK_SOLID", lambda a: solid_block(doc, msp, a)),
        ]
    if at_least("R2007"):
        made += [
            ("HELIX", lambda a: msp.add_helix(radius=2, pitch=1, turns=3, dxfattribs=a)),
            ("EXTRUDEDSURFACE", lambda a: msp.add_extruded_surface(dxfattribs=a)),
        ]
    if at_least("R2010"):
        made += [("MESH", lambda a: cube(msp.add_mesh(dxfattribs=a)))]
    return made


def mesh(polymesh):
    for m in range(3):
        for n in range(3):
            polymesh.set_mesh_vertex((m, n), (m, n, (m + n) % 2))


def hatch(entity):
    entity.paths.add_polyline_path([(0, 0), (5, 0), (5, 5), (0, 5)], is_closed=True)


def multileader(builder):
    builder.set_content("Note")
    builder.add_leader_line(mleader.ConnectionSide.left, [Vec2(30, 35)])
    builder.build(insert=Vec2(40, 40))


def acis_solid(entity, release):
    # Another modeler's data, as text where the release keeps it so.
    if release in ("R2000", "R2004", "R2007", "R2010"):
        entity.sat = ["400 0 1 0", "16 ASM-BODY 1.0 -1 -1 -1 -1 -1 0", "body $-1 -1 $-1 $-1 $-1 $-1 #",
                      "End-of-ACIS-data"]


def pattern(entity):
    entity.set_pattern_fill("ANSI31", scale=0.5, angle=33.3)
    entity.paths.add_polyline_path([(10, 0), (15, 0), (15, 5)], is_closed=True)


def solid_block(doc, msp, attribs):
    block = doc.blocks.new("SOLIDS")
    block.add_3dsolid(dxfattribs=attribs)
    msp.add_blockref("SOLIDS", (50, 0), dxfattribs=attribs)


def mpolygon(entity):
    entity.paths.add_polyline_path([(0, 0), (5, 0), (5, 5)], is_closed=True)


def cube(entity):
    with entity.edit_data() as data:
        data.vertices = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)]
        data.faces = [(0, 1, 2, 3)]


def write(release, folder):
    doc = ezdxf.new(release, setup=["linetypes"])
    msp = doc.modelspace()
    with_weights = release != "R12"
    with_colours = release != "R12"
    with_transparency = release not in ("R12", "R2000")
    for number, (name, make) in enumerate(kinds(msp, doc, release)):
        layer = "Layer%02d" % number
        doc.layers.add(layer)
        attribs = {"layer": layer, "color": number % 6 + 1}
        if number % 3 == 0:
            attribs["linetype"] = "DASHED"
        if with_weights:
            attribs["lineweight"] = [13, 25, 35, 50][number % 4]
        if name.split("_")[0] in THICK:
            attribs["thickness"] = 2.5
        before = set(e.dxf.handle for e in msp)
        make(attribs)
        for entity in msp:
            if entity.dxf.handle in before:
                continue
            if with_colours and number % 2 == 1 and entity.dxf.is_supported("true_color"):
                entity.rgb = (number * 7 % 256, 120, 200)
            if with_transparency and number % 2 == 0 and entity.dxf.is_supported("transparency"):
                entity.transparency = 0.25
    doc.saveas(os.path.join(folder, "ezdxf_%s.dxf" % release.lower()))


if __name__ == "__main__":
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for release in RELEASES:
        write(release, target)
