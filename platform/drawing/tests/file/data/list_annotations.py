"""Lists what ezdxf reads of a drawing's multiline texts, attribute
definitions, block references with their attributes, multiple inserts,
multiline styles and materials, one a line, sorted. Exits 1 when ezdxf
cannot read the file."""
import sys

import ezdxf


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:
        print(f"cannot read {path}: {error}", file=sys.stderr)
        return 1
    lines = []
    for block in doc.blocks:
        for entity in block:
            kind = entity.dxftype()
            if kind == "MTEXT":
                d = entity.dxf
                lines.append(f"MTEXT {entity.text} at {d.insert.x:g},{d.insert.y:g} height {d.char_height:g} "
                             f"width {d.width:g} attach {d.attachment_point} fill {d.get('bg_fill', 0)} "
                             f"scale {d.get('box_fill_scale', 0):g}")
            elif kind == "ATTDEF":
                lines.append(f"ATTDEF {entity.dxf.tag} prompt {entity.dxf.prompt} flags {entity.dxf.flags}")
            elif kind == "INSERT":
                d = entity.dxf
                grid = f" grid {d.get('column_count', 1)}x{d.get('row_count', 1)} " \
                       f"{d.get('column_spacing', 0):g},{d.get('row_spacing', 0):g}" if entity.mcount > 1 else ""
                attribs = " ".join(f"{a.dxf.tag}={a.dxf.text}" for a in entity.attribs)
                lines.append(f"INSERT {d.name} at {d.insert.x:g},{d.insert.y:g}{grid} {attribs}".rstrip())
    for _, style in doc.mline_styles:
        lines.append(f"MLINESTYLE {style.dxf.name} elements {len(style.elements)} "
                     f"description {style.dxf.get('description', '')}")
    for _, material in doc.materials:
        lines.append(f"MATERIAL {material.dxf.name} description {material.dxf.get('description', '')}")
    print("\n".join(sorted(lines)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
