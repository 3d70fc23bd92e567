#pragma once
// The host's owner-drawn combo boxes as far as this project needs them:
// the plain one whose items keep their strings, and the pickers of colour,
// linetype, lineweight and plot style names, each drawing an item's image
// (a swatch, a sample line) before its name. How the pickers fill their
// lists is mostly the caller's here (AddString with the name; a lineweight
// item's data is its weight in hundredths of a millimetre, a colour item's
// its colour index).
#include <mfc/CString.h>
#include <mfc/Controls.h>

class OdCmColor;

// The screen colour of a colour: its RGB, the palette colour of an index,
// the window text colour for by-layer, by-block and none.
COLORREF kvuiColorOf(const OdCmColor& color);

class CPxUiComboBox : public CComboBox {};

class CKvUiComboBox : public CPxUiComboBox {
 public:
  // The text of item index; false, with the text emptied, outside the list
  // or without a window.
  virtual BOOL GetLBString(int index, CString& text) const;
  // Fills the item's rectangle (highlight when selected) and writes its
  // text from left + 2, on one line, centred vertically.
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  // The item's background and text colours as they are drawn.
  static void itemColors(const DRAWITEMSTRUCT& item, COLORREF& back, COLORREF& text);
  // Writes the item's text from x on one line, centred vertically.
  void drawItemText(const DRAWITEMSTRUCT& item, int x, COLORREF text) const;
};

// A picker with an image column before each item's name. Pickers fill their
// list in OnAddItems, which the owner calls once the window exists.
class CKvUiMRUComboBox : public CKvUiComboBox {
 public:
  enum { kImageWidth = 40 };
  // Fills the image column (DrawItemImage), then writes the name after it.
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  // The width of the image column.
  virtual int ImageWidth() const { return kImageWidth; }
  // Colours of its own for the item (text, background, highlight); false
  // when the picker has none, as here.
  virtual BOOL GetItemColors(const DRAWITEMSTRUCT& item, COLORREF& text, COLORREF& back, COLORREF& highlight) const;
  // The item's rectangle, and its text colour as a selected or disabled
  // item shows it; the background is the caller's to highlight.
  void SetupForImageDraw(const DRAWITEMSTRUCT& item, CRect& rect, COLORREF& text, COLORREF& back) const;
  // Adds the picker's standard entries; nothing for a plain picker.
  virtual void OnAddItems() {}
  // The other-entry at index was chosen; FALSE when the picker has none.
  virtual BOOL OnSelectOther(int index);
  // Whether the layer value the picker shows is a viewport override.
  virtual int GetCurrentLayerVpOverride() { return 0; }
  // The list closed; nothing to do for a plain picker.
  afx_msg void OnCloseUp() {}
  // The dropped list shows every entry, at most kMostVisibleEntries of them;
  // the window keeps its place, width and field.
  enum { kMostVisibleEntries = 12 };
  void RecalcHeight();

 protected:
  // The image of the item within area, in the given ink; none here.
  virtual void DrawItemImage(const DRAWITEMSTRUCT& item, const CRect& area, COLORREF ink);
};

// Colours by index; an item's data is its colour index, 256 standing for
// the layer's colour.
class CKvUiColorComboBox : public CKvUiMRUComboBox {
 public:
  // The packed colour (OdCmEntityColor form) of the layer; white by index.
  virtual int GetCurrentLayerColorIndex();

 protected:
  void DrawItemImage(const DRAWITEMSTRUCT& item, const CRect& area, COLORREF ink) override;
};

class CKvUiLineTypeComboBox : public CKvUiMRUComboBox {
 public:
  enum { kSampleWidth = kImageWidth };
  // Whether the list ends with an entry that opens the linetype dialog;
  // this stand-in never adds one.
  void SetUseOther1(BOOL use) { m_useOther = use; }
  // When the list is empty: ByLayer, ByBlock, then the linetypes of the
  // current drawing by name.
  void FillLineTypes();
  // The item last chosen: the current selection, -1 for none.
  int getLastSelection() const { return GetSafeHwnd() ? GetCurSel() : -1; }

 protected:
  // A one-pixel line across the sample column.
  void DrawItemImage(const DRAWITEMSTRUCT& item, const CRect& area, COLORREF ink) override;

 private:
  BOOL m_useOther = TRUE;
};

class CKvUiLineWeightComboBox : public CKvUiMRUComboBox {
 public:
  enum { kSampleWidth = kImageWidth };
  // The pixels a weight in hundredths of a millimetre covers at 96 dots per
  // inch, at least one.
  static int samplePixels(DWORD_PTR weight);
  // The layer's lineweight in hundredths of a millimetre; 25 here.
  virtual int GetCurrentLayerLineWeight() { return 25; }
  // Whether the list holds the "Default" entry, third after ByLayer and ByBlock.
  void SetUseDefault(BOOL use) { m_useDefault = use; }
  // When the list is empty: ByLayer (-1), ByBlock (-2), Default (-3) when
  // used, then the standard weights ("0.25 mm"), each with its weight as data.
  void FillWeights();
  // The selected entry's weight; -1 (ByLayer) without a selection.
  int GetCurrentItemLineWeight() const;

 protected:
  // A bar of the item's weight across the sample column.
  void DrawItemImage(const DRAWITEMSTRUCT& item, const CRect& area, COLORREF ink) override;

 private:
  BOOL m_useDefault = FALSE;
};

// Plot style names; the names are the caller's, no images.
class CKvUiPlotStyleNamesComboBox : public CKvUiMRUComboBox {
 public:
  int ImageWidth() const override { return 0; }
};
