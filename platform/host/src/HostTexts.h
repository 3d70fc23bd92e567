#pragma once
// The host's own texts, from its resource library zarnres in the user's
// language; the built-in English when the library or the text is missing.
#include <string>

namespace zarn::host {

enum HostTextId : unsigned {
    kReplaceDrawingQuestion = 40101,
    kCannotFindFile = 40102,       // %s: the name as typed
    kNotADotNetAssembly = 40103,   // %s: the name as typed
};

std::wstring hostText(HostTextId id, const wchar_t* builtIn);

}  // namespace zarn::host
