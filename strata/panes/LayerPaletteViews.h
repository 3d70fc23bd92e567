#pragma once
// The two panes of the layer palette's splitter: LayerPaletteLeftView with
// the filter tree and CLayerPaletteRightView with the layer list. Unlike the
// modal manager's panes they follow the host theme (backgrounds, tree
// colours, themed bitmaps reloaded when the theme changes) and refuse
// clicks while another command is active.
#include "LayerListPane.h"
#include "LayerTreePane.h"

#include <memory>

#pragma GCC visibility push(hidden)

class CLayerPaletteDlg;

// The palette dialog's operations as the panes ask for them.
std::unique_ptr<LayerPaneOwner> makePalettePaneOwner(CLayerPaletteDlg* palette);

class LayerPaletteLeftView : public CLayerTreePane {
  DECLARE_DYNCREATE(LayerPaletteLeftView)

 public:
  LayerPaletteLeftView() : CLayerTreePane(true) {}
  ~LayerPaletteLeftView() override;

  void setOwner(CLayerPaletteDlg* owner);
  LayerPaletteLeftViewReactor* uiReactor() const { return m_pUiReactor; }
  // The collapse toggle and the filter icon take the host's themed bitmaps.
  void reloadTreePaneBitmaps();

  void OnInitialUpdate() override;

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  LayerPaletteLeftViewReactor* m_pUiReactor = nullptr;
  std::unique_ptr<LayerPaneOwner> m_adapter;
};

class CLayerPaletteRightView : public CLayerListPane {
  DECLARE_DYNCREATE(CLayerPaletteRightView)

 public:
  CLayerPaletteRightView() : CLayerListPane(true) {}

  void setOwner(CLayerPaletteDlg* owner);

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnColumnOrderChanged();
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<LayerPaneOwner> m_adapter;
};

#pragma GCC visibility pop
