/*
 * Edits the record's user fields as rows of names and values, and adds new ones through a small
 * dialog. The list places an edit control over a value cell and copies its text into the row at
 * each change, so the rows are current whenever an edit ends. The fields dialog fills the rows
 * from the record and rebuilds the record's fields from them on OK; until then additions,
 * deletions and edits live in the list alone. The add dialog asks its parent's list whether a name
 * is taken and hands back name and value after OK.
 */
#include "PlotStampUserFieldsDlg.h"

#include "../PrintdeskResources.h"
#include "PageSetupSupport.h"

#include <host/ui/KvUiMessageBox.h>

#include <mfc/DataExchange.h>
#include <mfc/Keyboard.h>
#include <mfc/ListViewDefs.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>

#include <algorithm>

using pagesetup::loadText;

// ---------------------------------------------------------------- the cell editor

BOOL CKvListCellEd::PreTranslateMessage(MSG* msg) {
  // These keys go straight to the edit control. Left to the dialog's own key handling, Return
  // would press the default button and Escape would cancel the dialog in the middle of an edit.
  // The high bit of GetKeyState means Ctrl is held, which covers shortcuts such as Ctrl+C.
  if (msg->message == WM_KEYDOWN &&
      (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || msg->wParam == VK_DELETE ||
       (::GetKeyState(VK_CONTROL) & 0x8000))) {
    ::TranslateMessage(msg);
    ::DispatchMessageW(msg);
    // Tells the caller the message is done, so it is not dispatched a second time.
    return TRUE;
  }
  return CEdit::PreTranslateMessage(msg);
}

// ---------------------------------------------------------------- the list

BEGIN_MESSAGE_MAP(CKvListCtrlEx, CListCtrl)
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEWHEEL()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CKvListCtrlEx::~CKvListCtrlEx() = default;

// The member is emptied before the window goes, so a call that comes back in during DestroyWindow
// finds no editor and returns. There is no text to save here, since OnCommand has already stored
// it in the row.
void CKvListCtrlEx::endEdit() {
  if (!m_editor) return;
  std::unique_ptr<CKvListCellEd> editor = std::move(m_editor);
  if (editor->GetSafeHwnd()) editor->DestroyWindow();
}

void CKvListCtrlEx::OnLButtonDown(UINT flags, CPoint point) {
  SetFocus();
  endEdit();
  LVHITTESTINFO hit{};
  hit.pt = point;
  SubItemHitTest(&hit);
  // A press beside the rows normally clears the selection. The first such press after a change
  // skips that handling, so the edited row stays selected; the next one behaves as usual.
  if (hit.iItem < 0) {
    if (!m_changed) CListCtrl::OnLButtonDown(flags, point);
    m_changed = false;
    return;
  }
  // The column as shown: the second place in display order.
  int order[2] = {0, 1};
  GetColumnOrderArray(order, 2);
  // Ctrl and Shift keep their usual meaning for selecting rows, and a press in the other column
  // selects as usual.
  if ((flags & (MK_CONTROL | MK_SHIFT)) || hit.iSubItem != order[1]) {
    CListCtrl::OnLButtonDown(flags, point);
    return;
  }
  SetItemState(hit.iItem, 0, LVIS_SELECTED);
  m_editedRow = hit.iItem;
  openEditor(hit.iItem);
}

