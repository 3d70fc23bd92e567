# Drawings as ezdxf writes them, for plots of drawings zarn did not make.
# Usage: foreign_drawings.py KIND PATH
#   lines:  a 100 long line and a circle in model space (ezdxf stores an
#           A3 page setup in the model layout)
#   unsetorigin: the lines with the model layout's plot origin at -1e20
#           on both axes, as older drawings mark an origin never set
#   hatch:  the same with a solid hatch from y 65 to 75 above everything
#   layout: an A4 landscape layout with a viewport onto a red circle and a
#           green line in paper space
#   hugeview: that layout with its viewport's view height at the doubles'
#           edge (1e308), as a damaged drawing may hold it
#   text:   a line of text 2.5 high and 35 letters long in model space
#   chinesereturn, chineseone: the Chinese character 回 (a square in a
#           square) or 一 (one stroke across), a text 500 high at the origin
#   chineselarge: the Chinese character 文 46 high at the origin and the
#           text "Ab" 20 high at 60,0
#   textforms: a frame 0,0 to 200,100 round texts 10 high: "H" at 10,65
#           with width factor 1 and at 60,65 with 0.5, "H" slanted 30
#           degrees at 110,65, "L" backwards at 190,65, "L" upside down at
#           10,35, "L" at 60,25 and "HHHH" with width factor 0.7 at 110,25;
#           in the band between, multiline texts 3 high hanging from y 54:
#           "HHHH" at 10 in a style of width factor 0.5, "H" at 110 in a
#           style slanted 30 degrees
#   textfaces: a frame 0,0 to 200,100 round texts 10 high in a style of the
#           TrueType font arial.ttf: "illWill" at 10,70, "WWii" right
#           aligned at 190,70 and the Chinese "中文字" at 10,40; "illW" in
#           the shape font txt at 110,40; multiline texts hanging from y
#           30 (R2018 writes this drawing, its columns in the text's own
#           embedded object): in static columns 20 wide and 5 apart "AAA"
#           then "BBB" 5 high at 10, "H" and "H" twice as high 4 high at
#           65, the fraction 1/2 stacked 6 high at 110 and "90%%d %%p1
#           %%c5" 5 high at 140, 20 below the top; sixty "i" 3 high in
#           the TrueType style at 10,90
#   edgehatch: hatches whose loops are edges: a red solid fill of a line,
#           an arc, an elliptic arc and a spline (x -4 to 50, y 0 to 30),
#           and a green pattern in a circle of radius 10 about 80,15
#   polyface: a closed polyface mesh, a red box 10 wide, deep and high at
#           the origin, each of its six faces turned outward
#   dimensions: dimensions without their picture blocks (as ezdxf leaves
#           them unrendered): a red linear one from 0,0 to 30,0 with its
#           line at y 10, a green radius of 8 about 60,10 to 68,10, a blue
#           diameter of 16 about 100,10 (92,10 to 108,10), a magenta angle
#           at 130,0 between 150,0 and 130,20 with its arc through
#           radius 15, a cyan X ordinate of 20,30 with its leader to 20,45
#   table, turnedtable: a green line 0,0 to 10,0 and a table whose picture
#           (the anonymous block *T1: red lines, a 60 by 20 grid of two rows
#           and two columns hanging down from the block's origin) ezdxf
#           writes; the ACAD_TABLE entity itself, which ezdxf cannot write,
#           is put in by hand as AutoCAD files it: at 100,50 (table), or at
#           100,50 turned a quarter left by its direction 0,1,0, its normal
#           given first (turnedtable)
#   wipeout, wipeoutframe: a red band 20 wide, y -5 to 25 from x 0 to 60 (a
#           solid hatch), a blue wipeout over 10,0 to 50,20 after it and a
#           green line across it at y 10 after that; the frame hidden (as
#           ezdxf sets it) or shown (wipeoutframe). sortedwipeout: the same
#           with the green line sorted under the wipeout (SORTENTS)
#   mleader: a multileader, its text "Hi" 2.5 high at 10,10, its leader line
#           from -20,-20 to the landing at 0,8.75 and on to 8,8.75
#   pagesetups: a red line 0,0 to 200,0 and a green one 0,0 to 0,100 in
#           model space; the named page setup "Half" of model space (PDF.pc3,
#           A3 297 x 420 turned a quarter, extents at 1:2, centred, without
#           plot styles), put in the page setups' dictionary by hand; the
#           layout "Window" as ezdxf sets it up (A3 as 420 x 297, no margins,
#           PDF.pc3, 1:2, origin 10,5) plotting the window 0,0 to 200,100,
#           which a blue line 0,0 to 200,100 in paper space crosses; and
#           the layout "Across" as ezdxf's defaults set it up ("DWG to
#           PDF.pc3", a device not here, on its paper of 297 x 210 mm)
#           with a cyan line 20,20 to 250,20 in paper space
#   linetypes: lines of linetypes the drawing defines, 200 long in model
#           space, the red, green and cyan ones hairlines: a red one at y 0 on the layer "Hidden" of linetype
#           DASHED10 (10, -5); a green one at y 30 of linetype CENTER20 (20,
#           -5, 5, -5) at its own linetype scale 0.5; a magenta one at y 110
#           of the complex linetype GAS (10, -4 and the text "GAS" 2 high
#           in STANDARD 2 back and 1 down, -4); blue polylines DASHED10
#           from 0,60 to 42,60 to 42,90 without PLINEGEN and from 110,60
#           with it. The layout "Sheet" (A4 across) shows the red line at
#           1:2 in a viewport 120 x 40 about 148.5,120 and has a cyan line
#           DASHED10 in paper space from 50,60 to 250,60; PSLTSCALE 1.
#   mleaderblock: a green multileader whose content is a block, red by the
#           multileader, a circle of radius 10 by block about 50,20, its
#           leader line from 0,0, red as the multileader gives it
#   constattrib: a block "TAG" (a circle of radius 5 about its origin) with
#           a constant attribute MAKER "ConstMaker" 2.5 high at 0,-8, a
#           constant invisible SECRET "HiddenConst" and an ordinary PART
#           whose default is "DefaultPart"; two references, at 0,0 and 40,0,
#           whose PART attributes say "PartOne" and "PartTwo" (the constant
#           ones have no attribute on the references, as ezdxf writes them)
#   densehatch: three 100 by 100 squares hatched ANSI31: a red one at the
#           origin at scale 1e-6 (millions of lines), a green one at 150,0
#           at scale 0.01 (lines 0.03 apart) and a blue one at 300,0 at
#           scale 1
#   barelayout: a red circle of radius 50 about the origin in model space
#           and ezdxf's Layout1 as it leaves it: without any viewport
import sys

