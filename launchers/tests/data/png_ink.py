# Counts the pixels of a PNG that Pillow reads as bluish and as reddish ink:
#   blue N red M
import sys

from PIL import Image

image = Image.open(sys.argv[1]).convert("RGB")
blue = red = 0
for r, g, b in image.getdata():
    if b > 150 and r < 100 and g < 100:
        blue += 1
    elif r > 150 and b < 100 and g < 100:
        red += 1
print(f"blue {blue} red {red}")
