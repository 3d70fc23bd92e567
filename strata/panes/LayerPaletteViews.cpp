/*
 * Connects the palette dialog to its two panes and makes the panes follow the host theme. Each
 * view's setOwner builds an adapter that turns the panes' requests into calls on the dialog, and
 * the view keeps that adapter for as long as its base class uses it. The left view also registers
 * a reactor with the host's event source at its first update and takes it back in its destructor.
 * Both views fill their own background.
 */
#include "LayerPaletteViews.h"

#include "ColorSplitterWnd.h"
#include "PopTreeDialog.h"
#include "../palette/LayerPaletteDlg.h"

#include <mfc/Dc.h>

IMPLEMENT_DYNCREATE(LayerPaletteLeftView, CLayerTreePane)
IMPLEMENT_DYNCREATE(CLayerPaletteRightView, CLayerListPane)

BEGIN_MESSAGE_MAP(LayerPaletteLeftView, CLayerTreePane)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CLayerPaletteRightView, CLayerListPane)
  ON_WM_ERASEBKGND()
  ON_COMMAND(CLayerListPane::kColumnOrderChanged, &CLayerPaletteRightView::OnColumnOrderChanged)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kViewWhite = RGB(255, 255, 255);

// Holds no state of its own: each call goes straight to the dialog, so the adapters of both views
// see the same collapsed flag, splitter and pop-up tree.
class PalettePaneOwner : public LayerPaneOwner {
 public:
  explicit PalettePaneOwner(CLayerPaletteDlg* palette) : m_palette(palette) {}

  // Null until the dialog has a window and again after it is destroyed. canForward tests this, so
  // the list's notifications stop outside that time.
  CWnd* ownerWindow() const override { return m_palette->m_hWnd ? m_palette : nullptr; }
  CColorSplitterWnd* splitter() const override { return &m_palette->m_splitter; }
  LayerListHost* listHost() const override { return m_palette; }
  CPxUiDialog* settingsDialog() const override { return m_palette; }
  bool isPalette() const override { return true; }

  void setTreeCollapsed(bool collapsed) override { m_palette->m_bTreeCollapsed = collapsed; }
  bool isTreeCollapsed() const override { return m_palette->m_bTreeCollapsed != 0; }
  void alignMovableControls() override { m_palette->alignMovableControls(); }
  void shiftMovableControls(int dx) override { m_palette->shiftMovableControls(dx); }
  void closePopTree() override { m_palette->closePopTree(); }
  // The pop-up object can exist without a window, so both are tested.
  bool isPopTreeShown() const override { return m_palette->m_popTreeDlg && m_palette->m_popTreeDlg->m_hWnd; }
  void deleteSelectedFilters() override { m_palette->deleteSelectedFilterItems(); }
  void updateSelectionButtons() override { m_palette->updateSelectionButtons(); }
  bool validatePendingName() override { return m_palette->validatePendingName(); }
  bool isListEditOpen() const override { return m_palette->isListEditOpen(); }
  // The window's layout, keys and busy guard.
  void layoutInfoLine() override { m_palette->layoutInfoLine(); }
  void focusListEdit() override { m_palette->focusListEdit(); }
  bool refuseWhileBusy() override { return m_palette->refuseWhileBusy(); }
  bool translateAccelerator(MSG* msg) override { return m_palette->translatePaletteAccelerator(msg); }
  void cancel() override { m_palette->OnCancel(); }
  void saveColumnOrder() override { m_palette->saveColumnOrder(); }
  // The commands' handlers of the tree and the list.
  void togglePopTree() override { m_palette->togglePopTree(); }
  void treeBeginRename(NMHDR* header, LRESULT* result) override { m_palette->onTreeBeginLabelEdit(header, result); }
  void treeEndRename(NMHDR* header, LRESULT* result) override { m_palette->onTreeEndLabelEdit(header, result); }
  void treeDoubleClick(NMHDR* header, LRESULT* result) override { m_palette->onTreeDblClk(header, result); }
  void treeContextMenu(NMHDR* header, LRESULT* result) override { m_palette->onTreeRClick(header, result); }
  void treeSelectionChanged(NMHDR* header, LRESULT* result) override { m_palette->onTreeSelChanged(header, result); }
  void invertFilterCommand() override { m_palette->invertCommand(); }
  void listClick(NMHDR* header, LRESULT* result) override { m_palette->onListClick(header, result); }
  void listDoubleClick(NMHDR* header, LRESULT* result) override { m_palette->onListDblClk(header, result); }
  void listContextMenu(NMHDR* header, LRESULT* result) override { m_palette->onListRClick(header, result); }

