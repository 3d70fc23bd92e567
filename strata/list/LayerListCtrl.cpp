/*
 * Shows layer rows as a report list and turns mouse and keyboard input into selection, in-place
 * edits, notifications to the parent and drags to the host's tree. A press, the moves and the
 * release share m_ptPress, m_bMouseDown and the mouse capture; a release without a band ends in
 * ClickCell, which F2 and Space call too. ClickCell opens the editor or sends NM_CLICK. The editor
 * ends through its loss of focus, which validates the text and sends it to the host window. Column
 * numbers go through LayoutColumn before they are given a meaning.
 */
#include "LayerListCtrl.h"

#include "../frame/StrataResources.h"
#include "../layers/LayerMessages.h"
#include "../layers/LayerTexts.h"

#include <host/SysVars.h>
#include <host/UiLibrary.h>
#include <host/WcMatch.h>
#include <drawing/ResBuf.h>
#include <mfc/Dc.h>
#include <mfc/Keyboard.h>
#include <win32/Clipboard.h>
#include <win32/Gdi.h>
#include <win32/Resources.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

IMPLEMENT_DYNAMIC(CKvLayerListEdit, CEdit)
IMPLEMENT_DYNAMIC(CKvLayerListCtrl, CKvLayerListBase)

BEGIN_MESSAGE_MAP(CKvLayerListEdit, CEdit)
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKvLayerListCtrl, CKvLayerListBase)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CKvLayerListCtrl::OnColumnClick)
  ON_NOTIFY(HDN_BEGINTRACKW, 0, &CKvLayerListCtrl::OnHeaderBeginTrack)
  ON_NOTIFY(HDN_BEGINTRACKA, 0, &CKvLayerListCtrl::OnHeaderBeginTrack)
  ON_NOTIFY(HDN_ENDTRACKW, 0, &CKvLayerListCtrl::OnHeaderEndTrack)
  ON_NOTIFY(HDN_ENDTRACKA, 0, &CKvLayerListCtrl::OnHeaderEndTrack)
  ON_NOTIFY(HDN_ENDDRAG, 0, &CKvLayerListCtrl::OnHeaderEndDrag)
  ON_COMMAND_RANGE(CKvLayerListCtrl::kColumnMenuFirst, CKvLayerListCtrl::kColumnMenuLast,
                   &CKvLayerListCtrl::ShowHideColumn)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kRightToLeftReading = 0x2000;  // WS_EX_RTLREADING

// The high bit means that the key is down; the low bit is only the toggle state.
bool keyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// A variable that cannot be read, has another type or holds anything but 1 counts as off.
bool showsLayerUsage() {
  resbuf value{};
  return kvedGetVar(L"SHOWLAYERUSAGE", &value) == RTNORM && value.restype == RTSHORT && value.resval.rint == 1;
}

// A viewport freeze does not count as an override.
bool hasOverrides(const LayerRow& row) {
  return row.hasVpColor || row.hasVpLinetype || row.hasVpLineweight || row.hasVpTransparency || row.hasVpPlotStyle;
}

// DEFPOINTS is shown as not plotting whatever its own flag says, both in CellText and in
// IconBitmapId.
bool isDefpoints(const LayerRow& row) { return row.name.CompareNoCase(L"DEFPOINTS") == 0; }

const wchar_t* trueFalse(bool value) { return value ? L"TRUE" : L"FALSE"; }

int sign(long long value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

// The status column's order: marked rows first, then ordinary, then current;
// ordinary rows by their usage class.
int usageClass(const LayerRow& row, bool usage) {
  // With usage display off each row counts as in use. An unused row with overrides is class 4 when
  // it is on and class 3 when it is off.
  const bool inUse = row.isInUse || !usage;
  if (hasOverrides(row)) return inUse ? 3 : 4;
  return inUse ? 1 : 0;
}

// Lives on Sort's stack during SortItems. The column is the list's number, not yet translated by
// LayoutColumn.
struct SortContext {
  const CKvLayerListCtrl* list;
  int column;
  bool ascending;
  bool usage;
};

int compareColumn(const SortContext& context, int column, const LayerRow* a, const LayerRow* b) {
  if (!a || !b || column < 0 || column > 18) return 0;
  // Descending order comes from swapping the rows, not from negating the result. It happens in
  // every call, so the name tie-break of compareRows is reversed as well.
  if (!context.ascending) std::swap(a, b);
  switch (context.list->LayoutColumn(column)) {
    case CKvLayerListCtrl::kStatus: {
      if (a->state != b->state) return sign(static_cast<int>(a->state) - static_cast<int>(b->state));
      // Two erased or two current rows tie here and are ordered by name; the usage class separates
      // only rows of state 0.
      if (a->state != 0) return 0;
      return sign(usageClass(*a, context.usage) - usageClass(*b, context.usage));
    }
    case CKvLayerListCtrl::kName:
      return sign(a->name.CompareNoCase(b->name));
    case CKvLayerListCtrl::kDescription:
      return sign(a->description.CompareNoCase(b->description));
    case CKvLayerListCtrl::kOn:
      return sign(static_cast<int>(a->isOff) - static_cast<int>(b->isOff));
    case CKvLayerListCtrl::kFreeze:
      return sign(static_cast<int>(a->isFrozen) - static_cast<int>(b->isFrozen));
    case CKvLayerListCtrl::kLock:
      return sign(static_cast<int>(a->isLocked) - static_cast<int>(b->isLocked));
    case CKvLayerListCtrl::kPlot:
      return sign(static_cast<int>(a->isPlottable) - static_cast<int>(b->isPlottable));
    case CKvLayerListCtrl::kNewVpFreeze:
      return sign(static_cast<int>(a->isNewVpFrozen) - static_cast<int>(b->isNewVpFrozen));
    case CKvLayerListCtrl::kVpFreeze:
      return sign(static_cast<int>(a->isVpFrozen) - static_cast<int>(b->isVpFrozen));
    case CKvLayerListCtrl::kColor:
      // Colours order by their numeric value, not by the name shown in the cell.
      return sign(static_cast<long long>(a->color.color()) - static_cast<long long>(b->color.color()));
    case CKvLayerListCtrl::kVpColor:
      return sign(static_cast<long long>(a->vpColor.color()) - static_cast<long long>(b->vpColor.color()));
    case CKvLayerListCtrl::kLinetype:
      // Linetypes order by name, which is looked up from the id at each comparison.
      return sign(linetypeNameOf(a->linetypeId).CompareNoCase(linetypeNameOf(b->linetypeId)));
    case CKvLayerListCtrl::kVpLinetype:
      return sign(linetypeNameOf(a->vpLinetypeId).CompareNoCase(linetypeNameOf(b->vpLinetypeId)));
    case CKvLayerListCtrl::kLineweight:
      // Widened to 64 bits before the subtraction, so the difference cannot overflow and change
      // its sign.
      return sign(static_cast<long long>(a->lineweight) - b->lineweight);
    case CKvLayerListCtrl::kVpLineweight:
      return sign(static_cast<long long>(a->vpLineweight) - b->vpLineweight);
    case CKvLayerListCtrl::kTransparency:
      return sign(static_cast<int>(a->transparency) - static_cast<int>(b->transparency));
    case CKvLayerListCtrl::kVpTransparency:
      return sign(static_cast<int>(a->vpTransparency) - static_cast<int>(b->vpTransparency));
    case CKvLayerListCtrl::kPlotStyle:
      return sign(a->plotStyle.CompareNoCase(b->plotStyle));
    case CKvLayerListCtrl::kVpPlotStyle:
      return sign(a->vpPlotStyle.CompareNoCase(b->vpPlotStyle));
    default:
      return 0;
  }
}

// The item data is the row's record, so no row is looked up by index
// while sorting: n log n comparisons, each of constant cost.
int CALLBACK compareRows(LPARAM first, LPARAM second, LPARAM parameter) {
  const auto* context = reinterpret_cast<const SortContext*>(parameter);
  const auto* a = reinterpret_cast<const RowItemData*>(first);
  const auto* b = reinterpret_cast<const RowItemData*>(second);
  if (!a || !b || !a->row || !b->row) return 0;
  const int byColumn = compareColumn(*context, context->column, a->row, b->row);
  // Rows equal in the chosen column fall back to their names, so layers of one colour stand in
  // name order. In the name column itself a tie remains a tie.
  if (byColumn != 0 || context->list->LayoutColumn(context->column) == CKvLayerListCtrl::kName) return byColumn;
  return compareColumn(*context, CKvLayerListCtrl::kName, a->row, b->row);
}

}  // namespace

