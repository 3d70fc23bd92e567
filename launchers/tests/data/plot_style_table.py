# Reads a plot style table in the host's text format on its own and prints
# one line per style named on the command line:
#   NAME explicit|object R G B
# or "unreadable" when the file is no table.
import sys


def read_table(path):
    with open(path, encoding="utf-8") as handle:
        lines = handle.read().split("\n")
    if not lines or lines[0] != "Zarn plot style table 1":
        return None
    styles = {}
    current = None
    for line in lines[1:]:
        if line == "[style]":
            current = {}
            continue
        if not line:
            continue
        key, _, value = line.partition("=")
        if current is None:
            continue
        current[key] = value
        if key == "data":
            styles[current.get("name", "")] = value.split(",")
    return styles


styles = read_table(sys.argv[1])
if styles is None:
    print("unreadable")
    sys.exit(0)
for name in sys.argv[2:]:
    fields = styles.get(name)
    if fields is None:
        print(f"{name} missing")
        continue
    color = int(fields[2], 16)
    flags = int(fields[3])
    red, green, blue = (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF
    kind = "explicit" if flags & 4 else "object"
    print(f"{name} {kind} {red} {green} {blue}")
