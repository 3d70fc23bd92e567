#!/usr/bin/env python3
"""Finds the string ids that modules load from their resource libraries.

Reads the C++ sources of the named folders (their tests left out) and
writes, for each resource library, the ids its modules' code loads, as
lines `ZARN_LIBRARY_IDS(library, {id, "file:line"}, ...)`:

    ScanTextIds.py --root SRC --out FILE --keywords zarnkwlres:folder,... library:folder,folder ...

An id counts when the code pairs it with its built-in default text
(`20045, L"..."`), passes it as a literal or a named constant to a text
loader (`ResText`, `strataText`, `hyperlinkText`, `formatText`, `LoadStringW`),
or names it beside a command's global name in a command table; the drawing
library's result codes (`X(eName, number, "text")`) have the ids from its
`kResultTextIds` on, the code's number added. Ids whose
built-in text is a keyword list ("Yes No _Yes No") or a command's local
name belong to the host keyword library; the rest to the module's own.
"""
import argparse
import os
import re
import sys

# Loaders whose first argument is a text id of the module's own library.
TEXT_LOADERS = ("ResText", "formatText", "strataText", "hyperlinkText", "materialText")
# Loaders whose id is a keyword library id.
KEYWORD_LOADERS = ("keywordText",)
# Calls whose number-text pairs are not text ids (result buffer group codes,
# buffer sizes).
NOT_TEXT_CALLS = {"odutBuildList", "isText", "wcsftime", "swprintf", "std::wcsftime", "std::swprintf",
                  "swprintf_s", "wcsncpy_s", "wcscpy_s", "wrString", "textItem", "newText"}

NUMBER = r"(\d{2,7})[uU]?"
WIDE = r'L"(?:[^"\\\n]|\\.)*"'
# Text ids paired with their text have three digits or more (smaller
# numbers beside a text are kinds and codes).
PAIR = re.compile(r"(?<![\w.])(\d{3,7})[uU]?\s*,\s*((?:" + WIDE + r"\s*)+)")
LOADER_LITERAL = re.compile(r"\b(" + "|".join(TEXT_LOADERS + KEYWORD_LOADERS) + r")(?:\s+\w+)?\s*\(\s*" + NUMBER + r"\b")
# A named id; `kName.id` is a text constant whose pair PAIR reads, and a
# control id of the same name elsewhere must not stand in for it.
LOADER_NAMED = re.compile(r"\b(" + "|".join(TEXT_LOADERS + KEYWORD_LOADERS) +
                          r")(?:\s+(\w+))?\s*\(\s*(?:\w+::)*(k\w+)\b(?!\s*\.)\s*(\[)?")
LOADSTRING = re.compile(r"\bLoadStringW\s*\([^,()]*(?:\([^()]*\))?\s*,\s*(?:" + NUMBER + r"\b|(?:\w+::)*(k\w+)\s*(\[)?)")
COMMAND_ROW = re.compile(r'(?:[({,]\s*)L"([-+_A-Za-z0-9]+)"\s*,\s*' + NUMBER + r"\s*[,)}](?!\s*L\")")
# A result code with its text, in the drawing library's list of codes.
RESULT_CODE = re.compile(r'\bX\(\s*e\w+\s*,\s*(\d+)\s*,\s*"')
# Local command names in the keyword library have ids from here on.
FIRST_COMMAND_NAME_ID = 63000
KEYWORD_LIST = re.compile(r"(^|\s)_")


# Comments and the literals they must not be looked for in; a literal runs
# to its closing quote or the end of its line.
COMMENT_OR_LITERAL = re.compile(r"//[^\n]*|/\*[\s\S]*?(?:\*/|\Z)"
                                r"|\"(?:\\[\s\S]|\\\Z|[^\"\\\n])*(?:\"|\n|\Z)"
                                r"|'(?:\\[\s\S]|\\\Z|[^'\\\n])*(?:'|\n|\Z)")


