// The palette dialog's reload of its bitmaps from the host's themed module.
#include "LayerTheme.h"
#include "PopTreeDialog.h"
#include "../list/LayerListCtrl.h"
#include "../palette/LayerPaletteDlg.h"

#include <host/UiLibrary.h>

namespace {
constexpr COLORREF kThemeWhite = RGB(255, 255, 255);
constexpr UINT kThemeTreeImages = 513;
struct ThemedButton {
  int control;
  UINT bitmap;
};
constexpr ThemedButton kThemedButtons[] = {{21025, 521}, {21026, 522}, {21027, 523}, {21028, 517}, {21029, 518},
                                           {21030, 519}, {21031, 520}, {21032, 515}, {21033, 516}};
void redrawNow(CWnd* window) {
  if (window && window->m_hWnd) window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
}  // namespace

void CLayerPaletteDlg::reloadThemeBitmaps() {
  // Without an event source or a themed module the present bitmaps stay in use.
  HINSTANCE themed = kvrxUiEvent() ? layerThemedResources() : nullptr;
  if (!themed) return;
  // Buttons and table are matched by position, not by control id: i = 3 loads bitmap 517 into
  // m_btn[3]. The table's order must therefore follow the order of m_btn.
  for (size_t i = 0; i < std::size(kThemedButtons); ++i)
    if (m_btn[i].m_hWnd) m_btn[i].SetBitmapFrom(themed, kThemedButtons[i].bitmap, kThemeWhite);
  if (m_btnPopTree.m_hWnd) m_btnPopTree.SetBitmapFrom(themed, 530, kThemeWhite);
  if (m_treeImages.GetSafeHandle()) {
    // Removing all images first makes the new ones start at index 0 again; otherwise they would be
    // appended and the tree's indices would still show the old ones.
    m_treeImages.Remove(-1);
    addBitmapToImageList(themed, m_treeImages, kThemeTreeImages, kThemeWhite);
    if (m_pFilterTree && m_pFilterTree->m_hWnd) m_pFilterTree->SetImageList(&m_treeImages, TVSIL_NORMAL);
  }
  if (m_popTreeDlg && m_popTreeDlg->m_hWnd) redrawNow(m_popTreeDlg);
  if (m_pLayerList && m_pLayerList->m_hWnd) {
    // The module is set before the redraw, which paints at once.
    m_pLayerList->SetResourceModule(themed);
    redrawNow(m_pLayerList);
  }
}
