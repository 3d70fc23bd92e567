"""Writes pairs of drawings with ezdxf for the drawing comparison: in each
release, one old drawing and, for each change, a new drawing that is the
old one with that change made after everything was drawn, so that every
object keeps its handle.

    write_change_pairs.py FOLDER RELEASE[:CHANGE,CHANGE...]...

writes FOLDER/<release>_old.dxf and FOLDER/<release>_<change>.dxf, for
every change or for those named after the release, and prints one line
per change: its name. The changes are the names of CHANGES below."""
import os
import sys

import ezdxf


def draw(doc):
    """The old drawing: a few objects of every kind the changes touch,
    by their names in a dict."""
    doc.layers.add("Walls", color=1)
    doc.layers.add("Doors", color=2)
    doc.layers.add("Spare", color=3)
    # ezdxf puts viewports on this layer without a record of it; the record
    # a reader makes gets a handle of its own in each drawing.
    doc.layers.add("VIEWPORTS")
    doc.styles.add("Notes", font="arial.ttf")
    doc.styles.add("SpareStyle", font="arial.ttf")
    doc.linetypes.add("SPARELT", pattern=[1.0, 0.5, -0.5], description="Spare __ __")
    doc.linetypes.add("DOT", pattern=[0.2, 0.0, -0.2], description="Dot . . .")
    arch = doc.dimstyles.new("Arch")
    arch.dxf.dimasz = 0.25
    arch.dxf.dimtxt = 0.3
    doc.styles.add("DimNotes", font="arial.ttf")
    arch.dxf.dimtxsty = "DimNotes"
    arch.set_arrows(blk="DOT")
    doc.dimstyles.new("SpareDim")
    double = doc.mline_styles.new("Double")
    double.elements.append(0.5, 1)
    double.elements.append(-0.5, 2)
    block = doc.blocks.new("PART")
    block.add_circle((0, 0), 1)
    block.add_attdef("TAG", (0, -2), dxfattribs={"height": 0.5})
    doc.appids.add("ZARNTEST")
    doc.views.new("Front", dxfattribs={"center": (5, 5), "height": 20, "width": 30})

    msp = doc.modelspace()
    things = {}
    things["line"] = msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "Walls"})
    things["line"].set_xdata("ZARNTEST", [(1000, "first"), (1040, 1.5)])
    things["circle"] = msp.add_circle((5, 5), 2, dxfattribs={"layer": "Walls"})
    things["text"] = msp.add_text("Label", dxfattribs={"height": 1, "insert": (0, 8), "style": "Notes"})
    things["mtext"] = msp.add_mtext("Two\\Plines", dxfattribs={"char_height": 0.5, "insert": (0, 12)})
    things["insert"] = msp.add_blockref("PART", (20, 0))
    things["insert"].add_attrib("TAG", "value", (20, -2), dxfattribs={"height": 0.5})
    things["dimension"] = msp.add_linear_dim(base=(0, -3), p1=(0, 0), p2=(10, 0), dimstyle="Arch")
    things["dimension"].render()
    things["dimension"] = things["dimension"].dimension
    image_def = doc.add_image_def("photo.png", size_in_pixel=(640, 360))
    things["image"] = msp.add_image(image_def, insert=(40, 0), size_in_units=(6.4, 3.6))
    things["image_def"] = image_def
    doc.add_xref_def("parts.dxf", "PARTSXREF")
    things["xref_insert"] = msp.add_blockref("PARTSXREF", (60, 0))
    things["mleader"] = msp.add_multileader_mtext("Standard")
    things["mleader"].set_content("note")
    things["mleader"].add_leader_line(ezdxf.render.ConnectionSide.left, [ezdxf.math.Vec2(30, 5)])
    things["mleader"] = things["mleader"].build(ezdxf.math.Vec2(32, 7)) or things["mleader"].multileader
    things["point"] = msp.add_point((3, 3))
    things["lwpolyline"] = msp.add_lwpolyline([(0, 20), (10, 20), (10, 30)], close=True)
    things["spline"] = msp.add_open_spline([(0, 40), (5, 45), (10, 40), (15, 45)])
    # A solid fill inside a loop of edges, a circle as one arc.
    things["hatch"] = msp.add_hatch(color=2)
    things["hatch"].paths.add_edge_path().add_arc((30, 45), 3, 0, 360)
    # Far from the origin, as survey drawings lie: coordinates of sixteen
    # digits, which a writer of fifteen rounds.
    things["far_arc"] = msp.add_arc((1234567.8912345678, 7654321.0123456789), 2.5, 0, 90)
    layout = doc.layouts.new("Sheet")
    things["viewport"] = layout.add_viewport(center=(100, 100), size=(150, 100), view_center_point=(5, 5),
                                             view_height=20)
    things["layout"] = layout
    return things


