"""Writes a drawing with ezdxf (release 2018) holding one of what the
stand-in keeps but draws: a table, a wipeout or a multileader.
Usage: write_kept_shapes.py KIND PATH
  table, turnedtable, scaledtable, lostpicture: the anonymous block *T1
      (lines of a 60 by 20 grid hanging down from its origin) ezdxf writes,
      and an ACAD_TABLE entity (which ezdxf cannot write) put in by hand as
      AutoCAD files it: at 100,50 (table); at 100,50 turned a quarter left
      by its direction 0,1,0, its normal given before its block name
      (turnedtable); without a block name, its block by handle only (343),
      turned by 50 (90 degrees) and scaled 2 by 41 and 42 (scaledtable);
      naming a block that is not there and handle 0 (lostpicture); as
      table, its picture also holding three tables that name the picture
      itself, as a damaged file may (selftable)
  wipeout, rectwipeout, wholewipeout: a wipeout over the triangle 10,0
      30,0 30,20 as ezdxf writes it (wipeout); over 10,0 to 50,20 as a
      rectangle of two corners (71 1) on a wipeout 4 by 2 pixels (13), its
      pixel vectors 10 by 10 (rectwipeout); the same with clipping off
      (280 0), its frame the whole 40 by 20 (wholewipeout)
  frameshown, framehidden, frameonscreen: a wipeout with WIPEOUTFRAME 1, 0
      or 2 (frameonscreen: the variable only, the wipeout variables object
      saying 0)
  imageframehidden, imageframeshown, imageframeonscreen: the raster
      variables object with the image frame flag (70) 0, 1 or 2 (put in
      by hand: ezdxf writes 0 or 1)
  mleader: a multileader with the text "Hi" 2.5 high at 10,10 and a leader
      from -20,-20 to the landing at 0,8.75 and on to 8,8.75
  mleaderpair: two leader lines (from -20,-20 and from -20,30) on one
      leader, its dogleg turned off and an arrowhead block named
  mleaderblock: a multileader (green) whose content is the block MARK (a
      circle of radius 1 by block, a line from -1,0 to 1,0 in yellow, an
      attribute definition TAG at 0,-0.5 by block), red, twice the size,
      turned a quarter left at 10,20, its attribute "A1"; its leader line
      from -20,15
  mleadercolors: a multileader (green) with the text "Hi" in blue and its
      leader lines red, as mleader otherwise
  mleaderspline: as mleader, its leader a spline through -20,-20 and
      -10,0"""
import sys

import ezdxf
from ezdxf.math import Vec2
from ezdxf.render.mleader import ConnectionSide


def splice(path, entity):
    with open(path) as f:
        text = f.read()
    end = text.index("  0\nENDSEC", text.index("ENTITIES"))
    with open(path, "w") as f:
        f.write(text[:end] + entity + text[end:])


def table(kind, doc, path):
    msp = doc.modelspace()
    picture = doc.blocks.new_anonymous_block("T")
    for y in (0, -10, -20):
        picture.add_line((0, y), (60, y))
    for x in (0, 30, 60):
        picture.add_line((x, 0), (x, -20))
    doc.saveas(path)
    head = "  0\nACAD_TABLE\n  5\nFFF0\n330\n" + msp.block_record_handle + "\n100\nAcDbEntity\n  8\n0\n"
    handle = picture.block_record_handle
    cells = ("141\n10.0\n141\n10.0\n142\n30.0\n142\n30.0\n171\n1\n172\n0\n173\n0\n174\n0\n175\n1\n176\n1\n"
             " 91\n0\n178\n0\n145\n0.0\n  1\nA1\n 11\n0.0\n 21\n-1.0\n 31\n0.0\n")
    if kind in ("table", "selftable"):
        data = ("100\nAcDbBlockReference\n  2\n" + picture.name + "\n 10\n100.0\n 20\n50.0\n 30\n0.0\n"
                "100\nAcDbTable\n280\n0\n343\n" + handle + "\n 11\n1.0\n 21\n0.0\n 31\n0.0\n 90\n22\n 91\n2\n 92\n2\n")
    elif kind == "turnedtable":
        data = ("100\nAcDbBlockReference\n210\n0.0\n220\n0.0\n230\n1.0\n  2\n" + picture.name +
                "\n 10\n100.0\n 20\n50.0\n 30\n0.0\n100\nAcDbTable\n280\n0\n343\n" + handle +
                "\n 90\n22\n 91\n2\n 92\n2\n 11\n0.0\n 21\n1.0\n 31\n0.0\n")
    elif kind == "scaledtable":
        data = ("100\nAcDbBlockReference\n 10\n100.0\n 20\n50.0\n 30\n0.0\n 41\n2.0\n 42\n2.0\n 50\n90.0\n"
                "100\nAcDbTable\n280\n0\n343\n" + handle + "\n 90\n22\n 91\n2\n 92\n2\n")
    else:
        data = ("100\nAcDbBlockReference\n  2\n*T99\n 10\n100.0\n 20\n50.0\n 30\n0.0\n"
                "100\nAcDbTable\n280\n0\n343\n0\n 11\n1.0\n 21\n0.0\n 31\n0.0\n")
    splice(path, head + data + cells)
    if kind == "selftable":
        with open(path) as f:
            text = f.read()
        end = text.index("  0\nENDBLK", text.index("  2\n" + picture.name + "\n", text.index("BLOCKS")))
        inner = "".join("  0\nACAD_TABLE\n  5\nFFE%d\n330\n%s\n100\nAcDbEntity\n  8\n0\n" % (n, handle) +
                        data.replace("100.0", "1.0").replace("50.0", "1.0") + cells for n in range(3))
        with open(path, "w") as f:
            f.write(text[:end] + inner + text[end:])


