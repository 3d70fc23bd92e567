#pragma once
// The dynamic linker keeps what modules declared about themselves when they
// initialised: whether they may be unloaded (unlockApplication) and whether
// they work with several documents open (registerAppMDIAware). A module is
// named by the pointer it was initialised with (its module object).
#include <drawing/OdArray.h>
#include <drawing/RxObject.h>

// What the linker knows of one module.
struct OdRxApplicationRecord {
  const void* module = nullptr;
  // A module is locked until it unlocks itself.
  bool locked = true;
  // -1 until the module registers either way, then 0 or 1.
  int mdiAware = -1;
};

class OdRxDynamicLinker : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdRxDynamicLinker);

  // Each returns false for a null module and records nothing then.
  virtual bool unlockApplication(void* module) = 0;
  virtual bool lockApplication(void* module) = 0;
  virtual bool registerAppMDIAware(void* module) = 0;
  virtual bool registerAppNotMDIAware(void* module) = 0;

  // A module never heard of is locked and not MDI aware.
  virtual bool isApplicationLocked(const void* module) const = 0;
  virtual bool isAppMDIAware(const void* module) const = 0;

  // Every module heard of, in the order first heard of.
  virtual OdArray<OdRxApplicationRecord> applications() const = 0;
  // Drops what is known of a module, when it goes away.
  virtual void forgetApplication(const void* module) = 0;
};
typedef OdSmartPtr<OdRxDynamicLinker> OdRxDynamicLinkerPtr;

OdRxDynamicLinkerPtr odrxDynamicLinker();
