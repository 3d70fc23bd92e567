# A line as other programs leave it for the edits of another: extended data
# of a registered application, and an extension dictionary of its own.
#   extended_data.py write PATH  a circle, then a line (1,2,0)-(5,2,0) whose
#                                data "ZARNTEST" holds 1000 "tag", 1010
#                                (1,2,0), 1011 (1,2,0), 1012 (1,0,0), 1013
#                                (0,1,0), 1041 2 and 1042 3; its extension
#                                dictionary holds the xrecord "NOTE" (1
#                                "kept", 40 1.5, 340 the circle) and the
#                                dictionary "SUB" holding the xrecord
#                                "INNER" (1 "deep")
#   extended_data.py list PATH...  for each file and each line of model
#                                space, in order: its handle and points,
#                                its extended data ("code=value", points
#                                as x,y,z, reals to 6 decimals), and its
#                                dictionary tree (each object's handle,
#                                "owned" where its owner is the object it
#                                stands under, xrecords' tags, the circle's
#                                handle named "circle")
import sys

import ezdxf


def real(value):
    text = f"{value:.6f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def point(value):
    return ",".join(real(v) for v in value)


def tree(doc, dictionary, circle, depth):
    lines = []
    for key in sorted(dictionary.keys()):
        entry = dictionary[key]
        pad = "  " * depth
        owner = "owned" if entry.dxf.owner == dictionary.dxf.handle else f"owner #{entry.dxf.owner}"
        head = f"{pad}{key} {entry.dxftype()} #{entry.dxf.handle} {owner}"
        if entry.dxftype() == "DICTIONARY":
            lines.append(head)
            lines += tree(doc, entry, circle, depth + 1)
        else:
            tags = []
            for code, value in entry.tags:
                shown = "circle" if code == 340 and value == circle else value
                tags.append(f"{code}={real(shown) if isinstance(shown, float) else shown}")
            lines.append(f"{head}: {' '.join(tags)}")
    return lines


action = sys.argv[1]
if action == "write":
    doc = ezdxf.new("R2010")
    doc.appids.new("ZARNTEST")
    msp = doc.modelspace()
    circle = msp.add_circle((20, 20), 1)
    line = msp.add_line((1, 2, 0), (5, 2, 0))
    line.set_xdata("ZARNTEST", [
        (1000, "tag"), (1010, (1, 2, 0)), (1011, (1, 2, 0)), (1012, (1, 0, 0)),
        (1013, (0, 1, 0)), (1041, 2.0), (1042, 3.0)])
    xdict = line.new_extension_dict()
    note = xdict.add_xrecord("NOTE")
    note.reset([(1, "kept"), (40, 1.5), (340, circle.dxf.handle)])
    sub = xdict.dictionary.add_new_dict("SUB")
    inner = sub.add_xrecord("INNER")
    inner.reset([(1, "deep")])
    doc.saveas(sys.argv[2])
else:
    for path in sys.argv[2:]:
        doc = ezdxf.readfile(path)
        msp = doc.modelspace()
        circles = msp.query("CIRCLE")
        circle = circles[0].dxf.handle if len(circles) else None
        print(f"FILE {path.rsplit('/', 1)[-1]}")
        for line in msp.query("LINE"):
            print(f"LINE #{line.dxf.handle} {point(line.dxf.start)} {point(line.dxf.end)}")
            if line.has_xdata("ZARNTEST"):
                values = []
                for code, value in line.get_xdata("ZARNTEST"):
                    if isinstance(value, str):
                        values.append(f"{code}={value}")
                    elif isinstance(value, float):
                        values.append(f"{code}={real(value)}")
                    else:
                        values.append(f"{code}={point(value)}")
                print("  xdata " + " ".join(values))
            if line.has_extension_dict:
                xdict = line.get_extension_dict()
                dictionary = xdict.dictionary
                owner = "owned" if dictionary.dxf.owner == line.dxf.handle else f"owner #{dictionary.dxf.owner}"
                print(f"  dictionary #{dictionary.dxf.handle} {owner}")
                for text in tree(doc, dictionary, circle, 2):
                    print(text)