// The editor --------------------------------------------------------------------

BOOL CKvLayerListEdit::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return CEdit::PreTranslateMessage(msg);
  if (msg->wParam == VK_RETURN) {
    // Enter commits indirectly: moving the focus to the list raises this editor's kill-focus,
    // which leads to EditorLostFocus. The editor's window may be gone when SetFocus returns, so
    // nothing of it may be used after this. TRUE keeps the key from the dialog's default button.
    m_list->SetFocus();
    return TRUE;
  }
  if (msg->wParam == VK_ESCAPE) {
    m_list->CancelEdit();
    return TRUE;
  }
  // Delete and Ctrl keys are the editor's, not the dialog's accelerators.
  if (msg->wParam == VK_DELETE || keyDown(VK_CONTROL)) {
    ::TranslateMessage(msg);
    ::DispatchMessageW(msg);
    return TRUE;
  }
  return CEdit::PreTranslateMessage(msg);
}

void CKvLayerListEdit::OnKillFocus(CWnd* newWindow) {
  // The edit control finishes its own handling first, because EditorLostFocus may destroy the
  // window.
  CEdit::OnKillFocus(newWindow);
  m_list->EditorLostFocus(newWindow);
}

// The list ----------------------------------------------------------------------

CKvLayerListCtrl::CKvLayerListCtrl() {
  m_hNoDropCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32648));  // IDC_NO
  if (HINSTANCE strata = getModuleResourceHandle()) m_hDropCursor = ::LoadCursorW(strata, MAKEINTRESOURCEW(404));
}

CKvLayerListCtrl::~CKvLayerListCtrl() {
  if (m_pEdit && m_pEdit->m_hWnd) m_pEdit->DestroyWindow();
  if (m_hDropCursor) ::DestroyIcon(m_hDropCursor);
}

// The host answers questions and carries out actions; the host window receives the text of
// finished edits. Either may be null: without a host ValidateEdit refuses names, and without a
// window finishEdit drops the text.
void CKvLayerListCtrl::SetHost(LayerListHost* host, CWnd* hostWindow) {
  m_host = host;
  m_hostWindow = hostWindow;
}

// Turns a list column into its meaning. Outside paper space the list's column 12 is the
// description; in paper space 12 is the viewport freeze and the description has its own later
// number. Use the result for comparisons with the column constants, and the untranslated number
// for calls to the list control.
int CKvLayerListCtrl::LayoutColumn(int column) const {
  if (!m_bPaperSpace && column == 12) return kDescription;
  return column;
}

// The text of a cell for copying, for tooltips and for cells drawn as plain text. Status and
// on/off cells give fixed words that do not follow the language, and lineweights give their sort
// key, not the text that DrawSubItem shows.
CString CKvLayerListCtrl::CellText(const LayerRow* row, int column) const {
  if (!row) return CString();
  switch (LayoutColumn(column)) {
    case kStatus:
      if (row->state == -1) return L"kErased";
      if (row->state == 1) return L"kVPCurrent";
      if (showsLayerUsage())
        return hasOverrides(*row) ? (row->isInUse ? L"kVPUsed" : L"kVPUnused") : (row->isInUse ? L"kUsed" : L"kUnused");
      // Without usage display a row counts as used, so an unused layer without overrides reads
      // kUsed.
      return hasOverrides(*row) ? L"kVPUsed" : L"kUsed";
    case kName:
      return row->name;
    case kOn:
      return trueFalse(!row->isOff);
    case kFreeze:
      return trueFalse(row->isFrozen);
    case kLock:
      return trueFalse(row->isLocked);
    case kColor:
      return row->color.colorNameForDisplay().c_str();
    case kLinetype:
      return linetypeNameOf(row->linetypeId);
    case kLineweight:
      return lineweightSortKey(row->lineweight);
    case kTransparency: {
      CString text;
      text.Format(L"%d", static_cast<int>(row->transparency));
      return text;
    }
    case kPlotStyle:
      return row->plotStyle;
    case kPlot:
      return trueFalse(row->isPlottable && !isDefpoints(*row));
    case kNewVpFreeze:
      return trueFalse(row->isNewVpFrozen);
    case kVpFreeze:
      return trueFalse(row->isVpFrozen);
    case kVpColor:
      return row->vpColor.colorNameForDisplay().c_str();
    case kVpLinetype:
      return linetypeNameOf(row->vpLinetypeId);
    case kVpLineweight:
      return lineweightSortKey(row->vpLineweight);
    case kVpTransparency: {
      CString text;
      text.Format(L"%d", static_cast<int>(row->vpTransparency));
      return text;
    }
    case kVpPlotStyle:
      return row->vpPlotStyle;
    case kDescription:
      return row->description;
    default:
      return CString();
  }
}

