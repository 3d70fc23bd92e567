#!/usr/bin/env bash
# Checks that g++ compiles every source file of the optimised flavour as a
# plain build makes it (libraries, modules and programs) without a
# warning: each batch of files is compiled with -Werror to its diagnostics
# only, nothing linked or run. With --tests it checks the test programs and
# the fuzz targets' sources too, as the test build compiles them: about four
# times the work, which CI leaves out to stay within its time.
# scripts/test.sh builds and runs the tests with clang; this keeps the code
# warning-free under Debian's default compiler too, for a fraction of a
# whole build. The warnings g++ finds only while optimising
# (-Wmaybe-uninitialized, -Warray-bounds) need a real build. A second run
# checks again only the batches whose files changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
if [ "${1-}" = --tests ]; then
  build="$root/build/gcc-check-tests"
  # Each test program's files in one batch: what their checks instantiate
  # (GoogleTest's assertions above all) is then instantiated once, a third
  # less of a program's check than batches of 16. The clang build compiles
  # the batches of 16 themselves.
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARN_TESTS=ON -DZARN_TEST_PCH=ON \
    -DZARN_UNITY_BATCH_SIZE=1000 -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
  # The one generated source, made without building what the tests load.
  cmake --build "$build" --target zres_text_ids >/dev/null
else
  build="$root/build/gcc-check"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARN_TESTS=OFF \
    -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
fi
# A build file of its own that runs every compile command of the build,
# each with -fsyntax-only and -Werror, and records what it read so that
# ninja knows when to check it again. The test programs' shared
# precompiled header is compiled for real first, as they take it in.
python3 - "$build" <<'EOF'
import json, os, shlex, sys
build = sys.argv[1]
check = os.path.join(build, "check")
def escape(text):
    return text.replace("$", "$$").replace(" ", "$ ").replace(":", "$:").replace("\n", "$\n")
lines = [# Compiles run in their own folders: the dependency file is named in full.
         "check = " + shlex.quote(check).replace("$", "$$"),
         # g++ collects its garbage only past 4 GB, which no batch reaches: an
         # eighth to a sixth less time, a fifth more memory (1.0 to 1.4 GB a batch).
         "nogc = --param ggc-min-expand=100 --param ggc-min-heapsize=4194304",
         "rule check",
         "  command = $cmd -fsyntax-only -Werror $nogc -MD -MF $check/$out.d && touch $check/$out",
         "  depfile = $out.d",
         "  deps = gcc",
         "  description = g++ $name",
         "rule header",
         "  command = $cmd -Werror $nogc -MD -MF $check/$out.d && touch $check/$out",
         "  depfile = $out.d",
         "  deps = gcc",
         "  description = g++ $name (precompiled)",
         ""]
entries = json.load(open(os.path.join(build, "compile_commands.json")))
headers = {}
for entry in entries:
    words = shlex.split(entry["command"])
    at = words.index("-o")
    entry["words"], entry["object"] = words, words[at + 1]
    # The stamp is named by the object: a file that two targets compile is
    # checked with each one's flags.
    entry["stamp"] = "stamps/" + entry["object"].replace("/", "_") + ".ok"
    if "c++-header" in words:
        headers[os.path.join(entry["directory"], entry["object"])] = entry["stamp"]
for entry in entries:
    words, name = entry["words"], os.path.relpath(entry["file"], build)
    rule, after = "check", ""
    if "c++-header" in words:
        rule = "header"
    else:
        # Only the diagnostics are wanted.
        at = words.index("-o")
        del words[at:at + 2]
        for k, word in enumerate(words[:-1]):
            if word == "-include" and words[k + 1] + ".gch" in headers:
                after = " | " + escape(headers[words[k + 1] + ".gch"])
    command = "cd " + shlex.quote(entry["directory"]) + " && " + shlex.join(words)
    lines += [f"build {escape(entry['stamp'])}: {rule} {escape(entry['file'])}{after}",
              f"  cmd = {command.replace('$', '$$')}",
              f"  name = {escape(name)}"]
os.makedirs(os.path.join(check, "stamps"), exist_ok=True)
with open(os.path.join(check, "build.ninja.new"), "w") as out:
    out.write("\n".join(lines) + "\n")
os.replace(os.path.join(check, "build.ninja.new"), os.path.join(check, "build.ninja"))
EOF
ninja -C "$build/check" -k 0 -j"$(nproc)"
