/*
 * Shows penraster's properties dialog with its picture and opens the advanced options from it,
 * which come back only when that second dialog ends with OK.
 */
#include "DlgHpgl2Custom.h"

#include "DialogIds.h"
#include "HP_AdvanceDlg.h"

#include <mfc/WinUser.h>
#include <win32/Gdi.h>
#include <win32/Module.h>
#include <win32/Resources.h>

namespace penraster {

using namespace drivers;

BEGIN_MESSAGE_MAP(CDlgHpgl2Custom, CDriverPropertiesDlg)
  ON_BN_CLICKED(properties::kAdvanced, &CDlgHpgl2Custom::OnAdvanced)
END_MESSAGE_MAP()

CDlgHpgl2Custom::CDlgHpgl2Custom(CWnd* parent) : CDriverPropertiesDlg(parent, kPenrasterTraits) {}

CDlgHpgl2Custom::~CDlgHpgl2Custom() {
  // The dialog owns the bitmap, because a static control given one by STM_SETIMAGE does not free
  // it.
  if (picture_) ::DeleteObject(picture_);
}

BOOL CDlgHpgl2Custom::OnInitDialog() {
  CDriverPropertiesDlg::OnInitDialog();
  if (!picture_) picture_ = LoadBitmapW(GetModuleHandleW(kPenrasterTraits.fileName), MAKEINTRESOURCEW(107));
  if (picture_) SendDlgItemMessage(properties::kPicture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture_));
  return TRUE;
}

void CDlgHpgl2Custom::OnAdvanced() {
  CHP_AdvanceDlg dialog(this);
  dialog.setValues(advanced_);
  // Cancel leaves advanced_ untouched, since the second dialog edits its own copies.
  if (dialog.DoModal() == IDOK) advanced_ = dialog.values();
}

}  // namespace penraster
