/*
 * Points MFC at one library's resources for a scope; the destructor restores the saved handle
 * before it frees the library, so the handle does not outlive the module.
 */
#include <printcore/engine/ResourceHandleGuard.h>

#include <mfc/ExtensionModule.h>
#include <win32/Module.h>

ResourceHandleGuard::ResourceHandleGuard() {
  // GetModuleHandleW adds no reference, so only the LoadLibraryW path is paired with a
  // FreeLibrary.
  m_library = GetModuleHandleW(L"printdeskres.dll");
  if (!m_library) {
    m_library = LoadLibraryW(L"printdeskres.dll");
    m_loadedHere = m_library != nullptr;
  }
  if (!m_library) return;
  m_saved = AfxGetResourceHandle();
  AfxSetResourceHandle(m_library);
  m_switched = true;
}

ResourceHandleGuard::~ResourceHandleGuard() {
  if (m_switched) AfxSetResourceHandle(m_saved);
  if (m_loadedHere) FreeLibrary(m_library);
}
