// A module with one command, MESHRANGEMESSAGE, that shows sculptor's message
// dialog as the mesh primitive options will show it for a division count
// out of range (no icon, OK hidden, Cancel as Close, the check box that
// switches the message off), and prints how it ended, so that zarn scripts
// can be seen answering it.
#include <sculptor/frame/dialogs/KvMessageDlg.h>

#include <host/CommandLine.h>

#include <drawing/EdCommandStack.h>

namespace {

constexpr const wchar_t* kGroup = L"SCULPTORPROBE_MESHMESSAGE";

void meshRangeMessage() {
  CKvMessageDlg dialog;
  dialog.setTitle(L"'网格图元' 对话框 - 无效输入");
  CString line;
  line.Format(L"此设置的可接受范围为%d和%d之间。", 3, 256);
  dialog.addMessageLine(line);
  dialog.setPlainLayout();
  dialog.hideOkButton();
  dialog.setCancelText(L"关闭(&C)");
  dialog.showCheckBox();
  dialog.setCheckText(L"不再显示此消息");
  const INT_PTR result = dialog.DoModal();
  kvutPrintf(L"\nMESHRANGEMESSAGE ended with %d, checked %d.", static_cast<int>(result), dialog.isChecked());
}

}  // namespace

extern "C" DECLSPEC_EXPORT int kvrxEntryPoint(unsigned message, void*) {
  if (message == 1) odedRegCmds()->addCommand(kGroup, L"MESHRANGEMESSAGE", L"MESHRANGEMESSAGE", 0, meshRangeMessage);
  if (message == 2) odedRegCmds()->removeGroup(kGroup);
  return 0;
}
