#pragma once
// The shell commands the readers of outputs run (hp2xx, poppler, Ghostscript,
// python3): one home for quoting a word and taking a command's output.
#include <cstdio>
#include <string>

namespace ztesting {

// `text` as one shell word, whatever it holds.
inline std::string shellWord(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// What the command printed on standard output.
inline std::string shellOutput(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t read;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, read);
    pclose(pipe);
  }
  return text;
}

}  // namespace ztesting
