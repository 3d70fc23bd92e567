#!/usr/bin/env python3
"""Writes a drawing of paper-space layouts as ezdxf writes them:

    /usr/bin/python3 write_layouts.py RELEASE PATH [ODDITY]
    /usr/bin/python3 write_layouts.py RELEASE,RELEASE... PATH_WITH_{} [ODDITY]

(the second writes one file a release, "{}" in the path its name).

Model space (millimetres): a red line 0,0 to 100,0 on layer EDGE, a green
line 0,0 to 0,40 on layer UP, a blue circle of radius 10 about 50,20 on
layer HIDDEN. Layouts in tab order, each on "A4" of PDF.pc3 (297 x 210 mm,
no margins), plotting its layout at 1:1 with monochrome.ctb:
  Cover   (Layout1 renamed): no viewport but the sheet's, a magenta paper
          line 10,10 to 60,10
  Half    a viewport 80 x 60 about 150,100 at 1:2 onto 50,20, HIDDEN
          frozen in it
  Double  a viewport 240 x 140 about 140,110 at 2:1 onto 50,20
  Turned  a viewport 100 square about 150,100 at 1:2.5 onto the origin,
          twisted 90 degrees, with a UCS of its own; the layout's last
          active viewport, its UCS (type 0, not orthographic), flags 3,
          insertion base 10,20 and elevation 2.5 its own
  (Half's last active viewport is its viewport, Double's UCS type 3.)
  Clipped a viewport 80 square about 100,100 at 1:1 onto 50,0, clipped by
          a cyan circle of radius 30 about 100,100
  Off     a viewport about 60,60 turned off, and a locked one 120 x 80
          about 200,100 at 1:1 onto 50,20
  Empty   nothing but the sheet's viewport

ODDITY writes the file as other writers leave it:
  nolayoutlink  the paper space block records without their layout (340)
  nosheet       no layout has its sheet viewport (the one numbered 1)
  unordered     the LAYOUT objects filed last tab first
  offbyflag     the off viewport off by its flag (90) alone, its status
                (68) 1; the locked one's status -1 (on, off screen); and
                bits of 90 no class here models (0x8000, 0x80000) set
"""
import sys

import ezdxf


