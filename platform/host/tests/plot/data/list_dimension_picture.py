"""Lists, in world coordinates, what ezdxf finds in the picture block of the
first dimension of a drawing, block references inside it expanded: one line
per primitive, "LINE x1 y1 x2 y2", "SOLID x1 y1 ... x4 y4" (the solid's
corners in file order), "MTEXT x y text"."""
import sys

import ezdxf


def walk(entities, out):
    for entity in entities:
        kind = entity.dxftype()
        if kind == "INSERT":
            walk(entity.virtual_entities(), out)
        elif kind == "LINE":
            s, e = entity.dxf.start, entity.dxf.end
            out.append("LINE %.6f %.6f %.6f %.6f" % (s.x, s.y, e.x, e.y))
        elif kind == "SOLID":
            corners = [entity.dxf.get(name) for name in ("vtx0", "vtx1", "vtx2", "vtx3")]
            out.append("SOLID " + " ".join("%.6f %.6f" % (c.x, c.y) for c in corners))
        elif kind == "MTEXT":
            p = entity.dxf.insert
            out.append("MTEXT %.6f %.6f %s" % (p.x, p.y, entity.plain_text()))


def main(path):
    doc = ezdxf.readfile(path)
    dimension = doc.modelspace().query("DIMENSION")[0]
    out = []
    walk(doc.blocks[dimension.dxf.geometry], out)
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