// The order of the tests is the priority: erased, then current, then usage. A current row with
// overrides has a picture of its own (539 instead of 512), while its text is kVPCurrent in both
// cases.
int CKvLayerListCtrl::StatusBitmapId(const LayerRow& row, bool showsUsage) {
  if (row.state == -1) return 531;
  if (row.state == 1) return hasOverrides(row) ? 539 : 512;
  if (showsUsage) {
    if (hasOverrides(row)) return row.isInUse ? 537 : 538;
    return row.isInUse ? 514 : 532;
  }
  return hasOverrides(row) ? 537 : 514;
}

// Takes a column already translated by LayoutColumn. 0 means that the column shows no icon;
// GetCellToolTip relies on that to tell icon cells from text cells.
int CKvLayerListCtrl::IconBitmapId(const LayerRow& row, int layoutColumn) {
  switch (layoutColumn) {
    case kOn:
      return row.isOff ? 510 : 511;
    case kFreeze:
      return row.isFrozen ? 508 : 509;
    case kLock:
      return row.isLocked ? 506 : 507;
    case kPlot:
      if (isDefpoints(row)) return 601;
      return row.isPlottable ? 505 : 504;
    case kNewVpFreeze:
      return row.isNewVpFrozen ? 502 : 503;
    case kVpFreeze:
      return row.isVpFrozen ? 502 : 503;
    default:
      return 0;
  }
}

void CKvLayerListCtrl::drawBitmap(CDC* dc, int id, const RECT& cell, bool centred) {
  // Loaded afresh at each draw, so a change of the resource module shows at the next paint.
  HBITMAP bitmap = ::LoadBitmapW(ResourceModule(), MAKEINTRESOURCEW(id));
  if (!bitmap) return;
  BITMAP info{};
  ::GetObjectW(bitmap, sizeof(info), &info);
  HDC memory = ::CreateCompatibleDC(dc->m_hDC);
  // The old object is selected back before the bitmap is deleted, since GDI does not delete a
  // bitmap that is still selected into a device context.
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  // The width is cut to the cell, not scaled: a bitmap 16 wide shows its left 10 pixels in a cell
  // of 10, and when centred in a cell of 30 it starts 7 pixels in. The height is stretched to the
  // cell, and white pixels stay transparent.
  const int width = std::min<int>(info.bmWidth, cell.right - cell.left);
  const int left = centred ? cell.left + (cell.right - cell.left - width) / 2 : cell.left;
  const int height = cell.bottom - cell.top;
  ::TransparentBlt(dc->m_hDC, left, cell.top, width, height, memory, 0, 0, width, info.bmHeight, RGB(255, 255, 255));
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  ::DeleteObject(bitmap);
}

void CKvLayerListCtrl::DrawSubItem(int item, int subItem, RECT* rect, CDC* dc, int, int) {
  const LayerRow* row = GetItemRow(item);
  if (!row || !rect || !dc) return;
  const int column = LayoutColumn(subItem);
  bool overridden = false;
  switch (column) {
    case kName:
      overridden = hasOverrides(*row);
      break;
    case kColor:
    case kVpColor:
      overridden = row->hasVpColor;
      break;
    case kLinetype:
    case kVpLinetype:
      overridden = row->hasVpLinetype;
      break;
    case kLineweight:
    case kVpLineweight:
      overridden = row->hasVpLineweight;
      break;
    case kTransparency:
    case kVpTransparency:
      overridden = row->hasVpTransparency;
      break;
    case kPlotStyle:
    case kVpPlotStyle:
      overridden = row->hasVpPlotStyle;
      break;
    default:
      break;
  }
  // Filled before the content so that the content lies on top. An override marks both the global
  // and the viewport column of its property, and any override marks the name.
  if (overridden) dc->FillSolidRect(rect, kvuiGetVpOverrideBackgroundColor());
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_WORD_ELLIPSIS;
  switch (column) {
    case kStatus:
      drawBitmap(dc, StatusBitmapId(*row, showsLayerUsage()), *rect, false);
      break;
    case kOn:
    case kFreeze:
    case kLock:
    case kPlot:
    case kNewVpFreeze:
    case kVpFreeze:
      drawBitmap(dc, IconBitmapId(*row, column), *rect, true);
      break;
    case kLineweight:
    case kVpLineweight: {
      const int weight = column == kLineweight ? row->lineweight : row->vpLineweight;
      RECT bar = *rect;
      // The sample takes the left third: in a cell 90 wide the bar gets 30 pixels and the text the
      // other 60.
      bar.right = bar.left + (bar.right - bar.left) / 3;
      drawLineweightSample(dc->m_hDC, bar, weight, 0.5, dc->GetTextColor());
      RECT text = *rect;
      text.left = bar.right;
      DrawSubItemText(lineweightText(weight), &text, dc, format);
      break;
    }
    case kColor:
    case kVpColor:
      DrawSubItemText(CString((column == kColor ? row->color : row->vpColor).colorNameForDisplay().c_str()), rect, dc,
                      format);
      break;
    default:
      // CellText translates the column itself, so it gets the list's number.
      DrawSubItemText(CellText(row, subItem), rect, dc, format);
      break;
  }
}

