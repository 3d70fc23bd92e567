"""Writes the plot style tables other programs make, with ezdxf's acadctb.

Run once with /usr/bin/python3 in this folder; the files are kept beside it.
  colours.ctb  as ezdxf writes it (its header numbers in 64-bit slots):
               colour 7 plots blue at 0.50 mm; colour 2 sets every other value.
  named.stb    with the header numbers as three 32-bit words: "Normal",
               "Red" and a style with a non-ASCII name.
"""
import struct
import zlib

from ezdxf.addons import acadctb


def as_32bit_header(path):
    data = open(path, "rb").read()
    start = data.index(b"pmzlibcodec") + len(b"pmzlibcodec")
    stream = data[start + 24:]
    text = zlib.decompress(stream)
    header = struct.pack("<III", zlib.adler32(stream), len(text), len(stream))
    open(path, "wb").write(data[:start] + header + stream)


ctb = acadctb.new_ctb()
ctb.description = "Colours for tests"
ctb.scale_factor = 2.5
ctb.apply_factor = True
ctb.custom_lineweight_display_units = 1
blue = ctb[7]
blue.color = (0, 0, 255)
blue.set_lineweight(0.5)
yellow = ctb[2]
yellow.description = "screened grey"
yellow.color = (10, 20, 30)
yellow.dithering = False
yellow.grayscale = True
yellow.screen = 40
yellow.physical_pen_number = 3
yellow.virtual_pen_number = 7
yellow.linetype = 2
yellow.adaptive_linetype = False
yellow.set_lineweight(1.0)
yellow.fill_style = acadctb.FILL_STYLE_SOLID
yellow.end_style = acadctb.END_STYLE_ROUND
yellow.join_style = acadctb.JOIN_STYLE_BEVEL
ctb.save("colours.ctb")

stb = acadctb.new_stb()
stb.description = "Named for tests"
red = stb.new_style("Red", {"description": "red one"})
red.color = (255, 0, 0)
red.set_lineweight(0.35)
wide = stb.new_style("Breit \u00fc\u4e2d")
wide.screen = 30
wide.end_style = acadctb.END_STYLE_SQUARE
stb.save("named.stb")
as_32bit_header("named.stb")