import ezdxf

kind, path = sys.argv[1], sys.argv[2]
doc = ezdxf.new("R2018" if kind == "textfaces" else "R2010")
msp = doc.modelspace()
if kind in ("lines", "hatch", "unsetorigin"):
    msp.add_line((0, 0), (100, 0))
    msp.add_circle((50, 30), 20)
if kind == "unsetorigin":
    setup = doc.layouts.get("Model").dxf_layout.dxf
    setup.plot_origin_x_offset = -1e20
    setup.plot_origin_y_offset = -1e20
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
if kind == "textforms":
    msp.add_lwpolyline([(0, 0), (200, 0), (200, 100), (0, 100)], close=True)
    forms = [("H", (10, 65), {}), ("H", (60, 65), {"width": 0.5}), ("H", (110, 65), {"oblique": 30}),
             ("L", (190, 65), {"text_generation_flag": 2}), ("L", (10, 35), {"text_generation_flag": 4}),
             ("L", (60, 25), {}), ("HHHH", (110, 25), {"width": 0.7})]
    for text, insert, more in forms:
        msp.add_text(text, dxfattribs=dict(height=10, insert=insert, **more))
    doc.styles.new("NARROW", dxfattribs={"font": "txt", "width": 0.5})
    doc.styles.new("SLANTED", dxfattribs={"font": "txt", "oblique": 30})
    for text, x, style in (("HHHH", 10, "NARROW"), ("H", 110, "SLANTED")):
        msp.add_mtext(text, dxfattribs={"style": style, "char_height": 3, "insert": (x, 54), "attachment_point": 1})
