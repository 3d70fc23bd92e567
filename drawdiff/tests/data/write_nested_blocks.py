"""Writes a drawing of nested blocks with ezdxf:
write_nested_blocks.py FILE LEVELS FAN_OUT LAST_END. Blocks B0 .. B(LEVELS-1)
each hold a line from (0,0) to (1,0) and FAN_OUT references to the next
block; the last block's line ends at x = LAST_END instead; model space holds
one reference to B0."""
import sys

import ezdxf


def main(path, levels, fan_out, last_end):
    doc = ezdxf.new("R2000")
    for level in range(levels):
        block = doc.blocks.new(name=f"B{level}")
        block.add_line((0, 0), (last_end if level + 1 == levels else 1.0, 0))
        if level + 1 < levels:
            for k in range(fan_out):
                block.add_blockref(f"B{level + 1}", (k, 1))
    doc.modelspace().add_blockref("B0", (0, 0))
    doc.saveas(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])))
