#pragma once
// The host's colour list of dialogs: ByLayer, ByBlock and the seven
// standard colours, then the colours added as recently used, each shown by
// its display name. The list is filled on first use, once its window
// exists (a dialog's template control subclassed).
#include <host/ui/KvUiComboBox.h>
#include <mfc/Controls.h>
#include <mfc/MessageMap.h>
#include <drawing/CmColor.h>
#include <drawing/OdArray.h>

#include <vector>

// The host's recently used colours, newest first, each once.
void kvuiGetColors(OdArray<OdCmColor>& colors);
// Puts the colour first among the recently used ones.
void kvuiAddColor(const OdCmColor& color);
// Forgets every recently used colour.
void kvuiClearColors();

// Drawn owner-drawn, an entry shows a swatch of its colour (by-layer the
// layer's colour) before its name. The last entry, "选择颜色..." (Select
// Color...), opens the host's colour picker: the colour chosen there is
// added and selected and the parent hears that selection change (in place of
// the picker entry's); a cancelled picker brings the previous selection back
// and the parent hears nothing more.
class CKvUiTrueColorComboBox : public CKvUiMRUComboBox {
 public:
  // The cargo of the picker's entry.
  enum { kSelectColorCargo = -102 };
  // The standard entries, when the list lacks them.
  void OnAddItems() override { fill(); }
  // The selected entry's cargo: kSelectColorCargo for the picker's entry,
  // 0 for a colour's; CB_ERR without a selection.
  int GetCurrentItemCargo() const;
  // The layer's colour for the by-layer entry; false when there is none to show.
  virtual bool GetCurrentLayerColor(OdCmColor& color) { (void)color; return false; }
  // The entry of the colour, added before the picker's entry when the list
  // lacks it; -1 without a window.
  int AddColorToMRU(const OdCmColor& color);
  // The colour of the selected entry; ByLayer without a selection.
  OdCmColor GetCurrentItemColor() const;
  // The colours added as recently used, in the order they were first added.
  const std::vector<OdCmColor>& GetMRUColors() const { return m_recent; }
  // The list's ByBlock and ByLayer entries; on unless switched off before the list is filled.
  void SetUseByBlock(int use) { m_useByBlock = use != 0; }
  void SetUseByLayer(int use) { m_useByLayer = use != 0; }
  // The entry of the colour; 0xFFFF when the list lacks it.
  int FindItemByColor(const OdCmColor& color) const;

 protected:
  void DrawItemImage(const DRAWITEMSTRUCT& item, const CRect& area, COLORREF ink) override;
  // Every selection other than the picker's entry, the owner's too, is the
  // one a cancelled picker brings back.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg BOOL OnSelectionChange();
  DECLARE_MESSAGE_MAP()

 private:
  void fill();
  int pickerEntry() const;
  std::vector<OdCmColor> m_colors;  // by entry; the picker's entry follows them
  std::vector<OdCmColor> m_recent;
  bool m_useByBlock = true;
  bool m_useByLayer = true;
  int m_previous = -1;
};

// The host's colour list of the page setup and plot style dialogs: the
// seven standard colours ("红" ... "白" in Chinese), the colours added as
// recently used, and last "选择颜色..." (Select Color...), which opens the
// host's colour picker; the colour chosen there is added and selected, and
// the parent hears the change. Entries a caller inserts itself (a "use the
// object's colour" entry first) stand for no colour. Each entry keeps its
// colour as item data: an index 1 to 255, or 0x01000000 with the RGB of a
// true colour; 0 for the caller's entries.
class CKvUiTrueColorComboBoxForPagesetup : public CComboBox {
 public:
  // Fills the list when it is empty.
  void fillColors();
  // The entry of the colour, added before the picker's entry when missing;
  // -1 without a window or for a colour that is neither index nor true colour.
  int AddColorToMRU(const OdCmColor& color);
  // The entry of the colour; -1 when the list lacks it.
  int FindColor(const OdCmColor& color) const;
  // The selected entry's colour; false for the caller's entries and without a selection.
  bool GetCurrentItemColor(OdCmColor& color) const;

 protected:
  afx_msg BOOL OnSelectionChange();
  DECLARE_MESSAGE_MAP()

 private:
  static DWORD_PTR dataOf(const OdCmColor& color);
  int pickerEntry() const;
  int m_previous = -1;
};
