"""Writes a drawing with ezdxf (release 2010 or 2000) full of what the
database does not model: multiline text, a hatch, a rendered linear
dimension (with its anonymous block), a leader, a block with an attribute
definition and a reference to it with the attribute "42", a multileader, a
raster image with its definition, a wipeout, a polyface mesh, a multiple
insert and a PDF, a DWF and a DGN underlay (placed, scaled, turned and
clipped); among them a line, which it does model."""
import sys

import ezdxf
import ezdxf.math
import ezdxf.render


def main(path, release):
    doc = ezdxf.new(release, setup=True)
    doc.layers.add("Notes", color=5)
    model = doc.modelspace()
    model.add_line((0, 0), (10, 0))
    model.add_mtext("Tür\\Pzwei", dxfattribs={"layer": "Notes", "insert": (1, 2), "char_height": 0.5})
    hatch = model.add_hatch(color=3)
    hatch.paths.add_polyline_path([(0, 0), (4, 0), (4, 3), (0, 3)], is_closed=True)
    model.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0)).render()
    model.add_leader([(0, 0), (2, 2), (4, 2)])
    block = doc.blocks.new("Tag")
    block.add_line((0, 0), (1, 0))
    block.add_attdef("VALUE", (0, 0.5), dxfattribs={"height": 0.25})
    reference = model.add_blockref("Tag", (20, 0))
    reference.add_attrib("VALUE", "42", (20, 0.5))
    if release != "R2000":
        leader = model.add_multileader_mtext("Standard")
        leader.set_content("note")
        leader.add_leader_line(ezdxf.render.ConnectionSide.left, [ezdxf.math.Vec2(30, 5)])
        leader.build(ezdxf.math.Vec2(32, 7))
    image_def = doc.add_image_def("photo.png", size_in_pixel=(640, 360))
    model.add_image(image_def, insert=(40, 0), size_in_units=(6.4, 3.6))
    model.add_wipeout([(50, 0), (52, 0), (52, 2)])
    mesh = model.add_polyface()
    mesh.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0)])
    model.add_blockref("Tag", (60, 0)).grid(size=(2, 3), spacing=(2, 2))
    for number, kind in enumerate(("pdf", "dwf", "dgn")):
        definition = doc.add_underlay_def("sheet." + kind, fmt=kind, name="Sheet%d" % (number + 1))
        underlay = model.add_underlay(definition, insert=(70 + 10 * number, 5, 0), scale=(2, 2, 1), rotation=15)
        underlay.clipping = True
        underlay.boundary_path = [(0, 0), (3, 0), (3, 2)]
    doc.saveas(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
