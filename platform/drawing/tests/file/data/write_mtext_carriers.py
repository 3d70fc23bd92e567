"""Writes a drawing with ezdxf (release 2018) holding multiline texts in
other entities: a block "Note" with the multiline attribute definition
"MEMO" (at 1,2, height 1, "line1\\Pline2"), a reference to it at 10,0 with
the multiline attribute "MEMO" ("one\\Ptwo" at 10,2), and a multileader
with the text "note\\Pline" (height 4) pointing at 30,5 from 32,7. With
"block" after the path, only a multileader whose content is the block
"Mark", pointing at 30,5 from 32,7."""
import sys

import ezdxf
import ezdxf.math
import ezdxf.render
from ezdxf.entities import MText


def multiline(text, insert):
    mtext = MText.new(dxfattribs={"char_height": 1, "insert": insert})
    mtext.text = text
    return mtext


def block_leader(path):
    doc = ezdxf.new("R2018", setup=True)
    doc.blocks.new("Mark").add_circle((0, 0), 1)
    leader = doc.modelspace().add_multileader_block("Standard")
    leader.set_content(name="Mark")
    leader.add_leader_line(ezdxf.render.ConnectionSide.left, [ezdxf.math.Vec2(30, 5)])
    leader.build(ezdxf.math.Vec2(32, 7))
    doc.saveas(path)
    return 0


def main(path, kind=""):
    if kind == "block":
        return block_leader(path)
    doc = ezdxf.new("R2018", setup=True)
    model = doc.modelspace()
    block = doc.blocks.new("Note")
    block.add_attdef("MEMO", (1, 2), text="line1").set_mtext(multiline("line1\\Pline2", (1, 2)))
    reference = model.add_blockref("Note", (10, 0))
    reference.add_attrib("MEMO", "one", (10, 2)).set_mtext(multiline("one\\Ptwo", (10, 2)))
    leader = model.add_multileader_mtext("Standard")
    leader.set_content("note\\Pline", char_height=4)
    leader.add_leader_line(ezdxf.render.ConnectionSide.left, [ezdxf.math.Vec2(30, 5)])
    leader.build(ezdxf.math.Vec2(32, 7))
    doc.saveas(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
