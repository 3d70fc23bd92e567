#pragma once
// The host's owner-drawn combo boxes as far as this project needs them:
// the plain one whose items keep their strings, and the linetype and
// lineweight pickers, each drawing an item as a sample line before its name.
// How the pickers fill their lists is the caller's here (AddString with the
// name; a lineweight item's data is its weight in hundredths of a
// millimetre).
#include <mfc/CString.h>
#include <mfc/Controls.h>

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

class CKvUiMRUComboBox : public CKvUiComboBox {};

class CKvUiLineTypeComboBox : public CKvUiMRUComboBox {
 public:
  enum { kSampleWidth = 40 };
  // A one-pixel line across the sample column, then the name.
  void DrawItem(LPDRAWITEMSTRUCT item) override;
};

class CKvUiLineWeightComboBox : public CKvUiMRUComboBox {
 public:
  enum { kSampleWidth = 40 };
  // The pixels a weight in hundredths of a millimetre covers at 96 dots per
  // inch, at least one.
  static int samplePixels(DWORD_PTR weight);
  // A bar of the item's weight across the sample column, then the name.
  void DrawItem(LPDRAWITEMSTRUCT item) override;
};
