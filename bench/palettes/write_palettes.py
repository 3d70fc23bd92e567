"""Writes the drawings of the palette benchmarks with ezdxf.

  write_palettes.py materials N drawing.dxf
      N materials M0 .. M(N-1) as ezdxf makes them: untagged, no entity.
  write_palettes.py layers N drawing.dxf
      N layers L0 .. L(N-1) beside layer 0, no entity.
  write_palettes.py lines N drawing.dxf BYTES
      N lines on a layer whose name's length, and texts in the lines'
      extended data, bring the file to about BYTES bytes: the baseline of
      the same size as the drawing it is paired with.
"""
import os
import sys

import ezdxf


def materials(count, drawing):
    doc = ezdxf.new("R2010")
    for i in range(count):
        doc.materials.new(f"M{i}")
    doc.saveas(drawing)


def layers(count, drawing):
    doc = ezdxf.new("R2010")
    for i in range(count):
        doc.layers.add(f"L{i}")
    doc.saveas(drawing)


def lines_with(count, drawing, name_length, pad):
    doc = ezdxf.new("R2010")
    layer = "L" * name_length if name_length > 1 else "0"
    if layer != "0":
        doc.layers.add(layer)
    if pad > 0:
        doc.appids.add("PAD")
    model = doc.modelspace()
    for i in range(count):
        x, y = (i // 1000) * 1.0, (i % 1000) * 0.1
        line = model.add_line((x, y), (x + 0.9, y + 0.05), dxfattribs={"layer": layer})
        if pad > 0:
            # Texts of at most 250 characters, as older readers require.
            line.set_xdata("PAD", [(1000, "x" * min(250, pad - at)) for at in range(0, pad, 250)])
    doc.saveas(drawing)


def lines(count, drawing, size):
    # The lines' layer name takes up a small difference, texts in their
    # extended data a larger one; the layer name then evens out the rest.
    lines_with(count, drawing, 1, 0)
    bare = os.path.getsize(drawing)
    extra = (size - bare) // max(count, 1)
    if extra <= 0:
        return
    pad = 0
    if extra > 250:
        lines_with(count, drawing, 1, 1)
        overhead = (os.path.getsize(drawing) - bare) // max(count, 1) - 1
        pad = max(1, extra - overhead)
        lines_with(count, drawing, 1, pad)
        extra = (size - os.path.getsize(drawing)) // max(count, 1)
    lines_with(count, drawing, min(255, max(1, extra + 1)), pad)


def main(argv):
    kind, count, drawing = argv[1], int(argv[2]), argv[3]
    if kind == "materials":
        materials(count, drawing)
    elif kind == "layers":
        layers(count, drawing)
    elif kind == "lines":
        lines(count, drawing, int(argv[4]))
    else:
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
