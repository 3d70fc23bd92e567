/*
 * Fills a combo box with the tens, accepts typed whole numbers up to 90 and stays open on anything
 * else. The value travels as text: setValue stores it in valueText, OnInitDialog shows it, OnOK
 * checks the field and writes it back, and value() parses it. runLayerTransparencyExchange wraps
 * one such run for callers that hold only text.
 */
#include "DlgLayerTransparency.h"

#include "../frame/StrataResources.h"
#include "../layers/LayerMessages.h"

#include <host/HelpCalls.h>
#include <mfc/DataExchange.h>
#include <mfc/ExtensionModule.h>
#include <win32/Module.h>
#include <win32/Strings.h>

IMPLEMENT_DYNAMIC(CDlgLayerTransparency, CKvUiDialog)

BEGIN_MESSAGE_MAP(CDlgLayerTransparency, CKvUiDialog)
  ON_BN_CLICKED(CDlgLayerTransparency::kHelp, &CDlgLayerTransparency::OnHelpClicked)
END_MESSAGE_MAP()

namespace {

// The mask wraps values outside 0 to 255: 300 becomes "44" and -1 becomes "255".
CString transparencyLowByteText(int value) {
  CString text;
  text.Format(L"%d", value & 0xFF);
  return text;
}

}  // namespace

CDlgLayerTransparency::CDlgLayerTransparency(CWnd* parent, HINSTANCE resources)
    : CKvUiDialog(kTemplateId, parent, resources), valueText(L"0") {}

void CDlgLayerTransparency::setValue(int value) { valueText = transparencyLowByteText(value); }

int CDlgLayerTransparency::value() const { return _wtoi(valueText); }

void CDlgLayerTransparency::DoDataExchange(CDataExchange* exchange) {
  CKvUiDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kValueCombo, valueCombo);
}

BOOL CDlgLayerTransparency::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  for (int tens = 0; tens <= 90; tens += 10) {
    CString item;
    item.Format(L"%d", tens);
    valueCombo.AddString(item);
  }
  // The prefix search may find another value ("5" finds "50"): then the
  // typed value stands alone in the field.
  const int found = valueCombo.SelectString(-1, valueText);
  CString foundText;
  if (found >= 0) valueCombo.GetLBText(found, foundText);
  if (found < 0 || foundText != valueText) {
    // OnOK prefers a selected item's text to the typed text, so a prefix match left selected would
    // turn a "5" into 50.
    valueCombo.SetCurSel(-1);
    valueCombo.SetWindowText(valueText);
  }
  valueCombo.SetEditSel(0, -1);
  valueCombo.SetFocus();
  UpdateData(FALSE);
  // FALSE keeps the focus set above; TRUE would let Windows give it to the default control.
  return FALSE;
}

void CDlgLayerTransparency::OnOK() {
  CString text;
  valueCombo.GetWindowText(text);
  const int selected = valueCombo.GetCurSel();
  if (selected >= 0) valueCombo.GetLBText(selected, text);
  text.Trim();
  valueText = text;
  for (int index = 0; index < text.GetLength(); ++index) {
    if (text[index] < L'0' || text[index] > L'9') {
      msgInvalidTransparency();
      return;
    }
  }
  // Digits only: the number cannot be negative; leading zeros count for
  // nothing, and a long run of other digits is as much too large as 91.
  CString digits = text;
  digits.TrimLeft(L'0');
  // The length test comes first, so _wtoi gets at most nine digits and cannot overflow. "0090"
  // passes as 90; "000" or an empty field counts as 0.
  if (digits.GetLength() > 9 || _wtoi(digits) > 90) {
    msgInvalidTransparency();
    return;
  }
  CKvUiDialog::OnOK();
}

void CDlgLayerTransparency::OnHelpClicked() { kvedFunHelp(L"_LAYER"); }

bool runLayerTransparencyExchange(const CString& value, CString* out) {
  const HINSTANCE previous = AfxGetResourceHandle();
  HINSTANCE resources = getModuleResourceHandle();
  if (!resources) resources = ::GetModuleHandleW(L"strata.nrx");
  // The dialog's template is looked up in the current resource module, so the switch comes before
  // the dialog, and the old handle returns once the dialog is destroyed.
  if (resources) AfxSetResourceHandle(resources);
  bool confirmed = false;
  {
    CDlgLayerTransparency dialog;
    dialog.setValue(_wtoi(value));
    if (dialog.DoModal() == IDOK) {
      if (out) *out = transparencyLowByteText(dialog.value());
      confirmed = true;
    }
  }
  AfxSetResourceHandle(previous);
  return confirmed;
}
