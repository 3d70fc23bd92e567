/*
 * Paints the column header in the host theme's colours and passes what the mouse does on it to the
 * parent list. Without theming, or with no active theme, the control's own painting runs. The
 * arrow bitmaps are loaded once into an image list, and a sort change gives one header item an
 * image from it and takes the image from the others. The tooltip window is made on request, while
 * its text is kept with or without that window. Hover and right clicks go to the base class first
 * and are then sent to the parent.
 */
#include "LayerListHeader.h"

#include "../frame/StrataResources.h"

#include <host/System.h>
#include <host/UiLibrary.h>
#include <host/ui/UiServices.h>
#include <mfc/Dc.h>
#include <mfc/ExtensionModule.h>
#include <win32/Resources.h>

namespace {

constexpr int kArrowSize = 14;
constexpr int kFilterGridId = 1025;

// Null covers both a missing provider and an inactive theme, so the caller needs a single test.
CJwThemeProvider* activeTheme() {
  CJwThemeProvider* theme = CJwSystem::instance()->uiServices()->themeProvider();
  return theme && theme->isThemeActive() ? theme : nullptr;
}

// The arrow bitmap from the resource chain, or from stratares when the
// chain does not hold it (a sort long after the panes were made).
HBITMAP loadArrow(int id) {
  const LPCWSTR name = MAKEINTRESOURCEW(id);
  HBITMAP bitmap = ::LoadBitmapW(AfxFindResourceHandle(name, nullptr), name);
  if (!bitmap) {
    if (HINSTANCE strata = getModuleResourceHandle()) bitmap = ::LoadBitmapW(strata, name);
  }
  return bitmap;
}

// The bitmap at the size given, stretched when the DPI asks for another.
HBITMAP scaledTo(HBITMAP bitmap, int size) {
  BITMAP info{};
  // Takes over the handle passed in. The caller gets the same one back when it can't be read or
  // already fits, otherwise a new one with the old deleted; either way one bitmap is left to free.
  if (!::GetObjectW(bitmap, sizeof(info), &info)) return bitmap;
  if (info.bmWidth == size && info.bmHeight == size) return bitmap;
  HDC screen = ::GetDC(nullptr);
  HDC from = ::CreateCompatibleDC(screen);
  HDC to = ::CreateCompatibleDC(screen);
  HBITMAP scaled = ::CreateCompatibleBitmap(screen, size, size);
  // The previous objects go back into both DCs before the cleanup, because DeleteObject fails on a
  // bitmap that is still selected.
  HGDIOBJ oldFrom = ::SelectObject(from, bitmap);
  HGDIOBJ oldTo = ::SelectObject(to, scaled);
  ::StretchBlt(to, 0, 0, size, size, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  ::SelectObject(from, oldFrom);
  ::SelectObject(to, oldTo);
  ::DeleteDC(from);
  ::DeleteDC(to);
  ::ReleaseDC(nullptr, screen);
  ::DeleteObject(bitmap);
  return scaled;
}

}  // namespace

// ThemeHeaderCtrl -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(ThemeHeaderCtrl, CHeaderCtrl)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void ThemeHeaderCtrl::OnPaint() {
  CJwThemeProvider* theme = m_bThemed ? activeTheme() : nullptr;
  if (!theme) {
    Default();
    return;
  }
  CPaintDC dc(this);
  CImageList* images = GetImageList();
  CFont* oldFont = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(theme->themeColor(29));
  for (int index = 0; index < GetItemCount(); ++index) {
    wchar_t text[256] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE | HDI_ORDER;
    item.pszText = text;
    // One less than the buffer, so the zeroed last element ends even the longest text.
    item.cchTextMax = 255;
    GetItem(index, &item);
    CRect rect;
    GetItemRect(index, rect);
    dc.FillSolidRect(rect, theme->themeColor(8));
    dc.FillSolidRect(CRect(rect.right - 1, rect.top, rect.right, rect.bottom), theme->themeColor(45));
    CRect textRect = rect;
    textRect.left += 5;
    dc.DrawText(text, -1, textRect, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    if ((item.fmt & HDF_IMAGE) && images) {
      const CSize extent = dc.GetTextExtent(text);
      int cx = 0, cy = 0;
      images->GetIconSize(cx, cy);
      // Centres the icon on the text line: with top 0, a height of 24, text 16 high and an icon of
      // 14, y is 4 + 1 = 5.
      const int y = rect.top + (rect.Height() - extent.cy) / 2 + (extent.cy - cy) / 2;
      images->Draw(&dc, item.iImage, CPoint(rect.left + 5 + extent.cx, y), ILD_TRANSPARENT);
    }
  }
  dc.SelectObject(oldFont);
}

// CKvLayerListHeader ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKvLayerListHeader, ThemeHeaderCtrl)
  ON_WM_LBUTTONDOWN()
  ON_WM_SETCURSOR()
  ON_WM_MOUSEMOVE()
  ON_WM_RBUTTONUP()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

bool CKvLayerListHeader::loadImages() {
  // The image list's handle serves as the loaded flag, so later sorts reuse the images.
  if (m_images.GetSafeHandle()) return true;
  const int size = PxUiGetCtrlDPISize(kArrowSize);
  if (!m_images.Create(size, size, ILC_COLOR24 | ILC_MASK, 2, 1)) return false;
  for (int id : {kAscendingBitmap, kDescendingBitmap}) {
    HBITMAP loaded = loadArrow(id);
    if (!loaded) continue;
    CBitmap bitmap;
    // The CBitmap frees the handle at the end of each pass, which is fine because Add copies the
    // pixels; white becomes the transparent colour.
    bitmap.Attach(scaledTo(loaded, size));
    (id == kAscendingBitmap ? m_ascendingImage : m_descendingImage) = m_images.Add(&bitmap, RGB(255, 255, 255));
  }
  return true;
}

void CKvLayerListHeader::SetSortArrow(int column, BOOL ascending) {
  m_bSortAscending = ascending;
  loadImages();
  SetImageList(&m_images);
  // A column that matches no index, such as -1, clears the arrow everywhere.
  for (int index = 0; index < GetItemCount(); ++index) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    GetItem(index, &item);
    // The format is rebuilt from scratch below, so the alignment has to be carried over or the
    // title would jump to the left.
    const int justification = item.fmt & HDF_JUSTIFYMASK;
    if (index == column) {
      item.mask = HDI_FORMAT | HDI_IMAGE;
      item.fmt = HDF_IMAGE | HDF_BITMAP_ON_RIGHT | HDF_STRING | justification;
      item.iImage = ascending ? m_ascendingImage : m_descendingImage;
    } else {
      item.fmt = HDF_STRING | justification;
    }
    SetItem(index, &item);
  }
}