 private:
  CLayerPaletteDlg* m_palette;
};

}  // namespace

// A null palette gives a null adapter; setOwner then passes null on and the pane is left without
// an owner.
std::unique_ptr<LayerPaneOwner> makePalettePaneOwner(CLayerPaletteDlg* palette) {
  return palette ? std::make_unique<PalettePaneOwner>(palette) : nullptr;
}

// Left view ---------------------------------------------------------------------------

LayerPaletteLeftView::~LayerPaletteLeftView() {
  // The reactor leaves the event source before it is destroyed, or the source would keep a pointer
  // to a dead object. If the source is already gone, only the destruction remains.
  if (m_pUiReactor) {
    if (CZarnUiEvent* source = kvrxUiEvent()) source->removeReactor(m_pUiReactor);
    LayerPaletteLeftViewReactor::destroy(m_pUiReactor);
    m_pUiReactor = nullptr;
  }
}

void LayerPaletteLeftView::setOwner(CLayerPaletteDlg* owner) {
  // The base class keeps a bare pointer, so the view must own the adapter behind it.
  m_adapter = makePalettePaneOwner(owner);
  setPaneOwner(m_adapter.get());
}

void LayerPaletteLeftView::OnInitialUpdate() {
  CLayerTreePane::OnInitialUpdate();
  // Must follow the base class's update, which attaches the controls: buttons without a window are
  // skipped in the reload.
  reloadTreePaneBitmaps();
  // The test of m_pUiReactor keeps a second initial update from registering another reactor.
  if (CZarnUiEvent* source = kvrxUiEvent(); source && !m_pUiReactor) {
    m_pUiReactor = LayerPaletteLeftViewReactor::create(this);
    if (m_pUiReactor) source->addReactor(m_pUiReactor);
  }
}

void LayerPaletteLeftView::reloadTreePaneBitmaps() {
  HINSTANCE themed = kvrxUiEvent() ? layerThemedResources() : nullptr;
  if (!themed) return;
  m_hResources = themed;
  // Chosen from the present state, so a theme change while the tree is collapsed does not flip the
  // toggle's picture. Both toggle buttons get the same bitmap.
  const UINT toggle = m_bCollapsed ? kCollapsedBitmap : kExpandedBitmap;
  if (m_btnCollapse.m_hWnd) m_btnCollapse.SetBitmapFrom(themed, toggle, kViewWhite);
  if (m_btnCollapse2.m_hWnd) m_btnCollapse2.SetBitmapFrom(themed, toggle, kViewWhite);
  if (m_btnFilterIcon.m_hWnd) m_btnFilterIcon.SetBitmapFrom(themed, kFilterIconBitmap, kViewWhite);
}

BOOL LayerPaletteLeftView::OnEraseBkgnd(CDC* dc) {
  paintThemedTreeBackground(this, m_tree, dc);
  return TRUE;
}

// Right view --------------------------------------------------------------------------

void CLayerPaletteRightView::setOwner(CLayerPaletteDlg* owner) {
  m_adapter = makePalettePaneOwner(owner);
  setPaneOwner(m_adapter.get());
}

BOOL CLayerPaletteRightView::OnEraseBkgnd(CDC* dc) {
  const bool themed = layerThemeActive();
  // The list's own background is set before the test of dc, so it follows the theme even when
  // there is nothing to paint on. List and pane use different theme colours, 30 and 44, but the
  // same system colour without a theme.
  if (m_list.m_hWnd) m_list.SetBkColor(themed ? layerThemeColor(30) : ::GetSysColor(COLOR_WINDOW));
  if (!dc) return TRUE;
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, themed ? layerThemeColor(44) : ::GetSysColor(COLOR_WINDOW));
  return TRUE;
}

void CLayerPaletteRightView::OnColumnOrderChanged() {
  // Goes through canForward like the list's notifications, so no order is saved once the dialog's
  // window is gone.
  if (canForward()) m_pOwner->saveColumnOrder();
}
