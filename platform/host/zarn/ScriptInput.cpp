#include "ScriptInput.h"

#include <win32/Utf16.h>

#include <fstream>
#include <iostream>
#include <sstream>

namespace zarn {

bool readScriptFile(const std::string& path, std::vector<std::wstring>& lines)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad())
        return false;
    std::string text = bytes.str();
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);

    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line))
        lines.push_back(zarnFromUtf8(line));
    return true;
}

bool readStandardInputLine(std::wstring& line)
{
    std::string bytes;
    if (!std::getline(std::cin, bytes))
        return false;
    line = zarnFromUtf8(bytes);
    return true;
}

}  // namespace zarn
