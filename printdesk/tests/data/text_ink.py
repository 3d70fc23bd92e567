# Where the ink of a line of text lies along its run, in ems, laid out by
# the glyph advances of the installed fonts as Pillow (FreeType) reads them:
# each character from the font fontconfig gives for the face among those
# holding it.
# Usage: text_ink.py FACE TEXT...   prints "left right advance" a text.
import subprocess
import sys

from PIL import ImageFont

SIZE = 1000
face = sys.argv[1]
fonts = {}
# fontconfig's answer for each character, asked once: a run of sixty
# letters ran fc-match sixty times.
paths = {}


def font_for(character):
    if character not in paths:
        pattern = "%s:charset=%x" % (face, ord(character))
        paths[character] = subprocess.run(["fc-match", "-f", "%{file}", pattern], capture_output=True, text=True).stdout
    path = paths[character]
    if path not in fonts:
        fonts[path] = ImageFont.truetype(path, SIZE)
    return fonts[path]


for text in sys.argv[2:]:
    along, left, right = 0.0, None, None
    for character in text:
        font = font_for(character)
        mask, offset = font.getmask2(character, anchor="ls")
        box = mask.getbbox()
        if box:
            left = along + offset[0] + box[0] if left is None else left
            right = along + offset[0] + box[2]
        along += font.getlength(character)
    print("%.5f %.5f %.5f" % (left / SIZE, right / SIZE, along / SIZE))
