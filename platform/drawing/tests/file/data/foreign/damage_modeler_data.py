#!/usr/bin/env python3
"""Writes with ezdxf a copy of a drawing of cylinders (3DSOLIDs whose axes
run along z, their modeler data the standard text, one record a line) with
the records of the second to the sixth damaged so that they still parse
but give no solid, one way each:

 1. a vertex off its edges: the first point moved up by one;
 2. a face on a curve: the first face's surface pointer naming the first
    ellipse curve;
 3. a loop running into another: the first coedge's next naming a coedge
    of another loop;
 4. a circle off its cylinder: the cone surface's centre moved by one
    along its major axis, across the axis;
 5. an edge ending on the wrong vertex: the first edge's end naming
    another vertex.

The other solids are left as they were.

    /usr/bin/python3 damage_modeler_data.py DRAWING COPY
"""
import math
import sys

import ezdxf

HEADER = 3


def kind(line):
    return line.split()[0]


def first(lines, name):
    return next(i for i in range(HEADER, len(lines)) if kind(lines[i]) == name)


def pointer(line, at):
    return int([token for token in line.split() if token.startswith("$")][at][1:])


def with_pointer(line, at, value):
    tokens = line.split()
    places = [i for i, token in enumerate(tokens) if token.startswith("$")]
    tokens[places[at]] = "$%d" % value
    return " ".join(tokens)


def with_numbers(line, start, values):
    tokens = line.split()
    tokens[start:start + len(values)] = [repr(value) for value in values]
    return " ".join(tokens)


def numbers(line, start, count):
    return [float(token) for token in line.split()[start:start + count]]


def vertex_off(lines):
    at = first(lines, "point")
    x, y, z = numbers(lines[at], 4, 3)
    lines[at] = with_numbers(lines[at], 4, [x, y, z + 1.0])


def face_on_a_curve(lines):
    at = first(lines, "face")
    # attribute, history's pointer, next, loop, shell, subshell, surface
    lines[at] = with_pointer(lines[at], 6, first(lines, "ellipse-curve") - HEADER)


def loop_into_another(lines):
    at = first(lines, "coedge")
    # attribute, history's pointer, next, previous, partner, edge, loop
    loop = pointer(lines[at], 6)
    other = next(i for i in range(HEADER, len(lines)) if kind(lines[i]) == "coedge" and pointer(lines[i], 6) != loop)
    lines[at] = with_pointer(lines[at], 2, other - HEADER)


def circle_off_its_cylinder(lines):
    at = first(lines, "cone-surface")
    centre, major = numbers(lines[at], 4, 3), numbers(lines[at], 10, 3)
    length = math.sqrt(sum(c * c for c in major))
    lines[at] = with_numbers(lines[at], 4, [c + m / length for c, m in zip(centre, major)])


def edge_on_the_wrong_vertex(lines):
    at = first(lines, "edge")
    # attribute, history's pointer, start, end
    start = pointer(lines[at], 2)
    other = next(i for i in range(HEADER, len(lines)) if kind(lines[i]) == "vertex" and i - HEADER != start)
    lines[at] = with_pointer(lines[at], 3, other - HEADER)


DAMAGES = [vertex_off, face_on_a_curve, loop_into_another, circle_off_its_cylinder, edge_on_the_wrong_vertex]


def main(path, copy):
    doc = ezdxf.readfile(path)
    solids = [entity for entity in doc.modelspace() if entity.dxftype() == "3DSOLID"]
    for solid, damage in zip(solids[1:], DAMAGES):
        lines = list(solid.sat)
        damage(lines)
        solid.sat = lines
    doc.saveas(copy)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
