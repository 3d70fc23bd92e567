#pragma once
// The move and stretch calls a tabbed command dialog and its pages share:
// each call adds rules and percentages to a control's layout record, whose
// rectangle is kept from the first registration or recorded anew as the
// dialog's kind wants.
#include <kitbase/ui/ControlLayout.h>
#include <kitbase/ui/LayoutPlacement.h>
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/Wnd.h>

#include <map>

class KITBASE_API KvTabControlLayouts {
 public:
  // By percent % of the dialog's size change. 0 when there is no such
  // control.
  int MoveControlX(UINT controlId, long percent);
  int MoveControlY(UINT controlId, long percent);
  int MoveControlXY(UINT controlId, long percentX, long percentY);
  int StretchControlX(UINT controlId, long percent);
  int StretchControlY(UINT controlId, long percent);
  int StretchControlXY(UINT controlId, long percentX, long percentY);

 protected:
  // The dialog is only remembered: its window is looked up at each call.
  KvTabControlLayouts(const CWnd& dialog, KvLayoutRect rectOnUpdate) : m_dialog(dialog), m_rectOnUpdate(rectOnUpdate) {}

  // A record with these rule bits and all percentages 0, for a control
  // that has none yet; otherwise nothing.
  void setControlLayout(int controlId, int flags);

  std::map<int, TabControlLayout> m_layouts;

 private:
  int setPercentLayout(UINT controlId, int rules, long percentX, long percentY);

  const CWnd& m_dialog;
  KvLayoutRect m_rectOnUpdate;
};
