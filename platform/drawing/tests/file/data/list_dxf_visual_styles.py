# Lists the visual styles of a DXF file as ezdxf reads them: one line per
# entry of the visual style dictionary, "name|handle|value|value...", then
# the handle of the style the active viewport shows ("active|handle"), then
# that of each model viewport ("viewport NAME|handle"; the last of a name)
# and of each named view ("view NAME|handle") and layout viewport
# ("layout viewport NUMBER|handle"). A style that holds the list writers of
# release 2010 and later put after the internal-use flag (a count, then each
# property's value groups closed by its operation in 176) adds a line
# "listed NAME|count|values@operation|...", a property's values joined by ",".
import sys

import ezdxf

FIELDS = ["style_type", "description", "face_lighting_model", "face_lighting_quality", "face_color_mode",
          "face_modifiers", "face_opacity_level", "face_specular_level", "edge_style_model", "edge_style",
          "edge_intersection_color", "edge_obscured_color", "edge_obscured_linetype",
          "edge_intersection_linetype", "edge_crease_angle", "edge_modifiers", "edge_color",
          "edge_opacity_level", "edge_width", "edge_overhang", "edge_jitter", "edge_silhouette_color",
          "edge_silhouette_width", "edge_halo_gap", "edge_isoline_count", "edge_hide_precision",
          "style_display_settings", "brightness", "shadow_type", "internal_use_only_flag"]

doc = ezdxf.readfile(sys.argv[1])
styles = doc.rootdict.get("ACAD_VISUALSTYLE") or {}
for name, style in styles.items():
    values = [str(style.dxf.get(field, "-")) for field in FIELDS]
    print("|".join([name, style.dxf.handle] + values))
    listed = style.acad_xdata
    if listed and listed[0].code == 70:
        groups, values = [], []
        for tag in list(listed)[1:]:
            if tag.code == 176:
                groups.append(",".join(values) + "@" + str(tag.value))
                values = []
            else:
                values.append(str(tag.value))
        print("|".join(["listed " + name, str(listed[0].value)] + groups))
active = doc.viewports.get("*Active")
print("active|" + str(active[0].dxf.get("visual_style_handle", "-")))
for viewport in doc.viewports:
    print("viewport " + viewport.dxf.name + "|" + str(viewport.dxf.get("visual_style_handle", "-")))
for view in doc.views:
    print("view " + view.dxf.name + "|" + str(view.dxf.get("visual_style_handle", "-")))
for layout in doc.layouts:
    if layout.name != "Model":
        for viewport in layout.query("VIEWPORT"):
            print("layout viewport %d|%s" % (viewport.dxf.id, viewport.dxf.get("visual_style_handle", "-")))
