/*
 * Swaps a button's picture as it is pressed, released or softly disabled, then lets the window's
 * default handling produce the click.
 */
#include <kitbase/propgrid/PropertyButton.h>

#include <kitbase/utils/ResourceHandle.h>

#include <mfc/ExtensionModule.h>

BEGIN_MESSAGE_MAP(CKvPropertyButton, CButtonST)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CKvPropertyButton::showBitmap(int id) {
  HINSTANCE previous = AfxGetResourceHandle();
  if (HINSTANCE kitbaseres = getResourceHandle()) AfxSetResourceHandle(kitbaseres);
  // Unset ids are -1, so they clear the picture instead of asking for a resource that does not
  // exist.
  if (id > 0)
    SetBitmaps(id, 0xFFFFFF);
  else
    SetBitmaps(static_cast<HBITMAP>(nullptr), 0xFFFFFF);
  AfxSetResourceHandle(previous);
  SetFlat(true, true);
}

void CKvPropertyButton::SetBitmapId(int id, int kind) {
  switch (kind) {
    case 0:
      m_normal = id;
      showBitmap(id);
      break;
    case 1:
      m_pressed = id;
      break;
    case 2:
      m_disabled = id;
      break;
    default:
      break;
  }
}

// The window is not told, so it still gets mouse messages; the handlers below check the flag.
void CKvPropertyButton::EnableWindowEx(int enable) {
  showBitmap(enable ? m_normal : m_disabled);
  m_enabled = enable != 0;
}

void CKvPropertyButton::OnLButtonDown(UINT flags, CPoint point) {
  if (!m_enabled) return;
  showBitmap(m_pressed);
  // Passes the message on, without which the button would never report a click.
  Default();
}

void CKvPropertyButton::OnLButtonUp(UINT flags, CPoint point) {
  if (!m_enabled) return;
  showBitmap(m_normal);
  Default();
}

// Only the window's default: the base button's hover tracking stays off.
void CKvPropertyButton::OnMouseMove(UINT, CPoint) { Default(); }
