"""Writes a small drawing with ezdxf (release 2000 or 2010) for the reader
to read: entities of the kinds the database has, on two layers and on a
third that the layer table lacks (as simple writers leave it out), one in
a block, and an MTEXT."""
import sys

import ezdxf


def main(path, release):
    doc = ezdxf.new(release)
    doc.layers.add("Walls", color=3)
    model = doc.modelspace()
    model.add_line((0, 0), (1, 1), dxfattribs={"layer": "Walls"})
    model.add_circle((1, 1), 2)
    model.add_arc((0, 0), 1, 0, 90)
    model.add_text("hello")
    model.add_lwpolyline([(0, 0), (1, 0), (1, 1)])
    model.add_point((3, 3))
    door = doc.blocks.new("Door")
    door.add_line((0, 0), (1, 0), dxfattribs={"layer": "Walls"})
    model.add_blockref("Door", (5, 5))
    model.add_ellipse((0, 0), (1, 0), 0.5)
    model.add_spline([(0, 0), (1, 2), (3, 2), (4, 0)])
    model.add_polyline2d([(0, 0), (2, 0), (2, 2)], close=True)
    model.add_polyline3d([(0, 0, 0), (1, 0, 1), (1, 1, 2)])
    model.add_ray((0, 0), (1, 0), dxfattribs={"layer": "Sketch"})
    model.add_xline((1, 1), (0, 1), dxfattribs={"layer": "Sketch"})
    model.add_solid([(0, 0), (2, 0), (0, 1)])
    model.add_trace([(0, 0), (0, 1), (5, 0), (5, 1)], dxfattribs={"layer": "Walls"})
    model.add_mtext("not kept")
    doc.saveas(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