// One line for the layer and one for each overridden property. The patterns come from the
// resources and carry their own leading line break; a translation must keep the kind and order of
// the placeholders, %d for transparency and %s elsewhere.
CString CKvLayerListCtrl::OverrideSummary(const LayerRow& row) const {
  CString summary;
  summary.Format(strataText(1591, L"Layer:%s"), row.name.GetString());
  CString line;
  if (row.hasVpColor) {
    line.Format(strataText(1592, L"\nGlobal Color:%s    VP Color:%s"), row.color.colorNameForDisplay().c_str(),
                row.vpColor.colorNameForDisplay().c_str());
    summary += line;
  }
  if (row.hasVpLinetype) {
    line.Format(strataText(1593, L"\nGlobal Linetype:%s    VP Linetype:%s"), linetypeNameOf(row.linetypeId).GetString(),
                linetypeNameOf(row.vpLinetypeId).GetString());
    summary += line;
  }
  if (row.hasVpLineweight) {
    line.Format(strataText(1594, L"\nGlobal Lineweight:%s    VP Lineweight:%s"), lineweightText(row.lineweight).GetString(),
                lineweightText(row.vpLineweight).GetString());
    summary += line;
  }
  if (row.hasVpTransparency) {
    line.Format(strataText(1595, L"\nGlobal Transparency:%d    VP Transparency:%d"), static_cast<int>(row.transparency),
                static_cast<int>(row.vpTransparency));
    summary += line;
  }
  if (row.hasVpPlotStyle) {
    line.Format(strataText(1596, L"\nGlobal Plot Style:%s    VP Plot Style:%s"), row.plotStyle.GetString(),
                row.vpPlotStyle.GetString());
    summary += line;
  }
  return summary;
}

// FALSE means that the point is on no row with a layer. TRUE with empty text means a cell that
// needs no tip: an icon, a status without overrides, or text no wider than its column.
BOOL CKvLayerListCtrl::GetCellToolTip(CPoint point, CString& text) {
  text.Empty();
  LVHITTESTINFO hit{};
  hit.pt = point;
  SubItemHitTest(&hit);
  if (hit.iItem < 0) return FALSE;
  const LayerRow* row = GetItemRow(hit.iItem);
  if (!row) return FALSE;
  const int column = LayoutColumn(hit.iSubItem);
  if (column == kStatus) {
    if (hasOverrides(*row)) text = OverrideSummary(*row);
    return TRUE;
  }
  if (IconBitmapId(*row, column) != 0) return TRUE;
  // Lineweights and colours are measured by the text the cell draws; for a lineweight CellText
  // would give the sort key.
  CString cell = column == kLineweight || column == kVpLineweight
                     ? lineweightText(column == kLineweight ? row->lineweight : row->vpLineweight)
                 : column == kColor || column == kVpColor
                     ? CString((column == kColor ? row->color : row->vpColor).colorNameForDisplay().c_str())
                     : CellText(row, hit.iSubItem);
  if (cell.IsEmpty()) return TRUE;
  CClientDC dc(this);
  const int width = dc.GetTextExtent(cell).cx;
  CRect header;
  if (CHeaderCtrl* headerCtrl = GetHeaderCtrl()) headerCtrl->GetItemRect(hit.iSubItem, &header);
  if (width > header.Width()) text = cell;
  return TRUE;
}

// Editing -------------------------------------------------------------------------

int CKvLayerListCtrl::GetEditItem() const { return m_pEdit ? m_editRow : -1; }
// Row and column keep their last values after an edit has ended, so both getters test m_pEdit
// first.
int CKvLayerListCtrl::GetEditColumn() const { return m_pEdit ? m_editColumn : -1; }

CString CKvLayerListCtrl::GetEditText() const {
  CString text;
  if (m_pEdit && m_pEdit->m_hWnd) m_pEdit->GetWindowText(text);
  return text;
}

// Opens the text editor over a cell of kind 1 and gives it the focus with its text selected; for
// any other kind nothing opens.
void CKvLayerListCtrl::BeginEdit(int row, int column) {
  // The row is scrolled into view first, because the cell's rectangle is measured afterwards and
  // would otherwise be out of date.
  if (!EnsureVisible(row, TRUE) || column == 0) return;
  const tagSUBITEMINFO* info = SubItemInfo(column);
  if (!info || info->kind != 1) return;
  LayerRow* record = GetItemRow(row);
  // At most one editor exists; a previous one is dropped with its text.
  if (m_pEdit) CancelEdit();
  m_editRow = row;
  m_editColumn = column;
  // The text to go back to on cancel. A text column other than the name is taken to be the
  // description.
  m_strOriginal = record ? (column == kName ? record->name : record->description) : CString();
  CRect cell;
  GetSubItemRect(row, column, LVIR_LABEL, cell);
  m_pEdit = new CKvLayerListEdit(this);
  if (!m_pEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, cell, this, kLayerListEditId)) {
    delete m_pEdit;
    m_pEdit = nullptr;
    return;
  }
  // The reading direction carries over from one edit to the next: finishEdit keeps the editor's
  // extended style when it commits.
  if (m_dwEditExStyle & kRightToLeftReading) m_pEdit->ModifyStyleEx(0, m_dwEditExStyle);
  m_pEdit->SetFont(GetFont());
  m_pEdit->SetWindowText(m_strOriginal);
  m_pEdit->SetSel(0, -1);
  m_pEdit->SetFocus();
}

int CKvLayerListCtrl::CancelEdit() {
  if (!m_pEdit) return 0;
  // The pointer is cleared before the window is destroyed, because destroying a focused window
  // raises kill-focus, which calls EditorLostFocus. That then finds no editor and returns instead
  // of committing the text.
  CKvLayerListEdit* editor = std::exchange(m_pEdit, nullptr);
  int result = 0;
  if (editor->m_hWnd) {
    editor->SetWindowText(m_strOriginal);
    m_endingEdit = true;
    result = editor->DestroyWindow();
    m_endingEdit = false;
  }
  return result;
}

