"""Writes a drawing with ezdxf that holds no visual style of the standard
set but those asked for. Variants: "plain" (ezdxf's empty dictionary),
"nodictionary" (release 2000, no visual style dictionary at all),
"xrecord" (an xrecord where the dictionary belongs) and
"dangling" (as "plain", the active viewport and a viewport of Layout1
naming a style by a handle the file lacks), "unstyled" (as "plain", with a
viewport of Layout1 that names no style), "own" (its own "Shaded" and "2dWireframe" with settings of its own, a
custom "Mine", a viewport configuration "Four" showing "Mine" and one,
"Spare", showing none) and "view" (a temporary style "*A1" that no
viewport shows but the named view "Night" does, and an unused "*A2") and
"listed" (its own "2dWireframe" as writers of release 2010 and later give
it: after the internal-use flag a count and every property's value groups,
each closed by its operation in 176, agreeing with the groups before)."""
import sys

import ezdxf
from ezdxf.lldxf.tags import Tags
from ezdxf.lldxf.types import dxftag


def add_style(doc, name, **settings):
    styles = doc.rootdict["ACAD_VISUALSTYLE"]
    attribs = {"owner": styles.dxf.handle, "description": name, "internal_use_only_flag": 0}
    attribs.update(settings)
    style = doc.objects.new_entity("VISUALSTYLE", dxfattribs=attribs)
    styles[name] = style
    return style


# The list after the flag, property by property: (ezdxf's name of the group
# before the flag or None, value groups).
LISTED = [
    ("face_lighting_model", [(90, 0)]), ("face_lighting_quality", [(90, 0)]), ("face_color_mode", [(90, 1)]),
    ("face_modifiers", [(90, 0)]), ("face_opacity_level", [(40, 0.6)]), ("face_specular_level", [(40, 30.0)]),
    (None, [(62, 5), (420, 255)]), ("edge_style_model", [(90, 1)]), ("edge_style", [(90, 1)]),
    ("edge_intersection_color", [(62, 7), (420, 16777215)]), ("edge_obscured_color", [(62, 257)]),
    ("edge_obscured_linetype", [(90, 1)]), ("edge_intersection_linetype", [(90, 1)]),
    ("edge_crease_angle", [(40, 1.0)]), ("edge_modifiers", [(90, 8)]),
    ("edge_color", [(62, 3), (420, 65280)]), ("edge_opacity_level", [(40, 1.0)]), ("edge_width", [(90, 1)]),
    ("edge_overhang", [(90, 6)]), ("edge_jitter", [(90, 2)]), ("edge_silhouette_color", [(62, 7), (420, 16777215)]),
    ("edge_silhouette_width", [(90, 5)]), ("edge_halo_gap", [(90, 0)]), ("edge_isoline_count", [(90, 4)]),
    ("edge_hide_precision", [(290, 0)]), ("style_display_settings", [(90, 1)]), ("brightness", [(40, 0.0)]),
    ("shadow_type", [(90, 0)]),
    (None, [(290, 1)]), (None, [(290, 1)]), (None, [(290, 1)]), (None, [(290, 0)]), (None, [(290, 0)]),
    (None, [(290, 0)]), (None, [(290, 0)]), (None, [(290, 0)]), (None, [(290, 0)]), (None, [(90, 50)]),
    (None, [(40, 0.0)]), (None, [(40, 1.0)]), (None, [(90, 0)]), (None, [(62, 7), (420, 16777215)]),
    (None, [(90, 50)]), (None, [(90, 3)]), (None, [(62, 5), (420, 255)]), (None, [(290, 0)]), (None, [(90, 50)]),
    (None, [(90, 50)]), (None, [(90, 50)]), (None, [(290, 0)]), (None, [(90, 50)]),
    (None, [(62, 7), (420, 16777215)]), (None, [(40, 1.0)]), (None, [(90, 2)]), (None, [(1, "strokes_ogs.tif")]),
    (None, [(290, 0)]), (None, [(40, 1.0)]), (None, [(40, 1.0)]),
]


def add_listed_style(doc, name, style_type):
    settings = {field: groups[0][1] for field, groups in LISTED if field}
    style = add_style(doc, name, style_type=style_type, **settings)
    tags = [dxftag(70, len(LISTED))]
    for _, groups in LISTED:
        tags.extend(dxftag(code, value) for code, value in groups)
        tags.append(dxftag(176, 1))
    style.acad_xdata = Tags(tags)
    return style


def main(path, variant):
    doc = ezdxf.new("R2000" if variant == "nodictionary" else "R2010")
    doc.modelspace().add_line((0, 0), (10, 0))
    if variant == "nodictionary":
        del doc.rootdict["ACAD_VISUALSTYLE"]
    elif variant == "xrecord":
        del doc.rootdict["ACAD_VISUALSTYLE"]
        record = doc.objects.add_xrecord(owner=doc.rootdict.dxf.handle)
        record.reset([(1, "not a dictionary")])
        doc.rootdict["ACAD_VISUALSTYLE"] = record
    elif variant == "own":
        add_style(doc, "Shaded", style_type=27, face_lighting_model=3, face_lighting_quality=1,
                  edge_style_model=2, edge_crease_angle=12.5)
        add_style(doc, "2dWireframe", style_type=4, description="the file's wireframe", edge_color=3,
                  edge_isoline_count=9)
        mine = add_style(doc, "Mine", style_type=10, face_color_mode=4, brightness=2.5)
        four = doc.viewports.new("Four")
        four.dxf.visual_style_handle = mine.dxf.handle
        doc.viewports.new("Spare")
    elif variant == "dangling":
        doc.viewports.get("*Active")[0].dxf.visual_style_handle = "FFFF"
        sheet = doc.layout("Layout1")
        sheet.add_viewport(center=(150, 50), size=(40, 40), view_center_point=(0, 0),
                           view_height=20).dxf.visual_style_handle = "FFFF"
    elif variant == "unstyled":
        doc.layout("Layout1").add_viewport(center=(150, 50), size=(40, 40), view_center_point=(0, 0),
                                           view_height=20)
    elif variant == "view":
        night = add_style(doc, "*A1", style_type=10, edge_style_model=2)
        add_style(doc, "*A2", style_type=10)
        doc.views.new("Night").dxf.visual_style_handle = night.dxf.handle
    elif variant == "listed":
        add_listed_style(doc, "2dWireframe", 4)
    doc.saveas(path)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
