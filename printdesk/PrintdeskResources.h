#pragma once
// printdeskres, the resource library of printdesk's texts and dialog
// templates, and the swap of MFC's current resource handle around an entry
// from the host. printcore has a binding of its own to the same library;
// printdesk's lives in its own namespace.
#include <win32/Types.h>

#pragma GCC visibility push(hidden)

namespace printdesk {

// printdeskres beside printdesk's own file ("printdesk.nrx"), else by the
// normal search; loaded on first use and kept. When both fail the command
// line says so and null is answered: the next call tries (and says) again.
HMODULE getPrintdeskresHandle();
// Frees printdeskres when it is loaded, and forgets it; without a loaded
// library nothing happens (nothing is loaded just to be freed).
void freePrintdeskres();

// Makes printdeskres MFC's current resource handle for its scope; without
// the library it changes nothing. restore() puts the previous handle back
// early; the destructor does it again on every path.
class ResourceHandleGuard {
 public:
  ResourceHandleGuard();
  ~ResourceHandleGuard();
  ResourceHandleGuard(const ResourceHandleGuard&) = delete;
  ResourceHandleGuard& operator=(const ResourceHandleGuard&) = delete;

  void restore();
  HMODULE library() const { return m_library; }

 private:
  HMODULE m_library = nullptr;
  HINSTANCE m_previous = nullptr;
  bool m_switched = false;
  bool m_freeLibrary = false;  // never set by printdesk's own guards
};

}  // namespace printdesk

#pragma GCC visibility pop
