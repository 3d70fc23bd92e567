#!/usr/bin/env python3
"""Writes ezdxf_app_data.dxf, once, with ezdxf (release 2018): another
program's application groups ("{NAME" ... "}", set_app_data) on objects of
classes the stand-in models (a line, a multiline text, a layer, a dimension
style, a block record, a layout, a dictionary, an xrecord) and on ones it
keeps (a wipeout, a dictionary variable), of every kind of value (text,
Chinese text, real, whole number, handle), two on one object, beside its
reactors and extension dictionary.

    /usr/bin/python3 write_app_data.py [FOLDER]
"""
import os
import sys

import ezdxf


def write(folder):
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    line = msp.add_line((0, 0), (10, 5))
    line.set_app_data("OTHERAPP", [(1, "line"), (40, 2.5), (70, 7), (330, line.dxf.handle)])
    line.set_app_data("SECOND", [(3, "次の")])
    line.new_extension_dict()
    text = msp.add_mtext("Note")
    text.set_app_data("OTHERAPP", [(1, "text")])
    layer = doc.layers.add("Walls", color=3)
    layer.set_app_data("OTHERAPP", [(1, "墙"), (90, 65536)])
    doc.dimstyles.get("Standard").set_app_data("OTHERAPP", [(1, "dimstyle")])
    msp.block_record.set_app_data("OTHERAPP", [(1, "block record")])
    doc.layouts.get("Layout1").dxf_layout.set_app_data("OTHERAPP", [(1, "layout")])
    doc.rootdict.set_app_data("OTHERAPP", [(1, "dictionary")])
    record = doc.rootdict.add_xrecord("OTHERDATA")
    record.reset([(1, "data")])
    record.set_app_data("OTHERAPP", [(1, "xrecord")])
    wipeout = msp.add_wipeout([(0, 0), (2, 0), (2, 2)])
    wipeout.set_app_data("OTHERAPP", [(1, "wipeout")])
    var = doc.rootdict.get_required_dict("AcDbVariableDictionary").add_dict_var("OTHERVAR", "1")
    var.set_app_data("OTHERAPP", [(1, "variable")])
    doc.saveas(os.path.join(folder, "ezdxf_app_data.dxf"))


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
