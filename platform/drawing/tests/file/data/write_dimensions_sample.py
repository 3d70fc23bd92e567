"""Writes a drawing with ezdxf (release 2010) holding, in model space, in
this order: a linear (rotated), an aligned, a two-line angular, a
three-point angular, a radial, a diametric, an ordinate (X) and an arc
length dimension, each with its picture block and the first with the
override dimasz 4; a leader of three vertices and a feature control
frame. The argument after the path changes the override to dimasz 5 and
the leader's last vertex when it is "changed"; "filled" turns the first
dimension by 30 degrees and gives it closed filled arrowheads (solids)."""
import sys

import ezdxf


def main(path, variant):
    changed = variant == "changed"
    filled = variant == "filled"
    first = {"dimasz": 5 if changed else 4}
    if filled:
        first["dimblk"] = ""
    doc = ezdxf.new("R2010", setup=True)
    model = doc.modelspace()
    model.add_linear_dim(base=(0, 3), p1=(0, 0), p2=(5, 0), angle=30 if filled else 0,
                         override=first).render()
    model.add_aligned_dim(p1=(0, 0), p2=(4, 3), distance=1).render()
    model.add_angular_dim_2l(base=(5, 5), line1=((0, 0), (10, 0)), line2=((0, 0), (10, 10))).render()
    model.add_angular_dim_3p(base=(5, 5), center=(0, 0), p1=(10, 0), p2=(0, 10)).render()
    model.add_radius_dim(center=(20, 0), radius=3, angle=45).render()
    model.add_diameter_dim(center=(30, 0), radius=3, angle=45).render()
    model.add_ordinate_x_dim(feature_location=(4, 2), offset=(0, 3), origin=(1, 1)).render()
    model.add_arc_dim_3p(base=(5, 5), center=(0, 0), p1=(10, 0), p2=(0, 10)).render()
    model.add_leader([(0, 0), (3, 3), (6, 4 if changed else 3)], dimstyle="Standard")
    model.new_entity("TOLERANCE", dxfattribs={"dimstyle": "Standard", "insert": (2, 8),
                                              "content": "{\\Fgdt;j}%%v0.1^J{\\Fgdt;u}%%v0.2"})
    doc.saveas(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else ""))
