"""Circles whose links other programs wrote, and a listing of them.

write PATH: ezdxf's links (address alone; address and description;
address, description and location), a link of the nested form another
writer gives its flags, a location alone, Chinese texts, two links of
which the first has a real among its texts, and another
application's extended data before and after the links.
list PATH: each circle's extended data, application by application.
"""
import sys

import ezdxf

LINKS = [
    ("ezdxf", "http://www.example.com/a.html", None, None),
    ("ezdxf", "plans\\north.dwg", "北翼", None),
    ("ezdxf", "http://www.example.com/c.html", "The plan", "Sheet 2,Layout1"),
    ("nested", [(1000, "http://www.example.com/d.html"), (1002, "{"), (1000, "Nested"), (1002, "{"), (1071, 1),
                (1002, "}"), (1002, "}")]),
    ("nested", [(1000, ""), (1002, "{"), (1000, ""), (1000, "视图 1"), (1002, "}")]),
    ("nested", [(1000, "http://www.example.com/e.html"), (1002, "{"), (1000, "Sheet"), (1040, 1.5), (1002, "{"),
                (1071, 1), (1002, "}"), (1002, "}"), (1000, "second.dwg")]),
]


def write(path):
    doc = ezdxf.new("R2013")
    doc.appids.new("OTHERAPP")
    msp = doc.modelspace()
    for index, link in enumerate(LINKS):
        circle = msp.add_circle((index * 20, 0), 5)
        if index % 2 == 0:
            circle.set_xdata("OTHERAPP", [(1000, "before %d" % index), (1070, index)])
        if link[0] == "ezdxf":
            circle.set_hyperlink(link[1], description=link[2], location=link[3])
        else:
            circle.set_xdata("PE_URL", link[1])
        if index % 2 == 1:
            circle.set_xdata("OTHERAPP", [(1000, "after %d" % index)])
    if "PE_URL" not in doc.appids:
        doc.appids.new("PE_URL")
    doc.saveas(path)


def listing(path):
    doc = ezdxf.readfile(path)
    for circle in doc.modelspace().query("CIRCLE"):
        data = []
        if circle.xdata:
            for app, tags in circle.xdata.data.items():
                data.append(app + ":" + ",".join(str(tag.value) for tag in tags if tag.code != 1001))
        print("CIRCLE %g %s" % (circle.dxf.center.x, " ".join(sorted(data))))


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2])
    else:
        listing(sys.argv[2])
