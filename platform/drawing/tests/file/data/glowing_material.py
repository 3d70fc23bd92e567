"""ezdxf's side of a self-illuminated material. "write PATH": a drawing
with the material "Glow" as ezdxf writes it: self-illumination 35 (group
90 after the translucence), translucence 0.25, ambient colour value 123 and
a normal map of its own. "list PATH": what ezdxf reads of it, one line:
self_illumination translucence ambient_color_value normal_map_file_name."""
import sys

import ezdxf


def main(mode, path):
    if mode == "write":
        doc = ezdxf.new("R2010")
        glow = doc.materials.new("Glow")
        glow.dxf.self_illumination = 35
        glow.dxf.translucence = 0.25
        glow.dxf.ambient_color_value = 123
        glow.dxf.normal_map_file_name = "ripples.png"
        glow.dxf.normal_map_strength = 0.5
        doc.saveas(path)
        return 0
    doc = ezdxf.readfile(path)
    glow = doc.materials.get("Glow")
    values = [glow.dxf.get(name) for name in
              ("self_illumination", "translucence", "ambient_color_value", "normal_map_file_name")]
    print(" ".join(repr(value) for value in values))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