def draw_r12(doc):
    """The old drawing in release 12, which has no records of blocks: of
    the kinds it knows."""
    doc.layers.add("Walls", color=1)
    block = doc.blocks.new("PART")
    block.add_circle((0, 0), 1)
    block.add_attdef("TAG", (0, -2), dxfattribs={"height": 0.5})
    msp = doc.modelspace()
    things = {}
    things["line"] = msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "Walls"})
    things["circle"] = msp.add_circle((5, 5), 2, dxfattribs={"layer": "Walls"})
    things["insert"] = msp.add_blockref("PART", (20, 0))
    things["insert"].add_attrib("TAG", "value", (20, -2), dxfattribs={"height": 0.5})
    things["dimension"] = msp.add_linear_dim(base=(0, -3), p1=(0, 0), p2=(10, 0))
    things["dimension"].render()
    things["dimension"] = things["dimension"].dimension
    things["point"] = msp.add_point((3, 3))
    # A style naming an arrowhead block, which the reader numbers with the
    # other blocks.
    arrows = doc.dimstyles.new("Arrows")
    arrows.set_arrows(blk="DOT")
    things["dimstyle"] = arrows
    return things


def move(things, doc):
    things["line"].dxf.end = (10, 2)


def recolour(things, doc):
    things["circle"].dxf.color = 4


def relayer(things, doc):
    things["line"].dxf.layer = "Doors"


def linetype(things, doc):
    things["circle"].dxf.linetype = "SPARELT"


def lineweight(things, doc):
    things["circle"].dxf.lineweight = 50


def xdata(things, doc):
    things["line"].set_xdata("ZARNTEST", [(1000, "second"), (1040, 1.5)])


def add(things, doc):
    doc.modelspace().add_circle((30, 30), 1)


def erase(things, doc):
    doc.modelspace().delete_entity(things["point"])


def block_definition(things, doc):
    for circle in doc.blocks.get("PART").query("CIRCLE"):
        circle.dxf.radius = 1.5


def attribute(things, doc):
    things["insert"].get_attrib("TAG").dxf.text = "other"


def text(things, doc):
    things["text"].dxf.text = "Lable"


def mtext(things, doc):
    things["mtext"].text = "Two\\Plinez"


def dimension_text(things, doc):
    things["dimension"].dxf.text = "<> mm"


def dimension_override(things, doc):
    override = things["dimension"].override()
    override["dimasz"] = 0.5
    override.commit()


def layers(things, doc):
    doc.layers.get("Walls").color = 5
    doc.layers.add("Extra", color=6)
    doc.layers.remove("Spare")


def linetypes(things, doc):
    doc.linetypes.get("SPARELT").dxf.description = "Spare -- --"
    doc.linetypes.add("EXTRALT", pattern=[2.0, 1.0, -1.0], description="Extra")
    doc.linetypes.remove("DOT")


def styles(things, doc):
    doc.styles.get("Notes").dxf.width = 0.8
    doc.styles.add("ExtraStyle", font="arial.ttf")
    doc.styles.remove("SpareStyle")


def dimstyles(things, doc):
    doc.dimstyles.get("Arch").dxf.dimtxt = 0.4
    doc.dimstyles.new("ExtraDim")
    doc.dimstyles.remove("SpareDim")


def mlinestyles(things, doc):
    elements = doc.mline_styles.get("Double").elements.elements
    elements[0] = elements[0]._replace(offset=0.75)
    doc.mline_styles.new("Triple").elements.append(0.0, 3)


def image(things, doc):
    things["image_def"].dxf.filename = "photo2.png"


def image_brightness(things, doc):
    things["image"].dxf.brightness = 70


def xref(things, doc):
    doc.blocks.get("PARTSXREF").block.dxf.xref_path = "other parts.dxf"


