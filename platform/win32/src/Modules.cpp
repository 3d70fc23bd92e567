// LoadLibraryW and its relatives over dlopen.
#include <win32/Module.h>

#include "LoadedObjects.h"
#include "ModuleExports.h"
#include "ModulePaths.h"
#include "StringIndex.h"
#include <win32/Format.h>
#include <win32/HostLibraryText.h>
#include <win32/Utf16.h>
#include <sys/stat.h>
#include <cerrno>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace zwin32 {
namespace {

typedef BOOL (*DllMainFunction)(HINSTANCE, DWORD, LPVOID);

// LPVOID argument of DLL_PROCESS_DETACH: null for FreeLibrary, non-null at process exit.
void* const kProcessExit = reinterpret_cast<void*>(1);

struct ModuleRecord {
  std::string path;            // canonical native path
  void* loadHandle = nullptr;  // held while LoadLibraryW references remain
  int references = 0;          // LoadLibraryW calls not yet freed
  void* pinHandle = nullptr;   // held while the module stays as another's dependency
  DllMainFunction dllMain = nullptr;
  bool attached = false;
  bool permanent = false;      // the executable and this library
  // Exports asked for while the module stays loaded (null: it has none of
  // that name); texts ask for the same table thousands of times.
  std::vector<std::pair<std::string, void*>> exports;
  // Its texts by id, made at the first text asked for.
  const ZarnResourceTable* indexedTable = nullptr;
  std::unique_ptr<StringIndex> strings;

  void* handle() const { return loadHandle ? loadHandle : pinHandle; }
  HMODULE asHandle() { return reinterpret_cast<HMODULE>(this); }
};

bool ownsSymbol(void* handle, void* symbol) {
  link_map* owner = nullptr;
  link_map* symbolOwner = nullptr;
  Dl_info info;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &owner) != 0) return false;
  if (!dladdr1(symbol, &info, reinterpret_cast<void**>(&symbolOwner), RTLD_DL_LINKMAP)) return false;
  return owner == symbolOwner;
}

void* ownSymbol(void* handle, const char* name) {
  void* symbol = handle ? dlsym(handle, name) : nullptr;
  return symbol && ownsSymbol(handle, symbol) ? symbol : nullptr;
}

DllMainFunction ownDllMain(void* handle) {
  return reinterpret_cast<DllMainFunction>(ownSymbol(handle, "DllMain"));
}

thread_local std::string lastLoadError;
// Why the last load failed when it is ours to tell: the text is made when it
// is read, so that loading the host's texts never runs inside a load (the
// host's library may be the one that failed).
enum class LoadFailure { kLoaders, kNoFile, kAttachRefused };
thread_local LoadFailure lastLoadFailure = LoadFailure::kLoaders;
thread_local int lastLoadErrno = 0;

void detachAtExit();

