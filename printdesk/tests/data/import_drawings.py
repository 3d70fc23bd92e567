# Writes a DXF drawing holding named page setups for the page setup import:
#   import_drawings.py PATH [KEY=]NAME:KIND:DEVICE[:PAPER] ... [xrecord:KEY]
# KIND is "layout" or "model"; a model page setup plots its extents fitted.
# PAPER names an ISO paper in place of the device's first ("A3"). KEY is
# the dictionary key where it differs from the name; "xrecord:KEY" puts an
# XRECORD among the page setups, as other programs' objects stand there.
import sys

import ezdxf

doc = ezdxf.new("R2010")
doc.modelspace().add_line((0, 0), (10, 5))
# The first paper of each shipped configuration, as its driver names it.
PAPERS = {
    "PNG.pc3": ("User65806", 1600.0, 1200.0, 2),
    "HPGL.pc3": ("A4", 210.0, 297.0, 1),
    "HPGL2.pc3": ("A4", 210.0, 297.0, 1),
}
ISO_PAPERS = {"A3": ("A3", 297.0, 420.0, 1)}
settings = doc.rootdict.get_required_dict("ACAD_PLOTSETTINGS")
for setup in sys.argv[2:]:
    if setup.startswith("xrecord:"):
        settings[setup[len("xrecord:"):]] = doc.objects.add_xrecord(owner=settings.dxf.handle)
        continue
    key, _, setup = setup.rpartition("=")
    name, kind, device, *paper = setup.split(":")
    model = kind == "model"
    media = ISO_PAPERS[paper[0]] if paper else PAPERS[device]
    attributes = {
        "owner": settings.dxf.handle,
        "page_setup_name": name,
        "plot_configuration_file": device,
        "paper_size": media[0],
        "paper_width": media[1],
        "paper_height": media[2],
        "plot_paper_units": media[3],
        # Extents (1) fitted for a model page setup, the layout (5) at 1:1 otherwise.
        "plot_type": 1 if model else 5,
        # Model type (1024), the standard scale (16), centred (4).
        "plot_layout_flags": (1024 | 16 | 4) if model else 16,
        "standard_scale_type": 0 if model else 16,
        # Upright on the page (ezdxf would turn it a quarter).
        "plot_rotation": 0,
    }
    entity = doc.objects.new_entity("PLOTSETTINGS", dxfattribs=attributes)
    settings[key or name] = entity
doc.saveas(sys.argv[1])
