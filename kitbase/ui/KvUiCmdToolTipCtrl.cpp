/*
 * Sets the tip's look by messages to its own window, which is why this waits until the base's
 * OnCreate has succeeded; the colours are those afxGlobalData holds at that moment.
 */
#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <mfc/Docking.h>

BEGIN_MESSAGE_MAP(CKvUiCmdToolTipCtrl, CPxToolTipCtrl)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CKvUiCmdToolTipCtrl::CKvUiCmdToolTipCtrl() = default;

CKvUiCmdToolTipCtrl::~CKvUiCmdToolTipCtrl() = default;

int CKvUiCmdToolTipCtrl::OnCreate(LPCREATESTRUCT cs) {
  if (CPxToolTipCtrl::OnCreate(cs) == -1) return -1;
  SendMessage(TTM_SETTIPBKCOLOR, afxGlobalData.clrInfoBk);
  SendMessage(TTM_SETTIPTEXTCOLOR, afxGlobalData.clrInfoText);
  RECT margin{5, 5, 5, 5};
  SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
  SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(300, 0));
  return 0;
}
