/*
 * Switches MFC's resource handle for the host on a last-in, first-out stack, so each push needs
 * its own pop to bring back the handle it replaced.
 */
#include "HostApplication.h"

#include <mfc/ExtensionModule.h>
#include <mfc/WinApp.h>

HINSTANCE CHostApplication::defaultResourceHandle() {
  CWinApp* app = AfxGetApp();
  return app && app->m_hInstance ? app->m_hInstance : AfxGetResourceHandle();
}

void CHostApplication::pushResourceHandle(HINSTANCE module) {
  m_resources.push_back(AfxGetResourceHandle());
  AfxSetResourceHandle(module ? module : defaultResourceHandle());
}

void CHostApplication::popResourceHandle() {
  if (m_resources.empty()) return;
  AfxSetResourceHandle(m_resources.back());
  m_resources.pop_back();
}