if kind == "textfaces":
    msp.add_lwpolyline([(0, 0), (200, 0), (200, 100), (0, 100)], close=True)
    doc.styles.new("SANS", dxfattribs={"font": "arial.ttf"})
    for text, insert, style, halign in (("illWill", (10, 70), "SANS", 0), ("WWii", (190, 70), "SANS", 2),
                                        ("\u4e2d\u6587\u5b57", (10, 40), "SANS", 0), ("illW", (110, 40), "Standard", 0)):
        entity = msp.add_text(text, dxfattribs={"height": 10, "insert": insert, "style": style, "halign": halign})
        if halign:
            entity.dxf.align_point = insert
    msp.add_text("i" * 60, dxfattribs={"height": 3, "insert": (10, 90), "style": "SANS"})
    msp.add_mtext_static_columns(["AAA", "BBB"], width=20, gutter_width=5, height=30,
                                 dxfattribs={"char_height": 5, "insert": (10, 30)})
    for text, x, y, height in (("H{\\H2x;H}", 65, 30, 4), ("\\S1/2;", 110, 30, 6), ("90%%d %%p1 %%c5", 140, 20, 5)):
        msp.add_mtext(text, dxfattribs={"char_height": height, "insert": (x, y), "attachment_point": 1})
if kind == "chineselarge":
    msp.add_text("\u6587", dxfattribs={"height": 46, "insert": (0, 0)})
    msp.add_text("Ab", dxfattribs={"height": 20, "insert": (60, 0)})
if kind in ("chinesereturn", "chineseone"):
    msp.add_text("\u56de" if kind == "chinesereturn" else "\u4e00", dxfattribs={"height": 500, "insert": (0, 0)})
if kind == "edgehatch":
    solid = msp.add_hatch(color=1)
    edges = solid.paths.add_edge_path()
    edges.add_line((0, 0), (40, 0))
    edges.add_arc((40, 10), 10, -90, 90)
    edges.add_ellipse((20, 20), (20, 0), 0.5, 0, 180)
    edges.add_spline(control_points=[(0, 20), (-8, 10), (0, 0)], knot_values=[0, 0, 0, 1, 1, 1], degree=2)
    pattern = msp.add_hatch(color=3)
    pattern.set_pattern_fill("ANSI31", color=3, scale=0.5)
    pattern.paths.add_edge_path().add_arc((80, 15), 10, 0, 360)
if kind == "polyface":
    mesh = msp.add_polyface(dxfattribs={"color": 1})
    c = [(0, 0, 0), (10, 0, 0), (10, 10, 0), (0, 10, 0), (0, 0, 10), (10, 0, 10), (10, 10, 10), (0, 10, 10)]
    for face in ((0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)):
        mesh.append_face([c[i] for i in face])
if kind == "dimensions":
    msp.add_linear_dim(base=(0, 10), p1=(0, 0), p2=(30, 0), dimstyle="Standard", dxfattribs={"color": 1})
    msp.add_radius_dim(center=(60, 10), mpoint=(68, 10), dimstyle="Standard", dxfattribs={"color": 3})
    msp.add_diameter_dim(center=(100, 10), mpoint=(108, 10), dimstyle="Standard", dxfattribs={"color": 5})
    msp.add_angular_dim_3p(base=(145, 11.18), center=(130, 0), p1=(150, 0), p2=(130, 20), dimstyle="Standard", dxfattribs={"color": 6})
    msp.add_ordinate_x_dim(feature_location=(20, 30), offset=(0, 15), origin=(0, 0), dimstyle="Standard", dxfattribs={"color": 4})
if kind in ("table", "turnedtable"):
    msp.add_line((0, 0), (10, 0), dxfattribs={"color": 3})
    picture = doc.blocks.new_anonymous_block("T")
    for y in (0, -10, -20):
        picture.add_line((0, y), (60, y), dxfattribs={"color": 1})
    for x in (0, 30, 60):
        picture.add_line((x, 0), (x, -20), dxfattribs={"color": 1})
