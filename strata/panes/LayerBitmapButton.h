#pragma once
// The themed bitmap button of the layer manager's dialogs and panes:
// kitbase's owner-drawn button that takes the host theme's colours when
// asked (46 background, 45 flat border), resets its colours at every
// drawing, draws its bitmap from the top-left corner at the screen's DPI
// size, and leaves the focus where it is when it is disabled (the row
// buttons turn off and on with every change of the list's selection, and
// the focus must stay in the list).
#include <kitbase/ui/ButtonST.h>

#pragma GCC visibility push(hidden)

class CLayerBitmapButton : public CButtonST {
 public:
  void SetThemed(BYTE themed) { m_bThemed = themed; }
  BYTE IsThemed() const { return m_bThemed; }

  void DrawItem(LPDRAWITEMSTRUCT item) override;

  // The bitmap of the id from the module (stratares, or the host's themed
  // module), with its transparent colour; kept as the button's bitmap.
  DWORD SetBitmapFrom(HINSTANCE module, UINT bitmapId, COLORREF transparent);
  UINT BitmapId() const { return m_bitmapId; }
  HINSTANCE BitmapModule() const { return m_bitmapModule; }

 protected:
  DWORD OnDrawBorder(CDC* dc, CRect* rect) override;
  afx_msg void OnEnable(BOOL enable);

  BYTE m_bThemed = 0;
  UINT m_bitmapId = 0;
  HINSTANCE m_bitmapModule = nullptr;

  DECLARE_MESSAGE_MAP()

 private:
  bool themeActive() const;
  void resetColours();
  void drawScaledBitmap(CDC* dc, const CRect& item, bool hasCaption);
};

#pragma GCC visibility pop
