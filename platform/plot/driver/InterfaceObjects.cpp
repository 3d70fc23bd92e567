#include "InterfaceObjects.h"

#include <atomic>
#include <initializer_list>

namespace zplot {
namespace {

std::atomic<int> g_liveInterfaceObjects{0};

// The result codes of the query slot, as the library's callers test them.
constexpr long kQueryAnswered = 0;
constexpr long kQueryNotOffered = -1;

class InterfaceObject : public IZarnUnknown {
 public:
  explicit InterfaceObject(const GUID& id) : m_id(id) { ++g_liveInterfaceObjects; }

  long QueryInterface(const GUID& id, void** object) override {
    if (!object) return kQueryNotOffered;
    *object = nullptr;
    if (!(id == m_id)) return kQueryNotOffered;
    AddRef();  // the caller owns a reference of what it is handed
    *object = this;
    return kQueryAnswered;
  }
  unsigned long AddRef() override { return ++m_references; }
  unsigned long Release() override {
    const unsigned long left = --m_references;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ~InterfaceObject() override { --g_liveInterfaceObjects; }

 private:
  GUID m_id;
  std::atomic<unsigned long> m_references{1};
};

}  // namespace

IZarnUnknown* createInterfaceObject(const GUID* id) {
  if (!id) return nullptr;
  for (const GUID& known : {GUID_OF_ZarnDC, GUID_OF_PreviewDC, GUID_OF_PrintInfo, GUID_OF_ZarnDrawBuffer})
    if (*id == known) return new InterfaceObject(known);
  return nullptr;
}

int liveInterfaceObjects() { return g_liveInterfaceObjects; }

}  // namespace zplot
