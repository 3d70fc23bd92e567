/*
 * Edits a table's lineweights on m_entries, which the caller fills before DoModal and reads back
 * after OK. Entries hold millimetres throughout; the unit buttons only change how rows are written
 * and how typed text is read. A label edit runs from OnBeginLabelEdit, which keeps the old text,
 * to OnEndLabelEdit, which stores an accepted value or opens the label again. OK and Cancel both
 * pass through closeEditing, so a label still open is settled before the dialog ends. Row i of the
 * list stands for m_entries[i].
 */
#include "PsEditLineWeightDlg.h"

#include "../PrintdeskResources.h"
#include "../plot/PageSetupSupport.h"

#include <host/ui/KvUiMessageBox.h>

#include <mfc/CommCtrl.h>
#include <mfc/ListViewDefs.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>

#include <win32/Resources.h>
#include <win32/Strings.h>

#include <algorithm>
#include <cerrno>
#include <cwchar>

using pagesetup::loadText;

namespace {

// Inches per millimetre, 1 / 25.4: multiplied in for display and divided out of typed inches, so
// 25.4 mm shows as 1.0000.
constexpr double kMillimetresToInches = 0.03937007874015748;
constexpr double kMostMillimetres = 200.0;
// 200 mm in inches, so that both units accept the same range.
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

// On refusal millimetres is left untouched; callers may read it only after true.
bool CPsEditLineWeightDlg::acceptable(const CString& text, bool inches, double& millimetres) {
  CString trimmed = text;
  trimmed.Trim();
  // Without this an empty text would pass as 0: wcstod converts nothing and leaves end at the
  // terminator.
  if (trimmed.IsEmpty()) return false;
  wchar_t* end = nullptr;
  // wcstod sets errno on a range error but does not clear it, so an older error would refuse a
  // good number.
  errno = 0;
  const double value = std::wcstod(trimmed.GetString(), &end);
  // Text after the number is refused as well: "0.25mm" stops at the m.
  if (errno != 0 || !end || *end != L'\0') return false;
  // Written so that NaN ("nan" parses) is refused too.
  if (!(value >= 0 && value <= (inches ? kMostInches : kMostMillimetres))) return false;
  millimetres = inches ? value / kMillimetresToInches : value;
  return true;
}

// Four decimals lose digits in inches: 0.25 mm is 0.0098425 and shows as 0.0098. Row text is
// therefore no source for the stored value.
CString CPsEditLineWeightDlg::valueText(double millimetres) const {
  CString text;
  text.Format(L"%.4f", m_inches ? millimetres * kMillimetresToInches : millimetres);
  return text;
}

BOOL CPsEditLineWeightDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  // Combo item 0 is the object's lineweight and has no row here, so item 5 means row 4; item 0 and
  // no selection (-1) both give row 0.
  m_firstSelected = std::max(m_comboSelection - 1, 0);
  m_toolTip.Create(this, TTS_NOPREFIX);
  const CString units = loadText(205933, L"Specifies the units in which to display the list of lineweights. You can "
                                         L"display the list of lineweights in inches or millimeters.");
  const struct {
    int control;
    CString text;
  } kTips[] = {
      {kMillimetres, units},
      {kInches, units},
      {kList, loadText(205932,
                       L"Lists the lineweights in the plot style table. There are a total of 28 lineweights including "
                       L"Use Object Lineweight. You can modify existing lineweights, but you can't add or delete them. "
                       L"If you change a lineweight value, other plot styles that use the lineweight also change.When "
                       L"you edit a lineweight value, it is rounded and displayed with a precision of four places past "
                       L"the decimal point. Lineweight values must be zero or a positive number. If you create a "
                       L"lineweight with a zero width, the line is plotted as thin as the plotter can create it. The "
                       L"maximum possible lineweight value is 100 millimeters (approximately four inches).")},
      {kEdit, loadText(205934, L"Makes the selected lineweight available for editing.")},
      {kSort, loadText(205935, L"Sorts the list of lineweights by value. If you change lineweight values, choose Sort "
                               L"Lineweights to resort the list.")},
  };
  for (const auto& tip : kTips)
    if (CWnd* control = GetDlgItem(tip.control)) m_toolTip.AddTool(control, tip.text);
  m_toolTip.Activate(TRUE);
  CheckDlgButton(m_inches ? kInches : kMillimetres, BST_CHECKED);
  CRect client;
  m_list.GetClientRect(&client);
  // Room for the vertical scroll bar is kept free, so that its appearance does not force a
  // horizontal one.
  const int width = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
  m_list.InsertColumn(0, loadText(20567, L"值"), LVCFMT_CENTER, width * 3 / 5);
  m_list.InsertColumn(1, loadText(20568, L"正在使用"), LVCFMT_LEFT, width * 2 / 5);
  // Without this style the list draws images in column 0 only, and the in-use mark belongs to
  // column 1.
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_SUBITEMIMAGES);
  // Image 1 marks a lineweight in use; white shows through.
  CBitmap marks;
  if (marks.Attach(::LoadBitmapW(printdesk::getPrintdeskresHandle(), MAKEINTRESOURCEW(2074))) &&
      m_images.Create(13, 13, ILC_COLOR24 | ILC_MASK, 0, 2)) {
    m_images.Add(&marks, RGB(255, 255, 255));
    m_list.SetImageList(&m_images, LVSIL_SMALL);
  }
  for (size_t i = 0; i < m_entries.size(); ++i) {
    const int row = m_list.InsertItem(static_cast<int>(i), valueText(m_entries[i].millimetres));
    if (static_cast<int>(i) == m_firstSelected)
      m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    showInUse(row);
  }
  m_list.SetFocus();
  // FALSE tells the dialog manager that the focus is already set, here to the list.
  return FALSE;
}

