#!/usr/bin/env python3
"""Lists what ezdxf reads of a drawing's table records beside their own
values: per record a line of its table, its name, the groups another
writer put in it (the codes OTHERS names for its table, in their order),
its extended data and what its extension dictionary holds; then what
ezdxf's auditor finds wrong, a line each.

    /usr/bin/python3 list_table_records.py DRAWING
"""
import sys

import ezdxf
from ezdxf.lldxf.tagger import ascii_tags_loader

OTHERS = {
    "APPID": {1, 91},
    "STYLE": {1, 91},
    "LTYPE": {1, 91},
    "VPORT": {1, 61, 91},
    "VIEW": {1, 91},
    "UCS": {1, 13, 23, 33, 71, 91},
    "DIMSTYLE": {1, 91},
    "BLOCK_RECORD": {1, 91},
}


def raw_records(path):
    """The groups of each table record as the file holds them, by handle."""
    with open(path, encoding="utf-8") as stream:
        tags = list(ascii_tags_loader(stream))
    records, current = {}, None
    for tag in tags:
        if tag.code == 0:
            current = [tag.value] if tag.value in OTHERS else None
            continue
        if current is None:
            continue
        if len(current) == 1 and tag.code in (5, 105):
            records[tag.value.upper()] = current
            continue
        if tag.code == 1001:
            current = None  # extended data, listed by ezdxf
            continue
        current.append(tag)
    return records


def main(path):
    doc = ezdxf.readfile(path)
    raw = raw_records(path)
    lines = []
    for table in (doc.viewports, doc.linetypes, doc.styles, doc.views, doc.ucs, doc.appids,
                  doc.dimstyles, doc.block_records):
        for record in table:
            kind = record.dxftype()
            groups = raw.get(record.dxf.handle.upper(), [kind])[1:]
            others = " ".join(f"{tag.code}={tag.value}" for tag in groups if tag.code in OTHERS[kind])
            xdata = " ".join(
                f"{app}:" + ",".join(str(tag.value) for tag in record.get_xdata(app))
                for app in sorted(record.xdata.data) if app != "ACAD") if record.xdata else ""
            held = "-"
            if record.has_extension_dict:
                dictionary = record.get_extension_dict().dictionary
                held = ",".join(f"{key}={value.dxftype()}" for key, value in dictionary.items())
            lines.append(f"{kind} {record.dxf.name}: {others or '-'} xdata={xdata or '-'} dict={held}")
    print("\n".join(sorted(lines)))
    for error in doc.audit().errors:
        print(f"audit: {error.message}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