def sheets(things, doc):
    doc.views.get("Front").dxf.height = 40
    things["viewport"].dxf.view_height = 40
    doc.layouts.rename("Sheet", "Sheet 2")


def multileader(things, doc):
    things["mleader"].context.mtext.default_content = "other note"


def multileader_style(things, doc):
    things["mleader"].dxf.style_handle = doc.mleader_styles.duplicate_entry("Standard", "Callout").dxf.handle


def transparency(things, doc):
    things["circle"].transparency = 0.5


def polyline_vertex(things, doc):
    things["lwpolyline"].append((20, 30))


def spline_control_point(things, doc):
    points = list(things["spline"].control_points)
    points[1] = (5, 46, 0)
    things["spline"].control_points = points


def hatch_pattern(things, doc):
    things["hatch"].set_pattern_fill("ANSI31", scale=0.5)


def hatch_gradient(things, doc):
    things["hatch"].set_gradient((255, 0, 0), (0, 0, 255))


def hatch_boundary(things, doc):
    things["hatch"].paths.clear()
    things["hatch"].paths.add_edge_path().add_arc((30, 45), 4, 0, 360)


def handle_reused(things, doc):
    """The circle erased and a line drawn under its handle."""
    handle = things["circle"].dxf.handle
    doc.modelspace().delete_entity(things["circle"])
    line = doc.modelspace().add_line((1, 1), (2, 2))
    line.dxf.handle = handle


def formatting_noise(things, doc):
    """Nothing changed; the file is written again below with every real
    1e-12 off, as another program formats them."""


def rewrite_reals(path, rewrite):
    """Each real of the file written again as rewrite(code, value) gives
    it; None keeps it as it was."""
    with open(path, encoding="utf-8") as file:
        lines = file.read().split("\n")
    for at in range(0, len(lines) - 1, 2):
        try:
            code = int(lines[at])
            value = float(lines[at + 1])
        except ValueError:
            continue
        text = rewrite(code, value)
        if text is not None:
            lines[at + 1] = text
    with open(path, "w", encoding="utf-8") as file:
        file.write("\n".join(lines))


def add_noise(path):
    rewrite_reals(path, lambda code, value: "%.17g" % (value + 1e-12)
                  if 10 <= code <= 59 or 110 <= code <= 149 or 210 <= code <= 239 or 1010 <= code <= 1059 else None)


def linetype_written_out(things, doc):
    """Nothing changed; the file is written again below with "ByLayer"
    named as every entity's linetype, as writers that leave out no group
    write it."""


def write_linetypes_out(path):
    with open(path, encoding="utf-8") as file:
        lines = file.read().split("\n")
    out = []
    section = kind = None
    for at in range(0, len(lines) - 1, 2):
        code, value = lines[at].strip(), lines[at + 1].strip()
        if code == "2" and out and out[-1] == "SECTION":
            section = value
        if code == "0":
            kind = value
        out += lines[at : at + 2]
        if section == "ENTITIES" and code == "8" and kind not in ("VERTEX", "SEQEND"):
            out += ["  6", "ByLayer"]
    with open(path, "w", encoding="utf-8") as file:
        file.write("\n".join(out + lines[len(lines) - len(lines) % 2 :]))


def written_apart(things, doc):
    """Nothing changed; the file is written again below with the arrowhead
    block and the text style the dimension style names, and the multileader
    style, under other handles, as another writer numbers what it makes as
    it writes."""
    return [doc.blocks.get("_DOT").block_record.dxf.handle, doc.styles.get("DimNotes").dxf.handle,
            doc.mleader_styles.get("Standard").dxf.handle]


def arrowhead(things, doc):
    """The dimension style's arrowhead made a tick, as a program that
    makes each drawing afresh writes it: the tick's block where the dot's
    was, under its handle."""
    block = doc.blocks.get("_DOT")
    doc.blocks.rename_block("_DOT", "_ARCHTICK")
    for entity in list(block):
        block.delete_entity(entity)
    block.add_line((-0.5, -0.5), (0.5, 0.5))
    doc.dimstyles.get("Arch").dxf.dimblk = "ARCHTICK"
    # The dimension's own block draws its arrowheads as references by name.
    for definition in doc.blocks:
        for reference in definition.query("INSERT"):
            if reference.dxf.name == "_DOT":
                reference.dxf.name = "_ARCHTICK"


