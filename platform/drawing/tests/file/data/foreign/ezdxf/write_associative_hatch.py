#!/usr/bin/env python3
"""Writes ezdxf_associative_hatch.dxf, once, with ezdxf: a hatch whose two
loops were made from a polyline and a circle (their handles in each loop,
the hatch among their reactors).

    /usr/bin/python3 write_associative_hatch.py [FOLDER]
"""
import os
import sys

import ezdxf


def write(folder):
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    outline = msp.add_lwpolyline([(0, 0), (10, 0), (10, 10), (0, 10)], close=True)
    circle = msp.add_circle((5, 5), 2)
    hatch = msp.add_hatch(color=3)
    hatch.dxf.associative = 1
    outer = hatch.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True, flags=1)
    outer.source_boundary_objects = [outline.dxf.handle]
    inner = hatch.paths.add_edge_path(flags=16)
    inner.add_arc((5, 5), 2, 0, 360)
    inner.source_boundary_objects = [circle.dxf.handle]
    outline.set_reactors([hatch.dxf.handle])
    circle.set_reactors([hatch.dxf.handle])
    doc.saveas(os.path.join(folder, "ezdxf_associative_hatch.dxf"))


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
