#pragma once
// The window layer's access to CWnd's private parts.
#include <mfc/Wnd.h>

struct CWndAccess {
  static void makeTemporary(CWnd& wnd, HWND window) {
    wnd.m_hWnd = window;
    wnd.m_bTemporary = true;
  }
  static WNDPROC& superProc(CWnd& wnd) { return wnd.m_pfnSuper; }
};

namespace zmfc {
// The window whose control notifications UpdateData is holding back, as MFC does.
HWND& lockoutNotifyWindow();
}  // namespace zmfc
