"""Writes a drawing with ezdxf whose materials "Brick" and "BRICK" differ in
letter case alone, as programs that take names case by case save them
(ezdxf itself refuses the second name, so the file is patched after it is
written), and a circle of each material."""
import sys

import ezdxf


def main(path):
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    for index, name in enumerate(("Brick", "Twin")):
        material = doc.materials.new(name)
        msp.add_circle((index * 10, 0), 2, dxfattribs={"material_handle": material.dxf.handle})
    doc.saveas(path)
    with open(path, encoding="utf-8") as stream:
        text = stream.read()
    with open(path, "w", encoding="utf-8") as stream:
        stream.write(text.replace("\nTwin\n", "\nBRICK\n"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
