#pragma once
// The host's own texts, from its resource library zarnres in the user's
// language; the built-in English when the library or the text is missing.
#include <string>

namespace zarn::host {

enum HostTextId : unsigned {
    kReplaceDrawingQuestion = 40101,
    kCannotFindFile = 40102,       // %s: the name as typed
    kNotADotNetAssembly = 40103,   // %s: the name as typed
    // Notices (zarnres' HostNotices tables).
    kKeptObjects = 40901,          // %s: counts by type, "2 DICTIONARYVAR, 1 WIPEOUT"
    kPaletteOpened = 40902,        // %s: the palette set's title, %u: its identifier
    kCommandNamePrompt = 40903,    // HELP NAME
    kNoSuchCommand = 40904,        // %s: the name asked for
};

std::wstring hostText(HostTextId id, const wchar_t* builtIn);

}  // namespace zarn::host
