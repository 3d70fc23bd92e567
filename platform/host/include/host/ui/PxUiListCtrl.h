#pragma once
// The host UI library's list control: a list view its dialogs derive their
// own lists from.
#include <mfc/ListCtrl.h>

class CPxUiListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CPxUiListCtrl)

 public:
  DECLARE_MESSAGE_MAP()
};
