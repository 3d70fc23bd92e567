// A trivial program linked to the libraries zarn links, which loads the
// modules zarn loads at start (toolhub, then those zarn.rx lists) as the
// Windows stand-in loads them, and exits without starting any: the
// dynamic loader's share of a start, which zarn's start-up is compared
// with (zarn_bench_modeling's trivial/startup). With --linked-only it
// loads no module: what linking zarn's own libraries costs.
#include <win32/Module.h>

#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--linked-only")
    return zarnExecutableFolder().empty() ? 1 : 0;
  std::vector<std::wstring> names{L"toolhub.nrx"};
  std::ifstream list(zarnExecutableFolder() + "/zarn.rx");
  for (std::string line; std::getline(list, line);) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == ';')
      continue;
    const size_t last = line.find_last_not_of(" \t\r");
    names.emplace_back(line.begin() + first, line.begin() + last + 1);
  }
  for (const std::wstring& name : names) {
    if (!dlopen(zarnModuleFilePath(name.c_str()).c_str(), RTLD_NOW | RTLD_LOCAL)) {
      std::fprintf(stderr, "%s\n", dlerror());
      return 1;
    }
  }
  return 0;
}
