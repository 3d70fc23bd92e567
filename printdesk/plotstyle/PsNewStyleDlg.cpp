/*
 * Judges a plot style name while it is typed and lets OK be pressed just for a usable one.
 * plotStyleNameProblem() holds the rules and returns a message, empty for a good name. check()
 * trims the text, asks for that message and sets the message control and the OK button from it,
 * once at the start and again on each change of the name control.
 */
#include "PsNewStyleDlg.h"

#include "../PrintdeskResources.h"
#include "../plot/PageSetupSupport.h"

#include <host/PlotStyleTables.h>

#include <mfc/WinMessages.h>

using pagesetup::loadText;

namespace {

constexpr const wchar_t* kStyleNameForbidden = L"<>/\\\":?*|,=`;";

CString styleNameText(unsigned id, const wchar_t* fallback, const CString& name) {
  CString text;
  text.Format(loadText(id, fallback), name.GetString());
  return text;
}

}  // namespace

// The first rule that fails decides the message: "a*b" stops at the forbidden characters and is
// never looked up in the table. A null table skips just the lookup.
CString plotStyleNameProblem(KvPlotStyleTable* table, const CString& name, unsigned charactersId,
                             bool reservedByLayer) {
  if (name.FindOneOf(kStyleNameForbidden) >= 0)
    return loadText(charactersId, L"样式名不能包含下列字符: <>/\\\":?*|,=`;");
  if (name.CompareNoCase(L"Normal") == 0 ||
      (reservedByLayer && (name.CompareNoCase(L"ByLayer") == 0 || name.CompareNoCase(L"ByBlock") == 0)))
    return styleNameText(20571, L"<%s>是保留字，不能用做样式名。请输入其他样式名。", name);
  if ((table && table->findStyle(OdString(name.GetString()), false)) ||
      name.CompareNoCase(loadText(20542, L"普通")) == 0)
    return styleNameText(20572, L"样式 <%s> 已经存在。请输入独有的样式名。", name);
  return CString();
}

BEGIN_MESSAGE_MAP(CPsNewStyleDlg, CKvUiDialog)
  ON_EN_CHANGE(CPsNewStyleDlg::kName, &CPsNewStyleDlg::OnNameChange)
END_MESSAGE_MAP()

CPsNewStyleDlg::CPsNewStyleDlg(KvPlotStyleTable* table, CWnd* parent)
    : CKvUiDialog(IDD, parent, printdesk::getPrintdeskresHandle()), m_table(table) {}

void CPsNewStyleDlg::DoDataExchange(CDataExchange* pDX) {
  CKvUiDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kName, m_name);
  DDX_Text(pDX, kMessage, m_message);
}

BOOL CPsNewStyleDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  check(m_name);
  return TRUE;
}

void CPsNewStyleDlg::OnNameChange() {
  CString typed;
  GetDlgItemText(kName, typed);
  typed.Trim();
  check(typed);
}

void CPsNewStyleDlg::check(const CString& name) {
  CString trimmed = name;
  trimmed.Trim();
  // A blank name disables OK but shows no message.
  m_message = trimmed.IsEmpty() ? CString() : plotStyleNameProblem(m_table, trimmed, 20570, true);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(!trimmed.IsEmpty() && m_message.IsEmpty());
  SetDlgItemText(kMessage, m_message);
}
