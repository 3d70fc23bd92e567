"""Writes a drawing with ezdxf (release 2018) holding one entity of each kind
the database keeps as read or models apart (a wipeout, PDF, DWF and DGN
underlays, a raster image, a multileader) beside a line, and a circle on a
frozen layer and a line on a locked one."""
import sys

import ezdxf
import ezdxf.math
import ezdxf.render


def main(path):
    doc = ezdxf.new("R2018", setup=True)
    doc.layers.add("Frozen").freeze()
    doc.layers.add("Locked").lock()
    model = doc.modelspace()
    model.add_line((0, 0), (10, 0))
    model.add_wipeout([(50, 0), (52, 0), (52, 2)])
    for kind in ("pdf", "dwf", "dgn"):
        definition = doc.add_underlay_def("sheet." + kind, kind, "1")
        model.add_underlay(definition, insert=(5, 5))
    image_def = doc.add_image_def("photo.png", size_in_pixel=(640, 360))
    model.add_image(image_def, insert=(40, 0), size_in_units=(6.4, 3.6))
    leader = model.add_multileader_mtext("Standard")
    leader.set_content("note")
    leader.add_leader_line(ezdxf.render.ConnectionSide.left, [ezdxf.math.Vec2(30, 5)])
    leader.build(ezdxf.math.Vec2(32, 7))
    model.add_circle((0, 0), 1, dxfattribs={"layer": "Frozen"})
    model.add_line((0, 3), (10, 3), dxfattribs={"layer": "Locked"})
    doc.saveas(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
