#pragma once
// The plot style editor's controls: combo boxes that draw a small picture
// of each value left of its text, the style list that shows colour
// swatches for colour-dependent tables, and the colour index table.
#include <host/ui/PxUiListCtrl.h>
#include <host/ui/TrueColorComboBox.h>

#include <mfc/Controls.h>
#include <mfc/Rect.h>

#include <vector>

class CDC;

#pragma GCC visibility push(hidden)

// The RGB of colour index 1 to 255 as the style list shows it; 0 outside.
COLORREF plotStyleIndexColor(int index);

class CPsComboBox : public CComboBox {
 public:
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;

  virtual void drawPicture(int item, CDC* dc, int left, int top, int right, int bottom) {}
  virtual CSize pictureSize(int rowHeight) { return CSize(0, 0); }
  virtual int gap(CDC* dc);
};

// Pictures from a bitmap strip of equal cells, item i from cell i; none
// while no strip is loaded.
class CPsImageCombox : public CPsComboBox {
 public:
  CPsImageCombox() = default;
  ~CPsImageCombox() override;
  CPsImageCombox(const CPsImageCombox&) = delete;
  CPsImageCombox& operator=(const CPsImageCombox&) = delete;

  // The combo owns the strip from then on (null: none).
  void setStrip(HBITMAP strip, int cellWidth, int cellHeight);
  // The strip of printdeskres' bitmap, loaded once.
  void loadStrip(UINT bitmapId, int cellWidth, int cellHeight);
  void drawPicture(int item, CDC* dc, int left, int top, int right, int bottom) override;
  CSize pictureSize(int rowHeight) override { return CSize(m_cellWidth, m_cellHeight); }

 private:
  HBITMAP m_strip = nullptr;
  int m_cellWidth = 0;
  int m_cellHeight = 0;
};

class CPsFillStyleComboBox : public CPsImageCombox {
 public:
  void fill();
};
class CPsEndStyleComboBox : public CPsImageCombox {
 public:
  void fill();
};
class CPsJoinStyleComboBox : public CPsImageCombox {
 public:
  void fill();
};

class CPsLineWeightComboBox : public CPsComboBox {
 public:
  // Item 0 the object's lineweight, then one item per lineweight (data i+1).
  void fill(const double* millimetres, int count, bool inches);
  void drawPicture(int item, CDC* dc, int left, int top, int right, int bottom) override;
  CSize pictureSize(int rowHeight) override {
    return CSize(static_cast<int>(1.5 * rowHeight), rowHeight);
  }

 private:
  std::vector<double> m_pixels;
};

class CPsLineTypeComboBox : public CPsComboBox {
 public:
  // Item 0 the object's linetype (data 31), then the 31 linetypes (data 0 to 30).
  void fill();
  void drawPicture(int item, CDC* dc, int left, int top, int right, int bottom) override;
  CSize pictureSize(int rowHeight) override {
    return CSize(static_cast<int>(2.5 * rowHeight), rowHeight);
  }
};

class CPsTrueColorComboBox : public CKvUiTrueColorComboBoxForPagesetup {};

// Colour-dependent tables: each row with the swatch of its colour index.
class CPsStyleList : public CPxUiListCtrl {
 public:
  void DrawItem(LPDRAWITEMSTRUCT item) override;
};

#pragma GCC visibility pop
