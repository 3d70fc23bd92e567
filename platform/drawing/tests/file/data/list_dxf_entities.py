"""Lists every entity of a DXF drawing as "TYPE HANDLE LAYER", one a line,
a block reference's attributes after it, as ezdxf (an independent reader)
reads it; types ezdxf does not know (it
keeps them as plain tags) are listed with "?" for the layer. Exits 1, with
the reasons on standard error, when ezdxf cannot read the file, warns while
reading it or finds errors in it: its own audit command exits 0 even for
unreadable files.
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


def layer_of(entity):
    # ezdxf defines no attributes for the types it keeps as plain tags.
    return entity.dxf.get("layer") if entity.dxf.is_supported("layer") else "?"


def main(path):
    warnings = WarningCounter()
    logging.getLogger("ezdxf").addHandler(warnings)
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:
        print(f"cannot read {path}: {error}", file=sys.stderr)
        return 1
    listed = []
    for block in doc.blocks:
        for entity in block:
            listed.append(f"{entity.dxftype()} {entity.dxf.handle} {layer_of(entity)}")
            # A block reference's attributes follow it.
            for attribute in getattr(entity, "attribs", []):
                listed.append(f"ATTRIB {attribute.dxf.handle} {layer_of(attribute)}")
    auditor = doc.audit()
    problems = warnings.messages + [error.message for error in auditor.errors]
    problems += [f"fixed: {fix.message}" for fix in auditor.fixes]
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    print("\n".join(listed))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
