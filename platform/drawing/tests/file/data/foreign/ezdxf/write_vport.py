#!/usr/bin/env python3
"""Writes ezdxf_vport.dxf, once, with ezdxf (release 2018): the viewport
record *Active with settings other than a new drawing's: no UCS icon,
circle zoom percent 500, no fast zoom, isometric snap on the right plane,
clipping planes turned on (view mode 6), render mode, UCS not following
it, elevation, orthographic UCS type; and a named view VIEW1 with its
front clipping plane on (view mode 2) at 4, its back plane at -2, render
mode 1, elevation 1.5, no UCS of its own (72 0), its camera plotted. Both
with default lighting, brightness, contrast, ambient colour, background,
shade plot, live section, sun and visual style as other programs file them
(naming objects of the drawing, whatever their kind). *Active is the left
of two tiled viewports, and a configuration TWO has two records.

    /usr/bin/python3 write_vport.py [FOLDER]
"""
import os
import sys

import ezdxf


def write(folder):
    doc = ezdxf.new("R2018")
    d = doc.viewports.get("*Active")[0].dxf
    d.ucs_icon = 0
    d.circle_sides = 500
    d.fast_zoom = 0
    d.snap_style = 1
    d.snap_isopair = 2
    d.front_clipping = 5.0
    d.back_clipping = -5.0
    d.render_mode = 2
    d.ucs_vp = 0
    d.elevation = 3.5
    d.ucs_ortho_type = 1
    d.view_mode = 6
    styles = [o.dxf.handle for o in doc.objects if o.dxftype() != "DICTIONARY"]
    d.default_lighting_on = 1
    d.default_lighting_type = 1
    d.brightness = 0.5
    d.contrast = 0.25
    d.ambient_color_aci = 5
    d.ambient_true_color = 0x102030
    d.background_handle = styles[1]
    d.shade_plot_handle = styles[2]
    d.sun_handle = styles[3]
    doc.views.new("VIEW1", dxfattribs={"height": 10, "width": 20, "view_mode": 2, "front_clipping": 4.0,
                                       "back_clipping": -2.0, "render_mode": 1, "elevation": 1.5, "ucs": 0,
                                       "camera_plottable": 1, "background_handle": styles[4],
                                       "live_selection_handle": styles[5], "visual_style_handle": styles[6],
                                       "sun_handle": styles[7]})
    doc.modelspace().add_line((0, 0), (10, 5))
    # Model space split in two tiled viewports (a second *Active record),
    # and a saved configuration TWO of two records.
    d.upper_right = (0.5, 1.0)
    doc.viewports.new("*Active", dxfattribs={"lower_left": (0.5, 0.0), "upper_right": (1.0, 1.0),
                                             "center": (30, 40), "height": 25})
    for low, high in (((0.0, 0.0), (1.0, 0.5)), ((0.0, 0.5), (1.0, 1.0))):
        doc.viewports.new("TWO", dxfattribs={"lower_left": low, "upper_right": high, "height": 50})
    doc.saveas(os.path.join(folder, "ezdxf_vport.dxf"))


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
