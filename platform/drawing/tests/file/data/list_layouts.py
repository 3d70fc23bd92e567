"""Lists a drawing's layouts as ezdxf reads them: its audit's errors and
fixes, the layout names in tab order, then for each layout its handles,
plot settings, its own flags, UCS and last active viewport, and viewports
(frozen layers by name, the clip entity and UCS
record by handle), one a line. The viewport's status (68, a stacking order
a writer may number anew) is left out; its on/off is the flag "off".

    /usr/bin/python3 list_layouts.py PATH...

Several files' listings are parted by a line "----".
"""
import sys

import ezdxf


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:
        print(f"cannot read {path}: {error}", file=sys.stderr)
        return 1
    auditor = doc.audit()
    for error in auditor.errors:
        print(f"audit error {error.message}")
    for fix in auditor.fixes:
        print(f"audit fix {fix.message}")
    names = doc.layouts.names_in_taborder()
    print("tabs " + " | ".join(names))
    for name in names:
        layout = doc.layouts.get(name)
        d = layout.dxf_layout.dxf
        print(f"layout {name} handle {d.handle} block {layout.block_record_handle} tab {d.taborder} "
              f"device {d.plot_configuration_file} paper {d.paper_size} {d.paper_width:g}x{d.paper_height:g} "
              f"margins {d.left_margin:g},{d.bottom_margin:g},{d.right_margin:g},{d.top_margin:g} "
              f"origin {d.plot_origin_x_offset:g},{d.plot_origin_y_offset:g} type {d.plot_type} "
              f"scale {d.scale_numerator:g}/{d.scale_denominator:g} standard {d.standard_scale_type} "
              f"rotation {d.plot_rotation} units {d.plot_paper_units} sheet {d.current_style_sheet} "
              f"flags {d.plot_layout_flags}")
        print(f"  own flags {d.layout_flags} base {d.insert_base.x:g},{d.insert_base.y:g},{d.insert_base.z:g} "
              f"elevation {d.elevation:g} ucs {d.ucs_origin.x:g},{d.ucs_origin.y:g},{d.ucs_origin.z:g} "
              f"{d.ucs_xaxis.x:g},{d.ucs_xaxis.y:g},{d.ucs_xaxis.z:g} {d.ucs_yaxis.x:g},{d.ucs_yaxis.y:g},{d.ucs_yaxis.z:g} "
              f"type {d.ucs_type} last active {d.get('viewport_handle', '-')}")
        if name == "Model":
            continue
        for entity in layout:
            e = entity.dxf
            if entity.dxftype() != "VIEWPORT":
                print(f"  {entity.dxftype()} {e.handle}")
                continue
            off = "off" if e.status == 0 or e.flags & 0x20000 else "on"
            print(f"  VIEWPORT {e.handle} {off} flags {e.flags & ~0x20000:#x} "
                  f"centre {e.center.x:g},{e.center.y:g} size {e.width:g}x{e.height:g} "
                  f"view {e.view_center_point.x:g},{e.view_center_point.y:g} height {e.view_height:g} "
                  f"twist {e.view_twist_angle:g} frozen {','.join(sorted(entity.frozen_layers)) or '-'} "
                  f"clip {e.get('clipping_boundary_handle', '-')} "
                  f"ucs {e.ucs_origin.x:g},{e.ucs_origin.y:g} {e.ucs_x_axis.x:g},{e.ucs_x_axis.y:g} "
                  f"{e.ucs_y_axis.x:g},{e.ucs_y_axis.y:g} own {e.ucs_per_viewport}")
    return 0


if __name__ == "__main__":
    for number, path in enumerate(sys.argv[1:]):
        if number:
            print("----")
        if main(path):
            sys.exit(1)
