# Prints each layer's name and the name of the material it names (group
# 347). Read from the raw tags: ezdxf's loader points every layer at
# "Global" while it sets the drawing up.
import sys
from ezdxf.lldxf.tagger import ascii_tags_loader

with open(sys.argv[1], encoding="utf-8", errors="replace") as stream:
    tags = list(ascii_tags_loader(stream))

entities = []
for tag in tags:
    if tag.code == 0:
        entities.append({"type": tag.value, "tags": []})
    elif entities:
        entities[-1]["tags"].append(tag)

def first(entity, code):
    for tag in entity["tags"]:
        if tag.code == code:
            return tag.value
    return None

materials = {first(e, 5): first(e, 1) for e in entities if e["type"] == "MATERIAL"}
for entity in entities:
    if entity["type"] == "LAYER":
        handle = first(entity, 347)
        print("LAYER %s material=%s" % (first(entity, 2), materials.get(handle, "-") if handle else "-"))
