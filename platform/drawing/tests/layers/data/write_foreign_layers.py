"""Writes drawings of layers the way ezdxf writes them.

    /usr/bin/python3 write_foreign_layers.py KIND RELEASE FILE

named: a drawing of named plot styles: $PSTYLEMODE 0, the names "Red Pen"
and "Blue Pen" in ACAD_PLOTSTYLENAME, the layer Walls plotting in "Red
Pen" and a line on it in "Blue Pen".
applications: the layer Walls whose extended data holds another
application's group ("MYAPP") before its description (AcAecLayerStandard)
and transparency (AcCmTransparency), and Doors with them before "MYAPP".
system: the hidden system layer of lights, "*ADSK_SYSTEM_LIGHTS", beside
Walls, as other programs name it (no mark of this system's).
"""
import sys

import ezdxf


def named(doc):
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


def applications(doc):
    doc.appids.new("MYAPP")
    walls = doc.layers.add("Walls")
    walls.set_xdata("MYAPP", [(1000, "first"), (1070, 5)])
    walls.description = "Outer walls"
    walls.transparency = 0.5
    doors = doc.layers.add("Doors")
    doors.description = "Inner doors"
    doors.transparency = 0.25
    doors.set_xdata("MYAPP", [(1000, "last")])


def system(doc):
    doc.layers.add("*ADSK_SYSTEM_LIGHTS")
    doc.layers.add("Walls")


def main(kind, release, path):
    doc = ezdxf.new(release)
    {"named": named, "applications": applications, "system": system}[kind](doc)
    doc.saveas(path)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
