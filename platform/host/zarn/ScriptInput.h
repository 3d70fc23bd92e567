#pragma once
// Where zarn's input comes from: a script file or standard input.
#include <string>
#include <vector>

namespace zarn {

bool isValidUtf8(const std::string& bytes);

// The lines of a UTF-8 script file (a byte-order mark is skipped). False
// when the file cannot be read. The numbers of lines that are no valid
// UTF-8 go to badLines.
bool readScriptFile(const std::string& path, std::vector<std::wstring>& lines, std::vector<int>* badLines = nullptr);

// kTypedEnd: Ctrl-D on an empty line at a terminal, which ends what was
// typed so far, not the terminal (more may be typed after it).
enum class StandardInputLine { kLine, kNotUtf8, kInterrupted, kEnd, kTypedEnd };

// One line of standard input (UTF-8). A line that is no valid UTF-8 comes
// with U+FFFD in place of its bad bytes. At a terminal in key mode
// (TerminalInput.h) the line is typed and edited key by key.
StandardInputLine readStandardInputLine(std::wstring& line);

}  // namespace zarn
