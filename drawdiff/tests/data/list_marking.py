"""Reads drawings the comparison saved against the drawings they were before:
list_marking.py BEFORE AFTER LISTING [BEFORE AFTER LISTING ...], all pairs
in one run. Writes to LISTING the colour of each entity of model
space, "TYPE COLOUR" in the order of their handles ("INSERT BLOCK COLOUR"
for a reference, its attributes indented under it as "  ATTRIB TAG COLOUR"),
then one line "lost: ..." or
"changed: ..." for everything else that differs between the two: entities,
their attributes and XDATA but colours, an MTEXT's colour codes and a
dimension's colour overrides; table records, blocks, layouts and objects.
A pair whose drawing cannot be read gets the error as its listing, and the
run exits 1 after listing the others."""
import re
import sys

import ezdxf

COLOUR = {"color", "true_color"}
# A dimension's colour overrides (dimclrd, dimclre, dimclrt) in its XDATA.
DIM_COLOURS = {176, 177, 178}


def approx(value):
    if isinstance(value, float):
        return round(value, 6)
    if isinstance(value, (tuple, list)) or hasattr(value, "x"):
        try:
            return tuple(approx(v) for v in value)
        except TypeError:
            return value
    return value


def attributes(entity):
    out = {}
    for key, value in entity.dxf.all_existing_dxf_attribs().items():
        if key in COLOUR or key in ("handle", "owner"):
            continue
        # A viewport's stacking order, which each writer numbers its own way.
        if key == "status" and entity.dxftype() == "VIEWPORT":
            continue
        if key == "text" and entity.dxftype() == "MTEXT":
            continue
        out[key] = approx(value)
    if entity.dxftype() == "MTEXT":
        out["text"] = re.sub(r"(?<!\\)\\[Cc]\d+;", "", entity.text)
    return out


def xdata(entity):
    out = {}
    if entity.xdata is None:
        return out
    for appid, tags in entity.xdata.data.items():
        values = []
        skip_value = False
        for tag in tags:
            if appid == "ACAD" and tag.code == 1070 and tag.value in DIM_COLOURS:
                skip_value = True
                continue
            if skip_value:
                skip_value = False
                continue
            values.append((tag.code, approx(tag.value)))
        # What is left of overrides that held only colours.
        if values != [(1001, "ACAD"), (1000, "DSTYLE"), (1002, "{"), (1002, "}")]:
            out[appid] = values
    return out


def describe(entity):
    return {"type": entity.dxftype(), "dxf": attributes(entity), "xdata": xdata(entity)}


def entity_lines(before, after, where, out):
    old = {e.dxf.handle: e for e in before}
    new = {e.dxf.handle: e for e in after}
    for handle in sorted(set(old) | set(new), key=lambda h: int(h, 16)):
        if handle not in new:
            out.append(f"lost: {where} {handle} {old[handle].dxftype()}")
            continue
        if handle not in old:
            out.append(f"changed: {where} {handle} {new[handle].dxftype()} appeared")
            continue
        a, b = describe(old[handle]), describe(new[handle])
        for key in ("type", "xdata"):
            if a[key] != b[key]:
                out.append(f"changed: {where} {handle} {key} {a[key]} -> {b[key]}")
        for key in sorted(set(a["dxf"]) | set(b["dxf"])):
            # What one writer leaves out another writes as its default.
            if a["dxf"].get(key) is not None and b["dxf"].get(key) is not None and a["dxf"][key] != b["dxf"][key]:
                out.append(f"changed: {where} {handle} {a['type']} {key} {a['dxf'].get(key)} -> {b['dxf'].get(key)}")
        if a["type"] == "INSERT":
            old_attribs = [describe(x) for x in old[handle].attribs]
            new_attribs = [describe(x) for x in new[handle].attribs]
            if old_attribs != new_attribs:
                out.append(f"changed: {where} {handle} attributes {old_attribs} -> {new_attribs}")


def records(doc):
    out = {}
    for table in ("layers", "linetypes", "styles", "dimstyles", "appids", "views", "ucs", "block_records"):
        for record in getattr(doc, table):
            out[(table, record.dxf.name)] = attributes(record)
    for layout in doc.layouts:
        out[("layouts", layout.name)] = {k: v for k, v in attributes(layout.dxf_layout).items()}
    return out


def listing(before_path, after_path):
    before = ezdxf.readfile(before_path)
    after = ezdxf.readfile(after_path)
    lines = []
    for entity in sorted(after.modelspace(), key=lambda e: int(e.dxf.handle, 16)):
        if entity.dxftype() == "INSERT":
            lines.append(f"INSERT {entity.dxf.name} {entity.dxf.color}")
            for attrib in entity.attribs:
                lines.append(f"  ATTRIB {attrib.dxf.tag} {attrib.dxf.color}")
        else:
            lines.append(f"{entity.dxftype()} {entity.dxf.color}")
    out = []
    entity_lines(before.modelspace(), after.modelspace(), "model", out)
    for layout in before.layouts:
        if layout.name != "Model":
            try:
                target = after.layouts.get(layout.name)
            except KeyError:
                target = []
            entity_lines(layout, target, layout.name, out)
    for block in before.blocks:
        if block.name.lower() in ("*model_space",) or block.name.lower().startswith("*paper_space"):
            continue
        if block.name not in after.blocks:
            out.append(f"lost: block {block.name}")
            continue
        # The comparison turns the entities of a block to ByBlock.
        entity_lines(block, after.blocks.get(block.name), "block " + block.name, out)
    a, b = records(before), records(after)
    for key in sorted(set(a) | set(b)):
        if key not in b:
            out.append(f"lost: {key[0]} {key[1]}")
        elif key not in a:
            out.append(f"changed: {key[0]} {key[1]} appeared")
        elif a[key] != b[key]:
            for name in sorted(set(a[key]) | set(b[key])):
                if a[key].get(name) is not None and b[key].get(name) is not None and a[key][name] != b[key][name]:
                    out.append(f"changed: {key[0]} {key[1]} {name} {a[key].get(name)} -> {b[key].get(name)}")
    old_objects = {o.dxf.handle: o.dxftype() for o in before.objects}
    new_objects = {o.dxf.handle: o.dxftype() for o in after.objects}
    for handle, kind in old_objects.items():
        if new_objects.get(handle) != kind:
            out.append(f"lost: object {handle} {kind}")
    return "\n".join(lines + out) + "\n"


def main(arguments):
    if not arguments or len(arguments) % 3:
        print("usage: list_marking.py BEFORE AFTER LISTING [BEFORE AFTER LISTING ...]", file=sys.stderr)
        return 2
    status = 0
    for at in range(0, len(arguments), 3):
        before_path, after_path, listing_path = arguments[at : at + 3]
        try:
            text = listing(before_path, after_path)
        except Exception as error:  # one unreadable pair does not hide the others
            text = f"cannot list {before_path} -> {after_path}: {type(error).__name__}: {error}\n"
            status = 1
        with open(listing_path, "w", encoding="utf-8") as file:
            file.write(text)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
