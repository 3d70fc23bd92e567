"""Lists what a drawing file holds of its properties, as ezdxf reads them.

Lines: "created JULIAN", "ucreated JULIAN", "updated JULIAN", "uupdated JULIAN"
(the header's TDCREATE, TDUCREATE, TDUPDATE, TDUUPDATE), "prop CODE TEXT" for
each group of the DWGPROPS xrecord, "style HANDLE ENUM NAME" for each
model-space entity (its plot style kind and the name its placeholder stands
under in ACAD_PLOTSTYLENAME, "-" for none), and "default NAME" for that
dictionary's default. Exits 1 when the file cannot be read.
"""
import sys

import ezdxf
from ezdxf.lldxf.tagger import ascii_tags_loader

try:
    doc = ezdxf.readfile(sys.argv[1])
except Exception as error:  # ezdxf reports unreadable files in several ways
    print(error, file=sys.stderr)
    sys.exit(1)

# The times as the file's tags hold them: ezdxf's document sets its own
# creation time when it loads a drawing.
with open(sys.argv[1], encoding="utf-8", errors="replace") as text:
    tags = list(ascii_tags_loader(text))
times = {tags[i].value: tags[i + 1].value for i in range(len(tags) - 1) if tags[i].code == 9}
for label, name in (("created", "$TDCREATE"), ("ucreated", "$TDUCREATE"),
                    ("updated", "$TDUPDATE"), ("uupdated", "$TDUUPDATE")):
    if name in times:
        print(label, repr(float(times[name])))

props = doc.rootdict.get("DWGPROPS")
if props is not None:
    for code, value in props.tags:
        print("prop", code, value)

names = {}
styles = doc.rootdict.get("ACAD_PLOTSTYLENAME")
if styles is not None:
    for key, placeholder in styles.items():
        names[placeholder.dxf.handle] = key
    default = styles.dxf.get("default")
    if default is not None:
        print("default", names.get(default, "?"))

for entity in doc.modelspace():
    handle = entity.dxf.get("plotstyle_handle")
    print("style", entity.dxf.handle, entity.dxf.get("plotstyle_enum", 0),
          names.get(handle, "-") if handle else "-")