def wipeout(kind, doc, path):
    msp = doc.modelspace()
    if kind == "wipeout":
        msp.add_wipeout([(10, 0), (30, 0), (30, 20)])
    else:
        shape = msp.add_wipeout([(10, 0), (50, 0), (50, 20), (10, 20)])
        shape.dxf.image_size = (4, 2)
        shape.dxf.u_pixel = (10, 0, 0)
        shape.dxf.v_pixel = (0, 10, 0)
        shape.set_boundary_path([(0.5, -0.5), (2.5, 1.5)])
        shape.dxf.clipping = 0 if kind == "wholewipeout" else 1
    doc.saveas(path)


def frame(kind, doc, path):
    doc.modelspace().add_wipeout([(0, 0), (10, 0), (10, 10), (0, 10)])
    value = {"frameshown": 1, "framehidden": 0, "frameonscreen": 0}[kind]
    doc.set_wipeout_variables(frame=value)
    if kind == "frameonscreen":
        doc.rootdict.get_required_dict("AcDbVariableDictionary").set_or_add_dict_var("WIPEOUTFRAME", "2")
    doc.saveas(path)


def image_frame(kind, doc, path):
    doc.set_raster_variables(frame=1 if kind == "imageframeshown" else 0)
    doc.saveas(path)
    if kind == "imageframeonscreen":
        # ezdxf writes 0 or 1 only; AutoCAD files 2 in the same group.
        set_raster_frame(path, 2)


def set_raster_frame(path, value):
    with open(path) as f:
        text = f.read()
    at = text.index("AcDbRasterVariables\n", text.index("OBJECTS"))
    flag = text.index(" 70\n", at)
    end = text.index("\n", flag + 4)
    with open(path, "w") as f:
        f.write(text[:flag + 4] + str(value) + text[end:])


def mleader(kind, doc, path):
    from ezdxf.render.mleader import LeaderType
    msp = doc.modelspace()
    if kind == "mleaderblock":
        return mleader_block(doc, path)
    leader = msp.add_multileader_mtext("Standard", dxfattribs={"color": 3} if kind == "mleadercolors" else None)
    leader.set_content("Hi", char_height=2.5, color=5 if kind == "mleadercolors" else None)
    if kind == "mleadercolors":
        leader.set_leader_properties(color=1)
    if kind == "mleaderspline":
        leader.set_leader_properties(leader_type=LeaderType.splines)
    leader.add_leader_line(ConnectionSide.left, [(-20, -20)] + ([(-10, 0)] if kind == "mleaderspline" else []))
    if kind == "mleaderpair":
        leader.add_leader_line(ConnectionSide.left, [(-20, 30)])
    leader.build(insert=Vec2(10, 10))
    if kind == "mleaderpair":
        entity = leader.multileader
        entity.dxf.has_dogleg = 0
        doc.blocks.new("Dot").add_circle((0, 0), 0.5)
        entity.dxf.arrow_head_handle = doc.blocks.get("Dot").block_record_handle
    doc.saveas(path)


def mleader_block(doc, path):
    from ezdxf.render.mleader import BlockAlignment
    mark = doc.blocks.new("MARK")
    mark.add_circle((0, 0), 1, dxfattribs={"color": 0})
    mark.add_line((-1, 0), (1, 0), dxfattribs={"color": 2})
    mark.add_attdef("TAG", (0, -0.5), dxfattribs={"height": 0.3, "color": 0})
    leader = doc.modelspace().add_multileader_block("Standard", dxfattribs={"color": 3})
    leader.set_content(name="MARK", color=1, scale=2.0, alignment=BlockAlignment.insertion_point)
    leader.set_attribute("TAG", "A1")
    leader.add_leader_line(ConnectionSide.left, [(-20, 15)])
    leader.build(insert=Vec2(10, 20), rotation=90)
    doc.saveas(path)


def main(kind, path):
    doc = ezdxf.new("R2018")
    if kind.startswith("imageframe"):
        return image_frame(kind, doc, path)
    if kind.endswith("table") or kind == "lostpicture":
        table(kind, doc, path)
    elif kind.endswith("wipeout"):
        wipeout(kind, doc, path)
    elif kind.startswith("frame"):
        frame(kind, doc, path)
    else:
        mleader(kind, doc, path)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
