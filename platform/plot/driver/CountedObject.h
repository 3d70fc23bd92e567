#pragma once
// The reference counting every object IT_CreateClass hands out shares:
// query, add reference, release, and the count of objects alive that tests
// read (liveInterfaceObjects, InterfaceObjects.h).
#include <plot/ZarnPlotorDriver.h>

#include <atomic>

namespace zplot {

void noteInterfaceObjectMade();
void noteInterfaceObjectGone();

// The result codes of the query slot, as the library's callers test them.
inline constexpr long kQueryAnswered = 0;
inline constexpr long kQueryNotOffered = -1;

template <class Interface>
class CountedObject : public Interface {
 public:
  explicit CountedObject(const GUID& id) : m_id(id) { noteInterfaceObjectMade(); }
  CountedObject(const CountedObject&) = delete;
  CountedObject& operator=(const CountedObject&) = delete;

  long QueryInterface(const GUID& id, void** object) override {
    if (!object) return kQueryNotOffered;
    *object = nullptr;
    if (id == m_id) {
      this->AddRef();  // the caller owns a reference of what it is handed
      *object = this;
      return kQueryAnswered;
    }
    if (IZarnUnknown* other = offer(id)) {  // comes with the caller's reference
      *object = other;
      return kQueryAnswered;
    }
    return kQueryNotOffered;
  }
  unsigned long AddRef() override { return ++m_references; }
  unsigned long Release() override {
    const unsigned long left = --m_references;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ~CountedObject() override { noteInterfaceObjectGone(); }
  // Another interface of the object, with one reference for the caller; null when not offered.
  virtual IZarnUnknown* offer(const GUID&) { return nullptr; }

 private:
  GUID m_id;
  std::atomic<unsigned long> m_references{1};
};

}  // namespace zplot
