#include "LoadedObjects.h"

#include "ModulePaths.h"

#include <elf.h>
#include <link.h>

#include <functional>
#include <map>

namespace zwin32 {
namespace {

void readDynamicSection(const dl_phdr_info& info, LoadedObject& object) {
  const ElfW(Dyn)* dynamic = nullptr;
  for (int i = 0; i < info.dlpi_phnum; ++i)
    if (info.dlpi_phdr[i].p_type == PT_DYNAMIC)
      dynamic = reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + info.dlpi_phdr[i].p_vaddr);
  if (!dynamic) return;
  ElfW(Addr) strings = 0;
  for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d)
    if (d->d_tag == DT_STRTAB) strings = d->d_un.d_ptr;
  if (!strings) return;
  // The loader relocates this entry in place on most targets, not on all.
  if (strings < info.dlpi_addr) strings += info.dlpi_addr;
  const char* table = reinterpret_cast<const char*>(strings);
  for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d) {
    if (d->d_tag == DT_NEEDED) object.needed.emplace_back(table + d->d_un.d_val);
    if (d->d_tag == DT_SONAME) object.soname = table + d->d_un.d_val;
  }
}

int collect(dl_phdr_info* info, size_t, void* data) {
  LoadedObject object;
  bool executable = !info->dlpi_name || !*info->dlpi_name;
  object.path = executable ? executablePath() : canonicalPath(info->dlpi_name);
  if (object.path.empty()) return 0;  // the vDSO and the like
  readDynamicSection(*info, object);
  if (object.soname.empty()) object.soname = object.path.substr(object.path.rfind('/') + 1);
  static_cast<std::vector<LoadedObject>*>(data)->push_back(std::move(object));
  return 0;
}

}  // namespace

std::vector<LoadedObject> loadedObjects() {
  std::vector<LoadedObject> objects;
  dl_iterate_phdr(collect, &objects);
  return objects;
}

std::set<std::string> loadedPaths() {
  std::set<std::string> paths;
  for (const LoadedObject& object : loadedObjects()) paths.insert(object.path);
  return paths;
}

std::vector<std::string> dependencyOrder(const std::vector<LoadedObject>& objects,
                                         const std::vector<std::string>& roots,
                                         const std::set<std::string>& candidates) {
  std::map<std::string, const LoadedObject*> byName;
  std::map<std::string, const LoadedObject*> byPath;
  for (const LoadedObject& object : objects) {
    byName.emplace(object.soname, &object);
    byName.emplace(object.path.substr(object.path.rfind('/') + 1), &object);
    byPath.emplace(object.path, &object);
  }
  std::vector<std::string> order;
  std::set<std::string> visited;
  std::function<void(const LoadedObject&)> visit = [&](const LoadedObject& object) {
    if (!visited.insert(object.path).second) return;
    for (const std::string& name : object.needed) {
      auto found = byName.find(name);
      if (found != byName.end()) visit(*found->second);
    }
    if (candidates.count(object.path)) order.push_back(object.path);
  };
  for (const std::string& root : roots) {
    auto found = byPath.find(root);
    if (found != byPath.end()) visit(*found->second);
  }
  for (const LoadedObject& object : objects)
    if (candidates.count(object.path) && !visited.count(object.path)) visit(object);
  return order;
}

bool linkedByAnother(const std::vector<LoadedObject>& objects, const std::string& path) {
  std::string soname = path.substr(path.rfind('/') + 1);
  for (const LoadedObject& object : objects)
    if (object.path == path && !object.soname.empty()) soname = object.soname;
  for (const LoadedObject& object : objects) {
    if (object.path == path) continue;
    for (const std::string& name : object.needed)
      if (name == soname) return true;
  }
  return false;
}

}  // namespace zwin32
