"""Writes a drawing in the given release ("R2010", "R2018") whose model space
holds multiline texts in columns: "static" (3 columns 10 wide, gutter 1,
height 20), "auto" (dynamic, auto height 15, 2 columns 8 wide, gutter 2),
"manual" (dynamic, heights 5 and 7, 6 wide, gutter 1.5) and "plain"."""
import sys

import ezdxf


def main(path, release):
    doc = ezdxf.new(release)
    msp = doc.modelspace()
    msp.add_mtext_static_columns(["static", "b", "c"], 10, 1, 20)
    msp.add_mtext_dynamic_auto_height_columns("auto", 8, 2, 15, 2)
    msp.add_mtext_dynamic_manual_height_columns("manual", 6, 1.5, [5, 7])
    msp.add_mtext("plain")
    doc.saveas(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
