#pragma once
// An owner-drawn report list that paints each row's background and selection
// itself and hands every cell to DrawSubItem.
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/Dc.h>
#include <mfc/ListCtrl.h>
#include <mfc/Rect.h>

class KITBASE_API CKvSelfDrawingListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CKvSelfDrawingListCtrl)

 public:
  CKvSelfDrawingListCtrl();
  ~CKvSelfDrawingListCtrl() override;

  void DrawItem(LPDRAWITEMSTRUCT item) override;

  // Non-zero: selected rows in the highlight colours, the focused row framed.
  int m_highlightSelection = 1;

 protected:
  // One cell; the context has the row's colours set. Draws nothing here.
  virtual void DrawSubItem(int item, int subItem, LVCOLUMN& column, CRect& rect, CDC* dc);

  DECLARE_MESSAGE_MAP()
};
