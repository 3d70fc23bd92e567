#pragma once
// The root of the drawing library's run-time class tree. Objects are
// reference counted (OdRxObjectImpl), live on the library's heap, know their
// run-time class (isA) and answer protocol queries (queryX): an object
// answers for its own classes and, through its class, with the protocol
// extensions attached to the class or to one of its parents.
#include <drawing/OdAlloc.h>
#include <drawing/OdTypes.h>
#include <drawing/SmartPtr.h>

#include <cstddef>
#include <new>

class OdRxClass;

namespace OdRx {
enum Ordering { kLessThan = -1, kEqual = 0, kGreaterThan = 1, kNotOrderable = 2 };
}

// Class-level allocation on the library's heap (odrxAlloc / odrxFree).
#define ODRX_HEAP_OPERATORS()                                                              \
  static void* operator new(size_t size) {                                                 \
    void* block = ::odrxAlloc(size);                                                       \
    if (!block)                                                                            \
      throw std::bad_alloc();                                                              \
    return block;                                                                          \
  }                                                                                        \
  static void* operator new[](size_t size) { return operator new(size); }                 \
  static void* operator new(size_t, void* place) noexcept { return place; }                \
  static void operator delete(void* block) { ::odrxFree(block); }                          \
  static void operator delete[](void* block) { ::odrxFree(block); }                        \
  static void operator delete(void*, void*) noexcept {}

class OdRxObject {
 public:
  ODRX_HEAP_OPERATORS()

  OdRxObject() = default;
  virtual ~OdRxObject() = default;

  // The class "OdRxObject", the root of every class.
  static OdRxClass* desc();
  // The object itself with a reference added; null for null.
  static OdRxObjectPtr cast(const OdRxObject* object);

  // This object with a reference added when it is a protocolClass, else the
  // protocol extension for protocolClass attached to this object's class or
  // a parent of it (a reference added), else null. The caller releases.
  virtual OdRxObject* queryX(const OdRxClass* protocolClass) const;
  // queryX that throws OdError_NotThatKindOfClass instead of answering null.
  virtual OdRxObject* x(const OdRxClass* protocolClass) const;
  virtual OdRxClass* isA() const;

  virtual void addRef() = 0;
  virtual void release() = 0;
  // 1 for objects that are not counted.
  virtual long numRefs() const { return 1; }

  // Whether isA() is rxClass or derives from it.
  bool isKindOf(const OdRxClass* rxClass) const;

  // A new object of the same class (its class's constructor) with this
  // object's contents copied in by copyFrom; null when the class cannot
  // create objects.
  virtual OdRxObjectPtr clone() const;
  // Throws eNotApplicable: a class that can be copied overrides it.
  virtual void copyFrom(const OdRxObject* source);
  // kNotOrderable unless a class defines an order.
  virtual OdRx::Ordering comparedTo(const OdRxObject* other) const;
  // The same object, or one that comparedTo finds equal.
  virtual bool isEqualTo(const OdRxObject* other) const;

 protected:
  OdRxObject(const OdRxObject&) = default;
  OdRxObject& operator=(const OdRxObject&) = default;
};

// A class's factory.
typedef OdRxObjectPtr (*OdPseudoConstructorType)();

#include <drawing/RxMembers.h>
#include <drawing/RxClass.h>
#include <drawing/RxObjectImpl.h>
