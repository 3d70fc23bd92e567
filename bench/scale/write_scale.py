"""Writes the drawings of the scale benchmarks with ezdxf, and the same
segments as plotutils' graph reads them.

  write_scale.py lines N drawing.dxf segments.txt
      N lines of 0.9 x 0.05 units on a grid of 1000 rows; segments.txt holds
      each line's two points, a blank line after each (one polyline each).
  write_scale.py dashed N drawing.dxf
      the same N lines on the layer "Hidden" of linetype DASHED (.5, -.25):
      two dashes each.
  write_scale.py layers N drawing.dxf
      N layers L0 .. L(N-1) beside layer 0, one line on each of the first 100.
"""
import sys

import ezdxf


def lines(count, drawing, segments):
    doc = ezdxf.new("R2010")
    model = doc.modelspace()
    with open(segments, "w") as out:
        for i in range(count):
            x, y = (i // 1000) * 1.0, (i % 1000) * 0.1
            model.add_line((x, y), (x + 0.9, y + 0.05))
            out.write(f"{x:g} {y:g}\n{x + 0.9:g} {y + 0.05:g}\n\n")
    doc.saveas(drawing)


def dashed(count, drawing):
    doc = ezdxf.new("R2010", setup=["linetypes"])
    doc.layers.add("Hidden", linetype="DASHED")
    model = doc.modelspace()
    for i in range(count):
        x, y = (i // 1000) * 1.0, (i % 1000) * 0.1
        model.add_line((x, y), (x + 0.9, y + 0.05), dxfattribs={"layer": "Hidden"})
    doc.saveas(drawing)


def layers(count, drawing):
    doc = ezdxf.new("R2010")
    model = doc.modelspace()
    for i in range(count):
        doc.layers.add(f"L{i}")
        if i < 100:
            model.add_line((i, 0), (i, 1), dxfattribs={"layer": f"L{i}"})
    doc.saveas(drawing)


def main(argv):
    kind, count = argv[1], int(argv[2])
    if kind == "lines":
        lines(count, argv[3], argv[4])
    elif kind == "dashed":
        dashed(count, argv[3])
    elif kind == "layers":
        layers(count, argv[3])
    else:
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
