#include "PsEditLineWeightDlg.h"

#include "../PrintdeskResources.h"
#include "../plot/PageSetupSupport.h"

#include <host/ui/KvUiMessageBox.h>

#include <mfc/ListViewDefs.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>

#include <win32/Strings.h>

#include <algorithm>
#include <cerrno>
#include <cwchar>

using pagesetup::loadText;

namespace {

constexpr double kMillimetresToInches = 0.03937007874015748;
constexpr double kMostMillimetres = 200.0;
constexpr double kMostInches = 7.874015748031496;

}  // namespace

BEGIN_MESSAGE_MAP(CPsEditLineWeightDlg, CKvUiDialog)
  ON_BN_CLICKED(CPsEditLineWeightDlg::kEdit, &CPsEditLineWeightDlg::OnEdit)
  ON_BN_CLICKED(CPsEditLineWeightDlg::kSort, &CPsEditLineWeightDlg::OnSort)
  ON_BN_CLICKED(CPsEditLineWeightDlg::kMillimetres, &CPsEditLineWeightDlg::OnUnits)
  ON_BN_CLICKED(CPsEditLineWeightDlg::kInches, &CPsEditLineWeightDlg::OnUnits)
  ON_NOTIFY(LVN_BEGINLABELEDITW, CPsEditLineWeightDlg::kList, &CPsEditLineWeightDlg::OnBeginLabelEdit)
  ON_NOTIFY(LVN_ENDLABELEDITW, CPsEditLineWeightDlg::kList, &CPsEditLineWeightDlg::OnEndLabelEdit)
END_MESSAGE_MAP()

CPsEditLineWeightDlg::CPsEditLineWeightDlg(CWnd* parent)
    : CKvUiDialog(IDD, parent, printdesk::getPrintdeskresHandle()) {}

void CPsEditLineWeightDlg::DoDataExchange(CDataExchange* pDX) {
  CKvUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kList, m_list);
}

bool CPsEditLineWeightDlg::acceptable(const CString& text, bool inches, double& millimetres) {
  CString trimmed = text;
  trimmed.Trim();
  if (trimmed.IsEmpty()) return false;
  wchar_t* end = nullptr;
  errno = 0;
  const double value = std::wcstod(trimmed.GetString(), &end);
  if (errno != 0 || !end || *end != L'\0') return false;
  // Written so that NaN ("nan" parses) is refused too.
  if (!(value >= 0 && value <= (inches ? kMostInches : kMostMillimetres))) return false;
  millimetres = inches ? value / kMillimetresToInches : value;
  return true;
}

CString CPsEditLineWeightDlg::valueText(double millimetres) const {
  CString text;
  text.Format(L"%.4f", m_inches ? millimetres * kMillimetresToInches : millimetres);
  return text;
}

BOOL CPsEditLineWeightDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  m_firstSelected = std::max(m_comboSelection - 1, 0);
  CheckDlgButton(m_inches ? kInches : kMillimetres, BST_CHECKED);
  CRect client;
  m_list.GetClientRect(&client);
  const int width = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
  m_list.InsertColumn(0, loadText(20567, L"值"), LVCFMT_CENTER, width * 3 / 5);
  m_list.InsertColumn(1, loadText(20568, L"正在使用"), LVCFMT_LEFT, width * 2 / 5);
  for (size_t i = 0; i < m_entries.size(); ++i) {
    const int row = m_list.InsertItem(static_cast<int>(i), valueText(m_entries[i].millimetres));
    if (static_cast<int>(i) == m_firstSelected)
      m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetItemText(row, 1, m_entries[i].inUse ? loadText(20568, L"正在使用") : CString());
  }
  m_list.SetFocus();
  return FALSE;
}

void CPsEditLineWeightDlg::rewriteRows() {
  for (size_t i = 0; i < m_entries.size(); ++i) {
    m_list.SetItemText(static_cast<int>(i), 0, valueText(m_entries[i].millimetres));
    m_list.SetItemText(static_cast<int>(i), 1, m_entries[i].inUse ? loadText(20568, L"正在使用") : CString());
  }
}

