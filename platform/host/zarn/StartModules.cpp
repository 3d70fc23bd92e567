/*
 * Turns the list file into module names, trimmed and in file order; a file that cannot be read
 * gives an empty list, not an error.
 */
#include "StartModules.h"

#include "ScriptInput.h"

#include <win32/Module.h>

namespace zarn {

std::vector<std::wstring> buildModules()
{
    std::vector<std::wstring> lines;
    std::vector<std::wstring> modules;
    if (!readScriptFile(zarnExecutableFolder() + "/zarn.rx", lines))
        return modules;
    for (std::wstring& line : lines) {
        const size_t first = line.find_first_not_of(L" \t\r");
        // A ";" counts only as the first character after blanks: "a.nrx ; x" stays whole as one
        // name.
        if (first == std::wstring::npos || line[first] == L';')
            continue;
        const size_t last = line.find_last_not_of(L" \t\r");
        modules.push_back(line.substr(first, last - first + 1));
    }
    return modules;
}

}  // namespace zarn
