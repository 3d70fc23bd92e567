# Reads a DXF file with ezdxf and prints each named page setup and each
# layout's page setup: "setup NAME DEVICE TYPE FLAGS" and
# "layout NAME PAGESETUP", one a line, in file order.
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
for entity in doc.objects:
    kind = entity.dxftype()
    if kind == "PLOTSETTINGS":
        d = entity.dxf
        print(f"setup {d.page_setup_name} {d.plot_configuration_file} {d.plot_type} {d.plot_layout_flags}")
    elif kind == "LAYOUT":
        print(f"layout {entity.dxf.name} {entity.dxf.page_setup_name}")
