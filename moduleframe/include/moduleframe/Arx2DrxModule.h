#pragma once
// The module object that the drawing library asks a plug-in for through its
// exported odrxCreateModuleObject. Initialising and uninitialising it sends
// messages 1 and 2 to the plug-in's own exported entry (kvrxEntryPoint, else
// acrxEntryPoint). One per module, made on demand; references are counted
// but never free it: only deleteModule does.
#include <drawing/RxModule.h>
#include <win32/Types.h>

#pragma GCC visibility push(hidden)

class Arx2DrxModule : public OdRxExtendModule {
 public:
  // The module's object, made by the first call from the handle the host's
  // variable holds; that first call also clears the variable. Null when the
  // object cannot be allocated.
  static Arx2DrxModule* create(HINSTANCE* moduleHandle);

  void addRef() override;
  void release() override;
  long numRefs() const override;

  void* sysData() override;  // the module's HINSTANCE
  // Clears the module's object, so that the next create makes a new one.
  void deleteModule() override;
  int initApp() override;
  int uninitApp() override;
  OdString moduleName() const override;

  // The entry's answer, or 3 when the module exports no entry; the lookup
  // is tried again at the next call.
  virtual int callEntryPoint(unsigned message, void* packet);

 private:
  using EntryPoint = int (*)(unsigned message, void* packet);

  explicit Arx2DrxModule(HINSTANCE module);
  ~Arx2DrxModule() override = default;

  EntryPoint m_entryPoint = nullptr;
  int m_references = 0;
  HINSTANCE m_module;
};

// The drawing library release the module is built for.
void moduleApiVersion(int* major, int* minor, int* maintenance, int* build);

#pragma GCC visibility pop

// Expanded once in the source of each module that the host loads through a
// module object (the plug-ins; not kitbase).
#define ZARN_IMPLEMENT_MODULE_OBJECT()                                                   \
  extern "C" DECLSPEC_EXPORT OdRxModule* odrxCreateModuleObject(HINSTANCE* moduleHandle) { \
    return Arx2DrxModule::create(moduleHandle);                                          \
  }                                                                                      \
  extern "C" DECLSPEC_EXPORT void odrxGetAPIVersion(int* major, int* minor, int* maintenance, int* build) { \
    moduleApiVersion(major, minor, maintenance, build);                                  \
  }
