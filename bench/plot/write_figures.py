"""Writes the drawing of the plot benchmarks with ezdxf.

  write_figures.py N drawing.dxf [cells]

N entities in cells of one unit, placed in each cell by a hash of its number, on a grid of about as many columns as
rows: each cell holds a line, a circle, a polyline of four points and a
text (the last cells fewer, when N is no multiple of 4). A row's entities
come kind by kind (its lines, then its circles, its polylines, its texts),
as a drawing is made and then labelled; each row lies on one of seven
layers coloured 1 to 7 in turn. Texts are 0.5 high: a million entities
fitted to an ISO A3 or a Letter sheet still leave them two dots high, which
the plot hands the device as text (a text under a dot or two is drawn as
the outlines of its glyphs). With "cells", a row's entities come cell
by cell instead (a line, a circle, a polyline, a text, the next cell's ...). bench/plot/PlainCairo.cpp draws the same
figures from the same formulas.
"""
import math
import sys

import ezdxf


def grid(count):
    cells = (count + 3) // 4
    columns = max(1, math.ceil(math.sqrt(cells)))
    return cells, columns


def offset(cell):
    """Where the cell's figures start in it: a hash of its number, so that
    no two figures share their edges, as in a drawing made by hand."""
    h = (cell * 2654435761) & 0xFFFFFFFF
    return (h & 0xFFFF) / 65536.0 * 0.4, (h >> 16) / 65536.0 * 0.4


def main(argv):
    count, path = int(argv[1]), argv[2]
    by_cell = len(argv) > 3 and argv[3] == "cells"
    cells, columns = grid(count)
    doc = ezdxf.new("R2010")
    for layer in range(7):
        doc.layers.add(f"R{layer}", color=layer + 1)
    model = doc.modelspace()
    rows = (cells + columns - 1) // columns
    for row in range(rows):
        attributes = {"layer": f"R{row % 7}"}
        first, last = row * columns, min(cells, (row + 1) * columns)
        order = [(kind, cell) for kind in range(4) for cell in range(first, last)]
        if by_cell:
            order.sort(key=lambda entry: entry[1])
        for kind, cell in order:
                if 4 * cell + kind >= count:
                    continue
                x, y = offset(cell)
                x += cell - first
                y += row
                if kind == 0:
                    model.add_line((x, y), (x + 0.6, y + 0.3), dxfattribs=attributes)
                elif kind == 1:
                    model.add_circle((x + 0.3, y + 0.3), 0.25, dxfattribs=attributes)
                elif kind == 2:
                    model.add_lwpolyline([(x, y + 0.6), (x + 0.2, y + 0.4), (x + 0.4, y + 0.55), (x + 0.6, y + 0.4)],
                                         dxfattribs=attributes)
                else:
                    model.add_text(f"T{cell}", height=0.5, dxfattribs=dict(attributes, insert=(x, y)))
    doc.saveas(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
