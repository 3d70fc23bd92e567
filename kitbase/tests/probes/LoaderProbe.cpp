// Loads kitbase the way the host does and runs the steps named on its
// command line, printing one line per step, so that a test can place
// kitbase, its resource library and this program in folders of its choice:
//   load <module>      LoadLibraryW             -> "load ok" | "load failed"
//   by-name            GetModuleHandleW("kitbase.dll") -> "by-name <file>" | "by-name null"
//   fetch              getResourceHandle        -> "fetch <file>" | "fetch null"
//   copy <from> <to>   copies a file            -> "copy ok" | "copy failed"
//   free               FreeLibrary of kitbase   -> "free"
//   resources          is the library last fetched still loaded -> "resources loaded" | "resources gone"
// and at the end "errors <n>" (error lines on the command line) and
// "other-output <none|text>".
#include <host/CommandLine.h>
#include <win32/Module.h>
#include <win32/Utf16.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string fileOf(HMODULE module) {
  if (!module) return "null";
  wchar_t path[MAX_PATH] = {};
  if (GetModuleFileNameW(module, path, MAX_PATH) == 0) return "null";
  return zarnToUtf8(path);
}

void say(const std::string& line) { std::printf("%s\n", line.c_str()); }

}  // namespace

int main(int argc, char** argv) {
  zarnAttachLoadedModules();
  HMODULE kitbase = nullptr;
  std::wstring lastFetched;
  using GetResourceHandle = HINSTANCE (*)();

  for (int i = 1; i < argc; ++i) {
    const std::string step = argv[i];
    if (step == "load" && i + 1 < argc) {
      kitbase = LoadLibraryW(zarnFromUtf8(argv[++i]).c_str());
      say(kitbase ? "load ok" : "load failed: " + zarnLastLoadError());
    } else if (step == "by-name") {
      say("by-name " + fileOf(GetModuleHandleW(L"kitbase.dll")));
    } else if (step == "fetch") {
      auto fetch = reinterpret_cast<GetResourceHandle>(GetProcAddress(kitbase, "getResourceHandle"));
      if (!fetch) return 2;
      const HINSTANCE resources = fetch();
      if (resources) lastFetched = zarnFromUtf8(fileOf(resources));
      say("fetch " + fileOf(resources));
    } else if (step == "copy" && i + 2 < argc) {
      std::error_code failed;
      std::filesystem::copy_file(argv[i + 1], argv[i + 2], std::filesystem::copy_options::overwrite_existing,
                                 failed);
      i += 2;
      say(failed ? "copy failed" : "copy ok");
    } else if (step == "free") {
      FreeLibrary(kitbase);
      say("free");
    } else if (step == "resources") {
      const bool loaded = !lastFetched.empty() && GetModuleHandleW(lastFetched.c_str());
      say(loaded ? "resources loaded" : "resources gone");
    } else {
      std::fprintf(stderr, "unknown step %s\n", step.c_str());
      return 2;
    }
  }

  std::wstring transcript = zarnCommandLine().text();
  const std::wstring error = L"Error: Cannot load kitbaseres.dll!\n";
  int errors = 0;
  for (size_t at; (at = transcript.find(error)) != std::wstring::npos; ++errors) transcript.erase(at, error.size());
  say("errors " + std::to_string(errors));
  say("other-output " + (transcript.empty() ? std::string("none") : zarnToUtf8(transcript)));
  return 0;
}