CString CPsEditLineWeightDlg::tooltipOf(int id) const {
  CString text;
  CWnd* control = GetDlgItem(id);
  if (control && m_toolTip.GetSafeHwnd()) m_toolTip.GetText(text, control);
  return text;
}

void CPsEditLineWeightDlg::showInUse(int row) {
  const bool inUse = m_entries[static_cast<size_t>(row)].inUse;
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  item.iSubItem = 1;
  item.iImage = inUse ? 1 : -1;
  m_list.SetItem(&item);
  // Over a pass through the rows the last one in use ends up in view.
  if (inUse) m_list.EnsureVisible(row, FALSE);
}

// Rows are rewritten in place, so after sorting the selection stays at its row number and not with
// its value.
void CPsEditLineWeightDlg::rewriteRows() {
  for (size_t i = 0; i < m_entries.size(); ++i) {
    m_list.SetItemText(static_cast<int>(i), 0, valueText(m_entries[i].millimetres));
    showInUse(static_cast<int>(i));
  }
}

void CPsEditLineWeightDlg::OnEdit() {
  const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  m_list.SetFocus();
  // EditLabel needs the list to have the focus, hence SetFocus first.
  m_list.EditLabel(row);
}

void CPsEditLineWeightDlg::OnSort() {
  // original moves along with its entry, which lets the caller tell where each lineweight went;
  // equal values keep their order.
  std::stable_sort(m_entries.begin(), m_entries.end(),
                   [](const Entry& a, const Entry& b) { return a.millimetres < b.millimetres; });
  for (size_t i = 0; i < m_entries.size(); ++i) m_entries[i].position = static_cast<int>(i);
  m_changed = true;
  rewriteRows();
}

void CPsEditLineWeightDlg::OnUnits() {
  const bool inches = IsDlgButtonChecked(kInches) == BST_CHECKED;
  // Both buttons lead here, and a click on the one already checked must not count as a change.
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
  // closeEditing sets this flag while its message box takes the focus from the label, so the same
  // text is not refused twice.
  if (m_handlingInvalid) return;
  const auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
  const int row = info->item.iItem;
  if (row < 0 || static_cast<size_t>(row) >= m_entries.size()) return;
  // A cancelled edit brings a null text; the old text stands in for it and takes the unchanged
  // path below.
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
    // result stays FALSE, so the list does not store the typed text itself; "0.5" appears as
    // 0.5000.
    text.Format(L"%.4f", _wtof(shown));
    m_list.SetItemText(row, 0, text);
    m_changed = true;
    return;
  }
  showRefusal();
  m_list.SetFocus();
  // The new label edit starts from the row's text, so the user corrects what was typed. Left as it
  // is, that text counts as unchanged and the row returns to its stored value.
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
    // The label being edited is taken to be that of the selected row; its text need not be
    // rewritten, as the dialog closes next.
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
  if (msg->message == WM_MOUSEMOVE && m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  // With a label already open, F2 goes on to the normal handling.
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
  // Cancel checks the label too: a refused value keeps the dialog open.
  if (closeEditing()) CKvUiDialog::OnCancel();
}
