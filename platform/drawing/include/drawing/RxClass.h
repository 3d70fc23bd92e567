#pragma once
// A run-time class: its name, parent, constructor, file names, and the
// protocol extensions attached to it. Classes live in the class dictionary
// (odrxClassDictionary) under their names.
#include <drawing/OdString.h>
#include <drawing/RxObject.h>

#include <memory>

class OdRxClass : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdRxClass);

  OdRxClass(const OdString& name, OdRxClass* parent, OdPseudoConstructorType constructor,
            int dwgVersion, int maintenanceVersion, int proxyFlags, const OdString& dxfName,
            const OdString& appName, int customFlags);
  ~OdRxClass() override;

  // Fixed when the class is made: references stay valid as long as it.
  const OdString& name() const;
  const OdString& dxfName() const;
  const OdString& appName() const;
  OdRxClass* myParent() const;
  // Whether this class is rxClass or one of its descendants.
  bool isDerivedFrom(const OdRxClass* rxClass) const;

  // A new object from the class's constructor; null when it has none.
  OdRxObjectPtr create() const;
  OdPseudoConstructorType constructor() const;

  int getClassVersion(int* maintenanceVersion = nullptr) const;
  int proxyFlags() const;
  int customFlags() const;

  // Protocol extensions, keyed by their protocol class. Attaching replaces
  // what the class had for that protocol and returns it; detaching removes
  // it and returns it. getX looks in this class, then in its parents.
  OdRxObjectPtr addX(OdRxClass* protocolClass, OdRxObject* protocolObject);
  OdRxObjectPtr getX(const OdRxClass* protocolClass) const;
  OdRxObjectPtr delX(OdRxClass* protocolClass);

  // The parent's class name, kept so the tree can be relinked by name.
  OdString parentName() const;
  void setParent(OdRxClass* parent);

 private:
  friend void odrxBuildClassHierarchy();
  struct Data;
  std::unique_ptr<Data> m_data;
};

typedef OdSmartPtr<OdRxClass> OdRxClassPtr;

// Makes a class and adds it to the class dictionary. A name already there
// throws eDuplicateKey.
OdRxClass* newOdRxClass(const OdString& name, OdRxClass* parent,
                        OdPseudoConstructorType constructor = nullptr, int dwgVersion = 0,
                        int maintenanceVersion = 0, int proxyFlags = 0,
                        const OdString& dxfName = OdString(), const OdString& appName = OdString(),
                        int customFlags = 0);
// Removes the class from the class dictionary; references still held keep
// the object alive.
void deleteOdRxClass(OdRxClass* rxClass);
// Relinks every registered class to the registered class of its parent's
// name, so a parent registered again after removal is picked up.
void odrxBuildClassHierarchy();
