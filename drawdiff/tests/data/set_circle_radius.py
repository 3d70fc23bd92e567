"""Sets the radius of the circle centred at X,Y in a DXF drawing, in place,
with ezdxf: set_circle_radius.py FILE X Y RADIUS. Exits 1 when there is no
such circle or the file cannot be read."""
import sys

import ezdxf


def main(path, x, y, radius):
    doc = ezdxf.readfile(path)
    for circle in doc.modelspace().query("CIRCLE"):
        if circle.dxf.center.isclose((x, y, 0)):
            circle.dxf.radius = radius
            doc.saveas(path)
            return 0
    print(f"no circle at {x},{y}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])))
