"""Prints the 3D polylines, meshes, multilines, raster images, lights and shapes of a DXF
drawing's model space as ezdxf (an independent reader) reads them, one a
line, with the values that tell them apart. Exits 1, with the reasons on
standard error, when ezdxf cannot read the file, warns while reading it or
finds errors in it.
"""
import logging
import sys

import ezdxf


class WarningCounter(logging.Handler):
    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages = []

    def emit(self, record):
        self.messages.append(record.getMessage())


def point(p):
    return ",".join(f"{c:g}" for c in p)


def describe(entity):
    d = entity.dxf
    kind = entity.dxftype()
    if kind == "POLYLINE" and entity.is_poly_face_mesh:
        words = ["POLYFACE", len(entity.vertices)]
        for vertex in entity.vertices:
            if vertex.is_poly_face_mesh_vertex:
                words.append(point(vertex.dxf.location))
            else:
                words.append("face " + ",".join(str(vertex.dxf.get(f"vtx{i}", 0)) for i in range(4)))
        return words
    if kind == "POLYLINE" and entity.is_3d_polyline:
        return ["POLYLINE3D", len(entity.vertices)] + [f"{point(v.dxf.location)}/{v.dxf.flags}" for v in entity.vertices]
    if kind == "POLYLINE" and entity.is_polygon_mesh:
        return ["POLYMESH", d.m_count, d.n_count, d.m_smooth_density, d.n_smooth_density, d.smooth_type,
                int(entity.is_m_closed), int(entity.is_n_closed)] + [
            f"{point(v.dxf.location)}/{v.dxf.flags}" for v in entity.vertices]
    if kind == "MLINE":
        return ["MLINE", d.style_name, f"{d.scale_factor:g}", d.justification, d.flags,
                entity.style.dxf.name if entity.style else "-"] + [point(v.location) for v in entity.vertices]
    if kind == "IMAGE":
        definition = entity.image_def
        return ["IMAGE", point(d.insert), point(d.u_pixel), point(d.v_pixel), point(d.image_size),
                definition.dxf.filename if definition else "-", d.brightness, d.contrast, d.fade, d.flags,
                d.clipping, d.clipping_boundary_type, " ".join(point(v) for v in entity.boundary_path),
                "inverted" if d.clip_mode else "inside"]
    if kind == "LIGHT":
        return ["LIGHT", d.name, d.type, d.status, d.plot_glyph, f"{d.intensity:g}", point(d.location),
                point(d.target), d.attenuation_type, d.use_attenuation_limits,
                f"{d.attenuation_start_limits:g}", f"{d.attenuation_end_limits:g}", f"{d.hotspot_angle:g}",
                f"{d.falloff_angle:g}", d.cast_shadows, d.shadow_type, d.shadow_map_size,
                d.shadow_map_softness]
    if kind == "SHAPE":
        return ["SHAPE", d.name, point(d.insert), f"{d.size:g}", f"{d.rotation:g}", f"{d.xscale:g}",
                f"{d.oblique:g}", f"{d.thickness:g}"]
    return None


def main(path):
    warnings = WarningCounter()
    logging.getLogger("ezdxf").addHandler(warnings)
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:
        print(f"cannot read {path}: {error}", file=sys.stderr)
        return 1
    auditor = doc.audit()
    problems = warnings.messages + [error.message for error in auditor.errors]
    problems += [f"fixed: {fix.message}" for fix in auditor.fixes]
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    for entity in doc.modelspace():
        words = describe(entity)
        if words is not None:
            print(" ".join(str(word) for word in words))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