def strip_comments(source):
    """The source with comments blanked, strings kept, line numbers kept."""
    def blank(m):
        text = m.group(0)
        if text.startswith("//"):
            return ""
        if text.startswith("/*"):
            return "\n" * text.count("\n")
        return text
    return COMMENT_OR_LITERAL.sub(blank, source)


def literal_text(literals):
    return "".join(m.group(0)[2:-1] for m in re.finditer(WIDE, literals))


def blank_strings(source):
    """The source with the insides of string and character literals blanked."""
    return re.sub(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'', lambda m: '"' + " " * (len(m.group(0)) - 2) + '"', source)


def _skip_back(source, end, wanted):
    """Where the run of characters `wanted` takes that ends at `end` starts."""
    while end > 0 and wanted(source[end - 1]):
        end -= 1
    return end


def _skip_space_back(source, end):
    return _skip_back(source, end, str.isspace)


def enclosing_call(source, position):
    """The name of the call whose parentheses hold `position`, or None;
    `source` has its strings blanked."""
    depth = 0
    i = position - 1
    while i >= 0:
        c = source[i]
        if c in ")]}":
            depth += 1
        elif c in "([{":
            if depth == 0:
                if c != "(":
                    return None
                # The name before the parenthesis, read backwards: the
                # source before it can be long.
                end = _skip_space_back(source, i)
                start = _skip_back(source, end, lambda ch: ch.isalnum() or ch in "_:")
                if start == end:
                    return None
                name = source[start:end]
                wordStart = _skip_back(source, end, lambda ch: ch.isalnum() or ch == "_")
                if wordStart < end:
                    gap = _skip_space_back(source, wordStart)
                    if gap < wordStart and source[:gap].endswith("ResText") and \
                            not (gap > 7 and (source[gap - 8].isalnum() or source[gap - 8] == "_")):
                        return "ResText"
                return name
            depth -= 1
        elif c == ";" and depth == 0:
            return None
        i -= 1
    return None


def loads_keyword(source, position):
    """Whether the ResText whose arguments hold `position` is read with
    loadKeyword: directly, or through the variable it initialises."""
    start = source.rfind("(", 0, position + 1)
    while start >= 0 and enclosing_call(source, start + 1) != "ResText":
        start = source.rfind("(", 0, start)
    if start < 0:
        return False
    depth = 0
    end = start
    while end < len(source):
        depth += {"(": 1, ")": -1}.get(source[end], 0)
        if depth == 0:
            break
        end += 1
    if re.match(r"\s*\.\s*loadKeyword\b", source[end + 1:]):
        return True
    variable = re.search(r"\bResText\s+(\w+)\s*$", source[:start])
    return bool(variable and re.search(r"\b" + variable.group(1) + r"\s*\.\s*loadKeyword\b", source[end:end + 2000]))


# path -> (source without comments, the same with literals blanked): a
# folder is read for its library and again for the keyword library.
_sources = {}


def read_source(path):
    if path not in _sources:
        with open(path, encoding="utf-8") as f:
            source = strip_comments(f.read())
        _sources[path] = (source, blank_strings(source))
    return _sources[path]


