#pragma once
// The frame every class of the plot object model follows: a public class
// derived from KvPlObject whose operations forward to its implementation
// object (derived from KvPlObjectImp), which holds the data. Both halves
// are run-time classes of the drawing library, registered at printcore's
// start (rxInitPlotClasses) and removed at its exit. Nothing is reference
// counted: adding a reference and releasing do nothing, and whoever makes
// an object deletes it; the public object owns its implementation.
#include <printcore/PrintcoreApi.h>

#include <drawing/RxObject.h>

// The members of a class of the model: its run-time class record, queryX
// along the class chain, cast, and the no-op reference counting.
#define KVPL_DECLARE_MEMBERS(ClassName)                                        \
 public:                                                                        \
  static OdRxClass* g_pDesc;                                                    \
  static OdRxClass* desc();                                                     \
  OdRxClass* isA() const override;                                              \
  OdRxObject* queryX(const OdRxClass* protocolClass) const override;           \
  /* The argument when it is of this class; null otherwise (and while the */   \
  /* class is not registered). */                                               \
  static ClassName* cast(const OdRxObject* object);                            \
  /* Objects of the model are made with their constructors, never by name. */  \
  static OdRxObjectPtr pseudoConstructor();                                     \
  /* Registers the class (its parent first) unless it is registered. */        \
  static void rxInit();                                                         \
  static void rxUninit();                                                       \
  void addRef() override {}                                                     \
  void release() override {}

// Defines them for a class whose parent is ParentClass. At each level of the
// chain queryX answers the object for the level's own class, else a
// protocol extension registered on the level's class; a level whose class
// is not registered ends the walk with null.
#define KVPL_DEFINE_MEMBERS(ClassName, ParentClass, ClassNameText)                              \
  OdRxClass* ClassName::g_pDesc = nullptr;                                                      \
  OdRxClass* ClassName::desc() { return g_pDesc; }                                              \
  OdRxClass* ClassName::isA() const { return g_pDesc; }                                         \
  OdRxObject* ClassName::queryX(const OdRxClass* protocolClass) const {                        \
    return kvplQueryLevel(this, g_pDesc, protocolClass,                                         \
                          [&] { return ParentClass::queryX(protocolClass); });                  \
  }                                                                                             \
  ClassName* ClassName::cast(const OdRxObject* object) {                                        \
    return static_cast<ClassName*>(kvplCast(object, desc()));                                   \
  }                                                                                             \
  OdRxObjectPtr ClassName::pseudoConstructor() { return OdRxObjectPtr(); }                      \
  void ClassName::rxInit() {                                                                    \
    if (g_pDesc) return;                                                                        \
    if (!ParentClass::desc()) ParentClass::rxInit();                                            \
    kvplRegisterClass(g_pDesc, ClassNameText, ParentClass::desc());                             \
  }                                                                                             \
  void ClassName::rxUninit() { kvplUnregisterClass(g_pDesc); }

// One level of queryX: the object itself for the level's class, else an
// extension of the level's class, else what the parent level answers.
template <class Parent>
OdRxObject* kvplQueryLevel(const OdRxObject* self, OdRxClass* level, const OdRxClass* protocolClass, Parent parent) {
  if (!level) return nullptr;
  if (protocolClass && protocolClass == level) {
    auto* object = const_cast<OdRxObject*>(self);
    object->addRef();
    return object;
  }
  if (protocolClass) {
    if (OdRxObjectPtr extension = level->getX(protocolClass)) return extension.detach();
  }
  return parent();
}

// The object when its queryX found the class in its own chain; null when
// the class is missing, the object null, or only an extension answered.
PRINTCORE_API OdRxObject* kvplCast(const OdRxObject* object, const OdRxClass* rxClass);
// A record with the name under the parent, without pseudo-constructor;
// nothing when the record exists.
PRINTCORE_API void kvplRegisterClass(OdRxClass*& record, const wchar_t* name, OdRxClass* parent);
PRINTCORE_API void kvplUnregisterClass(OdRxClass*& record);

class KvPlObjectImp;

class PRINTCORE_API KvPlObject : public OdRxObject {
  KVPL_DECLARE_MEMBERS(KvPlObject);

 public:
  // Deletes the implementation object.
  ~KvPlObject() override;

 protected:
  // Takes the implementation object over.
  explicit KvPlObject(KvPlObjectImp* implementation) : m_pImpl(implementation) {}
  KvPlObject(const KvPlObject&) = delete;
  KvPlObject& operator=(const KvPlObject&) = delete;

  KvPlObjectImp* m_pImpl;
};

class KvPlObjectImp : public OdRxObject {
  KVPL_DECLARE_MEMBERS(KvPlObjectImp);

 public:
  KvPlObjectImp() = default;
  ~KvPlObjectImp() override = default;
};
