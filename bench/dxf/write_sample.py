"""Writes a drawing of N entities with ezdxf in a release (2010 or R12):
lines, circles, polylines of four points and texts, a quarter each, on a
grid. Release 2010 takes lightweight polylines, release 12 polylines of
vertices."""
import sys

import ezdxf


def main(path, count, release):
    doc = ezdxf.new("R12" if release == "R12" else "R2010")
    model = doc.modelspace()
    for i in range(count):
        x, y = (i % 1000) * 10.0, (i // 1000) * 10.0
        kind = i % 4
        if kind == 0:
            model.add_line((x, y), (x + 7.5, y + 3.25))
        elif kind == 1:
            model.add_circle((x + 5, y + 5), 2.5 + (i % 7) * 0.125)
        elif kind == 2:
            points = [(x, y), (x + 4, y), (x + 4, y + 3), (x, y + 3)]
            if release == "R12":
                model.add_polyline2d(points, close=True)
            else:
                model.add_lwpolyline(points, close=True)
        else:
            model.add_text(f"T{i}", dxfattribs={"insert": (x, y), "height": 1.5})
    doc.saveas(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], int(sys.argv[2]), sys.argv[3] if len(sys.argv) > 3 else "2010"))
