#include "LoadedObjects.h"

#include "ModulePaths.h"

#include <elf.h>
#include <link.h>

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>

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

// Resolving a name costs a readlink for every folder of its path, and the
// loader's names stand for the same files while they are loaded: each is
// resolved once.
std::string canonicalLoaderPath(const char* name) {
  static std::map<std::string, std::string> resolved;
  auto found = resolved.find(name);
  if (found == resolved.end()) found = resolved.emplace(name, canonicalPath(name)).first;
  return found->second;
}

// How many objects the loader has added and removed so far.
struct LoaderCounts {
  unsigned long long adds = 0;
  unsigned long long subs = 0;
  bool operator==(const LoaderCounts& other) const { return adds == other.adds && subs == other.subs; }
};

bool readCounts(const dl_phdr_info& info, size_t size, LoaderCounts& counts) {
  if (size < offsetof(dl_phdr_info, dlpi_subs) + sizeof info.dlpi_subs) return false;
  counts = LoaderCounts{info.dlpi_adds, info.dlpi_subs};
  return true;
}

// An object as the loader lists it: the same name at the same address is
// the same object, whose links need not be read again.
using LoaderEntry = std::pair<std::string, ElfW(Addr)>;

struct Collection {
  std::vector<LoadedObject> objects;
  std::vector<LoaderEntry> entries;  // one an object, in its order
  const std::map<LoaderEntry, const LoadedObject*>* known = nullptr;
  LoaderCounts counts;
  bool counted = false;
};

int collect(dl_phdr_info* info, size_t size, void* data) {
  Collection& collection = *static_cast<Collection*>(data);
  if (collection.objects.empty() && !collection.counted) collection.counted = readCounts(*info, size, collection.counts);
  LoaderEntry entry(info->dlpi_name ? info->dlpi_name : "", info->dlpi_addr);
  if (collection.known) {
    auto found = collection.known->find(entry);
    if (found != collection.known->end()) {
      collection.objects.push_back(*found->second);
      collection.entries.push_back(std::move(entry));
      return 0;
    }
  }
  LoadedObject object;
  bool executable = entry.first.empty();
  object.path = executable ? executablePath() : canonicalLoaderPath(info->dlpi_name);
  if (object.path.empty()) return 0;  // the vDSO and the like
  readDynamicSection(*info, object);
  if (object.soname.empty()) object.soname = object.path.substr(object.path.rfind('/') + 1);
  collection.objects.push_back(std::move(object));
  collection.entries.push_back(std::move(entry));
  return 0;
}

int countOnly(dl_phdr_info* info, size_t size, void* data) {
  Collection& collection = *static_cast<Collection*>(data);
  collection.counted = readCounts(*info, size, collection.counts);
  return 1;  // the first object tells the counts
}

}  // namespace

std::shared_ptr<const std::vector<LoadedObject>> loadedObjects() {
  // The list changes only when the loader adds or removes an object. Kept
  // past every static destructor: modules are stopped at exit.
  struct Last {
    std::mutex lock;
    std::shared_ptr<const std::vector<LoadedObject>> objects;
    std::map<LoaderEntry, const LoadedObject*> entries;  // into `objects`
    LoaderCounts counts;
    bool counted = false;
  };
  static Last& last = *new Last;
  std::lock_guard<std::mutex> guard(last.lock);
  Collection now;
  dl_iterate_phdr(countOnly, &now);
  if (last.objects && now.counted && last.counted && now.counts == last.counts) return last.objects;
  Collection fresh;
  fresh.known = &last.entries;
  dl_iterate_phdr(collect, &fresh);
  last.objects = std::make_shared<const std::vector<LoadedObject>>(std::move(fresh.objects));
  last.counts = fresh.counts;
  last.counted = fresh.counted;
  last.entries.clear();
  for (size_t i = 0; i < fresh.entries.size(); ++i)
    last.entries.emplace(std::move(fresh.entries[i]), &(*last.objects)[i]);
  return last.objects;
}

std::set<std::string> loadedPaths() {
  std::set<std::string> paths;
  for (const LoadedObject& object : *loadedObjects()) paths.insert(object.path);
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
