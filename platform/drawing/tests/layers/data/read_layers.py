"""Lists what ezdxf reads of the layers of a drawing: one line per layer,
per viewport override, per paper-space viewport and per kept layer filter,
fields separated by tabs. Exit status 1 when ezdxf cannot read the file,
warns while reading it or finds errors in it (its audit)."""
import logging
import sys

import ezdxf
from ezdxf import colors


def flag(value):
    return "1" if value else "0"


class WarningCounter(logging.Handler):
    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages = []

    def emit(self, record):
        self.messages.append(record.getMessage())


def main(path):
    warnings = WarningCounter()
    logging.getLogger("ezdxf").addHandler(warnings)
    doc = ezdxf.readfile(path)
    db = doc.entitydb
    out = []
    out.append("CLAYER\t" + str(doc.header.get("$CLAYER", "")))
    out.append("PSTYLEMODE\t" + str(doc.header.get("$PSTYLEMODE", "")))
    for layer in doc.layers:
        name = layer.dxf.name
        rgb = layer.rgb
        handle = layer.dxf.get("plotstyle_handle")
        style = db.get(handle) if handle else None
        style_name = "-"
        if style is not None:
            owner = db.get(style.dxf.owner)
            for key, value in owner.items():
                if value is style:
                    style_name = key
        out.append("\t".join([
            "LAYER", name,
            "color=%d" % layer.color,
            "rgb=%s" % ("-" if rgb is None else "%d,%d,%d" % tuple(rgb)),
            "off=" + flag(layer.is_off()),
            "frozen=" + flag(layer.is_frozen()),
            "locked=" + flag(layer.is_locked()),
            "vpdflt=" + flag(layer.dxf.flags & 2),
            "dependent=" + flag(layer.dxf.flags & 16),
            "plot=" + flag(layer.dxf.plot),
            "lineweight=%d" % layer.dxf.lineweight,
            "linetype=" + layer.dxf.linetype,
            "transparency=%.2f" % layer.transparency,
            "description=" + layer.description,
            "plotstyle=" + style_name,
        ]))
        if layer.has_extension_dict:
            overrides = layer.get_vp_overrides()
            for vp_handle in sorted(overrides._overrides):
                o = overrides._overrides[vp_handle]
                out.append("\t".join([
                    "OVR", name, "vp=" + vp_handle,
                    "color=%d" % o.aci,
                    "rgb=%s" % ("-" if o.rgb is None else "%d,%d,%d" % tuple(o.rgb)),
                    "linetype=" + str(o.linetype),
                    "lineweight=%d" % o.lineweight,
                    "transparency=%.2f" % o.transparency,
                ]))
            xdict = layer.get_extension_dict()
            record = xdict.get("ADSK_XREC_LAYER_PLOTSTYLE_OVR")
            if record is not None:
                tags = list(record.tags)
                for index, tag in enumerate(tags):
                    if tag.code == 335:
                        style = db.get(tags[index + 1].value)
                        owner = db.get(style.dxf.owner)
                        key = [k for k, v in owner.items() if v is style][0]
                        out.append("\t".join(["OVRPLOTSTYLE", name, "vp=" + tag.value, key]))
    for layout in doc.layouts:
        if layout.name == "Model":
            continue
        for viewport in layout.query("VIEWPORT"):
            out.append("\t".join(["VIEWPORT", viewport.dxf.handle, "id=%d" % viewport.dxf.id,
                                  "frozen=" + ",".join(viewport.frozen_layers)]))
    head = doc.layers.head
    if head.has_extension_dict:
        filters = head.get_extension_dict().get("ZARN_LAYERFILTERS")
        if filters is not None:
            names = {}
            for key, record in filters.items():
                tags = list(record.tags)
                name = next((t.value for t in tags if t.code == 1), "")
                names[record.dxf.handle] = name
                if key == "CURRENT":
                    out.append("CURRENTFILTER\t" + name)
                    continue
                kind = next(t.value for t in tags if t.code == 70)
                parent = next((names.get(t.value, "?") for t in tags if t.code == 330), "-")
                expression = next((t.value for t in tags if t.code == 300), "")
                members = [db[t.value].dxf.name for t in tags if t.code == 331]
                out.append("\t".join(["FILTER", name, "kind=%d" % kind, "parent=" + parent,
                                      "expression=" + expression, "members=" + ",".join(members)]))
    auditor = doc.audit()
    problems = warnings.messages + [error.message for error in auditor.errors]
    problems += ["fixed: " + fix.message for fix in auditor.fixes]
    if problems:
        print("\n".join(problems), file=sys.stderr)
        sys.exit(1)
    print("\n".join(out))


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except Exception as error:  # the test prints it
        print("ezdxf failed: %r" % (error,), file=sys.stderr)
        sys.exit(1)
