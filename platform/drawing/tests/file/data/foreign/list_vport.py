#!/usr/bin/env python3
"""Lists the settings of a drawing's viewport record *Active as ezdxf
reads them, one "name=value" a line, then a line of each viewport record
(its name, corners, centre and height) and of each named view.

    /usr/bin/python3 list_vport.py DRAWING
"""
import sys

import ezdxf

NAMES = ["front_clipping", "back_clipping", "circle_sides", "fast_zoom", "ucs_icon", "snap_style", "snap_isopair",
         "render_mode", "ucs_vp", "elevation", "ucs_ortho_type", "view_mode", "default_lighting_on",
         "default_lighting_type", "brightness", "contrast", "ambient_color_aci", "ambient_true_color",
         "background_handle", "shade_plot_handle", "sun_handle"]


def main(path):
    doc = ezdxf.readfile(path)
    d = doc.viewports.get("*Active")[0].dxf
    for name in NAMES:
        print(f"{name}={d.get(name)}")
    for vport in doc.viewports:
        v = vport.dxf
        print(f"vport {v.name} lower_left={tuple(v.lower_left)} upper_right={tuple(v.upper_right)} "
              f"center={tuple(v.center)} height={v.height}")
    for view in doc.views:
        v = view.dxf
        print(f"view {v.name} view_mode={v.get('view_mode')} front_clipping={v.get('front_clipping')} "
              f"back_clipping={v.get('back_clipping')} render_mode={v.get('render_mode')} "
              f"elevation={v.get('elevation')} ucs={v.get('ucs')} camera_plottable={v.get('camera_plottable')} "
              f"background={v.get('background_handle')} live_section={v.get('live_selection_handle')} "
              f"visual_style={v.get('visual_style_handle')} sun={v.get('sun_handle')}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
