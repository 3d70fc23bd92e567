#pragma once
// The host theme as the layer palette's panes follow it: whether a theme is
// active, its colours by index, the themed resource module the host hands
// out when the theme changes, the reactors that hear the change, and the
// check box drawn in the theme's colours.
#include <host/ui/UiEvent.h>
#include <mfc/Controls.h>

#pragma GCC visibility push(hidden)

bool layerThemeActive();
COLORREF layerThemeColor(int index);
// The theme's colour of the index while a theme is active, else the system colour.
COLORREF layerThemeColorOr(int index, int systemColour);
// The host's themed resource module (asked with the kind 2); null without
// an event source or a module.
HINSTANCE layerThemedResources();

class CLayerPaletteDlg;
class LayerPaletteLeftView;

// Both reactors run their owner's reload when the host's theme changes and
// forget the owner when they go. They are made with the drawing library's
// allocator.
class CLayerPaletteDlgReactor : public CZarnUiReactor {
 public:
  explicit CLayerPaletteDlgReactor(CLayerPaletteDlg* owner) : m_owner(owner) {}
  ~CLayerPaletteDlgReactor() override { m_owner = nullptr; }
  void notify() override;
  static CLayerPaletteDlgReactor* create(CLayerPaletteDlg* owner);
  static void destroy(CLayerPaletteDlgReactor* reactor);

 private:
  CLayerPaletteDlg* m_owner;
};

class LayerPaletteLeftViewReactor : public CZarnUiReactor {
 public:
  explicit LayerPaletteLeftViewReactor(LayerPaletteLeftView* owner) : m_owner(owner) {}
  ~LayerPaletteLeftViewReactor() override { m_owner = nullptr; }
  void notify() override;
  static LayerPaletteLeftViewReactor* create(LayerPaletteLeftView* owner);
  static void destroy(LayerPaletteLeftViewReactor* reactor);

 private:
  LayerPaletteLeftView* m_owner;
};

// The invert-filter check box of the palette: the framework's glyph in the
// 20 DPI-scaled pixels at the left, the caption right of it in the theme's
// colours 46 (background) and 47 (text), centred vertically.
class ThemeCheckButton : public CButton {
  DECLARE_DYNAMIC(ThemeCheckButton)

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
