# Reads a DXF file with ezdxf and prints the plot style name of each circle
# of model space, one per line, in file order: the name of the placeholder
# of the drawing's ACAD_PLOTSTYLENAME dictionary that the circle's handle
# names, or "ByLayer" when the circle names none.
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
names = {}
dictionary = doc.rootdict.get("ACAD_PLOTSTYLENAME")
if dictionary is not None:
    for name, entry in dictionary.items():
        handle = entry if isinstance(entry, str) else entry.dxf.handle
        names[handle] = name
for circle in doc.modelspace().query("CIRCLE"):
    handle = circle.dxf.get("plotstyle_handle")
    print(names.get(handle, "ByLayer") if handle else "ByLayer")
