#pragma once
// The test modules tell what happened to them by appending "module:event;"
// to the file named by ZWIN32_PROBE_LOG, which outlives their unloading
// and the process.
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

inline void probeLog(const char* module, const char* event) {
  const char* path = std::getenv("ZWIN32_PROBE_LOG");
  if (!path) return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s:%s;", module, event);
    std::fclose(file);
  }
}

// A static object: its constructor and destructor mark the module's static
// initialisation and destruction.
struct StaticProbe {
  explicit StaticProbe(const char* module) : module(module) { probeLog(module, "init"); }
  ~StaticProbe() { probeLog(module, "fini"); }
  const char* module;
};

}  // namespace

typedef int BOOL;
typedef unsigned int DWORD;
#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

// DllMain's logging; ZWIN32_PROBE_REFUSE names a module whose attach fails.
inline BOOL probeDllMain(const char* module, DWORD reason) {
  probeLog(module, reason == 1 ? "attach" : reason == 0 ? "detach" : "thread");
  const char* refuse = std::getenv("ZWIN32_PROBE_REFUSE");
  return !(reason == 1 && refuse && std::string_view(refuse) == module);
}
