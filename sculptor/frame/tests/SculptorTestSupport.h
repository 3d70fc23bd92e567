#pragma once
// sculptor loaded in-process as the host loads it, and what the tests read
// of the host afterwards.
#include "ExpectedCommandRows.h"

#include <host/Host.h>
#include <host/ModuleLoader.h>
#include <host/Zarn.h>
#include <drawing/EdCommandStack.h>
#include <win32/Module.h>
#include <win32/Resources.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline const wchar_t kSculptorGroup[] = L"ZARN_COMMAND_GROUP";

// The commands of sculptor's group on the host's command stack, in order.
inline std::vector<OdEdCommandPtr> sculptorGroupCommands() {
  std::vector<OdEdCommandPtr> commands;
  for (OdEdCommandIteratorPtr it = odedRegCmds()->newIterator(kSculptorGroup); !it->done(); it->next())
    commands.push_back(it->command());
  return commands;
}

// The local name the row should have: the keyword library's text, else its default.
inline std::wstring expectedLocalName(const ExpectedCommandRow& row) {
  if (row.localNameId == 0) return row.globalName;
  wchar_t text[1000] = {};
  if (LoadStringW(GetModuleHandleW(L"zarnkwlres"), row.localNameId, text, 1000) > 0) return text;
  return row.localNameDefault;
}

inline bool transcriptHas(const std::wstring& text) {
  return zarnCommandLine().text().find(text) != std::wstring::npos;
}

inline size_t countInTranscript(const std::wstring& text) {
  const std::wstring transcript = zarnCommandLine().text();
  size_t count = 0;
  for (size_t at = transcript.find(text); at != std::wstring::npos; at = transcript.find(text, at + 1)) ++count;
  return count;
}

// A host session with kitbase and sculptor loaded; unloaded at the end.
class SculptorLoaded : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loader.load(L"kitbase")) << narrowTranscript();
    ASSERT_TRUE(loader.load(L"sculptor")) << narrowTranscript();
    zarnCommandLine().clear();
  }

  static std::string narrowTranscript() {
    std::string out;
    for (wchar_t c : zarnCommandLine().text()) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
  }

  ZarnSession session;
  ZarnModuleLoader loader;
};
