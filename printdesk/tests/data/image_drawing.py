# A drawing with an IMAGE as ezdxf writes it, and its picture as Pillow
# writes it beside the drawing.
# Usage: image_drawing.py RELEASE PATH [FRAME]
#   quad.png: 4 x 4 pixels, its top left and bottom right quarters red, the
#             other two blue
#   PATH:     model space holds that picture 40 by 40 units from 0,0, its
#             definition naming the file without a folder; its IMAGEFRAME
#             FRAME (0, 1 or 2) when given, else ezdxf's 0
import os
import sys

import ezdxf
from PIL import Image

release, path = sys.argv[1], sys.argv[2]
picture = Image.new("RGB", (4, 4))
for x in range(4):
    for y in range(4):
        picture.putpixel((x, y), (255, 0, 0) if (x < 2) == (y < 2) else (0, 0, 255))
picture.save(os.path.join(os.path.dirname(path), "quad.png"))

doc = ezdxf.new(release)
definition = doc.add_image_def(filename="quad.png", size_in_pixel=(4, 4))
doc.modelspace().add_image(definition, insert=(0, 0), size_in_units=(40, 40))
doc.saveas(path)
if len(sys.argv) > 3:
    # ezdxf writes 0 or 1 only: the raster variables' frame flag by hand.
    with open(path) as f:
        text = f.read()
    at = text.index(" 70\n0\n", text.index("  0\nRASTERVARIABLES\n"))
    with open(path, "w") as f:
        f.write(text[:at] + " 70\n" + sys.argv[3] + "\n" + text[at + len(" 70\n0\n"):])
