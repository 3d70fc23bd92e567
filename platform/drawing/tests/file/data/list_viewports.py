"""Lists the viewports of a DXF drawing's layouts as ezdxf reads them, one a
line: "VIEWPORT flags F render R sides S sheet NAME snapbase X,Y
elevation E front F back B ucsperviewport U". Exits 1 when ezdxf cannot
read the file."""
import sys

import ezdxf


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:
        print(f"cannot read {path}: {error}", file=sys.stderr)
        return 1
    for layout in doc.layouts:
        for viewport in layout.query("VIEWPORT"):
            d = viewport.dxf
            print(f"VIEWPORT flags {d.flags} render {d.render_mode} sides {d.circle_zoom} "
                  f"sheet {d.plot_style_name} snapbase {d.snap_base_point.x:g},{d.snap_base_point.y:g} "
                  f"elevation {d.elevation:g} front {d.front_clip_plane_z_value:g} "
                  f"back {d.back_clip_plane_z_value:g} ucsperviewport {d.ucs_per_viewport}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
