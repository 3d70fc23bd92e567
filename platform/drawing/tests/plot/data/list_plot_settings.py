"""Lists the plot settings, layouts and scales of a DXF drawing as ezdxf (an
independent reader) reads them, one a line:
  PLOTSETTINGS|LAYOUT name device media WxH margins=l,b,r,t type=N rotation=N units=N std=N scale=S custom=N/D
  SCALE name paper drawing
Page setups are those of the named-objects dictionary "ACAD_PLOTSETTINGS",
scales those of "ACAD_SCALELIST", in dictionary order. Exits 1, with the
reasons on standard error, when ezdxf cannot read the file.
"""
import sys

import ezdxf


def number(value):
    return f"{value:g}"


def settings_line(kind, name, dxf):
    return " ".join([
        kind, name, dxf.plot_configuration_file or "-", dxf.paper_size or "-",
        f"{number(dxf.paper_width)}x{number(dxf.paper_height)}",
        "margins=" + ",".join(number(m) for m in (dxf.left_margin, dxf.bottom_margin,
                                                 dxf.right_margin, dxf.top_margin)),
        f"type={dxf.plot_type}", f"rotation={dxf.plot_rotation}", f"units={dxf.plot_paper_units}",
        f"std={dxf.standard_scale_type}", f"scale={number(dxf.unit_factor)}",
        f"custom={number(dxf.scale_numerator)}/{number(dxf.scale_denominator)}",
    ])


def scale_line(scale):
    tags = scale.xtags.get_subclass("AcDbScale")
    values = {tag.code: tag.value for tag in tags}
    return f"SCALE {values[300]} {number(values[140])} {number(values[141])}"


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:
        print(f"cannot read {path}: {error}", file=sys.stderr)
        return 1
    lines = []
    for name in sorted(doc.layouts.names(), key=lambda n: doc.layouts.get(n).dxf_layout.dxf.taborder):
        layout = doc.layouts.get(name).dxf_layout
        lines.append(settings_line("LAYOUT", name, layout.dxf))
    root = doc.rootdict
    if "ACAD_PLOTSETTINGS" in root:
        for name, handle in root["ACAD_PLOTSETTINGS"].items():
            entity = handle if not isinstance(handle, str) else doc.entitydb[handle]
            lines.append(settings_line("PLOTSETTINGS", name, entity.dxf))
    if "ACAD_SCALELIST" in root:
        for _, scale in root["ACAD_SCALELIST"].items():
            scale = scale if not isinstance(scale, str) else doc.entitydb[scale]
            lines.append(scale_line(scale))
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
