#pragma once
// Reference counting for run-time classes. OdRxObjectImpl<T> counts and
// deletes the object when the last reference goes; it starts with one
// reference, which createObject hands to its smart pointer. OdStaticRxObject<T>
// is for objects whose lifetime is their scope (statics, members): it counts
// nothing and never deletes.
#include <drawing/RxObject.h>

#include <atomic>
#include <utility>

template <class T, class TInterface = T>
class OdRxObjectImpl : public T {
 public:
  template <class... Args>
  explicit OdRxObjectImpl(Args&&... args) : T(std::forward<Args>(args)...) {}
  OdRxObjectImpl(const OdRxObjectImpl&) = delete;
  OdRxObjectImpl& operator=(const OdRxObjectImpl&) = delete;

  void addRef() override { ++m_references; }
  void release() override {
    if (--m_references == 0)
      delete this;
  }
  long numRefs() const override { return m_references.load(); }

  static OdSmartPtr<TInterface> createObject() {
    return OdSmartPtr<TInterface>(static_cast<TInterface*>(new OdRxObjectImpl<T, TInterface>),
                                  kOdRxObjAttach);
  }

 private:
  std::atomic<long> m_references{1};
};

template <class T>
class OdStaticRxObject : public T {
 public:
  template <class... Args>
  explicit OdStaticRxObject(Args&&... args) : T(std::forward<Args>(args)...) {}

  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }
};
