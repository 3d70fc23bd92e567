"""Writes a drawing with ezdxf that holds no visual style of the standard
set but those asked for. Variants: "plain" (ezdxf's empty dictionary),
"nodictionary" (release 2000, no visual style dictionary at all),
"xrecord" (an xrecord where the dictionary belongs) and
"dangling" (as "plain", the active viewport and a viewport of Layout1
naming a style by a handle the file lacks), "unstyled" (as "plain", with a
viewport of Layout1 that names no style), "own" (its own "Shaded" and "2dWireframe" with settings of its own, a
custom "Mine", a viewport configuration "Four" showing "Mine" and one,
"Spare", showing none) and "view" (a temporary style "*A1" that no
viewport shows but the named view "Night" does, and an unused "*A2")."""
import sys

import ezdxf


def add_style(doc, name, **settings):
    styles = doc.rootdict["ACAD_VISUALSTYLE"]
    attribs = {"owner": styles.dxf.handle, "description": name, "internal_use_only_flag": 0}
    attribs.update(settings)
    style = doc.objects.new_entity("VISUALSTYLE", dxfattribs=attribs)
    styles[name] = style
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
    doc.saveas(path)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
