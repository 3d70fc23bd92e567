#pragma once
// The application object of a module: one handler per host message plus the
// server-components hook, 17 virtual operations in the order the entry
// dispatch relies on (see EntryPoint.h). Each module keeps one static object
// of its own class; every default answers 0.
#include <win32/Types.h>

#pragma GCC visibility push(hidden)

class KvRxDbxApp {
 public:
  // Constant-initialised, so the object is complete before any code runs.
  constexpr explicit KvRxDbxApp(bool unlockApplication = true, bool mdiAware = true)
      : m_unlockApplication(unlockApplication), m_mdiAware(mdiAware) {}

  // Message 1: copies the handle the DLL entry stored, unlocks the module and
  // declares it MDI aware as the flags say, registers server components.
  virtual int initApp(void* packet);
  virtual int unloadApp(void* packet);       // message 2
  virtual int loadDwg(void* packet);         // message 3
  virtual int unloadDwg(void* packet);       // message 4
  virtual int invokeFunction(void* packet);  // message 5
  // Messages the host may send but gives no meaning our modules act on.
  virtual int onMessage6(void* packet);
  virtual int onMessage7(void* packet);
  virtual int onMessage8(void* packet);
  virtual int onMessage9(void* packet);
  virtual int onMessage10(void* packet);
  virtual int onMessage11(void* packet);
  virtual int onMessage12(void* packet);
  virtual int onMessage13(void* packet);
  virtual int onMessage14(void* packet);
  virtual int onMessage15(void* packet);
  virtual int onNullMessage(void* packet);  // message 0
  virtual void registerServerComponents() = 0;

  HINSTANCE moduleHandle() const { return m_moduleHandle; }
  bool unlocksApplication() const { return m_unlockApplication; }
  bool isMdiAware() const { return m_mdiAware; }

 protected:
  // The object is static and never deleted through a base pointer.
  ~KvRxDbxApp() = default;

 private:
  HINSTANCE m_moduleHandle = nullptr;
  bool m_unlockApplication;
  bool m_mdiAware;
};

#pragma GCC visibility pop
