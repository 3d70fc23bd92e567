"""Writes a drawing of N entities with ezdxf: lines, circles, lightweight
polylines of four points and texts, a quarter each, on a grid."""
import sys

import ezdxf


def main(path, count):
    doc = ezdxf.new("R2010")
    model = doc.modelspace()
    for i in range(count):
        x, y = (i % 1000) * 10.0, (i // 1000) * 10.0
        kind = i % 4
        if kind == 0:
            model.add_line((x, y), (x + 7.5, y + 3.25))
        elif kind == 1:
            model.add_circle((x + 5, y + 5), 2.5 + (i % 7) * 0.125)
        elif kind == 2:
            model.add_lwpolyline([(x, y), (x + 4, y), (x + 4, y + 3), (x, y + 3)], close=True)
        else:
            model.add_text(f"T{i}", dxfattribs={"insert": (x, y), "height": 1.5})
    doc.saveas(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], int(sys.argv[2])))