void CPsEditLineWeightDlg::OnEdit() {
  const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  m_list.SetFocus();
  m_list.EditLabel(row);
}

void CPsEditLineWeightDlg::OnSort() {
  std::stable_sort(m_entries.begin(), m_entries.end(),
                   [](const Entry& a, const Entry& b) { return a.millimetres < b.millimetres; });
  for (size_t i = 0; i < m_entries.size(); ++i) m_entries[i].position = static_cast<int>(i);
  m_changed = true;
  rewriteRows();
}

void CPsEditLineWeightDlg::OnUnits() {
  const bool inches = IsDlgButtonChecked(kInches) == BST_CHECKED;
  if (inches == m_inches) return;
  m_inches = inches;
  m_changed = true;
  rewriteRows();
}

void CPsEditLineWeightDlg::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
  const auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
  m_textBeforeEditing = m_list.GetItemText(info->item.iItem, 0);
  *result = FALSE;
}

void CPsEditLineWeightDlg::showRefusal() {
  CString text;
  text.Format(loadText(20569, L"This value is not allowed.\nCustom lineweight must greater than or equal to 0 \nand "
                              L"less than or equal to %d mm (%.3f inch)."),
              200, 7.874);
  KvUiMessageBox(text, loadText(20567, L"Value"), 16);
}

void CPsEditLineWeightDlg::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
  *result = FALSE;
  if (m_handlingInvalid) return;
  const auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
  const int row = info->item.iItem;
  if (row < 0 || static_cast<size_t>(row) >= m_entries.size()) return;
  const CString typed = info->item.pszText ? CString(info->item.pszText) : m_textBeforeEditing;
  if (unchangedText(typed)) {
    // The row shows the value rounded: read back, 0.25 mm shown in inches
    // would become 0.2489 mm.
    m_list.SetItemText(row, 0, valueText(m_entries[static_cast<size_t>(row)].millimetres));
    m_changed = true;
    return;
  }
  double millimetres = 0;
  if (acceptable(typed, m_inches, millimetres)) {
    m_entries[static_cast<size_t>(row)].millimetres = millimetres;
    CString shown = typed;
    shown.Trim();
    CString text;
    text.Format(L"%.4f", _wtof(shown));
    m_list.SetItemText(row, 0, text);
    m_changed = true;
    return;
  }
  showRefusal();
  m_list.SetFocus();
  m_list.SetItemText(row, 0, typed);
  m_list.EditLabel(row);
}

bool CPsEditLineWeightDlg::unchangedText(const CString& typed) const {
  CString now = typed, before = m_textBeforeEditing;
  now.Trim();
  before.Trim();
  return now == before;
}

bool CPsEditLineWeightDlg::closeEditing() {
  CEdit* edit = m_list.GetEditControl();
  if (!edit) return true;
  CString typed;
  edit->GetWindowText(typed);
  if (unchangedText(typed)) return true;
  double millimetres = 0;
  if (acceptable(typed, m_inches, millimetres)) {
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0 && static_cast<size_t>(row) < m_entries.size()) {
      m_entries[static_cast<size_t>(row)].millimetres = millimetres;
      m_changed = true;
    }
    return true;
  }
  m_handlingInvalid = true;
  showRefusal();
  m_list.SetFocus();
  edit->SetWindowText(m_textBeforeEditing);
  m_handlingInvalid = false;
  return false;
}

BOOL CPsEditLineWeightDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_F2 && !m_list.GetEditControl()) {
    OnEdit();
    return TRUE;
  }
  return CKvUiDialog::PreTranslateMessage(msg);
}

void CPsEditLineWeightDlg::OnOK() {
  if (closeEditing()) CKvUiDialog::OnOK();
}

void CPsEditLineWeightDlg::OnCancel() {
  if (closeEditing()) CKvUiDialog::OnCancel();
}
