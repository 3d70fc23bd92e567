#!/usr/bin/env python3
"""Reads a MASSPROP report (.mpr) as an outside reader and checks every
number against expected values given as JSON.

Usage: read_mpr.py REPORT EXPECTED_JSON

The report must be UTF-8 with every line ending in CR LF, its labels in
Chinese or in English. It is parsed into blocks ("region" and "solid", in
file order); each labelled line gives its numbers ("I: 1666.6667 along
[1 0]" gives 1666.6667, 1, 0). The expected JSON maps block names to
{label: [numbers]}; every label of the expected blocks must be found with
numbers within 1e-4 (relative 1e-9 for large ones). Prints what differs and exits 1 on any difference, 0 when all match.
"""
import json
import re
import sys

NUMBER = re.compile(r"[-+]?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?")

LABELS = {
    "面积": "area", "周长": "perimeter", "质量": "mass", "体积": "volume",
    "边界框": "box", "质心": "centroid", "惯性矩": "moments", "惯性积": "products",
    "旋转半径": "radii",
    "Area": "area", "Perimeter": "perimeter", "Mass": "mass", "Volume": "volume",
    "Bounding box": "box", "Centroid": "centroid", "Moments of inertia": "moments",
    "Products of inertia": "products", "Radii of gyration": "radii",
}


def parse(data):
    text = data.decode("utf-8")
    if "\n" in text.replace("\r\n", ""):
        raise ValueError("a line ends without CR LF")
    blocks = []
    current = None
    label = None
    for line in text.split("\r\n"):
        if "----" in line:
            kind = ("region" if "面域" in line or "REGIONS" in line
                    else "solid" if "实体" in line or "SOLIDS" in line else None)
            if kind is None:
                raise ValueError("unknown block head: " + line)
            current = {"name": kind, "values": {}}
            blocks.append(current)
            label = None
            continue
        if current is None or not line.strip():
            continue
        head, sep, rest = line.partition(":")
        head = head.strip()
        if head in LABELS:
            label = LABELS[head]
            current["values"].setdefault(label, [])
        elif head in ("I", "J", "K"):
            label = "principal " + head
            current["values"].setdefault(label, [])
        elif head in ("X", "Y", "Z", "XY", "YZ", "ZX"):
            pass  # a further axis of the label before
        elif "主力矩" in line or line.startswith("Principal moments"):
            continue
        else:
            raise ValueError("unknown line: " + line)
        if label is None:
            raise ValueError("numbers before any label: " + line)
        # The values after the colon; "--" separates a box's ends.
        current["values"][label].extend(float(n) for n in NUMBER.findall(rest.replace("--", " ")))
    return blocks


def close(a, b):
    return abs(a - b) <= max(1e-4, 1e-9 * abs(b))


def main():
    with open(sys.argv[1], "rb") as f:
        blocks = parse(f.read())
    with open(sys.argv[2], encoding="utf-8") as f:
        expected = json.load(f)
    problems = []
    names = [b["name"] for b in blocks]
    if names != [e["name"] for e in expected]:
        problems.append("blocks %s, expected %s" % (names, [e["name"] for e in expected]))
    for block, want in zip(blocks, expected):
        for label, numbers in want["values"].items():
            got = block["values"].get(label)
            if got is None:
                problems.append("%s: no %s" % (block["name"], label))
            elif len(got) != len(numbers) or not all(close(g, n) for g, n in zip(got, numbers)):
                problems.append("%s %s: %s, expected %s" % (block["name"], label, got, numbers))
    for problem in problems:
        print(problem)
    print("checked %d blocks" % len(blocks))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
