#include <sculptor/transform/VPointCommand.h>
#include <sculptor/transform/ViewPointDialog.h>

#include <host/StatusCodes.h>

RX_DEFINE_COMMAND_DESC(CDdvPointCmd)

int CDdvPointCmd::execute() {
  CDdvPointDlg dialog;
  return dialog.DoModal() == IDOK ? RTNORM : RTCAN;
}
