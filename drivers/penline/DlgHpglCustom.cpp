/*
 * Ties penline's two colour buttons to colour_ by hand: opening the dialog checks a button from
 * the value, and a click writes 1 for black and white or 0 for colour. A value other than 1 shows
 * as colour.
 */
#include "DlgHpglCustom.h"

#include "DialogIds.h"

#include <mfc/WinUser.h>

namespace penline {

using namespace drivers;

BEGIN_MESSAGE_MAP(CDlgHpglCustom, CDriverPropertiesDlg)
  ON_BN_CLICKED(properties::kBlackAndWhite, &CDlgHpglCustom::OnBlackAndWhite)
  ON_BN_CLICKED(properties::kColour, &CDlgHpglCustom::OnColour)
END_MESSAGE_MAP()

CDlgHpglCustom::CDlgHpglCustom(CWnd* parent) : CDriverPropertiesDlg(parent, kPenlineTraits) {}

BOOL CDlgHpglCustom::OnInitDialog() {
  CDriverPropertiesDlg::OnInitDialog();
  // penline's stored choice 1 is black and white.
  CheckRadioButton(properties::kBlackAndWhite, properties::kColour,
                   colour_ == 1 ? properties::kBlackAndWhite : properties::kColour);
  return TRUE;
}

void CDlgHpglCustom::OnBlackAndWhite() { colour_ = 1; }

void CDlgHpglCustom::OnColour() { colour_ = 0; }

}  // namespace penline
