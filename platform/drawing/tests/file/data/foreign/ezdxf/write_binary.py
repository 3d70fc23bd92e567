#!/usr/bin/env python3
"""Writes ezdxf_<release>_binary.dxf, once, with ezdxf: the release
drawings of write_fixtures.py saved again by ezdxf as binary DXF (group
codes in one byte for release 12, in two from 2000 on; values as their
codes type them).

    /usr/bin/python3 write_binary.py [FOLDER]
"""
import os
import sys

import ezdxf


def write(folder):
    for release in ("r12", "r2000", "r2018"):
        doc = ezdxf.readfile(os.path.join(folder, "ezdxf_%s.dxf" % release))
        doc.saveas(os.path.join(folder, "ezdxf_%s_binary.dxf" % release), fmt="bin")


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