// The loader's state. The lock is held across dlopen, dlclose and DllMain
// calls, as Windows holds its loader lock; module code may call back in.
class ModuleTable {
 public:
  ModuleTable() {
    exe_.path = executablePath();
    exe_.pinHandle = dlopen(nullptr, RTLD_LAZY);
    exe_.permanent = true;
    self_.path = win32LibraryPath();
    self_.pinHandle = dlopen(self_.path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    self_.permanent = true;
  }

  std::recursive_mutex& lock() { return mutex_; }
  ModuleRecord& executable() { return exe_; }
  ModuleRecord& self() { return self_; }

  ModuleRecord* find(HMODULE module) {
    if (module == exe_.asHandle()) return &exe_;
    if (module == self_.asHandle()) return &self_;
    for (auto& record : records_)
      if (record->asHandle() == module) return record.get();
    return nullptr;
  }

  ModuleRecord* findPath(const std::string& path) {
    if (path == exe_.path) return &exe_;
    if (path == self_.path) return &self_;
    for (auto& record : records_)
      if (record->path == path) return record.get();
    return nullptr;
  }

  ModuleRecord& recordFor(const std::string& path) {
    if (ModuleRecord* found = findPath(path)) return *found;
    records_.push_back(std::make_unique<ModuleRecord>());
    records_.back()->path = path;
    return *records_.back();
  }

  bool attach(ModuleRecord& record) {
    if (record.attached || !record.dllMain) return true;
    record.attached = true;
    attachOrder_.push_back(&record);
    bool ok = record.dllMain(record.asHandle(), DLL_PROCESS_ATTACH, nullptr);
    // Exit handlers run last-registered first: this one runs before the
    // destructors of the module's statics and of whatever its DllMain made.
    std::atexit(detachAtExit);
    return ok;
  }

  void detach(ModuleRecord& record, void* reason) {
    if (!record.attached) return;
    record.attached = false;
    attachOrder_.erase(std::remove(attachOrder_.begin(), attachOrder_.end(), &record), attachOrder_.end());
    record.dllMain(record.asHandle(), DLL_PROCESS_DETACH, reason);
  }

  void detachLastAttached() {
    if (!attachOrder_.empty()) detach(*attachOrder_.back(), kProcessExit);
  }

  // Keeps a loaded dependency loaded and learns its entry; false when it has none.
  bool pin(ModuleRecord& record) {
    if (!record.pinHandle) record.pinHandle = dlopen(record.path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!record.dllMain) record.dllMain = ownDllMain(record.pinHandle);
    return record.pinHandle != nullptr;
  }

  void unpin(ModuleRecord& record) {
    if (record.pinHandle) dlclose(record.pinHandle);
    record.pinHandle = nullptr;
    if (!record.handle()) forget(record);
  }

  // Drops the LoadLibraryW handle; an unloaded module's entry is gone with it.
  void release(ModuleRecord& record) {
    if (record.loadHandle) dlclose(record.loadHandle);
    record.loadHandle = nullptr;
    if (!record.handle()) forget(record);
  }

  // What was learnt of an unloaded module's file goes with it.
  static void forget(ModuleRecord& record) {
    record.dllMain = nullptr;
    record.exports.clear();
    record.indexedTable = nullptr;
    record.strings.reset();
  }

  // The objects among `order` that have a DllMain of their own, as records.
  std::vector<ModuleRecord*> entryModules(const std::vector<const LoadedObject*>& order, const std::string& except) {
    std::vector<ModuleRecord*> modules;
    for (const LoadedObject* object : order) {
      const std::string& path = object->path;
      if (path == except || path == self_.path || path == exe_.path) continue;
      ModuleRecord* known = findPath(path);
      if (known && known->attached) continue;
      // Most objects (the C++ run time, the kernel's libraries) have no
      // entry, as their own symbol tables say: the loader is asked only of
      // the others.
      if (object->dllMain == OwnSymbol::kNo) continue;
      if (object->dllMain == OwnSymbol::kUnknown) {
        void* probe = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        bool hasEntry = probe && ownDllMain(probe);
        if (probe) dlclose(probe);
        if (!hasEntry) continue;
      }
      ModuleRecord& record = recordFor(path);
      pin(record);
      modules.push_back(&record);
    }
    return modules;
  }

 private:
  std::recursive_mutex mutex_;
  ModuleRecord exe_;
  ModuleRecord self_;
  std::vector<std::unique_ptr<ModuleRecord>> records_;
  std::vector<ModuleRecord*> attachOrder_;  // latest last
};

ModuleTable& table() {
  static ModuleTable& instance = *new ModuleTable;  // outlives every static destructor
  return instance;
}

void detachAtExit() {
  ModuleTable& modules = table();
  std::lock_guard<std::recursive_mutex> guard(modules.lock());
  modules.detachLastAttached();
}

HMODULE fail(DWORD error) {
  SetLastError(error);
  return nullptr;
}

// Starts what one dlopen brought in (the objects numbered above
// `lastBefore`); on a refusal stops again what it started.
bool attachLoad(ModuleTable& modules, ModuleRecord& module, unsigned long long lastBefore) {
  const std::shared_ptr<const LoadedObjects> objects = loadedObjects();
  std::set<std::string> fresh;
  for (const auto& object : *objects)
    if (object->serial > lastBefore) fresh.insert(object->path);
  std::vector<ModuleRecord*> order = modules.entryModules(dependencyOrder(*objects, {module.path}, fresh), module.path);
  if (!module.dllMain) module.dllMain = ownDllMain(module.loadHandle);
  order.push_back(&module);
  std::vector<ModuleRecord*> started;
  for (ModuleRecord* record : order) {
    bool wasAttached = record->attached;
    if (!modules.attach(*record)) {
      started.push_back(record);
      for (auto it = started.rbegin(); it != started.rend(); ++it) modules.detach(**it, nullptr);
      for (ModuleRecord* dependency : order)
        if (dependency != &module) modules.unpin(*dependency);
      return false;
    }
    if (!wasAttached) started.push_back(record);
  }
  return true;
}

}  // namespace

