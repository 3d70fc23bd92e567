#pragma once
// The host's help: kvedHelp opens a help file (empty: the host's own) at a
// topic. Nothing opens here; each call is recorded for tests.
#include <string>
#include <vector>

// RTNORM; RTERROR for a null topic.
int kvedHelp(const wchar_t* helpFile, const wchar_t* topic, int command);
// The host's own help at a topic (recorded with an empty file and command 0).
int kvedFunHelp(const wchar_t* topic);

struct ZarnHelpRecord {
  std::wstring file;
  std::wstring topic;
  int command = 0;
};
const std::vector<ZarnHelpRecord>& zarnHelpLog();
void zarnClearHelpLog();