if kind in ("wipeout", "wipeoutframe", "sortedwipeout"):
    band = msp.add_hatch(color=1)
    band.paths.add_polyline_path([(0, -5), (60, -5), (60, 25), (0, 25)], is_closed=True)
    wipeout = msp.add_wipeout([(10, 0), (50, 0), (50, 20), (10, 20)], dxfattribs={"color": 5})
    across = msp.add_line((0, 10), (60, 10), dxfattribs={"color": 3})
    doc.set_wipeout_variables(frame=1 if kind == "wipeoutframe" else 0)
    if kind == "sortedwipeout":
        msp.set_redraw_order({band.dxf.handle: "1", across.dxf.handle: "2", wipeout.dxf.handle: "3"})
if kind == "mleader":
    from ezdxf.math import Vec2
    from ezdxf.render.mleader import ConnectionSide
    leader = msp.add_multileader_mtext("Standard")
    leader.set_content("Hi", char_height=2.5)
    leader.add_leader_line(ConnectionSide.left, [(-20, -20)])
    leader.build(insert=Vec2(10, 10))
if kind == "mleaderblock":
    from ezdxf.math import Vec2
    from ezdxf.render.mleader import BlockAlignment, ConnectionSide
    doc.blocks.new("RING").add_circle((0, 0), 1, dxfattribs={"color": 0})
    leader = msp.add_multileader_block("Standard", dxfattribs={"color": 3})
    leader.set_content(name="RING", color=1, scale=10.0, alignment=BlockAlignment.insertion_point)
    leader.set_leader_properties(color=1)
    leader.add_leader_line(ConnectionSide.left, [(0, 0)])
    leader.build(insert=Vec2(50, 20))
if kind == "linetypes":
    doc.header["$PSLTSCALE"] = 1
    doc.linetypes.add("DASHED10", [15.0, 10.0, -5.0], description="Dashed __ __ __")
    doc.linetypes.add("CENTER20", [35.0, 20.0, -5.0, 5.0, -5.0], description="Center ____ _ ____ _")
    doc.linetypes.add("GAS", 'A,10,-4,["GAS",STANDARD,S=2,R=0.0,X=-2,Y=-1],-4', description="Gas --GAS--",
                      length=18.0)
    doc.layers.add("Hidden", linetype="DASHED10")
    msp.add_line((0, 0), (200, 0), dxfattribs={"layer": "Hidden", "color": 1, "lineweight": 0})
    msp.add_line((0, 30), (200, 30), dxfattribs={"linetype": "CENTER20", "ltscale": 0.5, "color": 3,
                                                       "lineweight": 0})
    msp.add_line((0, 110), (200, 110), dxfattribs={"linetype": "GAS", "color": 6})
    for x, plinegen in ((0, False), (110, True)):
        pline = msp.add_lwpolyline([(x, 60), (x + 42, 60), (x + 42, 90)], dxfattribs={"linetype": "DASHED10",
                                                                                         "color": 5})
        if plinegen:
            pline.dxf.flags |= 128
    sheet = doc.layouts.new("Sheet")
    sheet.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units="mm")
    sheet.add_viewport(center=(148.5, 120), size=(120, 40), view_center_point=(100, 0), view_height=80)
    sheet.add_line((50, 60), (250, 60), dxfattribs={"linetype": "DASHED10", "color": 4, "lineweight": 0})
