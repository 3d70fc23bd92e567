"""Lists the multiline texts that attributes, attribute definitions and
multileaders carry, as ezdxf reads them, one a line, sorted:
"ATTRIB TAG TEXT at X,Y height H", "ATTDEF TAG TEXT ...", and
"MULTILEADER content N TEXT at X,Y height H lines [X,Y ...]" with the
vertices of its leader lines. A single-line attribute or
definition is listed with "single TEXT". Exits 1 when ezdxf cannot read the
file."""
import sys

import ezdxf


def attribute_line(entity):
    if not entity.has_embedded_mtext_entity:
        return f"{entity.dxftype()} {entity.dxf.tag} single {entity.dxf.text}"
    mtext = entity.virtual_mtext_entity()
    d = mtext.dxf
    return f"{entity.dxftype()} {entity.dxf.tag} {mtext.text} at {d.insert.x:g},{d.insert.y:g} " \
           f"height {d.char_height:g}"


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
            if kind == "ATTDEF":
                lines.append(attribute_line(entity))
            elif kind == "INSERT":
                lines.extend(attribute_line(attribute) for attribute in entity.attribs)
            elif kind == "MULTILEADER":
                vertices = " ".join(f"{v.x:g},{v.y:g}" for leader in entity.context.leaders
                                    for line in leader.lines for v in line.vertices)
                text = entity.context.mtext
                if text is None:
                    lines.append(f"MULTILEADER content {entity.dxf.content_type} no text lines [{vertices}]")
                else:
                    lines.append(f"MULTILEADER content {entity.dxf.content_type} {text.default_content} "
                                 f"at {text.insert.x:g},{text.insert.y:g} height {entity.context.char_height:g} "
                                 f"lines [{vertices}]")
    print("\n".join(sorted(lines)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