void CKvLayerListHeader::EnableToolTip(BOOL enable) {
  if (!enable) {
    if (m_toolTip.m_hWnd) m_toolTip.DestroyWindow();
    return;
  }
  // Needs an existing header window; a second call keeps the tip already made.
  if (m_toolTip.m_hWnd || !m_hWnd) return;
  if (!m_toolTip.Create(this)) return;
  m_toolTip.AddTool(this, m_toolTipText.GetString());
  m_toolTip.Activate(TRUE);
}

void CKvLayerListHeader::SetToolTipText(const CString& text) {
  // The same text again must not reach Pop below, or repeated hovers over one column would keep
  // closing its tip.
  if (text == m_toolTipText) return;
  m_toolTipText = text;
  if (!m_toolTip.m_hWnd) return;
  m_toolTip.UpdateTipText(m_toolTipText.GetString(), this);
  m_toolTip.Pop();
}

BOOL CKvLayerListHeader::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_MOUSEMOVE && m_toolTip.m_hWnd) m_toolTip.RelayEvent(msg);
  return ThemeHeaderCtrl::PreTranslateMessage(msg);
}

int CKvLayerListHeader::itemAt(CPoint point) {
  // HitTest gives -1 off the items, which is why callers check for item >= 0 before they use it.
  HDHITTESTINFO hit{};
  hit.pt = point;
  return HitTest(&hit);
}

void CKvLayerListHeader::OnLButtonDown(UINT flags, CPoint point) {
  if (!m_bEnabled) return;
  CWnd* parent = GetParent();
  // In the grid with this id, a press on the first column's title selects all rows: index -1
  // applies the state to every item.
  if (parent && parent->GetDlgCtrlID() == kFilterGridId && itemAt(point) == 0) {
    parent->SetFocus();
    if (auto* list = dynamic_cast<CListCtrl*>(parent)) list->SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
  }
  ThemeHeaderCtrl::OnLButtonDown(flags, point);
}

BOOL CKvLayerListHeader::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
  // TRUE ends the handling here, so a locked header doesn't show the resize cursor over its
  // dividers.
  if (!m_bEnabled) return TRUE;
  return ThemeHeaderCtrl::OnSetCursor(window, hitTest, message);
}

void CKvLayerListHeader::OnMouseMove(UINT flags, CPoint point) {
  ThemeHeaderCtrl::OnMouseMove(flags, point);
  const int item = itemAt(point);
  if (item >= 0 && GetParent())
    GetParent()->SendMessage(kHeaderHoverMessage, reinterpret_cast<WPARAM>(m_hWnd), static_cast<LPARAM>(item));
}

void CKvLayerListHeader::OnRButtonUp(UINT flags, CPoint point) {
  ThemeHeaderCtrl::OnRButtonUp(flags, point);
  const int item = itemAt(point);
  if (item >= 0 && GetParent())
    GetParent()->SendMessage(kHeaderRightClickMessage, reinterpret_cast<WPARAM>(m_hWnd), static_cast<LPARAM>(item));
}

void CKvLayerListHeader::OnDestroy() {
  if (m_toolTip.m_hWnd) m_toolTip.DestroyWindow();
  // The image list belongs to this object, so the control lets go of it before the window is gone.
  SetImageList(nullptr);
  ThemeHeaderCtrl::OnDestroy();
}
