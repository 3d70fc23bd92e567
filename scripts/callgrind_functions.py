"""The cost of each function of our own libraries and modules in a callgrind
run (scripts/hot-functions.sh, scripts/start-functions.sh): the system's
libraries are laid out by their makers."""
import re
import subprocess


def costs(path):
    text = subprocess.run(["callgrind_annotate", "--threshold=100", path], capture_output=True, text=True,
                          check=True).stdout
    found = {}
    for line in text.splitlines():
        m = re.match(r"\s*([\d,]+) \(\s*[\d.]+%\)\s+\S+?:(\S+) \[(.*)\]$", line)
        if m and not m.group(3).startswith(("/usr/", "/lib")) and not m.group(2).startswith("0x"):
            name = re.sub(r"'\d+$", "", m.group(2))
            found[name] = found.get(name, 0) + int(m.group(1).replace(",", ""))
    return found
