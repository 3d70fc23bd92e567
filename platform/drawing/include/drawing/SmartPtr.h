#pragma once
// Smart pointers to reference-counted run-time objects. A pointer of the
// same class (or a derived one) is taken with a reference added; a pointer
// of another class is asked for the class with queryX, and an object that is
// not one throws OdError_NotThatKindOfClass, as the library does.
//
// This header comes before OdRxObject is defined (RxObject.h includes it
// first), so the pointers reach their object through Root, a name that
// depends on T; calling through the root also skips members of the same
// name that a class may declare for itself.
#include <drawing/OdError.h>

#include <type_traits>
#include <utility>

class OdRxObject;

// Passed to a smart pointer to take over a reference the caller already holds.
enum OdRxObjMod { kOdRxObjAttach };

template <class T>
struct OdRxRootOf {
  typedef OdRxObject type;
};

class OdBaseObjectPtr {
 public:
  OdRxObject* get() const { return m_pObject; }
  bool isNull() const { return m_pObject == nullptr; }

 protected:
  OdBaseObjectPtr() = default;
  OdRxObject* m_pObject = nullptr;
};

template <class T>
class OdSmartPtr : public OdBaseObjectPtr {
  typedef typename OdRxRootOf<T>::type Root;
  template <class U>
  static constexpr bool kUpcast = std::is_convertible_v<U*, T*>;

 public:
  OdSmartPtr() = default;
  OdSmartPtr(const T* object) { take(object); }
  OdSmartPtr(const T* object, OdRxObjMod) { m_pObject = upcast(object); }
  template <class U, class = std::enable_if_t<!kUpcast<U>>>
  OdSmartPtr(const U* object) {
    query(object);
  }
  template <class U, class = std::enable_if_t<!kUpcast<U>>>
  OdSmartPtr(const U* object, OdRxObjMod) {
    query(object);
    if (object)
      static_cast<Root*>(const_cast<U*>(object))->release();
  }
  OdSmartPtr(const OdSmartPtr& other) { take(other.get()); }
  OdSmartPtr(OdSmartPtr&& other) noexcept { m_pObject = std::exchange(other.m_pObject, nullptr); }
  template <class U>
  OdSmartPtr(const OdSmartPtr<U>& other) {
    if constexpr (kUpcast<U>)
      take(other.get());
    else
      query(other.get());
  }
  template <class U>
  OdSmartPtr(OdSmartPtr<U>&& other) {
    if constexpr (kUpcast<U>) {
      m_pObject = upcast(other.detach());
    } else {
      query(other.get());
      other.release();
    }
  }
  ~OdSmartPtr() { release(); }

  OdSmartPtr& operator=(const OdSmartPtr& other) {
    OdSmartPtr copy(other);  // referenced first: other may hold the last reference
    return *this = std::move(copy);
  }
  OdSmartPtr& operator=(OdSmartPtr&& other) noexcept {
    if (this != &other) {
      release();
      m_pObject = std::exchange(other.m_pObject, nullptr);
    }
    return *this;
  }
  template <class U>
  OdSmartPtr& operator=(const OdSmartPtr<U>& other) {
    return *this = OdSmartPtr(other);
  }
  template <class U>
  OdSmartPtr& operator=(OdSmartPtr<U>&& other) {
    return *this = OdSmartPtr(std::move(other));
  }
  OdSmartPtr& operator=(const T* object) { return *this = OdSmartPtr(object); }
  template <class U, class = std::enable_if_t<!kUpcast<U>>>
  OdSmartPtr& operator=(const U* object) {
    return *this = OdSmartPtr(object);
  }

  // Takes over the caller's reference to object.
  void attach(const T* object) {
    release();
    m_pObject = upcast(object);
  }
  // Drops this pointer's reference.
  void release() {
    if (T* object = detach())
      static_cast<Root*>(object)->release();
  }
  // Hands this pointer's reference to the caller.
  T* detach() { return static_cast<T*>(std::exchange(m_pObject, nullptr)); }

  T* get() const { return static_cast<T*>(m_pObject); }
  // Through a null pointer: eNullObjectPointer, a clear error instead of a crash.
  T* operator->() const {
    if (!m_pObject)
      throw OdError(eNullObjectPointer);
    return get();
  }
  T& operator*() const { return *operator->(); }
  operator T*() const { return get(); }

  // T's own factory (createObject of its class members).
  static OdSmartPtr createObject() { return T::createObject(); }

 private:
  template <class U>
  static Root* upcast(const U* object) {
    return const_cast<T*>(static_cast<const T*>(object));
  }
  void take(const T* object) {
    if (object)
      static_cast<Root*>(const_cast<T*>(object))->addRef();
    m_pObject = upcast(object);
  }
  template <class U>
  void query(const U* object) {
    if (!object)
      return;
    const Root* root = object;
    m_pObject = root->queryX(T::desc());
    if (!m_pObject)
      throw OdError_NotThatKindOfClass(root->isA(), T::desc());
  }
};

typedef OdSmartPtr<OdRxObject> OdRxObjectPtr;

#include <drawing/RxObject.h>
