"""Lists the column layout of each multiline text of model space as ezdxf
reads it, one a line, sorted by contents: "TEXT none" or
"TEXT TYPE count N width W gutter G height H heights [H ...]". Exits 1 when
ezdxf cannot read the file."""
import sys

import ezdxf


def layout_line(mtext):
    columns = mtext.columns
    if columns is None:
        return f"{mtext.text} none"
    heights = " ".join(f"{h:g}" for h in columns.heights)
    return f"{mtext.text} {columns.column_type.name} count {columns.count} width {columns.width:g} " \
           f"gutter {columns.gutter_width:g} height {columns.defined_height:g} heights [{heights}]"


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:
        print(f"cannot read {path}: {error}", file=sys.stderr)
        return 1
    for line in sorted(layout_line(e) for e in doc.modelspace().query("MTEXT")):
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
