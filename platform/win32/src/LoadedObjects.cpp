#include "LoadedObjects.h"

#include "ModulePaths.h"

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>

namespace zwin32 {
namespace {

// An address the dynamic section gives: the loader relocates these entries
// in place on most targets, not on all.
ElfW(Addr) dynamicAddress(const dl_phdr_info& info, ElfW(Addr) value) {
  return value < info.dlpi_addr ? value + info.dlpi_addr : value;
}

bool definesFunction(const ElfW(Sym)& symbol, const char* strings, const char* name) {
  const int type = ELF64_ST_TYPE(symbol.st_info);
  return symbol.st_shndx != SHN_UNDEF && symbol.st_value != 0 && (type == STT_FUNC || type == STT_GNU_IFUNC) &&
         ELF64_ST_BIND(symbol.st_info) != STB_LOCAL && std::strcmp(strings + symbol.st_name, name) == 0;
}

// Looks `name` up in the object's GNU hash table, as the loader looks a
// symbol up in one object (its bloom filter turns most names away at once).
bool gnuHashDefines(const uint32_t* table, const ElfW(Sym)* symbols, const char* strings, const char* name) {
  uint32_t hash = 5381;
  for (const char* c = name; *c; ++c) hash = hash * 33 + static_cast<unsigned char>(*c);
  const uint32_t buckets = table[0], firstSymbol = table[1], bloomWords = table[2], bloomShift = table[3];
  if (buckets == 0 || bloomWords == 0) return false;
  const auto* bloom = reinterpret_cast<const ElfW(Addr)*>(table + 4);
  constexpr unsigned kBits = sizeof(ElfW(Addr)) * 8;
  const ElfW(Addr) word = bloom[(hash / kBits) % bloomWords];
  const ElfW(Addr) mask = (ElfW(Addr){1} << (hash % kBits)) | (ElfW(Addr){1} << ((hash >> bloomShift) % kBits));
  if ((word & mask) != mask) return false;
  const auto* bucket = reinterpret_cast<const uint32_t*>(bloom + bloomWords);
  const uint32_t* chain = bucket + buckets;
  uint32_t index = bucket[hash % buckets];
  if (index < firstSymbol) return false;
  for (;; ++index) {
    const uint32_t entry = chain[index - firstSymbol];
    if ((entry | 1) == (hash | 1) && definesFunction(symbols[index], strings, name)) return true;
    if (entry & 1) return false;
  }
}

// The same in a classic hash table.
bool sysvHashDefines(const uint32_t* table, const ElfW(Sym)* symbols, const char* strings, const char* name) {
  uint32_t hash = 0;
  for (const char* c = name; *c; ++c) {
    hash = (hash << 4) + static_cast<unsigned char>(*c);
    const uint32_t high = hash & 0xf0000000;
    if (high) hash ^= high >> 24;
    hash &= ~high;
  }
  const uint32_t buckets = table[0];
  if (buckets == 0) return false;
  const uint32_t* chain = table + 2 + buckets;
  for (uint32_t index = table[2 + hash % buckets]; index != STN_UNDEF; index = chain[index])
    if (definesFunction(symbols[index], strings, name)) return true;
  return false;
}

void readDynamicSection(const dl_phdr_info& info, LoadedObject& object) {
  const ElfW(Dyn)* dynamic = nullptr;
  for (int i = 0; i < info.dlpi_phnum; ++i)
    if (info.dlpi_phdr[i].p_type == PT_DYNAMIC)
      dynamic = reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + info.dlpi_phdr[i].p_vaddr);
  if (!dynamic) return;
  ElfW(Addr) strings = 0, symbols = 0, gnuHash = 0, sysvHash = 0;
  for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d) {
    if (d->d_tag == DT_STRTAB) strings = dynamicAddress(info, d->d_un.d_ptr);
    if (d->d_tag == DT_SYMTAB) symbols = dynamicAddress(info, d->d_un.d_ptr);
    if (d->d_tag == DT_GNU_HASH) gnuHash = dynamicAddress(info, d->d_un.d_ptr);
    if (d->d_tag == DT_HASH) sysvHash = dynamicAddress(info, d->d_un.d_ptr);
  }
  if (!strings) return;
  const char* table = reinterpret_cast<const char*>(strings);
  for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d) {
    if (d->d_tag == DT_NEEDED) object.needed.emplace_back(table + d->d_un.d_val);
    if (d->d_tag == DT_SONAME) object.soname = table + d->d_un.d_val;
  }
  // Whether the object has a DllMain of its own, read from its own table:
  // asking the loader (dlopen and dlsym) would build each library's whole
  // search list of dependencies and look in all of them.
  const auto* symbolTable = reinterpret_cast<const ElfW(Sym)*>(symbols);
  if (symbols && gnuHash)
    object.dllMain = gnuHashDefines(reinterpret_cast<const uint32_t*>(gnuHash), symbolTable, table, "DllMain")
                         ? OwnSymbol::kYes
                         : OwnSymbol::kNo;
  else if (symbols && sysvHash)
    object.dllMain = sysvHashDefines(reinterpret_cast<const uint32_t*>(sysvHash), symbolTable, table, "DllMain")
                         ? OwnSymbol::kYes
                         : OwnSymbol::kNo;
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

