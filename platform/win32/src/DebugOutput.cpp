/*
 * Collects debug messages in memory in the order they arrive; one mutex guards the list, and
 * readers get a copy of it.
 */
#include <win32/DebugOutput.h>

#include <mutex>

namespace {

std::mutex g_debugMutex;

// Callers must hold g_debugMutex while they use the returned reference.
std::vector<std::wstring>& messages() {
  static std::vector<std::wstring> written;
  return written;
}

}  // namespace

void OutputDebugStringW(LPCWSTR message) {
  if (!message)
    return;
  std::lock_guard<std::mutex> lock(g_debugMutex);
  messages().emplace_back(message);
}

std::vector<std::wstring> zarnDebugOutput() {
  std::lock_guard<std::mutex> lock(g_debugMutex);
  return messages();
}

void zarnClearDebugOutput() {
  std::lock_guard<std::mutex> lock(g_debugMutex);
  messages().clear();
}
