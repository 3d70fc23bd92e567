#pragma once
// Makes printdeskres MFC's current resource handle for its scope, so that
// dialog templates and texts are found there.
#include <printcore/PrintcoreApi.h>

#include <win32/Types.h>

class PRINTCORE_API ResourceHandleGuard {
 public:
  // printdeskres when it is loaded, else loaded by its plain name (and then
  // freed again by this guard); without it the guard does nothing.
  ResourceHandleGuard();
  // Puts the saved handle back.
  ~ResourceHandleGuard();
  ResourceHandleGuard(const ResourceHandleGuard&) = delete;
  ResourceHandleGuard& operator=(const ResourceHandleGuard&) = delete;

 private:
  HMODULE m_library = nullptr;
  HINSTANCE m_saved = nullptr;
  bool m_loadedHere = false;
  bool m_switched = false;
};