// Only names are checked; a description passes as it is. The first rule that fails shows its
// message: empty, too long, invalid characters, in use.
BOOL CKvLayerListCtrl::ValidateEdit() {
  if (!m_pEdit || m_editColumn != kName) return TRUE;
  CString text = GetEditText();
  // finishEdit trims a committed name the same way, so the text checked is the text sent: "  Walls
  // " counts as "Walls".
  text.Trim();
  if (text.IsEmpty()) {
    msgLayerNameEmpty();
    return FALSE;
  }
  if (text.GetLength() > kMaxSymbolNameLength) {
    msgLayerNameTooLong();
    return FALSE;
  }
  if (!isValidSymbolName(text)) {
    msgLayerNameInvalid();
    return FALSE;
  }
  if (!m_host) return FALSE;
  // The edited row is passed along so that its own name is not a clash, and leaving a name
  // unchanged is accepted.
  if (m_host->isNameTakenByOtherRow(text, GetItemRow(m_editRow))) {
    msgLayerNameInUse();
    return FALSE;
  }
  return TRUE;
}

void CKvLayerListCtrl::EditorLostFocus(CWnd* newWindow) {
  // Also returns while an edit is being ended or checked, when the loss of focus is caused by this
  // class itself.
  if (!m_pEdit || m_endingEdit) return;
  const bool modal = m_host && m_host->isModalManager();
  if (!newWindow || !newWindow->m_hWnd) {
    // In the manager the edit stays until a window takes the focus; in the
    // palette it ends without its text.
    if (!modal) finishEdit(false);
    return;
  }
  // Going to the Cancel button drops the text unchecked, so a bad name raises no message on the
  // way out.
  if (newWindow->GetDlgCtrlID() == IDCANCEL) {
    finishEdit(false);
    return;
  }
  // A message box shown by ValidateEdit moves the focus; the flag keeps that from starting a
  // second check.
  m_endingEdit = true;
  const BOOL accepted = ValidateEdit();
  m_endingEdit = false;
  // A refused text leaves m_pEdit set, so the edit counts as still open. The manager also puts the
  // focus back into it.
  if (!accepted) {
    if (modal && m_pEdit && m_pEdit->m_hWnd) m_pEdit->SetFocus();
    return;
  }
  finishEdit(true);
}

// Ends the edit and, on commit, sends the text to the host window. The text and style are read
// before the window goes, and the message is sent last, when no edit is open any more, so the
// receiver may start another. Text that was not changed is sent too.
void CKvLayerListCtrl::finishEdit(bool commit) {
  CKvLayerListEdit* editor = m_pEdit;
  if (!editor) return;
  CString text = GetEditText();
  const int row = m_editRow;
  const int column = m_editColumn;
  if (commit) {
    m_dwEditExStyle = editor->GetExStyle();
    if (column == kName) text.Trim();
  }
  m_pEdit = nullptr;
  m_endingEdit = true;
  if (editor->m_hWnd) editor->DestroyWindow();
  m_endingEdit = false;
  if (!commit || !m_hostWindow || !m_hostWindow->m_hWnd) return;
  NMLVDISPINFOW info{};
  info.hdr.hwndFrom = m_hWnd;
  info.hdr.idFrom = kLayerListEditId;
  info.item.mask = LVIF_TEXT;
  info.item.iItem = row;
  info.item.iSubItem = column;
  // One element more than the text, set to zero, ends the string: "Walls" gets 6 elements, and
  // cchTextMax says 5.
  std::vector<wchar_t> buffer(static_cast<size_t>(text.GetLength()) + 1, L'\0');
  std::memcpy(buffer.data(), text.GetString(), sizeof(wchar_t) * static_cast<size_t>(text.GetLength()));
  info.item.pszText = buffer.data();
  info.item.cchTextMax = text.GetLength();
  // The structure and its buffer live only during this synchronous call; a receiver that keeps the
  // text must copy it.
  m_hostWindow->SendMessage(kLayerListEditEnded, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&info));
}

// Selection -------------------------------------------------------------------------

void CKvLayerListCtrl::SelectOnly(int row) {
  for (int item = 0; item < GetItemCount(); ++item) {
    const UINT state = item == row ? LVIS_SELECTED | LVIS_FOCUSED : 0;
    // Rows already in the wanted state are skipped, which spares the change notifications and
    // repaints of a long list.
    if (GetItemState(item, LVIS_SELECTED | LVIS_FOCUSED) != state)
      SetItemState(item, state, LVIS_SELECTED | LVIS_FOCUSED);
  }
}

// The focused row counts only if it is also selected; otherwise the answer is -1.
int CKvLayerListCtrl::focusedSelectedRow() const {
  const int focused = GetNextItem(-1, LVNI_FOCUSED);
  if (focused >= 0 && (GetItemState(focused, LVIS_SELECTED) & LVIS_SELECTED)) return focused;
  return -1;
}

// Sorting ------------------------------------------------------------------------------

void CKvLayerListCtrl::Sort(int column, bool ascending) {
  CHeaderCtrl* header = GetHeaderCtrl();
  if (!header || column < 0 || column >= header->GetItemCount()) return;
  m_sortColumn = column;
  m_sortAscending = ascending;
  if (m_header.m_hWnd) m_header.SetSortArrow(column, ascending);
  // The usage variable is read once, so all comparisons of one sort agree on it.
  SortContext context{this, column, ascending, showsLayerUsage()};
  SortItems(compareRows, reinterpret_cast<DWORD_PTR>(&context));
}

// Header tooltips of the columns by layout column; 12 is the VP freeze.
constexpr unsigned kHeaderTipIds[] = {143, 144, 145, 149, 148, 146, 147, 150, 231, 151,
                                      152, 153, 155, 156, 157, 158, 238, 159, 154};

// A negative column leaves the old text in place. List column 12 shows string 155 in paper space
// and the description's string otherwise.
void CKvLayerListCtrl::UpdateHeaderToolTip(int column) {
  if (column < 0) return;
  const int layoutColumn = LayoutColumn(column);
  const CString text =
      layoutColumn >= 0 && layoutColumn <= kDescription ? strataText(kHeaderTipIds[layoutColumn]) : CString();
  m_header.SetToolTipText(text);
}

