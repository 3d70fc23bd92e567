// The layer list's column layout: hiding and showing columns from the
// header's menu, their visibility and widths in the registry, and the
// header's divider drags and column moves.
#include "LayerListCtrl.h"

#include <host/RegistryAccess.h>
#include <host/ui/PxUiDialog.h>
#include <host/Host.h>
#include <mfc/Menu.h>

namespace {

// The size that bounds every index into m_columnVisible in the loops and checks here.
constexpr int kListColumnSlots = 19;
constexpr int kListNameColumn = 1;

bool isLineweightColumn(int column) { return column == 7 || column == 15; }

// Column 7 keeps its width under "Column7" and its hidden flag under "Column7-Invisible", so
// hiding a column leaves its stored width alone.
CString valueName(int column, bool invisible) {
  CString name;
  name.Format(invisible ? L"Column%d-Invisible" : L"Column%d", column);
  return name;
}

bool paletteIsLayerDialog() {
  resbuf value{};
  return kvedGetVar(L"LAYERDLGMODE", &value) == RTNORM && value.restype == RTSHORT && value.resval.rint == 1;
}

}  // namespace

BOOL CKvLayerListCtrl::IsColumnVisible(int column) const {
  return column >= 0 && column < kListColumnSlots && m_columnVisible[static_cast<size_t>(column)] != 0;
}

// An empty key means that nothing is to be loaded or stored: no dialog, no window, a list without
// header, or a dialog without a key. Otherwise the control id is added, so two lists of one dialog
// keep separate settings.
CString CKvLayerListCtrl::ColumnsKey(CPxUiDialog* dialog) const {
  if (!dialog || !m_hWnd || (GetStyle() & LVS_NOCOLUMNHEADER)) return CString();
  const CString dialogKey = dialog->GetDialogKey();
  if (dialogKey.IsEmpty()) return CString();
  CString key;
  key.Format(L"%s\\ListView-%d", static_cast<LPCWSTR>(dialogKey), GetDlgCtrlID());
  return key;
}

// Without a key the visibility flags and widths stay as they were.
void CKvLayerListCtrl::LoadColumnVisibility(CPxUiDialog* dialog) {
  const CString key = ColumnsKey(dialog);
  if (key.IsEmpty()) return;
  CPxUiRegistryAccess access;
  access.open(HKEY_CURRENT_USER, key);
  for (int column = 0; column < kListColumnSlots; ++column) {
    DWORD invisible = 0;
    access.getDWord(valueName(column, true), invisible);
    // The menu cannot show the name column again: it never hides.
    const int visible = invisible == 0 || column == kListNameColumn ? 1 : 0;
    if (!visible) SetColumnWidth(column, 0);
    m_columnVisible[static_cast<size_t>(column)] = visible;
  }
}

void CKvLayerListCtrl::SaveColumnWidths(CPxUiDialog* dialog) {
  const CString key = ColumnsKey(dialog);
  if (key.IsEmpty()) return;
  CPxUiRegistryWriteAccess access;
  if (!access.open(HKEY_CURRENT_USER, key)) return;
  CHeaderCtrl* header = GetHeaderCtrl();
  const int count = header ? header->GetItemCount() : 0;
  for (int column = 0; column < count && column < kListColumnSlots; ++column) {
    // A hidden column has width 0; saving that would overwrite the width ShowHideColumn needs to
    // open it again.
    if (!m_columnVisible[static_cast<size_t>(column)]) continue;
    int width = GetColumnWidth(column);
    // The lineweight columns keep half as much again as they show.
    if (isLineweightColumn(column)) width = width * 3 / 2;
    access.setDWord(valueName(column, false), static_cast<DWORD>(width));
  }
}

