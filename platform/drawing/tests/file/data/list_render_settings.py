# Lists the render settings of a DXF file's "ACAD_RENDER_PLOT_SETTINGS"
# dictionary as ezdxf reads them: one line per entry, "TYPE|key|group:value
# group:value ...", the groups of the object after its owner.
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
settings = doc.rootdict.get("ACAD_RENDER_PLOT_SETTINGS")
if settings is None:
    sys.exit(0)
for key, entry in settings.items():
    tags = []
    for tag in entry.xtags.subclasses[1:] if hasattr(entry, "xtags") else []:
        tags += ["%d:%s" % (code, value) for code, value in tag]
    print("|".join([entry.dxftype(), key, " ".join(tags)]))