// Places the editor over the value cell. Cells exist in report view alone, so other views are left
// without one.
void CKvListCtrlEx::openEditor(int row) {
  if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT) return;
  // Comes before the rectangle is read, because scrolling the row into view moves the cell.
  EnsureVisible(row, FALSE);
  CRect cell;
  if (!GetSubItemRect(row, 1, LVIR_BOUNDS, cell)) return;
  CRect client;
  GetClientRect(&client);
  if (cell.left < 0 || cell.left > client.right) {
    // Brings the left edge of the column to the left edge of the list; the old rectangle is then
    // stale and is read again.
    Scroll(CSize(cell.left, 0));
    GetSubItemRect(row, 1, LVIR_BOUNDS, cell);
  }
  // Ends 3 short of the column or at the client edge, whichever comes first: a cell at 100 in a
  // column 80 wide ends at 177, or at 150 in a client area 150 wide.
  cell.right = std::min(cell.left + GetColumnWidth(1) - 3, static_cast<int>(client.right));
  m_editorStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
  m_editor = std::make_unique<CKvListCellEd>(row, 1, GetItemText(row, 1));
  if (!m_editor->Create(m_editorStyle, cell, this, CKvListCellEd::kId)) {
    // A set m_editor means there is an editor window, so a failed creation must not leave the
    // object behind.
    m_editor.reset();
    return;
  }
  if (CWnd* parent = GetParent()) m_editor->SetFont(parent->GetFont());
  m_editor->SetWindowText(GetItemText(row, 1));
  m_editor->SetSel(0, -1);
  m_editor->SetFocus();
}

BOOL CKvListCtrlEx::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_editor && LOWORD(wParam) == CKvListCellEd::kId && HIWORD(wParam) == EN_CHANGE) {
    CString text;
    m_editor->GetWindowText(text);
    SetItemText(m_editor->row(), 1, text);
    // Opening the editor took the selection off the row. Giving it back also makes the dialog's
    // OnItemChanged enable the Delete button.
    SetItemState(m_editor->row(), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_changed = true;
    return TRUE;
  }
  return CListCtrl::OnCommand(wParam, lParam);
}

BOOL CKvListCtrlEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // A press in the header, either button, ends the edit.
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // Moving or resizing a column would shift the cell away from the editor. The message still goes
  // on to the base class, so the header works as usual.
  CHeaderCtrl* own = GetHeaderCtrl();
  if (header && own && header->hwndFrom == own->GetSafeHwnd() &&
      (header->code == NM_RCLICK || header->code == HDN_ITEMCLICKW || header->code == HDN_BEGINTRACKW))
    endEdit();
  return CListCtrl::OnNotify(wParam, lParam, result);
}

void CKvListCtrlEx::OnRButtonDown(UINT flags, CPoint point) {
  endEdit();
  CListCtrl::OnRButtonDown(flags, point);
}

BOOL CKvListCtrlEx::OnMouseWheel(UINT flags, short delta, CPoint point) {
  // openEditor places the editor once and nothing here moves it along with its row, so it goes
  // before the list scrolls.
  endEdit();
  return CListCtrl::OnMouseWheel(flags, delta, point);
}

void CKvListCtrlEx::OnDestroy() {
  // Destroys the editor while its parent window still exists.
  endEdit();
  CListCtrl::OnDestroy();
}

// ---------------------------------------------------------------- the fields dialog

IMPLEMENT_DYNAMIC(CKvPlotStampUserDefFieldDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CKvPlotStampUserDefFieldDlg, CKvUiDialog)
  ON_BN_CLICKED(CKvPlotStampUserDefFieldDlg::kAdd, &CKvPlotStampUserDefFieldDlg::OnAdd)
  ON_BN_CLICKED(CKvPlotStampUserDefFieldDlg::kDelete, &CKvPlotStampUserDefFieldDlg::OnDelete)
  ON_NOTIFY(LVN_ITEMCHANGED, CKvPlotStampUserDefFieldDlg::kList, &CKvPlotStampUserDefFieldDlg::OnItemChanged)
  ON_NOTIFY(LVN_BEGINLABELEDITW, CKvPlotStampUserDefFieldDlg::kList, &CKvPlotStampUserDefFieldDlg::OnBeginLabelEdit)
END_MESSAGE_MAP()

CKvPlotStampUserDefFieldDlg::CKvPlotStampUserDefFieldDlg(CKvPlotstampMark* mark)
    : CKvUiDialog(IDD, nullptr, printdesk::getPrintdeskresHandle()), m_mark(mark) {}

void CKvPlotStampUserDefFieldDlg::DoDataExchange(CDataExchange* pDX) {
  CKvUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kList, m_list);
}

BOOL CKvPlotStampUserDefFieldDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  CRect client;
  m_list.GetClientRect(&client);
  const int half = client.Width() / 2;
  m_list.InsertColumn(0, loadText(20478, L"名称"), LVCFMT_LEFT, half);
  m_list.InsertColumn(1, loadText(20479, L"值"), LVCFMT_LEFT, half);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
  m_toolTip.Create(this, 1);
  m_toolTip.Activate(TRUE);
  const struct {
    int control;
    unsigned textId;
    const wchar_t* text;
  } kTips[] = {
      {kAdd, 20480, L"添加可编辑的用户定义字段。"},
      {kDelete, 20482, L"允许删除选定的用户定义字段。"},
      {kList, 20483, L"列出可用的用户定义字段。"},
  };
  for (const auto& tip : kTips)
    if (CWnd* control = GetDlgItem(tip.control)) m_toolTip.AddTool(control, loadText(tip.textId, tip.text));
  // Disabled before the rows are selected below: selecting row 0 sends the notification that
  // enables it again, and with an empty list it stays disabled.
  GetDlgItem(kDelete)->EnableWindow(FALSE);
  if (m_mark) {
    int row = 0;
    for (const auto& field : m_mark->m_userFields) {
      m_list.InsertItem(row, field.first);
      m_list.SetItemText(row, 1, field.second);
      ++row;
    }
  }
  m_list.SetFocus();
  m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // FALSE keeps the focus set here; TRUE would let the dialog move it to its first control.
  return FALSE;
}

// Compares without regard to case, so "Rev" and "REV" are the same name. It reads the rows, so
// fields added since the dialog opened count before they reach the record.
bool CKvPlotStampUserDefFieldDlg::hasName(const CString& name) const {
  for (int row = 0; row < m_list.GetItemCount(); ++row)
    if (m_list.GetItemText(row, 0).CompareNoCase(name) == 0) return true;
  return false;
}

CString CKvPlotStampUserDefFieldDlg::tooltipOf(int id) const {
  CString text;
  CWnd* control = GetDlgItem(id);
  if (control && m_toolTip.GetSafeHwnd()) m_toolTip.GetText(text, control);
  return text;
}

BOOL CKvPlotStampUserDefFieldDlg::PreTranslateMessage(MSG* msg) {
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  return CKvUiDialog::PreTranslateMessage(msg);
}

void CKvPlotStampUserDefFieldDlg::OnItemChanged(NMHDR*, LRESULT* result) {
  // Counts the selection afresh, because this notification also comes for changes that do not
  // concern it.
  if (CWnd* remove = GetDlgItem(kDelete)) remove->EnableWindow(m_list.GetSelectedCount() > 0);
  *result = 0;
}

// Names are not edited in place.
void CKvPlotStampUserDefFieldDlg::OnBeginLabelEdit(NMHDR*, LRESULT* result) { *result = TRUE; }

// Inserts before the first name that sorts after the new one, without regard to case: "b" goes to
// row 1 between "A" and "C". If no name sorts after it, it goes to the end.
void CKvPlotStampUserDefFieldDlg::OnAdd() {
  CKvDwgPropsAddProp dialog(this);
  if (dialog.DoModal() != IDOK) return;
  int at = m_list.GetItemCount();
  for (int row = 0; row < m_list.GetItemCount(); ++row)
    if (m_list.GetItemText(row, 0).CompareNoCase(dialog.name()) > 0) {
      at = row;
      break;
    }
  m_list.InsertItem(at, dialog.name());
  m_list.SetItemText(at, 1, dialog.value());
}

