#pragma once
// The windows BCMenu borrows: the host's main window for device contexts
// and as a toolbar's parent, with the stand-ins the system uses without one.
#include <mfc/Rect.h>
#include <mfc/WinApp.h>
#include <mfc/Wnd.h>

// The host's main window, else the desktop.
inline CWnd* bcMenuHostWindow() {
  if (CWnd* main = AfxGetMainWnd()) return main;
  return CWnd::GetDesktopWindow();
}

// The host's main window as a toolbar's parent, or without one a hidden
// window of its own for the time it is needed.
class BCMenuToolbarParent {
 public:
  BCMenuToolbarParent() : m_window(AfxGetMainWnd()) {
    if (!m_window && m_scratch.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 200, 50), nullptr, 0))
      m_window = &m_scratch;
  }
  ~BCMenuToolbarParent() {
    if (m_scratch.m_hWnd) m_scratch.DestroyWindow();
  }
  BCMenuToolbarParent(const BCMenuToolbarParent&) = delete;
  BCMenuToolbarParent& operator=(const BCMenuToolbarParent&) = delete;
  CWnd* window() const { return m_window; }

 private:
  CWnd m_scratch;
  CWnd* m_window;
};
