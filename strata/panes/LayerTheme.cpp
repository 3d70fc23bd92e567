/*
 * Answers theme questions through the host's UI services and turns theme notifications into bitmap
 * reloads in the palette dialog and its left view. Each reactor keeps a plain pointer to its
 * owner, so the owner must destroy it before going away itself. The check box looks its colours up
 * at every paint and therefore needs no reactor.
 */
#include "LayerTheme.h"

#include "LayerPaletteViews.h"
#include "../palette/LayerPaletteDlg.h"

#include <drawing/OdAlloc.h>
#include <host/UiLibrary.h>
#include <host/ui/UiServices.h>
#include <mfc/Dc.h>
#include <mfc/Docking.h>
#include <mfc/GdiObjects.h>

#include <new>

bool layerThemeActive() { return CJwUiServices::instance()->themeProvider()->isThemeActive(); }

COLORREF layerThemeColor(int index) { return CJwUiServices::instance()->themeProvider()->themeColor(index); }

COLORREF layerThemeColorOr(int index, int systemColour) {
  return layerThemeActive() ? layerThemeColor(index) : ::GetSysColor(systemColour);
}

HINSTANCE layerThemedResources() {
  CZarnUiEvent* source = kvrxUiEvent();
  if (!source) return nullptr;
  const int kind = 2;
  return source->themedResourceModule(&kind);
}

namespace {
template <class Reactor, class Owner>
Reactor* makeReactor(Owner* owner) {
  // Memory and construction are separate steps here, so a failed allocation gives null, which
  // callers of create must expect.
  void* memory = ::odrxAlloc(sizeof(Reactor));
  return memory ? new (memory) Reactor(owner) : nullptr;
}
template <class Reactor>
void freeReactor(Reactor* reactor) {
  // Null is accepted. The destructor is called by hand because the memory came from odrxAlloc and
  // must return through odrxFree, not delete.
  if (!reactor) return;
  reactor->~Reactor();
  ::odrxFree(reactor);
}
}  // namespace

void CLayerPaletteDlgReactor::notify() {
  if (m_owner) m_owner->reloadThemeBitmaps();
}
CLayerPaletteDlgReactor* CLayerPaletteDlgReactor::create(CLayerPaletteDlg* owner) {
  return makeReactor<CLayerPaletteDlgReactor>(owner);
}
void CLayerPaletteDlgReactor::destroy(CLayerPaletteDlgReactor* reactor) { freeReactor(reactor); }

void LayerPaletteLeftViewReactor::notify() {
  if (m_owner) m_owner->reloadTreePaneBitmaps();
}
LayerPaletteLeftViewReactor* LayerPaletteLeftViewReactor::create(LayerPaletteLeftView* owner) {
  return makeReactor<LayerPaletteLeftViewReactor>(owner);
}
void LayerPaletteLeftViewReactor::destroy(LayerPaletteLeftViewReactor* reactor) { freeReactor(reactor); }

// ThemeCheckButton ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(ThemeCheckButton, CButton)

BEGIN_MESSAGE_MAP(ThemeCheckButton, CButton)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void ThemeCheckButton::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const int glyph = PxUiGetCtrlDPISize(20);
  CMFCVisualManager::GetInstance()->OnDrawCheckBoxEx(&dc, CRect(client.left, client.top, client.left + glyph, client.bottom),
                                                     GetCheck() == BST_CHECKED ? 1 : 0, FALSE, FALSE, TRUE);
  CString caption;
  GetWindowText(caption);
  // Leaves before the device context is changed, so there is nothing to restore.
  if (caption.IsEmpty()) return;
  const COLORREF oldBack = dc.SetBkColor(layerThemeColorOr(46, COLOR_WINDOW));
  const COLORREF oldText = dc.SetTextColor(layerThemeColorOr(47, COLOR_BTNTEXT));
  CGdiObject* oldFont = dc.SelectStockObject(DEFAULT_GUI_FONT);
  CRect area = client;
  area.left += glyph;
  const CSize extent = dc.GetTextExtent(caption);
  // Half the spare height goes above the text: 30 high with 16 of text moves the top down by 7.
  area.top += (area.Height() - extent.cy) / 2;
  dc.DrawText(caption, &area, DT_LEFT);
  // The old font and colours go back before the paint context ends.
  if (oldFont) dc.SelectObject(oldFont);
  dc.SetTextColor(oldText);
  dc.SetBkColor(oldBack);
}