namespace {

// The record of a module handle as the exports' look-ups take it; null with
// the error for a handle of no module or of one unloaded.
ModuleRecord* exportingRecord(ModuleTable& modules, HMODULE module, DWORD* error) {
  ModuleRecord* record = module ? modules.find(module) : &modules.executable();
  if (!record) {
    *error = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  if (!record->handle()) {
    *error = ERROR_MOD_NOT_FOUND;
    return nullptr;
  }
  return record;
}

void* exportOf(ModuleRecord& record, const char* name, DWORD* error) {
  for (const auto& [known, symbol] : record.exports) {
    if (known == name) {
      if (!symbol) *error = ERROR_PROC_NOT_FOUND;
      return symbol;
    }
  }
  void* symbol = ownSymbol(record.handle(), name);
  record.exports.emplace_back(name, symbol);
  if (!symbol) *error = ERROR_PROC_NOT_FOUND;
  return symbol;
}

}  // namespace

void* moduleExport(HMODULE module, const char* name, DWORD* error) {
  ModuleTable& modules = table();
  std::lock_guard<std::recursive_mutex> guard(modules.lock());
  ModuleRecord* record = exportingRecord(modules, module, error);
  return record ? exportOf(*record, name, error) : nullptr;
}

// Asked for every text loaded: the module's record is found once.
const StringIndex* moduleStrings(HMODULE module, DWORD* error) {
  ModuleTable& modules = table();
  std::lock_guard<std::recursive_mutex> guard(modules.lock());
  ModuleRecord* record = exportingRecord(modules, module, error);
  if (!record) return nullptr;  // no such module
  auto tableOf = reinterpret_cast<const ZarnResourceTable* (*)()>(exportOf(*record, "zarnResourceTable", error));
  const ZarnResourceTable* resources = tableOf ? tableOf() : nullptr;
  if (!record->strings || record->indexedTable != resources) {
    record->strings = std::make_unique<StringIndex>(resources);
    record->indexedTable = resources;
  }
  return record->strings.get();
}

}  // namespace zwin32

using zwin32::ModuleRecord;
using zwin32::ModuleTable;

HMODULE LoadLibraryW(LPCWSTR name) {
  std::string path = zarnModuleFilePath(name);
  if (path.empty()) return zwin32::fail(ERROR_INVALID_PARAMETER);
  ModuleTable& modules = zwin32::table();
  std::lock_guard<std::recursive_mutex> guard(modules.lock());
  if (path == modules.self().path) return modules.self().asHandle();
  if (zwin32::canonicalPath(path) == modules.executable().path) return modules.executable().asHandle();
  const unsigned long long lastBefore = zwin32::lastSerial(*zwin32::loadedObjects());
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    struct stat info;
    const bool noFile = stat(path.c_str(), &info) != 0;
    zwin32::lastLoadErrno = errno;
    zwin32::lastLoadFailure = noFile ? zwin32::LoadFailure::kNoFile : zwin32::LoadFailure::kLoaders;
    zwin32::lastLoadError = noFile ? path : reason ? reason : "cannot load " + path;
    return zwin32::fail(ERROR_MOD_NOT_FOUND);
  }
  ModuleRecord& record = modules.recordFor(zwin32::canonicalPath(path));
  if (record.permanent) {
    dlclose(handle);
    return record.asHandle();
  }
  if (record.loadHandle) {
    dlclose(handle);  // one loader reference per record; ours are counted here
  } else {
    record.loadHandle = handle;
  }
  ++record.references;
  if (!zwin32::attachLoad(modules, record, lastBefore)) {
    zwin32::lastLoadFailure = zwin32::LoadFailure::kAttachRefused;
    zwin32::lastLoadError = record.path;  // before the record may go
    if (--record.references == 0) modules.release(record);
    return zwin32::fail(ERROR_DLL_INIT_FAILED);
  }
  return record.asHandle();
}

HMODULE LoadLibraryExW(LPCWSTR name, HANDLE, DWORD) { return LoadLibraryW(name); }

