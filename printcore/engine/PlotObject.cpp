/*
 * Implements the two root classes of the object model and the helpers that the member macros call.
 * Registration fills a class's static record, which desc, isA and queryX then read; until that
 * happens the record is null and cast answers null. Removal sets it back to null, so a class can
 * be registered again.
 */
#include <printcore/engine/PlotObject.h>

// The roots of the chain have the drawing library's root as parent, which
// is always registered.
OdRxClass* KvPlObject::g_pDesc = nullptr;
OdRxClass* KvPlObject::desc() { return g_pDesc; }
OdRxClass* KvPlObject::isA() const { return g_pDesc; }
OdRxObject* KvPlObject::queryX(const OdRxClass* protocolClass) const {
  return kvplQueryLevel(this, g_pDesc, protocolClass, [&] { return OdRxObject::queryX(protocolClass); });
}
KvPlObject* KvPlObject::cast(const OdRxObject* object) { return static_cast<KvPlObject*>(kvplCast(object, desc())); }
OdRxObjectPtr KvPlObject::pseudoConstructor() { return OdRxObjectPtr(); }
void KvPlObject::rxInit() { kvplRegisterClass(g_pDesc, L"KvPlObject", OdRxObject::desc()); }
void KvPlObject::rxUninit() { kvplUnregisterClass(g_pDesc); }

// The implementation's destructor is virtual, so deleting through the base pointer also runs the
// derived one, such as that of KvPlPlotInfoImp.
KvPlObject::~KvPlObject() { delete m_pImpl; }

OdRxClass* KvPlObjectImp::g_pDesc = nullptr;
OdRxClass* KvPlObjectImp::desc() { return g_pDesc; }
OdRxClass* KvPlObjectImp::isA() const { return g_pDesc; }
OdRxObject* KvPlObjectImp::queryX(const OdRxClass* protocolClass) const {
  return kvplQueryLevel(this, g_pDesc, protocolClass, [&] { return OdRxObject::queryX(protocolClass); });
}
KvPlObjectImp* KvPlObjectImp::cast(const OdRxObject* object) {
  return static_cast<KvPlObjectImp*>(kvplCast(object, desc()));
}
OdRxObjectPtr KvPlObjectImp::pseudoConstructor() { return OdRxObjectPtr(); }
void KvPlObjectImp::rxInit() { kvplRegisterClass(g_pDesc, L"KvPlObjectImp", OdRxObject::desc()); }
void KvPlObjectImp::rxUninit() { kvplUnregisterClass(g_pDesc); }

OdRxObject* kvplCast(const OdRxObject* object, const OdRxClass* rxClass) {
  if (!object) return nullptr;
  OdRxObject* found = object->queryX(rxClass);
  if (!found) return nullptr;
  // Balances the reference queryX added. It does nothing for objects of the model, but an
  // extension may count its references. Afterwards only the pointer's value is compared.
  found->release();
  // An extension object answering for the class is no object of it.
  return found == object ? const_cast<OdRxObject*>(object) : nullptr;
}

void kvplRegisterClass(OdRxClass*& record, const wchar_t* name, OdRxClass* parent) {
  // Without this check a second registration would overwrite the pointer to the existing record.
  if (record) return;
  record = newOdRxClass(OdString(name), parent, nullptr, 0, 0, 0, OdString(), OdString());
}

void kvplUnregisterClass(OdRxClass*& record) {
  if (!record) return;
  deleteOdRxClass(record);
  // desc() must not go on answering the deleted record, and rxInit registers only while this is
  // null.
  record = nullptr;
}
