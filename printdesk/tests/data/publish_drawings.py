# Writes the two drawings of the publishing tests, each sheet inked in a
# colour of its own so that a page tells which sheet it holds:
#   publish_drawings.py FOLDER
# a.dxf: the model (a red filled band, ISO A4 upright) and the paper layout
# "Sheet" (a green circle, ISO A3 upright); b.dxf: the model (a blue
# square, Letter upright). Every page setup plots its extents, fitted and
# centred, on PDF.pc3.
import sys

import ezdxf

# Paper names as the PDF driver gives them, sizes in millimetres.
PAPERS = {"A4": (210.0, 297.0), "A3": (297.0, 420.0), "Letter": (215.9, 279.4)}


def set_up(layout, paper):
    d = layout.dxf_layout.dxf
    width, height = PAPERS[paper]
    d.plot_configuration_file = "PDF.pc3"
    d.paper_size = paper
    d.paper_width, d.paper_height = width, height
    d.plot_rotation = 0
    d.left_margin = d.right_margin = d.top_margin = d.bottom_margin = 0.0
    d.plot_paper_units = 1
    d.plot_type = 1  # extents
    d.plot_layout_flags = 16 | 4  # plot plot styles, centred
    d.standard_scale_type = 0  # scaled to fit


folder = sys.argv[1]
a = ezdxf.new("R2010")
a.modelspace().add_solid([(0, 0), (100, 0), (0, 50), (100, 50)], dxfattribs={"color": 1})
set_up(a.modelspace(), "A4")
sheet = a.layouts.new("Sheet")
sheet.add_circle((100, 80), 40, dxfattribs={"color": 3, "lineweight": 100})
set_up(sheet, "A3")
a.saveas(f"{folder}/a.dxf")

b = ezdxf.new("R2010")
b.modelspace().add_lwpolyline([(0, 0), (60, 0), (60, 60), (0, 60)], close=True,
                              dxfattribs={"color": 5, "lineweight": 100})
set_up(b.modelspace(), "Letter")
b.saveas(f"{folder}/b.dxf")
