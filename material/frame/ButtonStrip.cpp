/*
 * Runs a row of seven buttons, 5001 to 5007, that act on the materials panel through the global
 * materialPanel. OnInitDialog gives the buttons their icons and registers them with the panel's
 * tooltip; PreTranslateMessage then feeds it mouse messages, and OnNotify answers its requests for
 * text. Clicks arrive in OnCommand, which calls the panel, opens the shape menu or starts
 * MATERIALASSIGN after setting assignFromPalette for it. The dialog itself keeps just the first
 * width it was given, which OnSize compares with later ones.
 */
#include "frame/ButtonStrip.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "frame/MaterialCommands.h"
#include "frame/MaterialResources.h"
#include "panel/MaterialDialogs.h"
#include "panel/MaterialList.h"
#include "panel/MaterialManagement.h"
#include "panel/MaterialPanel.h"

#include <win32/Resources.h>
#include "preview/MaterialListView.h"

#include <host/CommandProcessor.h>
#include <host/UiLibrary.h>

#include <mfc/MessageMap.h>

#include <mfc/Menu.h>

BEGIN_MESSAGE_MAP(CKvMaterialBtnsChildDialog, CDialog)
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

UINT CKvMaterialBtnsChildDialog::ShapeIconId(int shape) {
  switch (shape) {
    case kSwatchBox: return 9008;
    case kSwatchColumn: return 9009;
    default: return 9001;
  }
}

void CKvMaterialBtnsChildDialog::ShowSwatchShapeIcon(int shape) {
  CKvMaterialDialog::SetButtonIcon(GetDlgItem(5001), ShapeIconId(shape));
}

// The icons are released before the base handler, while GetDlgItem can still find the buttons:
// WM_DESTROY reaches a parent before its children are destroyed.
void CKvMaterialBtnsChildDialog::OnDestroy() {
  for (int id = 5001; id <= 5007; ++id) CKvMaterialDialog::ReleaseButtonIcon(GetDlgItem(id));
  CDialog::OnDestroy();
}

void CKvMaterialBtnsChildDialog::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (m_firstWidth < 0) {
    m_firstWidth = cx;
    return;
  }
  if (cx == m_firstWidth) return;
  const int size = PxUiGetCtrlDPISize(24), margin = PxUiGetCtrlDPISize(4);
  for (int i = 0; i < 7; ++i) {
    CWnd* button = GetDlgItem(5001 + i);
    if (!button) continue;
    if (i < 2) {
      button->MoveWindow(size * i, 0, size, size, TRUE);
      continue;
    }
    // k counts places from the right edge, 5 for button 5003 down to 1 for 5007. With size 24,
    // margin 4 and cx 300, 5003 spans 176 to 200 and 5007 spans 272 to 296. At cx 100 both edges
    // of 5003 clip to 0, so it gets no width instead of covering the left pair.
    const int k = 7 - i;
    const int left = std::max(0, cx - size * k - margin);
    const int right = std::max(0, cx - size * (k - 1) - margin);
    button->MoveWindow(left, 0, right - left, size, TRUE);
  }
}

BOOL CKvMaterialBtnsChildDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Without a panel every command goes to the base class, so the cases below and ShowShapeMenu use
  // materialPanel unchecked.
  if (HIWORD(wParam) != BN_CLICKED || !materialPanel) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case 5001:
      ShowShapeMenu();
      return TRUE;
    case 5002:
      materialPanel->stripCheckState = IsDlgButtonChecked(5002) == BST_CHECKED ? 1 : 0;
      return TRUE;
    case 5003:
      ShowCreateMaterialDialog(materialPanel);
      return TRUE;
    case 5004:
      materialPanel->DeleteCurrentMaterial();
      return TRUE;
    case 5005:
      if (materialPanel->viewMode != 3 && materialPanel->swatchList && materialPanel->swatchList->GetSafeHwnd())
        materialPanel->swatchList->Refill();
      return TRUE;
    case 5006:
    case 5007:
      // 5006 gives the palette's material, 5007 the drawing's current one.
      assignFromPalette = LOWORD(wParam) == 5006 ? 1 : 0;
      // The flag has to be set before the macro starts the command, because assignMaterial reads
      // it for each object and the command does not reset it.
      kvedMenuMacro(L"MATERIALASSIGN", false);
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

BOOL CKvMaterialBtnsChildDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (UINT id = 5001; id <= 5007; ++id) CKvMaterialDialog::SetButtonIcon(GetDlgItem(static_cast<int>(id)), 9001 + id - 5001);
  // Replaces the icon 9001 that the loop has just given button 5001 when the current shape is a
  // box or a column.
  if (materialPanel) ShowSwatchShapeIcon(materialPanel->currentSwatchShape);
  if (materialPanel && materialPanel->toolTip.GetSafeHwnd())
    for (int id = 5001; id <= 5007; ++id)
      if (CWnd* button = GetDlgItem(id)) materialPanel->toolTip.AddTool(button, LPSTR_TEXTCALLBACK);
  return TRUE;
}

BOOL CKvMaterialBtnsChildDialog::PreTranslateMessage(MSG* msg) {
  const bool pointer = msg->message == WM_MOUSEMOVE || msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONUP;
  if (pointer && materialPanel && materialPanel->toolTip.GetSafeHwnd() &&
      (msg->hwnd == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), msg->hwnd)))
    materialPanel->toolTip.RelayEvent(msg);
  return CDialog::PreTranslateMessage(msg);
}

BOOL CKvMaterialBtnsChildDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header || header->code != TTN_NEEDTEXTW) return CDialog::OnNotify(wParam, lParam, result);
  auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
  UINT id = static_cast<UINT>(header->idFrom);
  // For tools registered by window, idFrom holds the button's handle, so the control number has to
  // be fetched from it.
  if (info->uFlags & TTF_IDISHWND) id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
  if (id == 5002 && IsDlgButtonChecked(5002) == BST_CHECKED) id = 1008;
  const CString text = materialText(id);
  const int size = static_cast<int>(std::size(info->szText));
  // The tip is cut to the structure's buffer and ended by hand, as wcsncpy adds no terminator to a
  // text that fills it. The information line gets the full text.
  wcsncpy(info->szText, text.Left(size - 1).GetString(), static_cast<size_t>(size - 1));
  info->szText[size - 1] = L'\0';
  info->lpszText = info->szText;
  info->hinst = nullptr;
  if (CWnd* line = materialPanel ? materialPanel->GetDlgItem(103) : nullptr) line->SetWindowText(text);
  *result = 0;
  return TRUE;
}

void CKvMaterialBtnsChildDialog::ShowShapeMenu() {
  HMENU menu = ::CreatePopupMenu();
  if (!menu) return;
  // Each shape is shown by its picture; the menu only borrows the bitmaps.
  HBITMAP pictures[3] = {};
  for (unsigned i = 0; i < 3; ++i) {
    const unsigned id = 8014 + i;
    pictures[i] = ::LoadBitmapW(getModuleResourceHandle(), MAKEINTRESOURCEW(2013 + i));
    if (pictures[i])
      ::AppendMenuW(menu, MF_BITMAP, id, reinterpret_cast<LPCWSTR>(pictures[i]));
    else
      ::AppendMenuW(menu, MF_STRING, id, materialText(id));
  }
  // The radio mark on the current material's shape.
  const UINT current = 8013 + static_cast<UINT>(materialPanel->currentSwatchShape);
  if (current >= 8014 && current <= 8016) ::CheckMenuRadioItem(menu, 8014, 8016, current, MF_BYCOMMAND);
  CRect button;
  if (CWnd* shapeButton = GetDlgItem(5001)) shapeButton->GetWindowRect(&button);
  // TPM_RETURNCMD hands the choice back here instead of sending a command message. A menu closed
  // without a choice gives 0, which the range check below turns away. Otherwise the item number
  // less 8013 is the shape: 8015 gives 2, the column.
  const UINT chosen = static_cast<UINT>(
      ::TrackPopupMenuEx(menu, TPM_VERTICAL | TPM_RETURNCMD, button.left, button.bottom, GetSafeHwnd(), nullptr));
  ::DestroyMenu(menu);
  // The bitmaps have to outlive the menu that draws them, so they are deleted after it is
  // destroyed.
  for (HBITMAP picture : pictures)
    if (picture) ::DeleteObject(picture);
  if (chosen < 8014 || chosen > 8016) return;
  SetCurrentSwatchShape(static_cast<int>(chosen - 8013));
  RefreshAfterMaterialChange();
  ShowSwatchShapeIcon(static_cast<int>(chosen - 8013));
}
