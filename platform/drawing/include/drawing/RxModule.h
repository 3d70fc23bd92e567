#pragma once
// Module objects: what a loaded module hands the drawing library through its
// exported odrxCreateModuleObject. The library initialises the module with
// initApp and uninitialises it with uninitApp; deleteModule disposes of the
// object (a module object is not freed by releasing references).
#include <drawing/OdString.h>
#include <drawing/RxObject.h>

class OdRxModule : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdRxModule);

  // The module's handle (its HINSTANCE).
  virtual void* sysData() = 0;
  virtual void deleteModule() = 0;
  // The module's own result: 0 when it initialised.
  virtual int initApp() = 0;
  virtual int uninitApp() = 0;
  // The module's file.
  virtual OdString moduleName() const = 0;
};
typedef OdSmartPtr<OdRxModule> OdRxModulePtr;

// A module of the host's own kind. Besides references to the object, it
// counts load references: how many times it was asked to stay loaded.
class OdRxExtendModule : public OdRxModule {
 public:
  ODRX_DECLARE_MEMBERS(OdRxExtendModule);

  virtual bool isNrxExtend() const { return true; }
  virtual void addLoadReference() { ++m_loadReferences; }
  // Never below zero.
  virtual void releaseLoadReference() {
    if (m_loadReferences > 0)
      --m_loadReferences;
  }
  virtual int loadReference() const { return m_loadReferences; }

 private:
  int m_loadReferences = 0;
};
typedef OdSmartPtr<OdRxExtendModule> OdRxExtendModulePtr;
