"""Writes a release 2000 drawing with ezdxf in a code page (a Python
encoding name: gbk, cp1252 ...): a TEXT with the given text on a layer of
the given name."""
import sys

import ezdxf


def main(path, encoding, layer, text):
    doc = ezdxf.new("R2000")
    doc.encoding = encoding
    doc.layers.add(layer)
    doc.modelspace().add_text(text, dxfattribs={"layer": layer})
    doc.saveas(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
