#include "HostTexts.h"

#include <win32/Module.h>
#include <win32/Resources.h>

namespace zarn::host {

std::wstring hostText(HostTextId id, const wchar_t* builtIn)
{
    // Loaded on first use and kept: runs that never need a text never map it.
    static const HMODULE library = LoadLibraryW(L"zarnres.dll");
    wchar_t text[512] = {};
    if (library && LoadStringW(library, id, text, 512) > 0)
        return text;
    return builtIn;
}

}  // namespace zarn::host
