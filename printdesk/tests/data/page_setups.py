# Reads a DXF file with ezdxf and prints each named page setup and each
# layout's page setup: "setup NAME DEVICE TYPE FLAGS" and
# "layout NAME PAGESETUP", one a line, in file order. With "all" after the
# file, each line goes on with every plot setting the object holds
# ("name=value", sorted; handles and owners left out).
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
every = len(sys.argv) > 2 and sys.argv[2] == "all"
skipped = {"handle", "owner", "block_record_handle", "viewport_handle", "shade_plot_handle", "ucs_handle",
           "base_ucs_handle"}


def rest(entity):
    if not every:
        return ""
    values = entity.dxf.all_existing_dxf_attribs()
    return "".join(f" {key}={values[key]}" for key in sorted(values) if key not in skipped)


for entity in doc.objects:
    kind = entity.dxftype()
    if kind == "PLOTSETTINGS":
        d = entity.dxf
        print(f"setup {d.page_setup_name} {d.plot_configuration_file} {d.plot_type} {d.plot_layout_flags}{rest(entity)}")
    elif kind == "LAYOUT":
        print(f"layout {entity.dxf.name} {entity.dxf.page_setup_name}{rest(entity)}")
