#pragma once
// Runs zarn with kitbase and sculptor on a script, as a user runs it, in a
// folder of the test's own; the program must end normally and print nothing
// on standard error. Needs ZARN_EXECUTABLE from the test target.
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

// How zarn takes the script: as a script file named on its command line,
// or on standard input, as typed at the keyboard.
enum class ZarnInput { kScriptFile, kStandardInput };

// The command line zarn printed (standard output). A run expected to fail
// (`exitStatus` 1) may say why on standard error.
inline std::string runZarnScript(const std::string& name, const std::string& script,
                                 ZarnInput input = ZarnInput::kScriptFile,
                                 const std::string& modules = "kitbase,sculptor", int exitStatus = 0) {
  const std::string dir = zarnTestTempDir() + "/" + name;
  EXPECT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const std::string path = dir + "/script.scr";
  EXPECT_TRUE(zarnWriteFile(path, script));
  const std::string source = input == ZarnInput::kScriptFile ? "'" + path + "'" : "<'" + path + "'";
  const std::string command = "ZARN_REGISTRY='" + dir + "/registry.reg' '" ZARN_EXECUTABLE
                              "' --verbose --modules " + modules + " " + source + " >'" + dir + "/stdout' 2>'" + dir +
                              "/stderr'";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == exitStatus) << "zarn ended with status " << status;
  if (exitStatus == 0) {
    EXPECT_EQ(zarnReadFile(dir + "/stderr"), "");
  }
  return zarnReadFile(dir + "/stdout");
}

// How often `what` stands in `text`.
inline size_t countOf(const std::string& text, const std::string& what) {
  size_t times = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++times;
  return times;
}

// Each text stands in `out` at or after the one before it.
template <size_t N>
void expectInOrder(const std::string& out, const char* const (&texts)[N]) {
  size_t at = 0;
  for (const char* text : texts) {
    const size_t found = out.find(text, at);
    ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << text << "\n" << out;
    at = found;
  }
}

// The first line of UTF-8 `text` that holds a CJK character (ideographs,
// CJK punctuation, full-width forms), or "" when none does.
inline std::string firstCjkLine(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if ((lead & 0xF0) != 0xE0 || i + 2 >= text.size()) continue;
    const unsigned codePoint = (lead & 0x0Fu) << 12 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6 |
                               (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
    if ((codePoint >= 0x2E80 && codePoint <= 0x9FFF) || (codePoint >= 0xF900 && codePoint <= 0xFAFF) ||
        (codePoint >= 0xFF00 && codePoint <= 0xFFEF)) {
      const size_t start = text.rfind('\n', i);
      const size_t end = text.find('\n', i);
      const size_t from = start == std::string::npos ? 0 : start + 1;
      return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    }
  }
  return "";
}