BOOL FreeLibrary(HMODULE module) {
  ModuleTable& modules = zwin32::table();
  std::lock_guard<std::recursive_mutex> guard(modules.lock());
  ModuleRecord* record = modules.find(module);
  if (!record) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (record->permanent || record->references == 0 || --record->references > 0) return TRUE;
  if (record->pinHandle || zwin32::linkedByAnother(*zwin32::loadedObjects(), record->path)) {
    modules.pin(*record);  // stays loaded under the module that links it, and attached until exit
  } else {
    modules.detach(*record, nullptr);
  }
  modules.release(*record);
  return TRUE;
}

HMODULE GetModuleHandleW(LPCWSTR name) {
  ModuleTable& modules = zwin32::table();
  if (!name) return modules.executable().asHandle();
  std::string mapped = zarnModuleFilePath(name);
  std::lock_guard<std::recursive_mutex> guard(modules.lock());
  std::vector<std::string> candidates;
  std::string path = zwin32::canonicalPath(mapped);
  if (!path.empty()) candidates.push_back(path);
  if (!std::wcspbrk(name, L"\\/")) {
    // Windows matches a name without a folder against every loaded module's
    // file name, wherever the module was loaded from.
    std::string file = zwin32::lowerCaseFileName(mapped);
    for (const auto& object : *zwin32::loadedObjects())
      if (object->path != path && zwin32::lowerCaseFileName(object->path) == file)
        candidates.push_back(object->path);
  }
  for (const std::string& candidate : candidates) {
    ModuleRecord* record = modules.findPath(candidate);
    if (record && record->handle()) return record->asHandle();
    void* handle = dlopen(candidate.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle) continue;
    dlclose(handle);
    ModuleRecord& found = modules.recordFor(candidate);
    modules.pin(found);
    return found.asHandle();
  }
  return zwin32::fail(ERROR_MOD_NOT_FOUND);
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
  ModuleTable& modules = zwin32::table();
  std::wstring path;
  {
    std::lock_guard<std::recursive_mutex> guard(modules.lock());
    ModuleRecord* record = module ? modules.find(module) : &modules.executable();
    if (!record) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return 0;
    }
    path = zwin32::windowsStylePath(record->path);
  }
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (path.size() < size) {
    std::wmemcpy(buffer, path.c_str(), path.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
  }
  std::wmemcpy(buffer, path.c_str(), size - 1);
  buffer[size - 1] = L'\0';
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  // Small values are export ordinals, which our modules do not have.
  if (!name || reinterpret_cast<uintptr_t>(name) < 0x10000) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  DWORD error = ERROR_SUCCESS;
  void* symbol = zwin32::moduleExport(module, name, &error);
  if (!symbol) SetLastError(error);
  return reinterpret_cast<FARPROC>(symbol);
}

void zarnAttachLoadedModules() {
  ModuleTable& modules = zwin32::table();
  std::lock_guard<std::recursive_mutex> guard(modules.lock());
  const std::shared_ptr<const zwin32::LoadedObjects> objects = zwin32::loadedObjects();
  std::vector<std::string> roots;
  std::set<std::string> all;
  for (const auto& object : *objects) {
    roots.push_back(object->path);
    all.insert(object->path);
  }
  for (ModuleRecord* record : modules.entryModules(zwin32::dependencyOrder(*objects, roots, all), {}))
    modules.attach(*record);
}

std::string zarnLastLoadError() {
  // Copied first: reading the host's texts may load a library.
  const zwin32::LoadFailure failure = zwin32::lastLoadFailure;
  const std::wstring told = zarnFromUtf8(zwin32::lastLoadError);
  const int error = zwin32::lastLoadErrno;
  switch (failure) {
    case zwin32::LoadFailure::kNoFile: {
      // Said in the user's language, not in the loader's.
      const std::wstring why = zarnFromUtf8(zarnSystemErrorText(error));
      return zarnToUtf8(zarnFormat(zarnHostLibraryText(41140, L"cannot open %s: %s"), told.c_str(), why.c_str()));
    }
    case zwin32::LoadFailure::kAttachRefused:
      return zarnToUtf8(zarnFormat(zarnHostLibraryText(41151, L"%s: DllMain refused to attach"), told.c_str()));
    case zwin32::LoadFailure::kLoaders:
      break;
  }
  return zarnToUtf8(told);
}
