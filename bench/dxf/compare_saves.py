"""Opens and saves every drawing of a corpus with two builds' dxf_file_bench
(--zarn-copy) and compares what they saved, byte for byte but for the time
stamps a save writes ($TDUPDATE, $TDUUPDATE, $TDINDWG, $TDUSRTIMER, and
$TDCREATE and $TDUCREATE of a drawing whose file gave none).
A change that must not alter saved files is checked so against the build
before it.

    compare_saves.py <before>/dxf_file_bench <after>/dxf_file_bench [drawing or folder ...]

Without drawings the corpus is every .dxf file of the checkout outside its
build folders. Prints each drawing that differs with its first differing
line, and exits 1 when any does; drawings both builds refuse (damaged on
purpose) are counted apart."""
import os
import subprocess
import sys
import tempfile

STAMPS = {b"$TDCREATE", b"$TDUCREATE", b"$TDUPDATE", b"$TDUUPDATE", b"$TDINDWG", b"$TDUSRTIMER"}


def corpus(arguments, root):
    paths = []
    for argument in arguments or [root]:
        if os.path.isdir(argument):
            for folder, folders, files in os.walk(argument):
                folders[:] = [f for f in folders if not f.startswith("build") and not f.startswith(".")]
                paths += [os.path.join(folder, f) for f in files if f.lower().endswith(".dxf")]
        else:
            paths.append(argument)
    return sorted(paths)


def masked(data):
    """The saved text with the values of the time stamp variables blanked."""
    lines = data.split(b"\n")
    for i, line in enumerate(lines):
        if line.strip() in STAMPS:
            # The variable's group 40 value follows its name: "9 / $NAME / 40 / value".
            if i + 2 < len(lines):
                lines[i + 2] = b"<time>"
    return lines


def save(program, source, target):
    if os.path.exists(target):
        os.remove(target)
    done = subprocess.run([program, "--zarn-copy", source, target], capture_output=True)
    if done.returncode != 0 or not os.path.exists(target):
        return None
    with open(target, "rb") as file:
        return file.read()


def main(before, after, arguments):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    paths = corpus(arguments, root)
    differing = 0
    refused = 0
    with tempfile.TemporaryDirectory() as scratch:
        for path in paths:
            old = save(before, path, os.path.join(scratch, "before.dxf"))
            new = save(after, path, os.path.join(scratch, "after.dxf"))
            if old is None and new is None:
                refused += 1
                continue
            if old is None or new is None:
                differing += 1
                print(f"{path}: saved by one build only ({'after' if old is None else 'before'})")
                continue
            old_lines, new_lines = masked(old), masked(new)
            if old_lines == new_lines:
                continue
            differing += 1
            line = next((i for i, (a, b) in enumerate(zip(old_lines, new_lines)) if a != b),
                        min(len(old_lines), len(new_lines)))
            print(f"{path}: differs at line {line + 1}")
    print(f"{len(paths)} drawings, {refused} refused by both builds, {differing} saved differently")
    return 1 if differing else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3:]))