void CKvLayerListCtrl::PreSubclassWindow() {
  CKvLayerListBase::PreSubclassWindow();
  HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  // Attaches m_header to the list's own header window, once only, since a window object that
  // already has a handle must not subclass again. Without a header it stays unattached, and Sort
  // then draws no arrow.
  if (header && !m_header.m_hWnd) m_header.SubclassWindow(header);
}

void CKvLayerListCtrl::OnColumnClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (!m_bInteractive) return;
  // With an edit open the click only moves the focus, which ends the edit; sorting would move the
  // row away from under the editor.
  if (m_pEdit) {
    SetFocus();
    return;
  }
  const auto* click = reinterpret_cast<const NMLISTVIEW*>(header);
  // The direction flips at each click, also when the click is on another column, as one flag
  // serves them all.
  Sort(click->iSubItem, !m_sortAscending);
}

// Copying -----------------------------------------------------------------------------

CString CKvLayerListCtrl::SelectionText(bool all) const {
  CHeaderCtrl* header = GetHeaderCtrl();
  const int columns = header ? header->GetItemCount() : 0;
  std::vector<int> order(static_cast<size_t>(columns));
  // The columns go out in the order they have on screen, which the user may have changed by
  // dragging. Hidden columns are included.
  if (columns > 0) GetColumnOrderArray(order.data(), columns);
  CString text;
  // The titles lead the text only when all rows are copied. An empty list also counts as that (0
  // selected of 0) and gives the titles alone.
  const bool everyRow = all || static_cast<int>(GetSelectedCount()) == GetItemCount();
  if (everyRow) {
    for (int column : order) {
      wchar_t title[64] = {};
      LVCOLUMNW info{};
      info.mask = LVCF_TEXT;
      info.pszText = title;
      info.cchTextMax = 64;
      GetColumn(column, &info);
      text += title;
      text += L"\t";
    }
    text += L"\r\n";
  }
  for (int item = 0; item < GetItemCount(); ++item) {
    if (!all && !(GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED)) continue;
    const LayerRow* row = GetItemRow(item);
    for (int column : order) {
      text += CellText(row, column);
      text += L"\t";
    }
    text += L"\r\n";
  }
  // Takes off the last line break; each line keeps the tab after its last cell.
  if (text.GetLength() >= 2) text = text.Left(text.GetLength() - 2);
  return text;
}

void CKvLayerListCtrl::CopySelectionToClipboard() {
  // The text is built before the clipboard is opened, so other programs are locked out only
  // briefly.
  const CString text = SelectionText(false);
  if (!::OpenClipboard(m_hWnd)) return;
  ::EmptyClipboard();
  const size_t bytes = sizeof(wchar_t) * (static_cast<size_t>(text.GetLength()) + 1);
  // Clipboard data must be in movable memory. After SetClipboardData succeeds the block belongs to
  // the system, which is why it is not freed here.
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory) {
    std::memcpy(::GlobalLock(memory), text.GetString(), bytes);
    ::GlobalUnlock(memory);
    ::SetClipboardData(CF_UNICODETEXT, memory);
  }
  ::CloseClipboard();
}

// Mouse ---------------------------------------------------------------------------------

