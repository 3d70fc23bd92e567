"""Prints the dimensions, leaders and feature control frames of a DXF
drawing's model space as ezdxf (an independent reader) reads them, one a
line: the kind, its points and values (a value the file leaves out as
ezdxf or the DXF reference takes it; the measurement, which follows from
the points, left out), and the dimension variables it overrides (the extended data "ACAD" "DSTYLE"). Exits 1, with the reasons on
standard error, when ezdxf cannot read the file, warns while reading it or
finds errors in it.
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


def value(v):
    if isinstance(v, float):
        return f"{v:g}"
    if isinstance(v, (tuple, list)) or hasattr(v, "x"):
        return ",".join(f"{c:g}" for c in v)
    return str(v)


# What a group the file leaves out counts as, where ezdxf has no default.
DEFAULTS = {"leader_length": 0.0, "line_spacing_factor": 1.0, "has_hookline": 0}


def attributes(entity, names):
    words = []
    for name in names:
        if entity.dxf.hasattr(name):
            v = entity.dxf.get(name)
        else:
            v = DEFAULTS.get(name, entity.dxf.get_default(name))
        if v is not None:
            words.append(f"{name}={value(v)}")
    return words


def overrides(entity):
    """The DSTYLE pairs as group code=value, in their order."""
    try:
        tags = entity.get_xdata_list("ACAD", "DSTYLE")
    except ezdxf.DXFValueError:
        return []
    start = next(i for i, tag in enumerate(tags) if tag.code == 1002 and tag.value == "{")
    end = next(i for i, tag in enumerate(tags) if tag.code == 1002 and tag.value == "}")
    pairs = tags[start + 1:end]
    return [f"{code.value}={value(data.value)}" for code, data in zip(pairs[0::2], pairs[1::2])]


COMMON = ["geometry", "dimstyle", "defpoint", "text_midpoint", "insert", "dimtype", "attachment_point",
          "line_spacing_style", "line_spacing_factor", "text", "text_rotation", "horizontal_direction", "extrusion"]
# The points and values of each kind of DIMENSION, by its number.
KINDS = {0: ["defpoint2", "defpoint3", "angle"], 1: ["defpoint2", "defpoint3"],
         2: ["defpoint2", "defpoint3", "defpoint4", "defpoint5"], 3: ["defpoint4", "leader_length"],
         4: ["defpoint4", "leader_length"], 5: ["defpoint2", "defpoint3", "defpoint4"],
         6: ["defpoint2", "defpoint3"]}
ARC = ["defpoint2", "defpoint3", "defpoint4", "start_angle", "end_angle", "is_partial", "has_leader",
       "leader_point1", "leader_point2"]
LEADER = ["dimstyle", "has_arrowhead", "path_type", "annotation_type", "has_hookline", "normal_vector"]
TOLERANCE = ["dimstyle", "insert", "content", "extrusion", "x_axis_vector"]


def describe(entity):
    kind = entity.dxftype()
    if kind == "DIMENSION":
        return [kind] + attributes(entity, COMMON + KINDS.get(entity.dimtype, [])) + overrides(entity)
    if kind == "ARC_DIMENSION":
        return [kind] + attributes(entity, COMMON + ARC) + overrides(entity)
    if kind == "LEADER":
        return [kind] + attributes(entity, LEADER) + [value(v) for v in entity.vertices] + overrides(entity)
    if kind == "TOLERANCE":
        return [kind] + attributes(entity, TOLERANCE) + overrides(entity)
    return None


def main(path):
    warnings = WarningCounter()
    logging.getLogger("ezdxf").addHandler(warnings)
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:
        print(f"cannot read {path}: {error}", file=sys.stderr)
        return 1
    auditor = doc.audit()
    problems = warnings.messages + [error.message for error in auditor.errors]
    problems += [f"fixed: {fix.message}" for fix in auditor.fixes]
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    for entity in doc.modelspace():
        words = describe(entity)
        if words is not None:
            print(" ".join(str(word) for word in words))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
