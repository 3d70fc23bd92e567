"""Lists the attributes of every block reference of a DXF drawing as
"HANDLE TAG VALUE", one a line, as ezdxf reads them. Exits 1 when ezdxf
cannot read the file."""
import sys

import ezdxf


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:
        print(f"cannot read {path}: {error}", file=sys.stderr)
        return 1
    for block in doc.blocks:
        for entity in block.query("INSERT"):
            for attribute in entity.attribs:
                print(f"{attribute.dxf.handle} {attribute.dxf.tag} {attribute.dxf.text}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
