// The registry file: read into keys and values, written, read and written
// again. What a read keeps, a write must give back: the second text is the
// first.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "RegistryText.h"
#include "RegistryTree.h"

namespace {

const wchar_t* const kRootNames[] = {L"HKEY_CLASSES_ROOT", L"HKEY_CURRENT_USER", L"HKEY_LOCAL_MACHINE", L"HKEY_USERS",
                                     L"HKEY_CURRENT_CONFIG"};

std::string readAndWrite(std::string_view text) {
  std::vector<std::shared_ptr<zwin32::RegistryKey>> keys;
  zwin32::RegistryRoots roots;
  for (const wchar_t* name : kRootNames) {
    keys.push_back(std::make_shared<zwin32::RegistryKey>(name));
    roots.emplace_back(name, keys.back().get());
  }
  zwin32::readRegistryText(text, roots);
  return zwin32::writeRegistryText(roots);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string first = readAndWrite(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string second = readAndWrite(first);
  if (second != first) {
    std::fprintf(stderr, "the registry text changed when read and written again:\n%s\n---\n%s\n", first.c_str(),
                 second.c_str());
    std::abort();
  }
  return 0;
}