def write(release, path, oddity):
    doc = ezdxf.new(release)
    for name, colour in (("EDGE", 1), ("UP", 3), ("HIDDEN", 5)):
        doc.layers.add(name, color=colour)
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 0), dxfattribs={"layer": "EDGE"})
    msp.add_line((0, 0), (0, 40), dxfattribs={"layer": "UP"})
    msp.add_circle((50, 20), 10, dxfattribs={"layer": "HIDDEN"})

    doc.layouts.rename("Layout1", "Cover")
    layouts = {"Cover": doc.layouts.get("Cover")}
    for name in ("Half", "Double", "Turned", "Clipped", "Off", "Empty"):
        layouts[name] = doc.layouts.new(name)
    for order, layout in enumerate(layouts.values(), start=1):
        layout.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units="mm", offset=(0, 0), rotation=0, scale=1,
                          device="PDF.pc3")
        d = layout.dxf_layout.dxf
        d.taborder = order
        d.paper_size = "A4"
        d.scale_numerator, d.scale_denominator = 1.0, 1.0
        d.standard_scale_type = 16  # 1:1
        d.current_style_sheet = "monochrome.ctb"
        d.plot_layout_flags = d.plot_layout_flags | 32  # plot with plot styles

    layouts["Cover"].add_line((10, 10), (60, 10), dxfattribs={"color": 6})

    half = layouts["Half"].add_viewport(center=(150, 100), size=(80, 60), view_center_point=(50, 20), view_height=120)
    half.frozen_layers = ["HIDDEN"]
    layouts["Double"].add_viewport(center=(140, 110), size=(240, 140), view_center_point=(50, 20), view_height=70)

    turned = layouts["Turned"].add_viewport(center=(150, 100), size=(100, 100), view_center_point=(0, 0),
                                            view_height=250)
    turned.dxf.view_twist_angle = 90
    turned.dxf.ucs_origin = (5, 5, 0)
    turned.dxf.ucs_x_axis = (0, 1, 0)
    turned.dxf.ucs_y_axis = (-1, 0, 0)
    turned.dxf.ucs_per_viewport = 1
    # The layout's own state as the host files it: the viewport last active
    # in it, its UCS (not orthographic), flags, insertion base, elevation.
    d = layouts["Turned"].dxf_layout.dxf
    d.viewport_handle = turned.dxf.handle
    d.ucs_type = 0
    d.ucs_origin, d.ucs_xaxis, d.ucs_yaxis = (5, 5, 0), (0, 1, 0), (-1, 0, 0)
    d.layout_flags = 3
    d.insert_base = (10, 20, 0)
    d.elevation = 2.5
    layouts["Half"].dxf_layout.dxf.viewport_handle = half.dxf.handle
    layouts["Double"].dxf_layout.dxf.ucs_type = 3

    clip = layouts["Clipped"].add_circle((100, 100), 30, dxfattribs={"color": 4})
    clipped = layouts["Clipped"].add_viewport(center=(100, 100), size=(80, 80), view_center_point=(50, 0),
                                              view_height=80)
    clipped.dxf.clipping_boundary_handle = clip.dxf.handle
    clipped.dxf.flags = clipped.dxf.flags | 0x10000

    off = layouts["Off"].add_viewport(center=(60, 60), size=(80, 60), view_center_point=(50, 20), view_height=60)
    off.dxf.status = 1 if oddity == "offbyflag" else 0
    off.dxf.flags = off.dxf.flags | 0x20000
    locked = layouts["Off"].add_viewport(center=(200, 100), size=(120, 80), view_center_point=(50, 20), view_height=80)
    locked.dxf.flags = locked.dxf.flags | 0x4000
    if oddity == "offbyflag":
        locked.dxf.status = -1
        locked.dxf.flags = locked.dxf.flags | 0x8000 | 0x80000

    doc.saveas(path)
    if not oddity or oddity == "offbyflag":
        return

    # The edits of the file's text: its objects as lists of (code, value) lines.
    lines = open(path, encoding="utf-8").read().split("\n")
    pairs = [(lines[i].strip(), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]
    objects = []
    for code, value in pairs:
        if code == "0" or not objects:
            objects.append([])
        objects[-1].append((code, value))


    def value(item, code):
        return next((v for c, v in item if c == code), None)


    def kind(item):
        return item[0][1] if item[0][0] == "0" else ""


    if oddity == "nolayoutlink":
        objects = [[p for p in o if p[0] != "340"]
                   if kind(o) == "BLOCK_RECORD" and (value(o, "2") or "").upper().startswith("*PAPER_SPACE") else o
                   for o in objects]
    elif oddity == "nosheet":
        sheets = {value(o, "5") for o in objects if kind(o) == "VIEWPORT" and value(o, "69") == "1"}
        objects = [o for o in objects if value(o, "5") not in sheets]
        # Nor does a layout name one as its last active viewport.
        objects = [[p for p in o if not (p[0] == "331" and p[1] in sheets)] if kind(o) == "LAYOUT" else o
                   for o in objects]
    elif oddity == "unordered":
        first = next(i for i, o in enumerate(objects) if kind(o) == "LAYOUT")
        layout_objects = [o for o in objects if kind(o) == "LAYOUT"]
        others = [o for o in objects if kind(o) != "LAYOUT"]
        objects = others[:first] + layout_objects[::-1] + others[first:]
    else:
        raise SystemExit(f"no oddity {oddity}")
    with open(path, "w", encoding="utf-8") as out:
        for item in objects:
            for code, text in item:
                out.write(f"{code:>3}\n{text}\n")


oddity = sys.argv[3] if len(sys.argv) > 3 else ""
for release in sys.argv[1].split(","):
    write(release, sys.argv[2].replace("{}", release), oddity)
