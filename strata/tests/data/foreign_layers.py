"""A drawing of layers as ezdxf writes them, and a listing of it.

write PATH: layers with a true colour, transparency, lineweight, a
description, another application's extended data and viewport overrides
in a layout's viewport; a Chinese and a long name; an xref's layer; a layer that does not
plot with an extension dictionary of another program; layer states and
old-style layer filters in the layer table's extension dictionary.
list PATH: one line per layer and per kept object, as ezdxf reads them.
"""
import sys

import ezdxf

LONG = "Layer " + "x" * 240


def write(path):
    doc = ezdxf.new("R2018")
    doc.appids.new("OTHERAPP")
    msp = doc.modelspace()
    walls = doc.layers.add("Walls", color=3)
    walls.rgb = (10, 200, 30)
    walls.transparency = 0.4
    walls.dxf.lineweight = 50
    walls.description = "外墙 outer walls"
    walls.set_xdata("OTHERAPP", [(1000, "walls data"), (1040, 2.5)])
    doors = doc.layers.add("Doors", color=1)
    doors.set_xdata("OTHERAPP", [(1000, "doors data")])
    spare = doc.layers.add("Spare", color=2)
    spare.dxf.plot = 0
    record = spare.new_extension_dict().add_xrecord("OTHER_XREC")
    record.reset([(1, "kept"), (70, 4)])
    doc.layers.add("平面图", color=5)
    doc.layers.add(LONG, color=6)
    doc.layers.add("VIEWPORTS")
    doc.blocks.new("Site", dxfattribs={"flags": 4, "xref_path": "site.dwg"})
    doc.layers.add("Site|Road", color=2).dxf.flags = 16 | 32
    for index, layer in enumerate(("Walls", "Doors", "平面图", LONG)):
        msp.add_line((0, index), (10, index), dxfattribs={"layer": layer})
    viewport = doc.layout("Layout1").add_viewport(center=(100, 100), size=(100, 100), view_center_point=(5, 0),
                                                   view_height=20)
    overrides = walls.get_vp_overrides()
    overrides.set_rgb(viewport.dxf.handle, (255, 0, 0))
    overrides.set_transparency(viewport.dxf.handle, 0.5)
    overrides.set_lineweight(viewport.dxf.handle, 35)
    overrides.commit()
    table = doc.layers.head.new_extension_dict().dictionary
    states = table.add_new_dict("ACAD_LAYERSTATES", hard_owned=True)
    state = states.add_xrecord("Plan")
    state.reset([(1, "Plan"), (91, 2047), (301, "Walls only"), (290, 0), (302, ""),
                 (8, "Walls"), (90, 0), (62, 3), (370, -3), (6, "Continuous"), (2, "Color_3"), (440, 0),
                 (8, "Doors"), (90, 1), (62, -1), (370, -3), (6, "Continuous"), (2, "Color_1"), (440, 0)])
    table.add_new_dict("ACAD_LAYERFILTERS", hard_owned=True)
    doc.saveas(path)


def tags(record):
    return " ".join("%d=%s" % (tag.code, tag.value) for tag in record.tags)


def listing(path):
    doc = ezdxf.readfile(path)
    viewports = [e.dxf.handle for e in doc.layout("Layout1").query("VIEWPORT") if e.dxf.id != 1]
    for layer in doc.layers:
        d = layer.dxf
        colour = "%d,%d,%d" % layer.rgb if layer.rgb else str(abs(d.color))
        overrides = layer.get_vp_overrides()
        vp = ";".join("%s/%.2f/%d" % (overrides.get_rgb(h), overrides.get_transparency(h), overrides.get_lineweight(h))
                      for h in viewports)
        xdata = sorted((app, tuple(tag.value for tag in data)) for app, data in layer.xdata.data.items()
                       if app not in ("AcAecLayerStandard", "AcCmTransparency")) if layer.xdata else []
        print("LAYER %s colour=%s on=%d flags=%d lineweight=%d plot=%d transparency=%.2f description=%s "
              "linetype=%s vp=%s xdata=%s" % (d.name, colour, d.color > 0, d.flags, d.lineweight, d.get("plot", 1),
                                              layer.transparency, layer.description, d.linetype, vp, xdata))
        if layer.has_extension_dict:
            for key, entry in layer.get_extension_dict().dictionary.items():
                if entry.dxftype() == "XRECORD" and not key.startswith("ADSK_XREC_LAYER"):
                    print("LAYERXREC %s %s %s" % (d.name, key, tags(entry)))
    for key, entry in doc.layers.head.get_extension_dict().dictionary.items():
        print("TABLEDICT %s %s" % (key, entry.dxftype()))
        if entry.dxftype() == "DICTIONARY" and key.startswith("ACAD_"):
            for name, record in entry.items():
                print("TABLEXREC %s %s %s" % (key, name, tags(record)))
    for entity in doc.modelspace():
        print("ENTITY %s %s" % (entity.dxftype(), entity.dxf.layer))


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2])
    else:
        listing(sys.argv[2])
