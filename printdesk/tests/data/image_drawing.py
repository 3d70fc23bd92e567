# A drawing with an IMAGE as ezdxf writes it, and its picture as Pillow
# writes it beside the drawing.
# Usage: image_drawing.py RELEASE PATH [FRAME] [CLIP]
#   quad.png: 4 x 4 pixels, its top left and bottom right quarters red, the
#             other two blue
#   PATH:     model space holds that picture 40 by 40 units from 0,0, its
#             definition naming the file without a folder; FRAME, when
#             given, the drawing's image frame setting (0, 1 or 2); CLIP
#             "inside" or "outside" clips the picture to its middle 20 by
#             20 units or to all but them (an inverted clip, R2010 on)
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
image = doc.modelspace().add_image(definition, insert=(0, 0), size_in_units=(40, 40))
clip = sys.argv[4] if len(sys.argv) > 4 else ""
if clip:
    image.set_boundary_path([(0.5, 0.5), (2.5, 2.5)])
    image.dxf.clip_mode = 1 if clip == "outside" else 0
frame = int(sys.argv[3]) if len(sys.argv) > 3 and sys.argv[3] else None
if frame is not None:
    doc.set_raster_variables(frame=min(frame, 1))
doc.saveas(path)
if frame == 2:
    # ezdxf writes 0 or 1 only; AutoCAD files 2 in the same group.
    with open(path) as f:
        text = f.read()
    flag = text.index(" 70\n", text.index("AcDbRasterVariables\n", text.index("OBJECTS"))) + 4
    with open(path, "w") as f:
        f.write(text[:flag] + "2" + text[text.index("\n", flag):])
