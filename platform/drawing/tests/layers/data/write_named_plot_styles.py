"""Writes a drawing of named plot styles the way ezdxf writes one:
$PSTYLEMODE 0, the names "Red Pen" and "Blue Pen" in ACAD_PLOTSTYLENAME,
the layer Walls plotting in "Red Pen" and a line on it in "Blue Pen".

    /usr/bin/python3 write_named_plot_styles.py RELEASE FILE
"""
import sys

import ezdxf


def main(release, path):
    doc = ezdxf.new(release)
    doc.header["$PSTYLEMODE"] = 0
    names = doc.rootdict["ACAD_PLOTSTYLENAME"]
    styles = {}
    for name in ("Red Pen", "Blue Pen"):
        styles[name] = doc.objects.add_placeholder(owner=names.dxf.handle)
        names[name] = styles[name]
    walls = doc.layers.add("Walls")
    walls.dxf.plotstyle_handle = styles["Red Pen"].dxf.handle
    doc.modelspace().add_line((0, 0), (1, 1), dxfattribs={
        "layer": "Walls", "plotstyle_enum": 3, "plotstyle_handle": styles["Blue Pen"].dxf.handle})
    doc.saveas(path)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
