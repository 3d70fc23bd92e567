"""Lists what ezdxf reads of a drawing's materials, one a line sorted by
name: each attribute ezdxf has a field for, as name=value, and the
diffuse map's transform. Exits 1 when ezdxf cannot read the file."""
import sys

import ezdxf

FIELDS = (
    "description", "ambient_color_method", "ambient_color_factor", "ambient_color_value",
    "diffuse_color_method", "diffuse_color_factor", "diffuse_color_value",
    "diffuse_map_blend_factor", "diffuse_map_source", "diffuse_map_file_name",
    "diffuse_map_projection_method", "diffuse_map_tiling_method", "diffuse_map_auto_transform_method",
    "specular_gloss_factor", "specular_color_method", "specular_color_factor", "specular_color_value",
    "specular_map_file_name", "reflection_map_file_name", "opacity", "opacity_map_file_name",
    "bump_map_file_name", "refraction_index", "refraction_map_file_name",
    "translucence", "reflectivity", "illumination_model", "channel_flags",
)


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:
        print(f"cannot read {path}: {error}", file=sys.stderr)
        return 1
    lines = []
    for material in doc.objects.query("MATERIAL"):
        values = [f"{field}={material.dxf.get(field)!r}" for field in FIELDS]
        matrix = material.diffuse_mapper_matrix
        if matrix is not None:
            values.append("diffuse_matrix=" + ",".join(f"{v:g}" for row in matrix.rows() for v in row))
        lines.append(f"MATERIAL {material.dxf.name} " + " ".join(values))
    for line in sorted(lines):
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
