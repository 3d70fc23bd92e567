#!/usr/bin/env python3
"""Lists the settings of a drawing's viewport record *Active as ezdxf
reads them, one "name=value" a line.

    /usr/bin/python3 list_vport.py DRAWING
"""
import sys

import ezdxf

NAMES = ["front_clipping", "back_clipping", "circle_sides", "fast_zoom", "ucs_icon", "snap_style", "snap_isopair",
         "render_mode", "ucs_vp", "elevation", "ucs_ortho_type"]


def main(path):
    d = ezdxf.readfile(path).viewports.get("*Active")[0].dxf
    for name in NAMES:
        print(f"{name}={d.get(name)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
