"""Lists every attribute ezdxf reads of each listed material, one material
a line in name order: "NAME key=value ...", and writes a 2 by 2 PNG when
asked ("--png=PATH")."""
import struct
import sys
import zlib

import ezdxf

KEYS = ("description", "illumination_model", "diffuse_color_method", "diffuse_color_value",
        "diffuse_map_file_name", "reflectivity", "refraction_index", "opacity", "channel_flags",
        "translucence", "ambient_color_method", "ambient_color_value", "specular_color_method",
        "specular_color_value", "specular_gloss_factor", "opacity_map_file_name", "bump_map_file_name",
        "reflection_map_file_name", "diffuse_map_blend_factor")


def png(path):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + b"\xc8\x28\x14" * 2 for _ in range(2))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:
        print(f"cannot read {path}: {error}", file=sys.stderr)
        return 1
    lines = []
    for material in doc.objects.query("MATERIAL"):
        name = material.dxf.name
        if name in ("ByBlock", "ByLayer"):
            continue
        tag = material.get_xdata("ACAD") if material.has_xdata("ACAD") else []
        values = [f"tag={','.join(str(value) for _, value in tag)}"]
        for key in KEYS:
            value = material.dxf.get(key)
            if isinstance(value, float):
                value = round(value, 6)
            values.append(f"{key}={value!r}")
        lines.append(f"{name} " + " ".join(values))
    for line in sorted(lines):
        print(line)
    return 0


if __name__ == "__main__":
    if sys.argv[1].startswith("--png="):
        png(sys.argv[1][len("--png="):])
        sys.exit(0)
    sys.exit(main(sys.argv[1]))
