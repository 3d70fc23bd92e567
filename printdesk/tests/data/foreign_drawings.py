# Drawings as ezdxf writes them, for plots of drawings zarn did not make.
# Usage: foreign_drawings.py KIND PATH
#   lines:  a 100 long line and a circle in model space (ezdxf stores an
#           A3 page setup in the model layout)
#   hatch:  the same with a solid hatch from y 65 to 75 above everything
#   layout: an A4 landscape layout with a viewport onto a red circle and a
#           green line in paper space
#   hugeview: that layout with its viewport's view height at the doubles'
#           edge (1e308), as a damaged drawing may hold it
#   text:   a line of text 2.5 high and 35 letters long in model space
import sys

import ezdxf

kind, path = sys.argv[1], sys.argv[2]
doc = ezdxf.new("R2010")
msp = doc.modelspace()
if kind in ("lines", "hatch"):
    msp.add_line((0, 0), (100, 0))
    msp.add_circle((50, 30), 20)
if kind == "hatch":
    hatch = msp.add_hatch(color=1)
    hatch.paths.add_polyline_path([(20, 65), (80, 65), (80, 75), (20, 75)], is_closed=True)
if kind in ("layout", "hugeview"):
    msp.add_circle((0, 0), 50, dxfattribs={"color": 1})
    layout = doc.layouts.new("Sheet")
    layout.page_setup(size=(297, 210), margins=(10, 10, 10, 10), units="mm")
    view_height = 1e308 if kind == "hugeview" else 120
    layout.add_viewport(center=(100, 100), size=(120, 120), view_center_point=(0, 0), view_height=view_height)
    layout.add_line((180, 40), (260, 40), dxfattribs={"color": 3})
if kind == "text":
    msp.add_text("Huge scale text on an HP-GL plotter", dxfattribs={"height": 2.5, "insert": (0, 0)})
doc.saveas(path)
