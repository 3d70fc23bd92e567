#!/usr/bin/env bash
# Checks that g++ compiles every source file of the optimised flavour
# (libraries, modules, programs, test programs and the fuzz targets'
# sources, as the test build compiles them) without a warning: each batch
# of files is compiled with -Werror to its diagnostics only, nothing linked
# or run. scripts/test.sh builds and runs the tests with clang; this keeps
# the code warning-free under Debian's default compiler too, for a fraction
# of a second whole build. A second run checks again only the batches whose
# files changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
build="$root/build/gcc-check"
# The test programs without their shared precompiled header: each file
# must then include what it uses.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARN_TESTS=ON -DZARN_TEST_PCH=OFF \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
# The one generated source, made without building what the tests load.
cmake --build "$build" --target zres_text_ids >/dev/null
# A build file of its own that runs every compile command of the build,
# each with -fsyntax-only and -Werror, and records what it read so that
# ninja knows when to check it again.
python3 - "$build" <<'EOF'
import json, os, shlex, sys
build = sys.argv[1]
def escape(text):
    return text.replace("$", "$$").replace(" ", "$ ").replace(":", "$:").replace("\n", "$\n")
lines = ["rule check",
         "  command = $cmd -fsyntax-only -Werror -MD -MF $check/$out.d && touch $check/$out",
         "  depfile = $out.d",
         "  deps = gcc",
         "  description = g++ $name",
         ""]
check = os.path.join(build, "check")
os.makedirs(check, exist_ok=True)
# Compiles run in their own folders: the dependency file is named in full.
lines += ["check = " + shlex.quote(check).replace("$", "$$"), ""]
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    words = shlex.split(entry["command"])
    # Its object is not wanted, only its diagnostics; its name, unique
    # where two targets compile one file with their own flags, names the
    # stamp of the check.
    at = words.index("-o")
    object = words[at + 1]
    del words[at:at + 2]
    name = os.path.relpath(entry["file"], build)
    stamp = "stamps/" + object.replace("/", "_") + ".ok"
    command = "cd " + shlex.quote(entry["directory"]) + " && " + shlex.join(words)
    lines += [f"build {escape(stamp)}: check {escape(entry['file'])}",
              f"  cmd = {command.replace('$', '$$')}",
              f"  name = {escape(name)}"]
with open(os.path.join(build, "check", "build.ninja.new"), "w") as out:
    out.write("\n".join(lines) + "\n")
os.replace(os.path.join(build, "check", "build.ninja.new"), os.path.join(build, "check", "build.ninja"))
EOF
mkdir -p "$build/check/stamps"
ninja -C "$build/check" -k 0 -j"$(nproc)"