void CKvLayerListCtrl::ShowColumnMenu(CWnd* header, int) {
  CPoint cursor;
  ::GetCursorPos(&cursor);
  CHeaderCtrl* own = GetHeaderCtrl();
  const int count = own ? own->GetItemCount() : 0;
  (void)header;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  for (int column = 0; column < count; ++column) {
    wchar_t title[256] = {};
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT;
    info.pszText = title;
    info.cchTextMax = 256;
    GetColumn(column, &info);
    UINT flags = MF_STRING;
    if (column == kListNameColumn)
      flags |= MF_CHECKED | MF_GRAYED;
    else if (IsColumnVisible(column))
      flags |= MF_CHECKED;
    // The name entry is grayed and carries the id of column 0, so this menu sends no command for
    // the name column. The other ids are kColumnMenuFirst plus the list column, which
    // ShowHideColumn subtracts again.
    menu.AppendMenu(flags, static_cast<UINT_PTR>(kColumnMenuFirst + (column == kListNameColumn ? 0 : column)), title);
  }
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
  menu.DestroyMenu();
}

// Toggles one column. Hiding only shuts it to width 0, so the column numbers stay the same, and
// stores the flag but no width: showing it later uses the width SaveColumnWidths wrote last.
// Without a key the toggle still works but is not remembered.
void CKvLayerListCtrl::ShowHideColumn(UINT command) {
  if (command < static_cast<UINT>(kColumnMenuFirst) || command > static_cast<UINT>(kColumnMenuLast)) return;
  const int column = static_cast<int>(command) - kColumnMenuFirst;
  const CString key = ColumnsKey(m_pSettingsDialog);
  SetRedraw(FALSE);
  int& visible = m_columnVisible[static_cast<size_t>(column)];
  if (visible) {
    SetColumnWidth(column, 0);
    visible = 0;
    CPxUiRegistryWriteAccess access;
    if (!key.IsEmpty() && access.open(HKEY_CURRENT_USER, key)) access.setDWord(valueName(column, true), 1);
  } else {
    visible = 1;
    DWORD width = 0;
    if (!key.IsEmpty()) {
      CPxUiRegistryAccess read;
      if (read.open(HKEY_CURRENT_USER, key)) read.getDWord(valueName(column, false), width);
    }
    // Without a stored width (none was saved yet, or a damaged one) the
    // column fits its title and content instead of staying shut.
    const int stored = static_cast<int>(width);
    // The signed cast also catches huge values: 0xFFFFFFFF becomes -1 and the column is fitted
    // instead.
    SetColumnWidth(column, stored > 0 ? stored : LVSCW_AUTOSIZE_USEHEADER);
    CPxUiRegistryWriteAccess access;
    if (!key.IsEmpty() && access.open(HKEY_CURRENT_USER, key)) access.setDWord(valueName(column, true), 0);
  }
  SetRedraw(TRUE);
}

void CKvLayerListCtrl::OnHeaderBeginTrack(NMHDR* header, LRESULT* result) {
  // Taking the focus ends an open cell edit before the columns move under it.
  SetFocus();
  const int column = reinterpret_cast<NMHEADERW*>(header)->iItem;
  // A hidden column cannot be pulled open.
  *result = column >= 0 && column < kListColumnSlots && !m_columnVisible[static_cast<size_t>(column)] ? TRUE : FALSE;
}

void CKvLayerListCtrl::OnHeaderEndTrack(NMHDR*, LRESULT* result) {
  *result = 0;
  // Widths are stored after a divider drag only in the palette and only while LAYERDLGMODE reads
  // 1.
  if (!IsPaletteMode() || !paletteIsLayerDialog()) return;
  if (m_pSettingsDialog) SaveColumnWidths(m_pSettingsDialog);
  if (m_host) m_host->saveColumnOrder();
}

// The zero result lets the header carry out the move itself.
void CKvLayerListCtrl::OnHeaderEndDrag(NMHDR*, LRESULT* result) {
  *result = 0;
  // The pane asks the palette to save the order once the header has applied it.
  if (IsPaletteMode() && m_pSettingsDialog)
    if (CWnd* pane = GetParent()) pane->PostMessage(WM_COMMAND, MAKEWPARAM(1036, 0), 0);
}