def handle_only(things, doc):
    """Nothing changed; the point is written again under another handle."""
    return [things["point"].dxf.handle]


def far_noise(things, doc):
    """Nothing changed; the far arc's coordinates are written again with
    fifteen significant digits."""


def round_far_reals(path):
    rewrite_reals(path, lambda code, value: "%.15g" % value if 10 <= code <= 39 and abs(value) >= 1e5 else None)


def far_move(things, doc):
    things["far_arc"].dxf.center = things["far_arc"].dxf.center + (0, 1e-6, 0)


def mtext_spelling(things, doc):
    """The same text drawn, its codes spelt otherwise."""
    things["mtext"].text = "{Two}\\Plines"


def polyline_start(things, doc):
    """The same closed outline begun at its second vertex."""
    things["lwpolyline"].set_points([(10, 20), (10, 30), (0, 20)])


# The group codes of handles and of references to them.
HANDLE_CODES = {5, 105, 330, 340, 341, 342, 343, 344, 345, 346, 347, 348, 349, 350, 360, 390, 1005}


def renumber(path, handles):
    """Every occurrence of the handles given, as an object's own or as a
    reference, becomes a new handle past the drawing's seed."""
    with open(path, encoding="utf-8") as file:
        lines = file.read().split("\n")
    seed_at = next(at for at in range(len(lines) - 1) if lines[at].strip() == "$HANDSEED") + 2
    seed = int(lines[seed_at].strip(), 16)
    new = {}
    for handle in handles:
        new[handle.upper()] = "%X" % seed
        seed += 1
    lines[seed_at] = "%X" % seed
    for at in range(0, len(lines) - 1, 2):
        try:
            code = int(lines[at])
        except ValueError:
            continue
        if code in HANDLE_CODES and lines[at + 1].strip().upper() in new:
            lines[at + 1] = new[lines[at + 1].strip().upper()]
    with open(path, "w", encoding="utf-8") as file:
        file.write("\n".join(lines))


def same(things, doc):
    pass


CHANGES = {
    "same": same, "move": move, "recolour": recolour, "relayer": relayer, "linetype": linetype,
    "lineweight": lineweight, "xdata": xdata, "add": add, "erase": erase,
    "block_definition": block_definition, "attribute": attribute, "text": text, "mtext": mtext,
    "dimension_text": dimension_text, "dimension_override": dimension_override,
    "multileader": multileader, "multileader_style": multileader_style, "layers": layers,
    "linetypes": linetypes, "styles": styles,
    "dimstyles": dimstyles, "mlinestyles": mlinestyles, "image": image, "image_brightness": image_brightness, "xref": xref,
    "sheets": sheets, "transparency": transparency, "polyline_vertex": polyline_vertex,
    "spline_control_point": spline_control_point, "hatch_pattern": hatch_pattern, "hatch_gradient": hatch_gradient,
    "hatch_boundary": hatch_boundary,
    "handle_reused": handle_reused, "formatting_noise": formatting_noise,
    "linetype_written_out": linetype_written_out, "written_apart": written_apart,
    "arrowhead": arrowhead, "handle_only": handle_only, "far_noise": far_noise,
    "far_move": far_move, "mtext_spelling": mtext_spelling, "polyline_start": polyline_start,
}


def write(folder, release, change):
    doc = ezdxf.new(release)
    things = draw_r12(doc) if release == "R12" else draw(doc)
    name = "old" if change is None else change
    renumbered = CHANGES[change](things, doc) if change is not None else None
    path = os.path.join(folder, "%s_%s.dxf" % (release.lower(), name))
    doc.saveas(path)
    if renumbered:
        renumber(path, renumbered)
    if change == "far_noise":
        round_far_reals(path)
    if change == "formatting_noise":
        add_noise(path)
    if change == "linetype_written_out":
        write_linetypes_out(path)


def main(folder, releases):
    for argument in releases:
        release, _, named = argument.partition(":")
        changes = named.split(",") if named else list(CHANGES)
        unknown = [change for change in changes if change not in CHANGES]
        if unknown:
            print("unknown changes: " + " ".join(unknown), file=sys.stderr)
            return 2
        write(folder, release, None)
        for change in changes:
            write(folder, release, change)
    print("\n".join(CHANGES))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
