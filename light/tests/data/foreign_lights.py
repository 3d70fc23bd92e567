"""Lights as ezdxf writes them, and a listing of them.

write PATH RELEASE: a spot light with every value ezdxf writes away from
its default, on a layer of its own and with another application's
extended data; a distant light; a point light without a name.
compare WRITTEN SAVED: each light of the saved drawing by name with its
glyph display (group 71, which ezdxf does not model), and every value or
extended data of the written drawing that the saved one lost or changed.
"""
import sys

import ezdxf
from ezdxf.lldxf.tagger import ascii_tags_loader


def write(path, release):
    doc = ezdxf.new(release)
    doc.appids.new("OTHERAPP")
    doc.layers.add("Lamps", color=2)
    msp = doc.modelspace()
    spot = msp.new_entity("LIGHT", dict(
        name="Spot 光", type=3, status=0, plot_glyph=1, intensity=3.5, location=(1, 2, 3), target=(4, 5, -6),
        attenuation_type=1, use_attenuation_limits=1, attenuation_start_limits=2.5, attenuation_end_limits=20.0,
        hotspot_angle=20.0, falloff_angle=35.5, cast_shadows=0, shadow_type=1, shadow_map_size=1024,
        shadow_map_softness=7, layer="Lamps"))
    spot.set_xdata("OTHERAPP", [(1000, "spot data"), (1070, 3)])
    msp.new_entity("LIGHT", dict(name="Sun-ish", type=1, location=(0, 0, 0), target=(0, 0, -1), intensity=0.5))
    msp.new_entity("LIGHT", dict(name="", type=2, location=(9, 9, 9)))
    doc.saveas(path)


def glyphs(path):
    with open(path, encoding="utf8") as stream:
        tags = list(ascii_tags_loader(stream))
    found = {}
    for index, tag in enumerate(tags):
        if tag.code == 0 and tag.value == "LIGHT":
            handle = glyph = None
            for inner in tags[index + 1:]:
                if inner.code == 0:
                    break
                if inner.code == 5:
                    handle = inner.value
                if inner.code == 71:
                    glyph = inner.value
            found[handle] = glyph
    return found


def compare(written, saved):
    before = list(ezdxf.readfile(written).modelspace().query("LIGHT"))
    after = list(ezdxf.readfile(saved).modelspace().query("LIGHT"))
    shown = glyphs(saved)
    print("LIGHTS %d %d" % (len(before), len(after)))
    for old, new in zip(before, after):
        print("LIGHT '%s' glyph=%s" % (new.dxf.name, shown.get(new.dxf.handle)))
        for key, value in sorted(old.dxfattribs().items()):
            if key not in ("handle", "owner") and new.dxf.get(key) != value:
                print("  CHANGED %s %s -> %s" % (key, value, new.dxf.get(key)))
        data = [(app, [tag.value for tag in tags]) for app, tags in (old.xdata.data.items() if old.xdata else [])]
        for app, values in data:
            if not new.has_xdata(app) or [tag.value for tag in new.get_xdata(app)] != values[1:]:
                print("  XDATA %s lost or changed" % app)


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3])
    else:
        compare(sys.argv[2], sys.argv[3])
