#pragma once
// The members every run-time class carries. A class declares them with one
// line in its header,
//   class MyThing : public OdRxObject { ODRX_DECLARE_MEMBERS(MyThing); ... };
// and defines them with one line in a source file, for example
//   ODRX_CONS_DEFINE_MEMBERS(MyThing, OdRxObject, RXIMPL_CONSTR);
// Its rxInit registers the class in the class dictionary (the parent must be
// registered already); rxUninit removes it again. desc() and isA() are null
// before rxInit and after rxUninit. The definitions are marked maybe_unused,
// as classes local to a source file need not use every member.
// RxObject.h brings these in; it is included at the end, so that the
// macros exist before the classes that use them.

class OdRxClass;
class OdRxObject;

#define ODRX_DECLARE_MEMBERS(ClassName)                                                   \
 public:                                                                                  \
  static OdRxClass* g_pDesc;                                                              \
  static OdRxClass* desc();                                                               \
  OdRxClass* isA() const override;                                                        \
  OdRxObject* queryX(const OdRxClass* protocolClass) const override;                     \
  /* The object as a ClassName (a reference added), null for null or another class. */   \
  static OdSmartPtr<ClassName> cast(const OdRxObject* object) {                           \
    if (!object)                                                                          \
      return OdSmartPtr<ClassName>();                                                     \
    return OdSmartPtr<ClassName>(static_cast<ClassName*>(object->queryX(desc())),         \
                                 kOdRxObjAttach);                                         \
  }                                                                                       \
  static OdRxObjectPtr pseudoConstructor();                                               \
  /* Throws eNotInitializedYet before rxInit, OdError_NotThatKindOfClass when the    */   \
  /* class's constructor makes an object of another class; null without constructor. */  \
  static OdSmartPtr<ClassName> createObject() {                                           \
    if (!desc())                                                                          \
      throw OdError(eNotInitializedYet);                                                  \
    return desc()->create();                                                              \
  }                                                                                       \
  static void rxInit();                                                                   \
  static void rxUninit()

// Creators for the constructing forms, applied to the class name.
#define RXIMPL_CONSTR(ClassName) OdRxObjectImpl<ClassName>::createObject()
#define NEWOBJ_CONSTR(ClassName) OdSmartPtr<ClassName>(new ClassName, kOdRxObjAttach)
#define EMPTY_CONSTR(ClassName) OdRxObjectPtr()

#define ODRX_DEFINE_RTTI_MEMBERS(ClassName, ParentClass)                   \
  OdRxClass* ClassName::g_pDesc = nullptr;                                 \
  [[maybe_unused]] OdRxClass* ClassName::desc() { return g_pDesc; }       \
  [[maybe_unused]] OdRxClass* ClassName::isA() const { return g_pDesc; }  \
  [[maybe_unused]] OdRxObject* ClassName::queryX(                         \
      const OdRxClass* protocolClass) const {                             \
    return ::odrxQueryXImpl<ClassName, ParentClass>(this, protocolClass); \
  }

#define ODRX_DEFINE_PSEUDOCONSTRUCTOR(ClassName, DOCREATE) \
  [[maybe_unused]] OdRxObjectPtr ClassName::pseudoConstructor() {   \
    return OdRxObjectPtr(DOCREATE(ClassName));                       \
  }

#define ODRX_DEFINE_INIT_MEMBERS(ClassName, ParentClass, szClassName, constructor, dwgVersion,    \
                                 maintenanceVersion, proxyFlags, dxfName, appName, customFlags)   \
  [[maybe_unused]] void ClassName::rxInit() {                                                    \
    if (!ParentClass::desc())                                                                    \
      throw OdError(eNotInitializedYet, OdString(#ParentClass " is not registered"));            \
    g_pDesc = ::newOdRxClass(OdString(szClassName), ParentClass::desc(), constructor,            \
                             dwgVersion, maintenanceVersion, proxyFlags, OdString(dxfName),      \
                             OdString(appName), customFlags);                                    \
  }                                                                                              \
  [[maybe_unused]] void ClassName::rxUninit() {                                                  \
    if (g_pDesc)                                                                                 \
      ::deleteOdRxClass(g_pDesc);                                                                \
    g_pDesc = nullptr;                                                                           \
  }

#define ODRX_DEFINE_MEMBERS2(ClassName, ParentClass, DOCREATE, dwgVersion, maintenanceVersion,  \
                             proxyFlags, dxfName, appName, customFlags)                          \
  ODRX_DEFINE_RTTI_MEMBERS(ClassName, ParentClass)                                               \
  ODRX_DEFINE_PSEUDOCONSTRUCTOR(ClassName, DOCREATE)                                             \
  ODRX_DEFINE_INIT_MEMBERS(ClassName, ParentClass, #ClassName, &ClassName::pseudoConstructor,    \
                           dwgVersion, maintenanceVersion, proxyFlags, dxfName, appName,         \
                           customFlags)

#define ODRX_DEFINE_MEMBERS(ClassName, ParentClass, DOCREATE, dwgVersion, maintenanceVersion,   \
                            proxyFlags, dxfName, appName)                                        \
  ODRX_DEFINE_MEMBERS2(ClassName, ParentClass, DOCREATE, dwgVersion, maintenanceVersion,        \
                       proxyFlags, dxfName, appName, 0)

#define ODRX_CONS_DEFINE_MEMBERS_ALTNAME(ClassName, ParentClass, szClassName, DOCREATE)          \
  ODRX_DEFINE_RTTI_MEMBERS(ClassName, ParentClass)                                               \
  ODRX_DEFINE_PSEUDOCONSTRUCTOR(ClassName, DOCREATE)                                             \
  ODRX_DEFINE_INIT_MEMBERS(ClassName, ParentClass, szClassName, &ClassName::pseudoConstructor,   \
                           0, 0, 0, "", "", 0)

#define ODRX_CONS_DEFINE_MEMBERS(ClassName, ParentClass, DOCREATE) \
  ODRX_CONS_DEFINE_MEMBERS_ALTNAME(ClassName, ParentClass, #ClassName, DOCREATE)

// An abstract class: its pseudo-constructor gives null and create() makes nothing.
#define ODRX_NO_CONS_DEFINE_MEMBERS_ALTNAME(ClassName, ParentClass, szClassName)                 \
  ODRX_DEFINE_RTTI_MEMBERS(ClassName, ParentClass)                                               \
  ODRX_DEFINE_PSEUDOCONSTRUCTOR(ClassName, EMPTY_CONSTR)                                         \
  ODRX_DEFINE_INIT_MEMBERS(ClassName, ParentClass, szClassName, nullptr, 0, 0, 0, "", "", 0)

#define ODRX_NO_CONS_DEFINE_MEMBERS(ClassName, ParentClass) \
  ODRX_NO_CONS_DEFINE_MEMBERS_ALTNAME(ClassName, ParentClass, #ClassName)

// queryX of a class with members: the object itself for its own class, else
// what the parent class answers.
// (Root, a parameter, lets this come before OdRxObject is defined.)
template <class Class, class Parent, class Root = OdRxObject>
Root* odrxQueryXImpl(const Class* object, const OdRxClass* protocolClass) {
  if (protocolClass && protocolClass == Class::desc()) {
    Class* self = const_cast<Class*>(object);
    static_cast<Root*>(self)->addRef();
    return self;
  }
  return object->Parent::queryX(protocolClass);
}

#include <drawing/RxObject.h>
