#!/usr/bin/env python3
"""Seeds from the wide string literals of test sources.

test-literals.py FOLDER PREFIX CALLS SOURCE...
writes each distinct literal L"..." of the sources (after one of the calls
CALLS names, "|"-separated; all literals when CALLS is empty), its escapes
undone and PREFIX before it, as a file of its own in FOLDER.
"""
import os
import re
import sys

ESCAPES = {'n': '\n', 't': '\t', 'r': '\r', '0': '\0'}


def unescaped(literal):
    return re.sub(r'\\(.)', lambda m: ESCAPES.get(m.group(1), m.group(1)), literal)


def main():
    folder, prefix, calls = sys.argv[1:4]
    before = r'(?:%s)\(\s*' % calls if calls else ''
    pattern = re.compile(before + r'L"((?:[^"\\\n]|\\.)*)"')
    seen = set()
    for path in sys.argv[4:]:
        with open(path, encoding='utf-8') as source:
            for match in pattern.finditer(source.read()):
                text = unescaped(match.group(1))
                if text and text not in seen:
                    seen.add(text)
                    name = os.path.join(folder, 'test-literal-%d' % len(seen))
                    with open(name, 'w', encoding='utf-8') as out:
                        out.write(prefix + text)


if __name__ == '__main__':
    main()