if kind == "pagesetups":
    msp.add_line((0, 0), (200, 0), dxfattribs={"color": 1})
    msp.add_line((0, 0), (0, 100), dxfattribs={"color": 3})
    setups = doc.rootdict.get_required_dict("ACAD_PLOTSETTINGS")
    half = doc.objects.new_entity("PLOTSETTINGS", dxfattribs={
        "owner": setups.dxf.handle, "page_setup_name": "Half", "plot_configuration_file": "PDF.pc3",
        "paper_size": "A3", "paper_width": 297, "paper_height": 420, "left_margin": 0, "bottom_margin": 0,
        "right_margin": 0, "top_margin": 0, "plot_origin_x_offset": 0, "plot_origin_y_offset": 0,
        "scale_numerator": 1, "scale_denominator": 2, "plot_layout_flags": 4 | 1024, "plot_paper_units": 1,
        "plot_rotation": 1, "plot_type": 1, "standard_scale_type": 0})
    setups["Half"] = half
    window = doc.layouts.new("Window")
    window.page_setup(size=(420, 297), margins=(0, 0, 0, 0), device="PDF.pc3", scale=(1, 2), offset=(10, 5))
    d = window.dxf_layout.dxf
    d.paper_size = "A3"
    d.plot_type = 4
    d.plot_window_x1, d.plot_window_y1, d.plot_window_x2, d.plot_window_y2 = 0, 0, 200, 100
    window.add_line((0, 0), (200, 100), dxfattribs={"color": 5})
    across = doc.layouts.new("Across")
    across.page_setup()
    across.add_line((20, 20), (250, 20), dxfattribs={"color": 4})
if kind == "constattrib":
    block = doc.blocks.new("TAG")
    block.add_circle((0, 0), 5)
    block.add_attdef("MAKER", (0, -8), "ConstMaker", dxfattribs={"height": 2.5, "flags": 2})
    block.add_attdef("SECRET", (0, -12), "HiddenConst", dxfattribs={"height": 2.5, "flags": 3})
    block.add_attdef("PART", (0, 7), "DefaultPart", dxfattribs={"height": 2.5})
    for x, part in ((0, "PartOne"), (40, "PartTwo")):
        reference = msp.add_blockref("TAG", (x, 0))
        reference.add_attrib("PART", part, (x, 7), dxfattribs={"height": 2.5})
        # As other readers take it: the definition holds the only value.
        assert reference.get_attrib("MAKER") is None
        assert reference.get_attrib("MAKER", search_const=True).dxf.text == "ConstMaker"
if kind == "densehatch":
    for x, scale, color in ((0, 1e-6, 1), (150, 0.01, 3), (300, 1, 5)):
        hatch = msp.add_hatch(color=color)
        hatch.set_pattern_fill("ANSI31", color=color, scale=scale)
        hatch.paths.add_polyline_path([(x, 0), (x + 100, 0), (x + 100, 100), (x, 100)], is_closed=True)
if kind == "barelayout":
    msp.add_circle((0, 0), 50, dxfattribs={"color": 1})
    assert not doc.layouts.get("Layout1").viewports()
doc.saveas(path)
if kind in ("table", "turnedtable"):
    # AutoCAD's order: the block reference's groups, then the table's, its
    # direction after the row and column counts, a cell's groups after.
    normal = " 210\n0.0\n 220\n0.0\n 230\n1.0\n" if kind == "turnedtable" else ""
    direction = "0.0\n 21\n1.0" if kind == "turnedtable" else "1.0\n 21\n0.0"
    table = ("  0\nACAD_TABLE\n  5\nFFF0\n330\n" + msp.block_record_handle + "\n100\nAcDbEntity\n  8\n0\n"
             "100\nAcDbBlockReference\n" + normal + "  2\n" + picture.name + "\n 10\n100.0\n 20\n50.0\n 30\n0.0\n"
             "100\nAcDbTable\n280\n0\n343\n" + picture.block_record_handle + "\n 90\n22\n 91\n2\n 92\n2\n"
             " 11\n" + direction + "\n 31\n0.0\n 93\n0\n141\n10.0\n141\n10.0\n142\n30.0\n142\n30.0\n"
             "171\n1\n172\n0\n173\n0\n174\n0\n175\n1\n176\n1\n 91\n0\n178\n0\n145\n0.0\n  1\nA1\n")
    with open(path) as f:
        text = f.read()
    entities = text.index("ENTITIES")
    end = text.index("  0\nENDSEC", entities)
    with open(path, "w") as f:
        f.write(text[:end] + table + text[end:])
