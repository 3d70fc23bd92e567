// COM's class table, its per-thread initialisation and task memory.
#include <win32/Com.h>

#include <atomic>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <mutex>
#include <cstring>

// The classes of the stand-in itself (BuiltInClasses.cpp); null for another.
ZarnComCreator zarnBuiltInComCreator(REFCLSID clsid);

namespace {

// GUID has no padding (4 + 2 + 2 + 8 bytes): its bytes order it.
struct GuidOrder {
  bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
};

// Made at the first call, so a class registered from another file's static initialiser finds the
// lock ready.
std::mutex& classLock() {
  static std::mutex lock;
  return lock;
}

std::map<GUID, ZarnComCreator, GuidOrder>& classes() {
  static auto* table = new std::map<GUID, ZarnComCreator, GuidOrder>();  // outlives static destructors
  return *table;
}

// Each thread has its own count, so one thread's initialisation does not let another create
// objects.
thread_local int initCount = 0;
// Blocks allocated and not yet freed, over all threads.
std::atomic<long> taskBlocks{0};

}  // namespace

HRESULT CoInitialize(LPVOID reserved) {
  return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED);
}

// The threading mode is ignored. S_FALSE is a success too and raises the count, so it needs its
// own CoUninitialize.
HRESULT CoInitializeEx(LPVOID, DWORD) {
  return initCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  if (initCount > 0) --initCount;
}

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD, REFIID iid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (initCount == 0) return CO_E_NOTINITIALIZED;
  if (outer) return CLASS_E_NOAGGREGATION;
  ZarnComCreator creator = nullptr;
  {
    // The lock covers the lookup only. The creator runs after it is released, so it may itself
    // create or register classes without locking this mutex twice.
    std::lock_guard<std::mutex> guard(classLock());
    auto& table = classes();
    const auto found = table.find(clsid);
    if (found != table.end()) creator = found->second;
  }
  if (!creator) creator = zarnBuiltInComCreator(clsid);
  return creator ? creator(iid, object) : REGDB_E_CLASSNOTREG;
}

LPVOID CoTaskMemAlloc(size_t size) {
  // At least one byte is asked for, so null means that memory ran out, also for size 0.
  void* block = std::malloc(size ? size : 1);
  if (block) ++taskBlocks;
  return block;
}

// Takes only blocks from CoTaskMemAlloc; another would upset the count of live blocks.
void CoTaskMemFree(LPVOID memory) {
  if (!memory) return;
  --taskBlocks;
  std::free(memory);
}

LPWSTR zarnCoTaskString(LPCWSTR text) {
  if (!text) return nullptr;
  const size_t length = std::wcslen(text);
  auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((length + 1) * sizeof(WCHAR)));
  if (copy) std::wmemcpy(copy, text, length + 1);
  return copy;
}

void zarnRegisterComClass(REFCLSID clsid, ZarnComCreator creator) {
  std::lock_guard<std::mutex> guard(classLock());
  // A later registration of the same id replaces the earlier one.
  classes()[clsid] = creator;
}

void zarnUnregisterComClass(REFCLSID clsid) {
  std::lock_guard<std::mutex> guard(classLock());
  classes().erase(clsid);
}

int zarnComInitCount() { return initCount; }

long zarnCoTaskLiveBlocks() { return taskBlocks.load(); }
