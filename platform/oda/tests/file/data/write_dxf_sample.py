"""Writes a small drawing with ezdxf (release 2000 or 2010) for the reader
to read: entities of the kinds the database has, on two layers, one in a
block, and an ELLIPSE, which the database has no class for."""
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
    doc.saveas(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