void CKvPlotStampUserDefFieldDlg::OnDelete() {
  // A press at the list's origin ends an edit, as the user's would.
  m_list.SendMessage(WM_LBUTTONDOWN, 0, 0);
  m_list.SendMessage(WM_LBUTTONUP, 0, 0);
  // Read after the press, which can change the selection. With several rows selected, the first
  // one is deleted.
  const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  m_list.DeleteItem(row);
  const int count = m_list.GetItemCount();
  if (count == 0) {
    GetDlgItem(kDelete)->EnableWindow(FALSE);
    return;
  }
  // The row that moved up takes the selection, or the new last row if the last was deleted: of
  // three rows, deleting row 2 selects row 1 and deleting row 0 selects row 0.
  const int next = row < count ? row : row - 1;
  m_list.SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CKvPlotStampUserDefFieldDlg::OnOK() {
  m_list.endEdit();
  if (m_mark) {
    // Rebuilt from nothing, so that deleted rows vanish from the record too.
    m_mark->m_userFields.clear();
    for (int row = 0; row < m_list.GetItemCount(); ++row)
      m_mark->m_userFields[m_list.GetItemText(row, 0)] = m_list.GetItemText(row, 1);
  }
  EndDialog(IDOK);
}

// ---------------------------------------------------------------- adding a field

namespace {

bool holdsRefusedCharacter(const CString& name) { return name.FindOneOf(L"\"\\<>/?:;*|,=`") >= 0; }

}  // namespace

IMPLEMENT_DYNAMIC(CKvDwgPropsAddProp, CKvUiDialog)

BEGIN_MESSAGE_MAP(CKvDwgPropsAddProp, CKvUiDialog)
  ON_EN_SETFOCUS(CKvDwgPropsAddProp::kValue, &CKvDwgPropsAddProp::OnValueFocus)
END_MESSAGE_MAP()

CKvDwgPropsAddProp::CKvDwgPropsAddProp(CKvPlotStampUserDefFieldDlg* fields)
    : CKvUiDialog(IDD, fields, printdesk::getPrintdeskresHandle()), m_fields(fields) {}

BOOL CKvDwgPropsAddProp::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  m_toolTip.Create(this, 0);
  if (CWnd* name = GetDlgItem(kName)) name->SetFocus();
  // Keeps the focus on the name field, as set above.
  return FALSE;
}

BOOL CKvDwgPropsAddProp::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_MOUSEMOVE && m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  return CKvUiDialog::PreTranslateMessage(msg);
}

CString CKvDwgPropsAddProp::trimmedName() const {
  CString name;
  GetDlgItemText(kName, name);
  name.Trim();
  return name;
}

void CKvDwgPropsAddProp::backToName() {
  if (CWnd* name = GetDlgItem(kName)) name->SetFocus();
}

// Checks the name early, as the user moves on to the value. An empty name passes here, so the
// value may be filled in first; OnOK refuses it.
void CKvDwgPropsAddProp::OnValueFocus() {
  const CString name = trimmedName();
  if (holdsRefusedCharacter(name)) {
    backToName();
    return;
  }
  if (m_fields && m_fields->hasName(name)) {
    // The focus moves before the message box opens, so closing the box does not return it to the
    // value field and start this check again.
    backToName();
    KvUiMessageBox(loadText(20419, L"已有命名"), nullptr, MB_ICONEXCLAMATION);
  }
}

// The first rule broken gives the message: empty, longer than 256 characters, or already in the
// list. A name of exactly 256 characters passes, and an empty reason means the name is good.
void CKvDwgPropsAddProp::OnOK() {
  const CString name = trimmedName();
  CString why;
  if (name.IsEmpty())
    why = loadText(204831, L"字段名称不能为空！");
  else if (name.GetLength() > 256)
    why = loadText(204833, L"字段名成超过256个字符！");
  else if (m_fields && m_fields->hasName(name))
    why = loadText(204832, L"字段名称已经存在！");
  if (!why.IsEmpty()) {
    KvUiMessageBox(why, nullptr, MB_ICONEXCLAMATION);
    backToName();
    return;
  }
  // Copied now because the caller reads both after DoModal, when the controls are gone.
  GetDlgItemText(kName, m_name);
  GetDlgItemText(kValue, m_value);
  EndDialog(IDOK);
}
