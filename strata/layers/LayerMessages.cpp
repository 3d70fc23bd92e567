/*
 * Tells the user why a layer or filter edit was refused, and asks about switching off the current
 * layer. Short texts go through box as plain warnings, while a heading with a detail line goes
 * through showLayerMessage and its CLayerMessageDlg. The two ask functions return the answer as a
 * bool; the others return nothing, so a caller has to abandon the edit itself. The one thing kept
 * between calls is the ShowLayerFilterNoMatch registry value, which silences the new-layer notice.
 */
#include "LayerMessages.h"

#include "../frame/StrataResources.h"
#include "../list/LayerMessageDlg.h"

#include <host/TextScreen.h>
#include <host/UiLibrary.h>
#include <host/ui/KvUiMessageBox.h>
#include <host/ui/MainFrame.h>
#include <mfc/FrameWnd.h>
#include <kitbase/ui/KvSelectMessageboxDlg.h>
#include <kitbase/utils/DialogFlags.h>
#include <mfc/Wnd.h>

namespace {

// Equals MB_OK | MB_ICONEXCLAMATION, so these boxes have a single OK button and box has no answer
// to return.
constexpr unsigned kWarningBox = 0x30;

// The characters a layer name may not hold, as the message lists them.
constexpr const wchar_t* kLayerNameCharacters = L"<>/\\?*|, = `\":;";
constexpr const wchar_t* kFilterNameCharacters = L"<>/\\?*|,=`\":;";

void box(const CString& text, const wchar_t* caption = nullptr) {
  KvUiMessageBox(text.GetString(), caption, kWarningBox);
}

CWnd* mainWindow() {
  return kvedGetZarnFrame();
}

}  // namespace

void showLayerMessage(const CString& title, const CString& heading, const CString& detail) {
  CLayerMessageDlg dialog(mainWindow(), getModuleResourceHandle());
  dialog.ShowCancel(FALSE);
  dialog.SetCaption(title);
  dialog.AddLine(heading, TRUE);
  if (!detail.IsEmpty())
    dialog.AddLine(detail, FALSE);
  dialog.SetOkText(strataText(210, L"&Close"));
  dialog.DoModal();
}

void msgCannotRenameLayer() { box(strataText(104)); }
void msgLayerNameInUse() { box(strataText(105)); }
void msgLayerNameEmpty() { box(strataText(106)); }
void msgLayerNameInvalid() { box(strataText(107) + kLayerNameCharacters); }
void msgLayerNameTooLong() { box(strataText(108)); }

void msgLayerCannotBeCurrent(CWnd* window) {
  if (!window || !window->GetSafeHwnd())
    return;
  // The caption is handed over as a raw pointer into this string, so the string has to live until
  // the box has closed.
  const CString caption = strataText(20008, L"图层 - 无法置为当前");
  box(strataText(110), caption.GetString());
}

void msgCannotFreezeCurrentLayer() { box(strataText(112)); }
void msgFilterNameEmpty() { box(strataText(114)); }
void msgFilterNameInvalid() { box(strataText(115) + kFilterNameCharacters); }
void msgFilterNameTooLong() { kvedAlert(strataText(20003, L"\"所允许的最大长度为 255 个字符。\"")); }

void msgLayersBusy() {
  const CString caption = strataText(21040, L"Error");
  box(strataText(21041, L"Unable to modify layers while another command is active."), caption.GetString());
}

void msgFilterNameExists(const wchar_t* name) {
  CString heading;
  // The text under 1122 must keep exactly one %s; a null name is formatted as an empty string
  // because %s needs a valid pointer.
  heading.Format(strataText(1122, L"The name, %s, is already in use.").GetString(), name ? name : L"");
  showLayerMessage(strataText(1121, L"Filter - Name Already Exists"), heading,
                   strataText(113, L"You will need to enter a different name."));
}

namespace {

const wchar_t* const kCannotBeDeleted =
    L"The following layers cannot be deleted:\n  \u00B7Layers 0 and Defpoints\n  \u00B7The current layer\n"
    L"  \u00B7Layers containing objedts\n  \u00B7Xref-dependent layers";

}  // namespace

void msgLayersNotDeleted(int notDeleted, int selected) {
  CString heading;
  // The arguments are positional, so the text under 103 must keep two %d in this order: 2 and 5
  // give "2 of the 5 selected layers could not be deleted."
  heading.Format(strataText(103, L"%d of the %d selected layers could not be deleted.").GetString(), notDeleted,
                 selected);
  showLayerMessage(strataText(102, L"Layer - Not Deleted"), heading, strataText(212, kCannotBeDeleted));
}

void msgLayerNotDeleted() {
  showLayerMessage(strataText(102, L"Layer - Not Deleted"), strataText(211, L"The selected layer was not deleted."),
                   strataText(212, kCannotBeDeleted));
}

void msgInvalidTransparency() {
  showLayerMessage(strataText(232, L"Invalid Transparency value"), strataText(239, L"The transparency value is invalid."),
                   strataText(233, L"Please enter an integer from 0-90."));
}

void noticeNewLayerOutsideFilter() {
  // Starts at 0, so the notice still appears if the read leaves it untouched.
  DWORD hidden = 0;
  jwutads::GetValueFromReg(L"ShowLayerFilterNoMatch", hidden);
  if (hidden)
    return;
  CLayerMessageDlg dialog(mainWindow(), getModuleResourceHandle());
  dialog.SetMessageIcon(TRUE, CLayerMessageDlg::kWarningIcon);
  dialog.ShowCheck(TRUE);
  dialog.ShowCancel(FALSE);
  dialog.SetCaption(strataText(20026, L"Layer Filter - New Layer"));
  dialog.AddLine(strataText(20027, L"A new layer was created that does not match the current layer filter."), TRUE);
  dialog.SetOkText(strataText(210, L"&Close"));
  dialog.DoModal();
  // The tick counts however the dialog was closed; without it nothing is written and the notice
  // comes back next time.
  if (dialog.IsChecked())
    jwutads::SetValueFromReg(L"ShowLayerFilterNoMatch", 1);
}

bool askTurnCurrentLayerOn(CWnd* parent) {
  CKvSelectMessageboxDlg choice(parent);
  choice.SetWindowWidth(PxUiGetCtrlDPISize(500));
  choice.SetTitleText(strataText(20014, L"图层 - 关闭当前图层"));
  choice.SetWarnningText(strataText(20015, L"当前图层将被关闭。希望执行什么操作？"));
  choice.AddSelectedItem(strataText(20016, L"关闭当前图层"),
                         strataText(20017, L"从现在起，创建的对象将不显示在图形中，直至重新打开图层。"));
  choice.AddSelectedItem(strataText(20018, L"使当前图层保持打开状态"), CString());
  // The result is compared with the position in which the items were added: 0 turns the layer off,
  // 1 keeps it on. Cancelling returns false, the same as choosing item 0.
  return choice.DoModal() == IDOK && choice.SelectResult() == 1;
}

bool askKeepCurrentLayerOn() {
  return KvUiMessageBox(strataText(185), nullptr, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void msgCannotPlotDefpoints() {
  KvUiMessageBox(strataText(20012, L"无法打印 DEFPOINTS 图层。"), strataText(20013, L"图层 - 无法调整打印设置"), MB_OK);
}
