# Groups as ezdxf writes them: the group lists its members (340), the
# members name no group among their reactors.
#   groups.py write PATH  a line on WALL and a circle on DOOR in the
#                         selectable group "PAIR" (description "wall and
#                         door"), a line on layer 0 in an unnamed group
#                         that is not selectable
#   groups.py list PATH   a line per group in the group dictionary: its
#                         name, selectable flag, unnamed flag and members
#                         ("TYPE LAYER", a "+" after those whose reactors
#                         name the group; sorted), and its description
import sys

import ezdxf

action, path = sys.argv[1], sys.argv[2]
if action == "write":
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    doc.layers.add("WALL")
    doc.layers.add("DOOR")
    wall = msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "WALL"})
    door = msp.add_circle((5, 5), 2, dxfattribs={"layer": "DOOR"})
    loose = msp.add_line((20, 0), (30, 0))
    doc.groups.new("PAIR", description="wall and door", selectable=True).extend([wall, door])
    doc.groups.new(None, selectable=False).extend([loose])
    doc.saveas(path)
else:
    doc = ezdxf.readfile(path)
    for name, group in doc.groups:
        handle = group.dxf.handle
        members = []
        for entity in group:
            linked = handle in (entity.reactors.get() if entity.reactors else [])
            members.append(f"{entity.dxftype()} {entity.dxf.layer}{'+' if linked else ''}")
        kind = "unnamed" if group.dxf.unnamed else "named"
        print(f"{name} selectable={group.dxf.selectable} {kind}: {', '.join(sorted(members))} ({group.dxf.description})")
