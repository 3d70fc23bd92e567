"""Lists the lights of a DXF file as ezdxf reads them, one line each, then
the lights layer, $LIGHTINGUNITS and each light's glyph display group."""
import sys

import ezdxf
from ezdxf.lldxf.tagger import ascii_tags_loader


def point(p):
    return "(%g,%g,%g)" % (p[0], p[1], p[2])


doc = ezdxf.readfile(sys.argv[1])
for light in doc.modelspace().query("LIGHT"):
    d = light.dxf
    print("LIGHT name=%s layer=%s type=%d at=%s target=%s intensity=%g shadows=%d/%d/%d/%d "
          "hotspot=%g falloff=%g attenuation=%d status=%d" % (
              d.name, d.layer, d.type, point(d.location), point(d.target), d.intensity, d.cast_shadows,
              d.shadow_type, d.shadow_map_size, d.shadow_map_softness, d.hotspot_angle, d.falloff_angle,
              d.attenuation_type, d.status))
layer = doc.layers.get("*ADSK_SYSTEM_LIGHTS")
hidden = layer.has_xdata("ZARN_HIDDEN_LAYER") and layer.get_xdata("ZARN_HIDDEN_LAYER")[0].value == 1
print("LAYER hidden=%d" % hidden)
print("LIGHTINGUNITS %d" % doc.header.get("$LIGHTINGUNITS", -1))

# Groups ezdxf does not model: the light's glyph display (71), by name.
with open(sys.argv[1], encoding="utf8", errors="replace") as stream:
    tags = list(ascii_tags_loader(stream))
for index, tag in enumerate(tags):
    if tag.code == 0 and tag.value == "LIGHT":
        name = glyph = None
        for inner in tags[index + 1:]:
            if inner.code == 0:
                break
            if inner.code == 1:
                name = inner.value
            if inner.code == 71:
                glyph = inner.value
        print("GLYPH %s=%s" % (name, glyph))
