# Reads a PNG with Pillow and prints its size and the box of its drawn
# (not white) pixels: "size W H box X0 Y0 X1 Y1", or "box none".
import sys

from PIL import Image

image = Image.open(sys.argv[1]).convert("L")
width, height = image.size
drawn = image.point(lambda value: 255 if value < 250 else 0).getbbox()
if drawn is None:
    print(f"size {width} {height} box none")
else:
    print(f"size {width} {height} box {drawn[0]} {drawn[1]} {drawn[2]} {drawn[3]}")
