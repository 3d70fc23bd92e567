#!/usr/bin/env python3
"""Writes ezdxf_forms.dxf, once, with ezdxf (release 2018): entities in the
forms other writers give them, which a reader is to keep: a LEADER without
its hook line flag (75), a HELIX with ezdxf's own spline, a SPLINE given
by its fit points alone, an MTEXT turned by a rotation (50) rather than a
direction (11); an EXTRUDEDSURFACE and a SWEPTSURFACE with group 71 after
their alignment (70), which ezdxf names unknown1.

    /usr/bin/python3 write_forms.py [FOLDER]
"""
import os
import sys

import ezdxf


def write(folder):
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    leader = msp.add_leader([(0, 0), (3, 3), (5, 3)])
    leader.dxf.discard("has_hookline")
    msp.add_helix(radius=2, pitch=1, turns=3)
    msp.add_spline(fit_points=[(0, 0), (3, 4), (6, 1), (9, 5)])
    msp.add_mtext("Turned", dxfattribs={"rotation": 30, "insert": (0, 20), "char_height": 1})
    msp.add_extruded_surface(dxfattribs={"unknown1": 2, "sweep_alignment_flags": 1, "scale_factor": 1.5})
    msp.add_swept_surface(dxfattribs={"unknown1": 3, "sweep_alignment": 2, "twist_angle": 0.5})
    doc.saveas(os.path.join(folder, "ezdxf_forms.dxf"))


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
