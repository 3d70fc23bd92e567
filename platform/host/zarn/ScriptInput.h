#pragma once
// Where zarn's input comes from: a script file or standard input.
#include <string>
#include <vector>

namespace zarn {

// The lines of a UTF-8 script file (a byte-order mark is skipped). False
// when the file cannot be read.
bool readScriptFile(const std::string& path, std::vector<std::wstring>& lines);

// One line of standard input (UTF-8), for the editor's line source.
bool readStandardInputLine(std::wstring& line);

}  // namespace zarn