void CKvLayerListCtrl::OnLButtonDown(UINT flags, CPoint point) {
  // Presses are handled here instead of by the list control, except for Ctrl presses, which go to
  // it unchanged and start no drag or click of this class.
  if (!m_bInteractive) return;
  if (m_pEdit) {
    // The focus ends the edit; a refused name keeps it and drops the press.
    SetFocus();
    if (::GetFocus() != m_hWnd) return;
  } else if ((flags & MK_CONTROL) || keyDown(VK_CONTROL)) {
    Default();
    return;
  } else if ((flags & MK_SHIFT) || keyDown(VK_SHIFT)) {
    SetFocus();
    const int anchor = focusedSelectedRow();
    const int pressed = HitTest(point);
    if (pressed < 0) {
      SelectOnly(anchor);
      return;
    }
    // With the anchor at 3, a Shift press on 6 selects 3 to 6 and one on 1 selects 1 to 3; without
    // an anchor the range starts at row 0.
    const int from = anchor < 0 ? 0 : std::min(anchor, pressed);
    const int to = anchor < 0 ? pressed : std::max(anchor, pressed);
    SetRedraw(FALSE);
    for (int item = 0; item < GetItemCount(); ++item) {
      // The anchor is left alone and keeps the focus, so the next Shift press measures from the
      // same row.
      if (item == anchor) continue;
      SetItemState(item, item >= from && item <= to ? LVIS_SELECTED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    }
    SetRedraw(TRUE);
    Invalidate();
    return;
  } else {
    SetFocus();
  }
  m_nCurrentColumn = -1;
  const int row = HitTest(point);
  if (row >= 0) {
    m_nCurrentColumn = SubItemFromPoint(point);
    // ClickCell needs to know whether the row was selected before this press, since only then may
    // the click open an editor. A selected row also keeps the rest of the selection, so that
    // several rows can be dragged or changed together.
    m_bPressedWasSelected = (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) ? 1 : 0;
    if (!m_bPressedWasSelected) SelectOnly(row);
  }
  m_ptPress = point;
  m_bMouseDown = 1;
  // With the capture the release reaches this list even outside its window, which the drag to the
  // tree needs.
  SetCapture();
}

void CKvLayerListCtrl::OnMouseMove(UINT, CPoint point) {
  Default();
  if (!m_bMouseDown) return;
  // A press in column 0 or 1 becomes a drag of the rows once the pointer leaves the press point; a
  // press in another column or off the rows (-1) draws the selection band. The drag then lasts
  // until the release.
  if (!m_bDraggingToTree && (m_nCurrentColumn == 0 || m_nCurrentColumn == 1) && point != m_ptPress)
    m_bDraggingToTree = 1;
  if (m_bDraggingToTree) {
    CPoint screen = point;
    ClientToScreen(&screen);
    const bool accepted = m_host && m_host->dragOverTree(screen);
    // The drop cursor where a filter takes the rows (the arrow when stratares
    // lacks it), the no-drop cursor elsewhere.
    HCURSOR drop = m_hDropCursor ? m_hDropCursor : ::LoadCursorW(nullptr, IDC_ARROW);
    ::SetCursor(accepted ? drop : m_hNoDropCursor);
    return;
  }
  trackRubberBand(point);
}

// Rows touching the band between the press and the pointer are selected,
// the others not; the row under the pointer takes the focus.
void CKvLayerListCtrl::trackRubberBand(CPoint point) {
  CRect band(m_ptPress, point);
  band.NormalizeRect();
  // A band without width or height is ignored, so a small straight movement still ends as a click.
  if (band.IsRectEmpty()) return;
  const int count = GetItemCount();
  CRect last;
  if (count > 0) GetItemRect(count - 1, &last, LVIR_BOUNDS);
  // From here on WindowProc paints the band after the rows, and OnLButtonUp no longer takes the
  // release for a click.
  m_rcRubberBand = band;
  // A band wholly below the last row leaves the selection unchanged.
  if (count == 0 || !(last.bottom < band.top)) {
    SetRedraw(FALSE);
    const int under = HitTest(point);
    for (int item = 0; item < count; ++item) {
      CRect row;
      GetItemRect(item, &row, LVIR_BOUNDS);
      CRect touch;
      if (!touch.IntersectRect(&row, &band))
        SetItemState(item, 0, LVIS_SELECTED | LVIS_FOCUSED);
      else if (item != under)
        SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    }
    if (under >= 0) {
      CRect before;
      GetItemRect(under, &before, LVIR_BOUNDS);
      SetItemState(under, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      EnsureVisible(under, FALSE);
      CRect after;
      GetItemRect(under, &after, LVIR_BOUNDS);
      // If the scroll moves the row from 200 to 180, the press point moves from 100 to 80.
      m_ptPress.y += after.top - before.top;  // the band keeps its anchor when the list scrolls
    }
    if (GetSelectedCount() == 0 && count > 0) SelectOnly(count - 1);
    SetRedraw(TRUE);
  }
  Invalidate();
}

// Half-transparent over the rows: blue when the pointer went left of the
// press, green when it went right, framed in dark blue.
void CKvLayerListCtrl::paintRubberBand(CDC& dc) {
  // The band is normalized, so its left edge lies left of the press only when the pointer does.
  // With the press at 100, a pointer at 60 gives a band from 60 (blue), and a pointer at 140 one
  // from 100 (green).
  const CRect& band = m_rcRubberBand;
  CDC fill;
  CBitmap colour;
  if (fill.CreateCompatibleDC(&dc) && colour.CreateCompatibleBitmap(&dc, band.Width(), band.Height())) {
    CBitmap* before = fill.SelectObject(&colour);
    fill.FillSolidRect(0, 0, band.Width(), band.Height(),
                       band.left < m_ptPress.x ? RGB(0, 0, 255) : RGB(127, 255, 0));
    // 127 of 255 is about half opacity for the whole band; the last 0 means that the pixels carry
    // no alpha of their own.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 127, 0};
    dc.AlphaBlend(band.left, band.top, band.Width(), band.Height(), &fill, 0, 0, band.Width(), band.Height(), blend);
    fill.SelectObject(before);
  }
  CBrush frame(RGB(0, 0, 128));
  dc.FrameRect(&band, &frame);
}

void CKvLayerListCtrl::OnLButtonUp(UINT, CPoint point) {
  if (m_bDraggingToTree) {
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    ReleaseCapture();
    CPoint screen = point;
    ClientToScreen(&screen);
    // The drag is over before the host is called, so whatever the host does to the list or the
    // focus finds no drag in progress.
    m_bMouseDown = 0;
    m_bDraggingToTree = 0;
    if (m_host) m_host->dropRowsOnTree(screen);
    return;
  }
  if (m_bMouseDown && m_bInteractive) {
    m_bMouseDown = 0;
    ReleaseCapture();
    // No band was drawn, so this is a click. It does not go on to the list control, which did not
    // see the press either.
    if (m_rcRubberBand.IsRectEmpty()) {
      ClickCell(point);
      return;
    }
    m_rcRubberBand.SetRectEmpty();
    Invalidate();
  }
  Default();
}

void CKvLayerListCtrl::OnRButtonDown(UINT, CPoint point) {
  SetFocus();
  m_nCurrentColumn = SubItemFromPoint(point);
  // Off the rows the right-click notification is built and sent here and the control's own
  // handling is skipped, so the selection stays.
  if (HitTest(point) < 0) {
    NMHDR header{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(NM_RCLICK)};
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(header.idFrom), reinterpret_cast<LPARAM>(&header));
    return;
  }
  Default();
}

// Stands in for the NM_CLICK of the control, which does not see these clicks. The parent gets the
// list's column number, not the layout column.
void CKvLayerListCtrl::notifyClick(int row, int column) {
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = m_hWnd;
  click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  click.hdr.code = static_cast<UINT>(NM_CLICK);
  click.iItem = row;
  click.iSubItem = column;
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(click.hdr.idFrom), reinterpret_cast<LPARAM>(&click));
}

