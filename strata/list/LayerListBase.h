#pragma once
// CKvLayerListBase: the list base of the layer lists and the filter grid.
// Per column a tagSUBITEMINFO tells how a cell of the column is edited; per
// row a record, made when the row is inserted and freed when it goes,
// holds the row's LayerRow and its colours; cell bitmaps come from the
// resource module (stratares).
#include "ListCtrlBase.h"

#include <mfc/Array.h>

#pragma GCC visibility push(hidden)

struct tagSUBITEMINFO {
  int first = 0;   // always 0
  // 0 not edited by cell editors, 1 edited as text in place, 2 chosen
  // from an image drop-down, 4 a "..." button opens a property dialog.
  int kind = 0;
  int second = 0;  // always 0 here
};

// The record of a row, as its item data.
struct RowItemData {
  LayerRow* row = nullptr;  // not owned
  COLORREF background = 0;
  COLORREF text = 0;
  int editable = 0;
};

class CKvLayerListBase : public CKvListCtrlBase {
  DECLARE_DYNAMIC(CKvLayerListBase)

 public:
  CKvLayerListBase();
  ~CKvLayerListBase() override;

  // The list's column and its record at the index the list gives; -1 when
  // the list refuses the column.
  int InsertColumnWithKind(int index, const wchar_t* title, int format, int width, int kind, int secondValue,
                           int subItem);
  // The list's answer; the column's record goes with the column.
  BOOL DeleteColumnWithKind(int index);
  // The column's record; null for an index out of range.
  const tagSUBITEMINFO* SubItemInfo(int column) const;
  int SubItemInfoCount() const { return static_cast<int>(m_subItems.GetSize()); }

  // The sub-item the list's hit test finds at the point.
  int SubItemFromPoint(POINT point);

  LayerRow* GetItemRow(int item) const;
  int SetItemRow(int item, LayerRow* row);
  void SetItemEditable(int item, int value);
  int IsItemEditable(int item) const;
  // The row's record; null for a row without one.
  RowItemData* ItemRecord(int item) const;

  // Only in the palette, which switches to its theme's bitmaps.
  void SetResourceModule(HINSTANCE module);
  HINSTANCE ResourceModule() const { return m_resourceModule; }

 protected:
  afx_msg void OnInsertItem(NMHDR* header, LRESULT* result);
  afx_msg void OnDeleteItem(NMHDR* header, LRESULT* result);
  afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();

  DECLARE_MESSAGE_MAP()

 private:
  CArray<tagSUBITEMINFO*, tagSUBITEMINFO*> m_subItems;
  HINSTANCE m_resourceModule;
};

#pragma GCC visibility pop
