#pragma once
// An owner-drawn combo box whose rows hold several text columns, shown side
// by side with a vertical line between them; the drop-down list is made wide
// enough for every column. The combo box's own string of a row is its first
// column. The first row added fixes the number of columns.
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/ArrayClasses.h>
#include <mfc/CString.h>
#include <mfc/Controls.h>
#include <mfc/Dc.h>

// One row: a string per column.
struct KITBASE_API Strtruct {
  Strtruct() = default;
  Strtruct(const Strtruct& other) { cells.Copy(other.cells); }
  Strtruct& operator=(const Strtruct& other) {
    cells.Copy(other.cells);
    return *this;
  }
  CStringArray cells;
};

class KITBASE_API CMultiColumnComboBox : public CComboBox {
 public:
  CMultiColumnComboBox();
  ~CMultiColumnComboBox() override;

  // The new list index; -1 for a row whose length differs from the column count.
  int AddString(CStringArray& row);
  // Only before an existing row (use AddString to append); -1 otherwise.
  int InsertString(int index, CStringArray& row);
  // The number of rows left, or -1.
  int DeleteString(UINT index);
  void ResetContent();
  // The row's first column; empty outside the list.
  CString GetItemText(int index);
  CString GetCurText();

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  int CompareItem(LPCOMPAREITEMSTRUCT item) override;

 protected:
  void PreSubclassWindow() override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnCloseup();

  int DrawThisText(CDC* dc, CRect cell, int column, int row);
  CRect OnDrawThisText(CDC* dc, CRect item, int row);
  int GetStringSize(CString text);
  int GetStringHigh(CString text);

  CArray<int, int> m_columnWidths;
  int m_columnCount = -1;
  CArray<Strtruct, const Strtruct&> m_rows;
  CStringArray m_scratchRow;

 private:
  // Widths grow to the new row's cells; the drop-down follows their sum.
  void widenColumnsFor(const CStringArray& row);
  void setDroppedWidthFromColumns();

  DECLARE_MESSAGE_MAP()
};