// Acts on the cell at the point, for the mouse as well as for F2 and Space, which pass the centre
// of a cell.
void CKvLayerListCtrl::ClickCell(CPoint point) {
  LVHITTESTINFO hit{};
  hit.pt = point;
  SubItemHitTest(&hit);
  m_nCurrentColumn = hit.iSubItem;
  const int row = hit.iItem;
  if (row < 0) {
    // A click off the rows reduces the selection to the focused selected row, or clears it when
    // there is none.
    SelectOnly(focusedSelectedRow());
    Invalidate();
    return;
  }
  const int column = LayoutColumn(hit.iSubItem);
  const int selected = static_cast<int>(GetSelectedCount());
  if (m_bPressedWasSelected) {
    if (column == kName) {
      // Only a single selected row is renamed in place. With several selected the click reduces
      // the selection to this row and notifies the parent.
      if (selected == 1) {
        const LayerRow* record = GetItemRow(row);
        // Layer 0 and dependent layers get a message instead of the editor.
        if (record && (record->name == L"0" || record->dependent))
          msgCannotRenameLayer();
        else
          BeginEdit(row, hit.iSubItem);
        Invalidate();
        return;
      }
      SelectOnly(row);
      notifyClick(row, hit.iSubItem);
    } else if (column == kDescription) {
      SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      if (selected == 1) {
        BeginEdit(row, hit.iSubItem);
        Invalidate();
        return;
      }
      notifyClick(row, hit.iSubItem);
    } else if (column >= 2 && column <= 17) {
      // A property cell keeps the other rows selected, so the parent finds the whole selection
      // when the notification arrives.
      SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      notifyClick(row, hit.iSubItem);
    } else {
      SelectOnly(row);
    }
  } else if (column >= 1) {
    // The press has only just selected this row. The parent is told, so an icon reacts to the
    // first click, but a name or description needs a second click to be edited.
    notifyClick(row, hit.iSubItem);
  }
  Invalidate();
}

// Keys -----------------------------------------------------------------------------------

BOOL CKvLayerListCtrl::PreTranslateMessage(MSG* msg) {
  // Only keys meant for the list itself; those typed in the cell editor have another window
  // handle.
  if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd) {
    const bool control = keyDown(VK_CONTROL);
    switch (msg->wParam) {
      case 'A':
        if (!control) break;
        for (int item = 0; item < GetItemCount(); ++item) SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
        return TRUE;
      case 'C':
        if (!control) break;
        CopySelectionToClipboard();
        return TRUE;
      case VK_F2: {
        const int row = focusedSelectedRow();
        if (row >= 0) {
          // F2 counts as a click on a row already selected, which is what lets ClickCell open the
          // editor. It acts on the current column, or on column 0 when there is none.
          m_bPressedWasSelected = 1;
          CRect cell;
          GetSubItemRect(row, std::max(m_nCurrentColumn, 0), LVIR_LABEL, cell);
          ClickCell(cell.CenterPoint());
        }
        return TRUE;
      }
      case VK_DELETE:
        if (m_host) m_host->deleteLayers();
        return TRUE;
      case VK_RETURN:
        if (m_host) m_host->onListEnter();
        return TRUE;
      case VK_ESCAPE:
        // Outside the manager Escape stops here; in the manager it goes on to the dialog.
        if (m_host && !m_host->isModalManager()) return TRUE;
        break;
      default:
        break;
    }
  }
  return CKvLayerListBase::PreTranslateMessage(msg);
}

void CKvLayerListCtrl::findByLetter(UINT key) {
  // The mapping gives the character of the key without Shift, and the mask drops the flag that
  // marks dead keys. Keys without a character give 0 and are ignored.
  const wchar_t letter = static_cast<wchar_t>(::MapVirtualKeyW(key, MAPVK_VK_TO_CHAR) & 0xFF);
  if (!letter) return;
  CString pattern;
  pattern.Format(L"%c*", letter);
  const int count = GetItemCount();
  const int focused = GetNextItem(-1, LVNI_FOCUSED);
  for (int step = 1; step <= count; ++step) {
    // The search starts after the focused row, wraps round and tries the focused row last: with 5
    // rows and the focus on 3 it goes 4, 0, 1, 2, 3. Without a focus (-1) it starts at row 0.
    const int item = (focused + step) % count;
    const LayerRow* row = GetItemRow(item < 0 ? item + count : item);
    if (row && kvutWcMatchEx(row->name, pattern, true) == RTNORM) {
      SelectOnly(item);
      EnsureVisible(item, FALSE);
      return;
    }
  }
}

LRESULT CKvLayerListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT && !m_rcRubberBand.IsRectEmpty()) {
    // The list paints first and the band goes on top through a client DC, as the paint has already
    // validated the area.
    const LRESULT result = CKvLayerListBase::WindowProc(message, wParam, lParam);
    CClientDC dc(this);
    paintRubberBand(dc);
    return result;
  }
  if (message == kHeaderHoverMessage) {
    UpdateHeaderToolTip(static_cast<int>(lParam));
    return 0;
  }
  if (message == kHeaderRightClickMessage) {
    ShowColumnMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), static_cast<int>(lParam));
    return 0;
  }
  // The editor is this class's own and unknown to the control, so the request for the edit window
  // is answered here.
  if (message == LVM_GETEDITCONTROL && m_pEdit) return reinterpret_cast<LRESULT>(m_pEdit->m_hWnd);
  // The wheel is ignored while a name is edited; scrolling would part the editor from its cell.
  if (message == WM_MOUSEWHEEL && m_pEdit && m_editColumn == kName) return 0;
  if (message == WM_KEYDOWN) {
    switch (wParam) {
      case VK_LEFT: {
        const LRESULT result = CKvLayerListBase::WindowProc(message, wParam, lParam);
        if (m_nCurrentColumn > 0) --m_nCurrentColumn;
        Invalidate();
        return result;
      }
      case VK_RIGHT: {
        const LRESULT result = CKvLayerListBase::WindowProc(message, wParam, lParam);
        // The last column is 18 in paper space and 12 otherwise.
        if (m_nCurrentColumn < (m_bPaperSpace ? 18 : 12)) ++m_nCurrentColumn;
        Invalidate();
        return result;
      }
      case VK_SPACE: {
        const int row = focusedSelectedRow();
        // Space clicks the current cell of the focused row; column 0 is left out.
        if (row >= 0 && m_nCurrentColumn > 0) {
          CRect cell;
          GetSubItemRect(row, m_nCurrentColumn, LVIR_BOUNDS, cell);
          ClickCell(cell.CenterPoint());
        }
        break;
      }
      case VK_UP:
      case VK_DOWN:
      case VK_SHIFT:
      case VK_CONTROL:
      case VK_TAB:
        // These keys move or extend the selection and must not start a search by letter.
        break;
      default:
        if (!keyDown(VK_CONTROL)) findByLetter(static_cast<UINT>(wParam));
        break;
    }
  }
  return CKvLayerListBase::WindowProc(message, wParam, lParam);
}
