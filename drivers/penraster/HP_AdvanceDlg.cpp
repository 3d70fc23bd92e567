/*
 * Lets the user edit one AdvancedOptions record. The caller passes the record in with setValues,
 * runs the dialog and reads it back with values; in between, DoDataExchange moves the members to
 * the controls and back. The lists are filled before the first exchange, and the PJL check box
 * decides which of the two header fields can be edited.
 */
#include "HP_AdvanceDlg.h"

#include "DialogIds.h"
#include "DriverTexts.h"

#include <mfc/Controls.h>
#include <mfc/DataExchange.h>
#include <mfc/WinUser.h>

namespace penraster {

using namespace drivers;

BEGIN_MESSAGE_MAP(CHP_AdvanceDlg, CDialog)
  ON_BN_CLICKED(advanced::kPjlControl, &CHP_AdvanceDlg::OnPjlControl)
  ON_EN_CHANGE(advanced::kHeaderText, &CHP_AdvanceDlg::OnHeaderTextChanged)
END_MESSAGE_MAP()

CHP_AdvanceDlg::CHP_AdvanceDlg(CWnd* parent)
    : CHDIDialog(kAdvancedTemplate, parent, kPenrasterTraits.fileName) {}

// Call this before DoModal: the exchange during initialisation shows what the members hold at that
// moment.
void CHP_AdvanceDlg::setValues(const AdvancedOptions& options) {
  m_compression = options.compression;
  m_dataChoice = options.dataChoice;
  m_shadeMode = options.shadeMode;
  m_clipMode = options.clipMode;
  m_inkedArea = options.inkedArea;
  m_upsideDown = options.upsideDown;
  m_controlCode = options.controlCode;
  m_pjlControl = options.ownHeader;
  m_headerText = options.headerText;
}

AdvancedOptions CHP_AdvanceDlg::values() const {
  AdvancedOptions options;
  options.compression = m_compression;
  options.dataChoice = m_dataChoice;
  options.shadeMode = m_shadeMode;
  options.clipMode = m_clipMode;
  options.inkedArea = m_inkedArea;
  options.upsideDown = m_upsideDown;
  options.controlCode = m_controlCode;
  options.ownHeader = m_pjlControl;
  options.headerText = m_headerText;
  return options;
}

void CHP_AdvanceDlg::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  // A stored value that no button or item shows stays as it was unless
  // the user chooses one, rather than becoming -1.
  const auto keepUnshown = [exchange](int& value, auto exchangeOne) {
    // A group with no button pressed or a list with no selection reads back as -1. With a stored 7
    // that no button stands for, saving gets shown = -1 and value stays 7; a choice of the second
    // button gives 1 and replaces it.
    int shown = value;
    exchangeOne(shown);
    if (!exchange->m_bSaveAndValidate || shown >= 0) value = shown;
  };
  keepUnshown(m_compression, [exchange](int& v) { DDX_Radio(exchange, advanced::kUncompressed, v); });
  keepUnshown(m_dataChoice, [exchange](int& v) { DDX_Radio(exchange, advanced::kIndexColour, v); });
  keepUnshown(m_shadeMode, [exchange](int& v) { DDX_CBIndex(exchange, advanced::kShadeMode, v); });
  keepUnshown(m_clipMode, [exchange](int& v) { DDX_CBIndex(exchange, advanced::kClipMode, v); });
  DDX_Check(exchange, advanced::kInkedArea, m_inkedArea);
  DDX_Check(exchange, advanced::kUpsideDown, m_upsideDown);
  DDX_Text(exchange, advanced::kControlCode, m_controlCode);
  DDX_Check(exchange, advanced::kPjlControl, m_pjlControl);
  DDX_Text(exchange, advanced::kHeaderText, m_headerText);
  DDV_MaxChars(exchange, m_headerText, advanced::kHeaderTextLimit);
}

// Runs before CDialog::OnInitDialog, whose data exchange selects list items by index and so needs
// the items to be there.
void CHP_AdvanceDlg::PreInitDialog() {
  // The lists' items, which the host platform's template carries, in the user's language.
  const auto add = [this](int list, UINT text) {
    const CStringW item = driverText(kPenrasterTraits, text);
    SendDlgItemMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(item)));
  };
  // The text ids of a list must be consecutive and in the order of the mode numbers, as item i
  // takes the text at base + i.
  for (int i = 0; i < kShadeModeCount; ++i) add(advanced::kShadeMode, kShadeModeTexts + i);
  for (int i = 0; i < kClipModeCount; ++i) add(advanced::kClipMode, kClipModeTexts + i);
}

BOOL CHP_AdvanceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  enableHeaderFields();
  return TRUE;
}

void CHP_AdvanceDlg::OnPjlControl() {
  // Brings the new state of the check box into m_pjlControl, which enableHeaderFields reads.
  UpdateData(TRUE);
  enableHeaderFields();
}

// Exactly one of the two fields is enabled: the header text when PJL control is checked, the
// control code otherwise.
void CHP_AdvanceDlg::enableHeaderFields() {
  GetDlgItem(advanced::kControlCode)->EnableWindow(m_pjlControl ? FALSE : TRUE);
  GetDlgItem(advanced::kHeaderText)->EnableWindow(m_pjlControl ? TRUE : FALSE);
}

}  // namespace penraster
