"""Writes a drawing with ezdxf: the three fixed materials ezdxf makes, a
material "Red" whose diffuse colour is overridden to 255,0,0 and which
carries no "ACAD" tag, a LINE and a CIRCLE. With "glow" after the path,
"Red" has a twin "Glow" whose self-illumination is filed in full (100
hundredths in the group 90 after the translucence)."""
import sys

import ezdxf


def main(path, variant=""):
    doc = ezdxf.new("R2018")
    red = doc.materials.new("Red")
    red.dxf.diffuse_color_method = 1
    red.dxf.diffuse_color_value = -1023475712  # true colour 255,0,0
    if variant == "glow":
        glow = doc.materials.new("Glow")
        glow.dxf.diffuse_color_method = 1
        glow.dxf.diffuse_color_value = -1023475712
        glow.dxf.self_illumination = 100
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0))
    msp.add_circle((20, 0), 2)
    doc.saveas(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