// What was read of each object the loader held at the last look, by its
// address: the same name at the same address is the same object, whose
// links need not be read again.
struct KnownObject {
  std::string loaderName;
  std::shared_ptr<const LoadedObject> object;
};
using KnownObjects = std::map<ElfW(Addr), KnownObject>;

struct Collection {
  LoadedObjects objects;
  KnownObjects seen;  // the objects listed now
  const KnownObjects* known = nullptr;
  unsigned long long* lastSerial = nullptr;  // the number given last
  LoaderCounts counts;
  bool counted = false;
};

int collect(dl_phdr_info* info, size_t size, void* data) {
  Collection& collection = *static_cast<Collection*>(data);
  if (collection.objects.empty() && !collection.counted) collection.counted = readCounts(*info, size, collection.counts);
  const char* name = info->dlpi_name ? info->dlpi_name : "";
  if (collection.known) {
    auto found = collection.known->find(info->dlpi_addr);
    if (found != collection.known->end() && found->second.loaderName == name) {
      collection.objects.push_back(found->second.object);
      collection.seen.insert(*found);
      return 0;
    }
  }
  auto object = std::make_shared<LoadedObject>();
  object->path = *name ? canonicalLoaderPath(name) : executablePath();
  if (object->path.empty()) return 0;  // the vDSO and the like
  readDynamicSection(*info, *object);
  object->serial = ++*collection.lastSerial;
  if (object->soname.empty()) object->soname = object->path.substr(object->path.rfind('/') + 1);
  collection.objects.push_back(object);
  collection.seen[info->dlpi_addr] = KnownObject{name, std::move(object)};
  return 0;
}

int countOnly(dl_phdr_info* info, size_t size, void* data) {
  Collection& collection = *static_cast<Collection*>(data);
  collection.counted = readCounts(*info, size, collection.counts);
  return 1;  // the first object tells the counts
}

}  // namespace

std::shared_ptr<const LoadedObjects> loadedObjects() {
  // The list changes only when the loader adds or removes an object. Kept
  // past every static destructor: modules are stopped at exit.
  struct Last {
    std::mutex lock;
    std::shared_ptr<const LoadedObjects> objects;
    KnownObjects known;
    LoaderCounts counts;
    bool counted = false;
    unsigned long long lastSerial = 0;
  };
  static Last& last = *new Last;
  std::lock_guard<std::mutex> guard(last.lock);
  Collection now;
  dl_iterate_phdr(countOnly, &now);
  if (last.objects && now.counted && last.counted && now.counts == last.counts) return last.objects;
  Collection fresh;
  fresh.known = &last.known;
  fresh.lastSerial = &last.lastSerial;
  dl_iterate_phdr(collect, &fresh);
  last.objects = std::make_shared<const LoadedObjects>(std::move(fresh.objects));
  last.known = std::move(fresh.seen);
  last.counts = fresh.counts;
  last.counted = fresh.counted;
  return last.objects;
}

unsigned long long lastSerial(const LoadedObjects& objects) {
  unsigned long long last = 0;
  for (const auto& object : objects) last = std::max(last, object->serial);
  return last;
}

std::vector<const LoadedObject*> dependencyOrder(const LoadedObjects& objects, const std::vector<std::string>& roots,
                                                 const std::set<std::string>& candidates) {
  std::map<std::string, const LoadedObject*> byName;
  std::map<std::string, const LoadedObject*> byPath;
  for (const auto& object : objects) {
    if (!candidates.count(object->path)) continue;
    byName.emplace(object->soname, object.get());
    byName.emplace(object->path.substr(object->path.rfind('/') + 1), object.get());
    byPath.emplace(object->path, object.get());
  }
  std::vector<const LoadedObject*> order;
  std::set<const LoadedObject*> visited;
  std::function<void(const LoadedObject&)> visit = [&](const LoadedObject& object) {
    if (!visited.insert(&object).second) return;
    for (const std::string& name : object.needed) {
      auto found = byName.find(name);
      if (found != byName.end()) visit(*found->second);
    }
    order.push_back(&object);
  };
  for (const std::string& root : roots) {
    auto found = byPath.find(root);
    if (found != byPath.end()) visit(*found->second);
  }
  for (const auto& object : objects) {
    auto found = byPath.find(object->path);
    if (found != byPath.end()) visit(*found->second);
  }
  return order;
}

bool linkedByAnother(const LoadedObjects& objects, const std::string& path) {
  std::string soname = path.substr(path.rfind('/') + 1);
  for (const auto& object : objects)
    if (object->path == path && !object->soname.empty()) soname = object->soname;
  for (const auto& object : objects) {
    if (object->path == path) continue;
    for (const std::string& name : object->needed)
      if (name == soname) return true;
  }
  return false;
}

}  // namespace zwin32