class Module:
    def __init__(self, root, folders):
        self.files = []
        self.blanked = []
        for folder in folders:
            for directory, subfolders, names in os.walk(os.path.join(root, folder)):
                subfolders[:] = sorted(d for d in subfolders if d != "tests")
                for name in sorted(names):
                    if name.endswith((".cpp", ".h")):
                        path = os.path.join(directory, name)
                        source, blanked = read_source(path)
                        self.files.append((os.path.relpath(path, root), source))
                        self.blanked.append(blanked)
        # Named ids: `kName = 20045;` and arrays `kNames[] = {20089, 20090};`.
        self.constants = {}
        for index, source in enumerate(self.blanked):
            for m in re.finditer(r"\b(k\w+)\s*(?:\[\s*\d*\s*\]\s*=\s*(\{[\d\s,uU]*\})|=\s*" + NUMBER + r"\s*;)", source):
                numbers = [int(v) for v in re.findall(r"(\d+)", m.group(2) or m.group(3))]
                self.constants.setdefault(m.group(1), []).append((index, m.start(), numbers))

    def constant(self, name, index, position):
        """The values of the named id or ids: the definition nearest before
        the use in the same file, else the first in the module; None when
        the name is no id."""
        definitions = self.constants.get(name)
        if not definitions:
            return None
        before = [d for d in definitions if d[0] == index and d[1] < position]
        return (before[-1] if before else definitions[0])[2]

    def scan(self):
        """(texts, keywords): id -> first place it is used."""
        texts, keywords = {}, {}

        def add(table, number, path, source, position):
            table.setdefault(int(number), "%s:%d" % (path, source.count("\n", 0, position) + 1))

        for index, ((path, source), blanked) in enumerate(zip(self.files, self.blanked)):
            for m in PAIR.finditer(source):
                call = enclosing_call(blanked, m.start())
                if call in NOT_TEXT_CALLS:
                    continue
                keyword = KEYWORD_LIST.search(literal_text(m.group(2)))
                if call == "ResText" and loads_keyword(blanked, m.start()):
                    keyword = True
                if call in KEYWORD_LOADERS:
                    keyword = True
                add(keywords if keyword else texts, m.group(1), path, source, m.start())
            for m in LOADER_LITERAL.finditer(source):
                keyword = m.group(1) in KEYWORD_LOADERS or (m.group(1) == "ResText" and loads_keyword(blanked, m.end()))
                add(keywords if keyword else texts, m.group(2), path, source, m.start())
            for m in LOADER_NAMED.finditer(source):
                values = self.constant(m.group(3), index, m.start())
                if values is None:
                    continue
                keyword = m.group(1) in KEYWORD_LOADERS or (m.group(1) == "ResText" and loads_keyword(blanked, m.end()))
                for value in values:
                    add(keywords if keyword else texts, value, path, source, m.start())
            for m in LOADSTRING.finditer(source):
                values = [int(m.group(1))] if m.group(1) else self.constant(m.group(2), index, m.start()) or []
                for value in values:
                    add(texts, value, path, source, m.start())
            for m in COMMAND_ROW.finditer(source):
                if int(m.group(2)) >= FIRST_COMMAND_NAME_ID:
                    add(keywords, m.group(2), path, source, m.start())
        results = self.constants.get("kResultTextIds")
        for path, source in self.files if results else []:
            for m in RESULT_CODE.finditer(source):
                add(texts, results[0][2][0] + int(m.group(1)), path, source, m.start())
        return texts, keywords


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--keywords", required=True, help="LIBRARY:folder,folder")
    parser.add_argument("libraries", nargs="*", help="LIBRARY:folder,folder")
    args = parser.parse_args()

    keywordLibrary, keywordFolders = args.keywords.split(":", 1)
    lines = ["// Generated from the module sources; do not edit."]
    keywordIds = {}
    for named in args.libraries:
        library, folders = named.split(":", 1)
        texts, _ = Module(args.root, folders.split(",")).scan()
        lines.append("ZARN_LIBRARY_IDS(%s, %s)" % (library, ", ".join(
            '{%du, "%s"}' % (i, texts[i]) for i in sorted(texts))))
    for folder in keywordFolders.split(","):
        _, keywords = Module(args.root, [folder]).scan()
        for i, place in keywords.items():
            keywordIds.setdefault(i, place)
    lines.append("ZARN_LIBRARY_IDS(%s, %s)" % (keywordLibrary, ", ".join(
        '{%du, "%s"}' % (i, keywordIds[i]) for i in sorted(keywordIds))))
    text = "\n".join(lines) + "\n"
    try:
        with open(args.out, encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
