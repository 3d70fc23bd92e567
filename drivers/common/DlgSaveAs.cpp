#include "DlgSaveAs.h"

#include <mfc/DataExchange.h>
#include <mfc/WinUser.h>

namespace drivers {

CDlgSaveAs::CDlgSaveAs(CWnd* parent, const wchar_t* moduleFileName)
    : CHDIDialog(kSaveAsTemplate, parent, moduleFileName) {}

void CDlgSaveAs::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Check(exchange, kDoNotWarnCheck, m_doNotWarn);
}

BOOL CDlgSaveAs::OnInitDialog() {
  CDialog::OnInitDialog();
  // Up and left of the mouse, so that the pointer lands on the dialog.
  POINT cursor{};
  ::GetCursorPos(&cursor);
  SetWindowPos(nullptr, cursor.x - 100, cursor.y - 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(SW_SHOW);
  return TRUE;
}

}  // namespace drivers
