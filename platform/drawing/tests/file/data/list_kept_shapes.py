"""Lists, as ezdxf reads them, the tables, wipeouts and multileaders of
model space, one line each:
  ACAD_TABLE HANDLE then its block reference's and table's groups as
      CODE=VALUE (ezdxf keeps a table as tags)
  WIPEOUT HANDLE insert X,Y u X,Y v X,Y size W,H clip TYPE on|off
      boundary X,Y ...
  MULTILEADER HANDLE type T colors LEADER,TEXT,BLOCK leader X,Y dogleg X,Y
      LENGTH lines [X,Y ...] ... then, for block content, block HANDLE at
      X,Y scale S rotation R color C attribs HANDLE=TEXT ..."""
import sys

import ezdxf


def xy(point):
    return "%g,%g" % (point[0], point[1])


def table_line(entity):
    tags = []
    for subclass in ("AcDbBlockReference", "AcDbTable"):
        for tag in entity.xtags.get_subclass(subclass)[1:]:
            tags.append("%d=%s" % (tag.code, tag.value if tag.code != 10 and tag.code != 11 else xy(tag.value)))
    return "ACAD_TABLE %s %s" % (entity.dxf.handle, " ".join(tags))


def wipeout_line(entity):
    dxf = entity.dxf
    boundary = " ".join(xy(point) for point in entity.boundary_path)
    return "WIPEOUT %s insert %s u %s v %s size %s clip %d %s boundary %s" % (
        dxf.handle, xy(dxf.insert), xy(dxf.u_pixel), xy(dxf.v_pixel), xy(dxf.image_size),
        dxf.clipping_boundary_type, "on" if dxf.clipping else "off", boundary)


def leader_line(entity):
    dxf = entity.dxf
    parts = ["MULTILEADER", dxf.handle, "type", str(dxf.leader_type),
             "colors", "%d,%d,%d" % (dxf.leader_line_color, dxf.text_color, dxf.block_color)]
    for leader in entity.context.leaders:
        parts += ["leader", xy(leader.last_leader_point), "dogleg", xy(leader.dogleg_vector),
                  "%g" % leader.dogleg_length, "lines"]
        parts += ["[" + " ".join(xy(v) for v in line.vertices) + "]" for line in leader.lines]
    block = entity.context.block
    if block is not None:
        parts += ["block", block.block_record_handle, "at", xy(block.insert), "scale", xy(block.scale),
                  "rotation", "%g" % block.rotation, "color", str(block.color), "attribs"]
        parts += ["%s=%s" % (attrib.handle, attrib.text) for attrib in entity.block_attribs]
    return " ".join(parts)


def main(path):
    doc = ezdxf.readfile(path)
    for entity in doc.modelspace():
        kind = entity.dxftype()
        if kind == "ACAD_TABLE":
            print(table_line(entity))
        elif kind == "WIPEOUT":
            print(wipeout_line(entity))
        elif kind == "MULTILEADER":
            print(leader_line(entity))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
