"""Lists the type of every model-space entity of a DXF drawing, one a line,
as ezdxf reads it. Exits 1, with the reasons on standard error, when ezdxf
cannot read the file, warns while reading it or finds errors in it. Types
ezdxf does not know (it keeps them as plain tags) are listed too.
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
    listed = [entity.dxftype() for entity in doc.modelspace()]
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
