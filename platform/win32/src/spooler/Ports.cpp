// Ports as folders: what a program writes to a port lands in a file there.
#include "SpoolFolder.h"

#include "../CaseFold.h"

#include <win32/Utf16.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>

namespace zwin32::spool {
namespace {

const wchar_t* const kBuiltInPorts[] = {L"LPT1:", L"COM1:", L"FILE:"};

// Native calls only: the file layer asks for port paths under its own lock.
std::string portsRoot() {
  const char* chosen = std::getenv("ZARN_PORTS");
  if (chosen && *chosen) return chosen;
  std::string spool = zarnToUtf8(spoolRoot());
  while (spool.size() > 1 && spool.back() == '/') spool.pop_back();
  return spool + "-ports";
}

std::vector<std::wstring> portFolders() {
  std::vector<std::wstring> names;
  DIR* folder = opendir(portsRoot().c_str());
  if (!folder) return names;
  while (dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    if (stat((portsRoot() + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode))
      names.push_back(zarnFromUtf8(name));
  }
  closedir(folder);
  std::sort(names.begin(), names.end(),
            [](const std::wstring& a, const std::wstring& b) { return compareIgnoreCase(a, b) < 0; });
  return names;
}

}  // namespace

std::vector<std::wstring> listPorts() {
  std::vector<std::wstring> ports(std::begin(kBuiltInPorts), std::end(kBuiltInPorts));
  for (const std::wstring& name : portFolders()) {
    const bool known = std::any_of(ports.begin(), ports.end(),
                                   [&](const std::wstring& port) { return equalsIgnoreCase(port, name); });
    if (!known) ports.push_back(name);
  }
  return ports;
}

bool portOutputPath(const std::wstring& name, std::string& nativePath) {
  // Only a bare name can be a port; paths and file names never are.
  if (name.empty() || name.find_first_of(L"\\/.") != std::wstring::npos) return false;
  std::wstring port;
  for (const std::wstring& candidate : listPorts())
    if (equalsIgnoreCase(candidate, name)) port = candidate;
  if (port.empty()) return false;
  const std::string root = portsRoot();
  const std::string folder = root + "/" + zarnToUtf8(port);
  mkdir(root.c_str(), 0777);
  mkdir(folder.c_str(), 0777);
  for (unsigned n = 1;; ++n) {
    const std::string candidate = folder + "/job" + std::to_string(n) + ".prn";
    struct stat info {};
    if (stat(candidate.c_str(), &info) != 0) {
      nativePath = candidate;
      return true;
    }
  }
}

}  // namespace zwin32::spool
