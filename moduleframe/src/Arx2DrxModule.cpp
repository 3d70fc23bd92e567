/*
 * Keeps the module's one object in a file-level pointer that create fills and deleteModule
 * empties, while the reference count touches neither. Both initApp and uninitApp go through
 * callEntryPoint, which looks the plug-in's exported entry up by way of the handle create took
 * from the host.
 */
#include <moduleframe/Arx2DrxModule.h>

#include <drawing/OdAlloc.h>
#include <win32/Module.h>

#include <new>

namespace {
// This module's object; each module has its own copy of the frame.
Arx2DrxModule* moduleObject = nullptr;
}  // namespace

Arx2DrxModule* Arx2DrxModule::create(HINSTANCE* moduleHandle) {
  if (moduleObject) return moduleObject;
  HINSTANCE module = nullptr;
  if (moduleHandle) {
    module = *moduleHandle;
    *moduleHandle = nullptr;
  }
  // On the library's heap, where deleteModule gives it back.
  void* memory = odrxAlloc(sizeof(Arx2DrxModule));
  if (!memory) return nullptr;
  moduleObject = new (memory) Arx2DrxModule(module);
  return moduleObject;
}

Arx2DrxModule::Arx2DrxModule(HINSTANCE module) : m_module(module) {}

void Arx2DrxModule::addRef() { ++m_references; }

void Arx2DrxModule::release() { --m_references; }

long Arx2DrxModule::numRefs() const { return m_references; }

void* Arx2DrxModule::sysData() { return m_module; }

void Arx2DrxModule::deleteModule() {
  // Emptied before the object goes, so that create cannot hand out a pointer to a deleted object.
  moduleObject = nullptr;
  delete this;
}

// The packet is this object, so the application's handler receives the same pointer and passes it
// to the dynamic linker.
int Arx2DrxModule::initApp() { return callEntryPoint(1, this); }

int Arx2DrxModule::uninitApp() { return callEntryPoint(2, this); }

OdString Arx2DrxModule::moduleName() const {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(m_module, path, MAX_PATH);
  return OdString(path);
}

int Arx2DrxModule::callEntryPoint(unsigned message, void* packet) {
  // An entry once found is kept for later messages; with a null module handle the lookup is
  // skipped and the answer is 3.
  if (!m_entryPoint) {
    HINSTANCE module = static_cast<HINSTANCE>(sysData());
    if (module) {
      FARPROC entry = GetProcAddress(module, "kvrxEntryPoint");
      if (!entry) entry = GetProcAddress(module, "acrxEntryPoint");
      m_entryPoint = reinterpret_cast<EntryPoint>(entry);
    }
  }
  return m_entryPoint ? m_entryPoint(message, packet) : 3;
}

void moduleApiVersion(int* major, int* minor, int* maintenance, int* build) {
  if (major) *major = 3;
  if (minor) *minor = 5;
  if (maintenance) *maintenance = 0;
  if (build) *build = 0;
}
