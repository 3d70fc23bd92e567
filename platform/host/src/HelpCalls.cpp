/*
 * Answers help requests by recording them in one process-wide log instead of opening a viewer; a
 * null topic returns RTERROR and leaves no record.
 */
#include <host/HelpCalls.h>

#include <host/StatusCodes.h>

namespace {

std::vector<ZarnHelpRecord>& helpLog() {
  static std::vector<ZarnHelpRecord> log;
  return log;
}

}  // namespace

int kvedHelp(const wchar_t* helpFile, const wchar_t* topic, int command) {
  if (!topic) return RTERROR;
  helpLog().push_back(ZarnHelpRecord{helpFile ? helpFile : L"", topic, command});
  return RTNORM;
}

int kvedFunHelp(const wchar_t* topic) { return kvedHelp(nullptr, topic, 0); }

const std::vector<ZarnHelpRecord>& zarnHelpLog() { return helpLog(); }

void zarnClearHelpLog() { helpLog().clear(); }
