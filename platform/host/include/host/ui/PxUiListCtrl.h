#pragma once
// The host UI library's report list: the list view with the library's
// look; what it does is the list view's.
#include <mfc/ListCtrl.h>

class CPxUiListCtrl : public CListCtrl {
 public:
  CPxUiListCtrl() = default;
};
