#include "DlgSaveAs.h"

#include <mfc/DataExchange.h>
#include <mfc/WinStyles.h>
#include <mfc/WinUser.h>

#include <res/ResourceTable.h>

namespace drivers {
namespace {

// The drivers carry their own template; nothing else of theirs needs a resource library.
const ZarnDialogItem kSaveAsItems[] = {
    {L"Static", L"You are about to overwrite a plot file.", 0xFFFF, WS_VISIBLE | SS_LEFT, 0, 7, 7, 200, 10},
    {L"Button", L"Don't warn me before overwriting plot files.", kDoNotWarnCheck,
     WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 24, 200, 10},
    {L"Button", L"OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 95, 44, 50, 14},
    {L"Button", L"Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 152, 44, 50, 14},
};
const ZarnDialogTemplate kSaveAs =
    zarnDialogTemplate(kSaveAsTemplate, L"Plot File Exists", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                       0, 210, 64, nullptr, 0, kSaveAsItems);

}  // namespace

CDlgSaveAs::CDlgSaveAs(CWnd* parent) { InitModalIndirect(&kSaveAs, parent); }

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
