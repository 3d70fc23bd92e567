"""Lists a compressed plot style table as ezdxf's acadctb reads it.

read_table.py PATH: the table's head values, then each style's values by
key, one style a line in the file's order, then the lineweights. The
header's numbers may stand in 32-bit words (which acadctb.load reads) or
in 64-bit slots; the text is parsed by acadctb's parser either way.
"""
import struct
import sys
import zlib

from ezdxf.addons import acadctb


def text_of(data):
    """The text and the size of the header's numbers (12: 32-bit words)."""
    start = data.index(b"pmzlibcodec") + len(b"pmzlibcodec")
    for slots in (12, 24):
        size = struct.unpack("<I", data[start + slots // 3:start + slots // 3 + 4])[0]
        try:
            text = zlib.decompress(data[start + slots:])
        except zlib.error:
            continue
        if len(text) == size:
            return text[:-1].decode(), slots
    raise SystemExit("no table")


def main(path):
    data = open(path, "rb").read()
    named = path.lower().endswith(".stb")
    text, slots = text_of(data)
    if slots == 12:
        table = acadctb.load(path)
    else:
        table = acadctb.NamedPlotStyles() if named else acadctb.ColorDependentPlotStyles()
        table.parse(text)
    print("description=%s scale_factor=%s apply_factor=%s units=%s" % (
        table.description, table.scale_factor, table.apply_factor, table.custom_lineweight_display_units))
    styles = table.values() if named else iter(table)
    for style in styles:
        values = dict(vars(style))
        values.pop("parent", None)
        print(" ".join("%s=%s" % (key, values[key]) for key in sorted(values)))
    print("lineweights=" + ",".join("%.3f" % weight for weight in table.lineweights))


if __name__ == "__main__":
    main(sys.argv[1])
