"""Lists what ezdxf (an independent reader) reads of a drawing's visual
styles, viewports and arc-aligned texts, one a line:
    VISUALSTYLE NAME|TYPE|INTERNAL
    VIEWPORT HANDLE|FLAGS|CLIP_HANDLE
    ARCALIGNEDTEXT HANDLE
Exits 1, with the reasons on standard error, when ezdxf cannot read the
file, warns while reading it or its audit finds errors.
"""
import logging
import sys

import ezdxf


class WarningCounter(logging.Handler):
    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages = []

    def emit(self, record):
        self.messages.append(record.getMessage())


def main(path):
    warnings = WarningCounter()
    logging.getLogger("ezdxf").addHandler(warnings)
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:
        print(f"cannot read {path}: {error}", file=sys.stderr)
        return 1
    lines = []
    styles = doc.rootdict.get("ACAD_VISUALSTYLE")
    if styles is not None:
        for name, style in styles.items():
            lines.append(f"VISUALSTYLE {name}|{style.dxf.style_type}|{style.dxf.get('internal_use_only_flag', 0)}")
    for block in doc.blocks:
        for entity in block:
            if entity.dxftype() == "VIEWPORT":
                clip = entity.dxf.get("clipping_boundary_handle", "0")
                lines.append(f"VIEWPORT {entity.dxf.handle}|{entity.dxf.flags}|{clip}")
            elif entity.dxftype() == "ARCALIGNEDTEXT":
                lines.append(f"ARCALIGNEDTEXT {entity.dxf.handle}")
    auditor = doc.audit()
    problems = warnings.messages + [error.message for error in auditor.errors]
    problems += [f"fixed: {fix.message}" for fix in auditor.fixes]
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
