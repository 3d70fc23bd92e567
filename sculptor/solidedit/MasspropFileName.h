#pragma once
// MASSPROP's report file names: the rule a typed name must pass, the
// default beside the drawing, and a typed answer completed from it.
#include <string>

#pragma GCC visibility push(hidden)

namespace massprop {

// False for a name holding * ? < > or |, a double quote anywhere but first
// or last (or only at one end), two separators (\ or /) in a row anywhere
// but at the very start, more than one ':' or a ':' not followed by a
// separator.
bool isValidFileName(const std::wstring& name);

// The drawing's name with the extension ".mpr" (replacing its own): in
// `documents` when the name has no folder.
std::wstring defaultReportName(const std::wstring& drawingName, const std::wstring& documents);

struct Parts {
  std::wstring drive, folder, name, extension;
};
// The path split as _wsplitpath splits it.
Parts splitPath(const std::wstring& path);

// A typed answer (quotes removed) completed from the default name: the
// folder and drive of the default where none is typed, a folder typed
// without a leading separator below the default's, a network folder as
// typed; an extension other than ".mpr" kept as part of the name; the
// default's name when none is typed. `typed` is what the overwrite
// question names. False, with the text to report in `bad`, when neither a
// name nor an extension was typed.
bool completeTypedName(const std::wstring& answer, const std::wstring& defaultName, std::wstring& full,
                       std::wstring& typed, std::wstring& bad);

}  // namespace massprop

#pragma GCC visibility pop
