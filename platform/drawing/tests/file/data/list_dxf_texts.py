"""Lists the texts of a DXF drawing as ezdxf reads them, one a line: the
attributes of every block reference as "HANDLE TAG VALUE", then every
multiline text as "HANDLE MTEXT TEXT". Exits 1 when ezdxf cannot read the
file."""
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
    for block in doc.blocks:
        for entity in block.query("MTEXT"):
            print(f"{entity.dxf.handle} MTEXT {entity.text}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
