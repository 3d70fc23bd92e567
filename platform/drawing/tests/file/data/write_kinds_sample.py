"""Writes a drawing with ezdxf (release 2010) holding one of each of these
entity kinds in model space, in this order: a polyface mesh (two faces), a 3 by 2 polygon mesh closed in N, a multiline
of the style "Standard" through three vertices, a raster image of
"photo.png" clipped to hide the inside of a rectangle, a spot light and a shape. The argument after the path changes
one value of each (the multiline's scale, the image's fade, the light's
intensity, the shape's size, the meshes' last vertex) when it is "changed"."""
import sys

import ezdxf


def main(path, variant):
    changed = variant == "changed"
    doc = ezdxf.new("R2010", setup=True)
    model = doc.modelspace()
    faces = model.add_polyface()
    faces.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0)])
    faces.append_face([(1, 1, 0), (0, 1, 0), (0, 0, 2 if changed else 1)])
    faces.optimize()
    mesh = model.add_polymesh(size=(3, 2))
    for m in range(3):
        for n in range(2):
            mesh.set_mesh_vertex((m, n), (m, n, 0.5 if changed and (m, n) == (2, 1) else 0))
    mesh.close(False, True)
    model.add_mline([(0, 0), (5, 0), (5, 5)], dxfattribs={"style_name": "Standard",
                                                        "scale_factor": 2 if changed else 1})
    image_def = doc.add_image_def("photo.png", size_in_pixel=(640, 360))
    image = model.add_image(image_def, insert=(40, 0), size_in_units=(6.4, 3.6))
    image.dxf.fade = 30 if changed else 0
    image.set_boundary_path([(100, 50), (500, 300)])
    image.dxf.clip_mode = 1  # hides the inside
    model.new_entity("LIGHT", dxfattribs={
        "name": "Spot1", "type": 3, "status": 1, "plot_glyph": 0,
        "intensity": 2.5 if changed else 1.5, "location": (1, 2, 3), "target": (1, 2, 0),
        "attenuation_type": 2, "use_attenuation_limits": 1, "attenuation_start_limits": 1,
        "attenuation_end_limits": 20, "hotspot_angle": 30, "falloff_angle": 45,
        "cast_shadows": 1, "shadow_type": 1, "shadow_map_size": 512, "shadow_map_softness": 2})
    model.add_shape("BOX", insert=(7, 8), size=3 if changed else 2)
    doc.saveas(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else ""))
