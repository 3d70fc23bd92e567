// List views in report view: columns kept by their header control (a child
// with id 0 along the top, 20 pixels high unless LVS_NOCOLUMNHEADER hides
// it), rows of one height below it (18 pixels, or what the parent answers
// to WM_MEASUREITEM for an owner-drawn list, asked at creation and on each
// WM_WINDOWPOSCHANGED), sub-item texts, item data and states, a top row
// that scrolling moves, and the small image list. Column widths sized to
// content are the widest text plus 12 pixels (LVSCW_AUTOSIZE), or that and
// the header's text (LVSCW_AUTOSIZE_USEHEADER, where the last column also
// fills the rest of the list). The parent hears LVN_INSERTITEM,
// LVN_DELETEITEM, LVN_DELETEALLITEMS (also as the list is destroyed),
// LVN_ITEMCHANGED, the clicks (NM_CLICK,
// NM_DBLCLK, NM_RCLICK with the row and column hit) and, while the list
// paints, NM_CUSTOMDRAW for the list, its rows and their sub-items (or
// WM_DRAWITEM per row for an owner-drawn list); the header's notifications
// are passed on to it. With LVS_EDITLABELS, LVM_EDITLABEL opens an edit
// over the item's label after LVN_BEGINLABELEDIT (the parent may refuse);
// Enter or the loss of the focus ends it with the text, Escape without;
// LVN_ENDLABELEDIT tells the parent, whose TRUE keeps the new text.
// LVM_GETITEMRECT and LVM_GETSUBITEMRECT answer as the real control does:
// a row's first column holds its check box, its indent, its small image
// (of no width without a small image list) and then its label.
//
// With LVS_EX_CHECKBOXES every entry carries a check box at the left of its
// first column (state image 1 unticked, 2 ticked, kept in the item's
// state): a hit there is LVHT_ONITEMSTATEICON, and a left click there
// toggles it after the parent heard NM_CLICK.
//
// In icon view (LVS_ICON, the type 0) items are cells of the icon spacing
// (LVM_SETICONSPACING, 75 x 75 at first) laid out in rows across the
// list's width; each shows its image of the normal image list centred at
// the top and its label below. Item rectangles, hit tests and clicks
// follow the cells; sub-item 0 is the item.
#include "ControlStates.h"
#include "WindowInternals.h"

#include <mfc/ImageList.h>

#include <algorithm>
#include <utility>
#include <numeric>

namespace zmfc {
namespace {

constexpr int kDefaultRowHeight = 18;
constexpr int kAutoSizePadding = 12;
constexpr int kListTextPadding = 2;
// Both the layout of the first column and the hit test use this width; they have to agree, or
// clicks would miss the check box.
constexpr int kCheckBoxWidth = 16;
// The state image number sits in bits 12 to 15 of the item state, so image 1 is 0x1000 and image
// 2, ticked, is 0x2000. Zero there means no state image at all.
constexpr UINT kUnticked = 1u << 12;

// The owner-draw style counts only in report view; with the same style bit an icon view is still
// painted here.
bool isOwnerDrawn(const WindowRecord& record) {
  return (record.style & LVS_OWNERDRAWFIXED) && (record.style & LVS_TYPEMASK) == LVS_REPORT;
}

// The header window is the one keeper of the column count, and there are no columns without it.
// `subItems` has to keep one entry for each of its items, since it is indexed with column numbers
// checked against this count.
int columnCount(const ListViewState& state) {
  return state.header ? static_cast<int>(::SendMessageW(state.header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

// Position from the left to column index: with the third column dragged to the front, the order is
// 2, 0, 1.
std::vector<int> columnOrder(const ListViewState& state) {
  std::vector<int> order(static_cast<size_t>(columnCount(state)));
  if (!order.empty())
    ::SendMessageW(state.header, HDM_GETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
  return order;
}

// The y at which rows begin. Painting, row rectangles and hit tests all start from it, which keeps
// them in step when the header is hidden.
int top(const ListViewState& state) { return headerHeight(state.header); }

int rowsPerPage(HWND list, const ListViewState& state) {
  RECT client{};
  ::GetClientRect(list, &client);
  // Counts whole rows only: a client 200 high under a 20-pixel header has room for 10 rows of 18.
  // It can be 0 in a small window, so callers that need a page to scroll by raise it to 1.
  return std::max(0, (client.bottom - top(state)) / std::max(1, state.itemHeight));
}

RECT rowBounds(HWND list, const ListViewState& state, int index) {
  const std::vector<RECT> columns = headerItemRects(state.header);
  int right = 0;
  // The row ends at the rightmost edge of the columns, not at the client's. The maximum is taken
  // because dragged columns needn't lie in index order.
  for (const RECT& column : columns) right = std::max(right, static_cast<int>(column.right));
  // Rows above the top index get a y above the first row's. With the first row at 20, rows of 18
  // and top index 3, row 5 starts at 56 and row 2 at 2.
  const int y = top(state) + (index - state.topIndex) * state.itemHeight;
  return RECT{0, y, right, y + state.itemHeight};
}

int smallImageWidth(const ListViewState& state) {
  CImageList* images = state.smallImages ? CImageList::FromHandle(state.smallImages) : nullptr;
  int cx = 0, cy = 0;
  // Without a usable image list the width is 0, which lets the callers add it without asking
  // whether there are images.
  if (!images || !images->GetIconSize(cx, cy)) return 0;
  return cx;
}

int subItemImage(const ListViewItem& item, int subItem) {
  if (subItem <= 0) return item.image;
  // An image that was not set reads as -1, which the painting takes as none; 0 would be the first
  // image of the list.
  return static_cast<size_t>(subItem) < item.subImages.size() ? item.subImages[static_cast<size_t>(subItem)] : -1;
}

void setSubItemImage(ListViewItem& item, int subItem, int image) {
  if (subItem <= 0) {
    item.image = image;
    return;
  }
  // Entries skipped over while growing are filled with -1, so that setting the image of sub-item 3
  // gives no image to 1 and 2.
  if (item.subImages.size() <= static_cast<size_t>(subItem)) item.subImages.resize(static_cast<size_t>(subItem) + 1, -1);
  item.subImages[static_cast<size_t>(subItem)] = image;
}

// Columns can show a sub-item other than the one of their number, so the mapping is searched. If
// no column shows it, the number itself comes back, and cellRect refuses it when it is no column.
int columnOfSubItem(const ListViewState& state, int subItem) {
  for (size_t c = 0; c < state.subItems.size(); ++c)
    if (state.subItems[c] == subItem) return static_cast<int>(c);
  return subItem;
}

// The cell of a column (by column index) in a row.
bool cellRect(HWND list, const ListViewState& state, int index, int column, RECT& out) {
  const std::vector<RECT> columns = headerItemRects(state.header);
  // Fails before touching `out` when there is no such column, for example in a list to which no
  // columns were added.
  if (column < 0 || column >= static_cast<int>(columns.size())) return false;
  const RECT row = rowBounds(list, state, index);
  out = RECT{columns[static_cast<size_t>(column)].left, row.top, columns[static_cast<size_t>(column)].right, row.bottom};
  return true;
}

// The parts of a row in report view. The item's first column holds, from
// its left, the check box (LVS_EX_CHECKBOXES), the indent in small-image
// widths, the small image (no width without a small image list) and the
// label. LVIR_BOUNDS is the whole row; LVIR_SELECTBOUNDS the image and the
// label, or the whole row with LVS_EX_FULLROWSELECT.
bool reportItemRect(HWND list, const ListViewState& state, int index, int code, RECT& out) {
  if (code == LVIR_BOUNDS || (code == LVIR_SELECTBOUNDS && (state.extendedStyle & LVS_EX_FULLROWSELECT))) {
    out = rowBounds(list, state, index);
    return true;
  }
  if (code != LVIR_ICON && code != LVIR_LABEL && code != LVIR_SELECTBOUNDS) return false;
  RECT cell{};
  // The first column is found as the one that shows sub-item 0, which needn't be column 0 or the
  // leftmost.
  if (!cellRect(list, state, index, columnOfSubItem(state, 0), cell)) return false;
  const int small = smallImageWidth(state);
  const int stateWidth = (state.extendedStyle & LVS_EX_CHECKBOXES) ? kCheckBoxWidth : 0;
  RECT icon = cell;
  // From the left come the check box, the indent and the image. With a cell at 0, check boxes,
  // images of 16 and an indent of 1, the icon runs from 16 + 16 = 32 to 48 and the label starts at
  // 48.
  icon.left = cell.left + stateWidth + state.items[static_cast<size_t>(index)].indent * small;
  icon.right = icon.left + small;
  RECT label = cell;
  label.left = icon.right;
  // In a column narrower than the parts before the label, the label gets no width instead of a
  // right edge left of its left one.
  label.right = std::max(label.left, cell.right);
  if (code == LVIR_ICON) out = icon;
  else if (code == LVIR_LABEL) out = label;
  else out = RECT{icon.left, cell.top, label.right, cell.bottom};
  return true;
}

// A sub-item's rectangle in report view: sub-item 0 is the item; another's
// bounds and label are its cell, its image (LVS_EX_SUBITEMIMAGES with a
// small image list) at the cell's left.
bool reportSubItemRect(HWND list, const ListViewState& state, int index, int subItem, int code, RECT& out) {
  if (subItem == 0) return reportItemRect(list, state, index, code, out);
  if (code != LVIR_BOUNDS && code != LVIR_LABEL && code != LVIR_ICON) return false;
  if (!cellRect(list, state, index, columnOfSubItem(state, subItem), out)) return false;
  // The icon of a sub-item starts at the cell's left edge and has no width unless the list shows
  // sub-item images.
  if (code == LVIR_ICON)
    out.right = out.left + ((state.extendedStyle & LVS_EX_SUBITEMIMAGES) ? smallImageWidth(state) : 0);
  return true;
}

// Rows store texts only as far as they were set, so a sub-item beyond them reads as empty.
std::wstring textOf(const ListViewItem& item, int subItem) {
  return subItem >= 0 && subItem < static_cast<int>(item.texts.size()) ? item.texts[static_cast<size_t>(subItem)]
                                                                        : std::wstring();
}

void setText(ListViewItem& item, int subItem, const std::wstring& text) {
  if (subItem < 0) return;
  // Texts grow on demand: setting sub-item 3 of a new row creates empty ones for 0 to 2.
  if (static_cast<int>(item.texts.size()) <= subItem) item.texts.resize(static_cast<size_t>(subItem) + 1);
  item.texts[static_cast<size_t>(subItem)] = text;
}

// The parent handles this before the call returns and may delete items or the whole list
// meanwhile. Callers have to fetch the state and check their index again before they go on.
void notifyItem(HWND list, UINT code, int index, int subItem, LPARAM param, UINT oldState, UINT newState,
                UINT changed) {
  NMLISTVIEW nm{};
  nm.hdr.code = code;
  nm.iItem = index;
  nm.iSubItem = subItem;
  nm.lParam = param;
  nm.uOldState = oldState;
  nm.uNewState = newState;
  nm.uChanged = changed;
  notifyParent(list, nm.hdr);
}

// Changes the state bits chosen by `mask`, keeps the focus unique and the selection count right,
// and then tells the parent. A bad index does nothing, which lets loops call it for rows that may
// have gone meanwhile.
void setItemState(HWND list, int index, UINT mask, UINT value) {
  ListViewState* state = stateOf<ListViewState>(list);
  if (!state || index < 0 || index >= static_cast<int>(state->items.size())) return;
  ListViewItem& item = state->items[static_cast<size_t>(index)];
  const UINT old = item.state;
  // Bits outside the mask survive. From a ticked and selected item, 0x2002, a mask of
  // LVIS_SELECTED (2) with value 0 leaves 0x2000.
  const UINT now = (old & ~mask) | (value & mask);
  // Without a change there is no repaint and no LVN_ITEMCHANGED, so a parent that sets the same
  // state again from its handler doesn't loop.
  if (now == old) return;
  // Only one item has the focus.
  if ((now & LVIS_FOCUSED) && !(old & LVIS_FOCUSED)) {
    // The old holder loses the focus before the new one gets it. The inner call asks for no focus,
    // so the recursion goes one level deep, but it does notify the parent.
    for (size_t i = 0; i < state->items.size(); ++i)
      if (static_cast<int>(i) != index && (state->items[i].state & LVIS_FOCUSED))
        setItemState(list, static_cast<int>(i), LVIS_FOCUSED, 0);
  }
  // Those notifications may have removed rows or the list itself, so neither the earlier pointer
  // nor the reference to the item can be used any more.
  state = stateOf<ListViewState>(list);
  if (!state || index >= static_cast<int>(state->items.size())) return;
  // The count is adjusted from the state as stored now, not from `old`, because the parent may
  // have selected or deselected this item in the meantime.
  const UINT before = state->items[static_cast<size_t>(index)].state;
  if ((before ^ now) & LVIS_SELECTED) state->selectedCount += (now & LVIS_SELECTED) ? 1 : -1;
  state->items[static_cast<size_t>(index)].state = now;
  if (WindowRecord* record = recordOf(list)) invalidate(*record, nullptr, true);
  // Sent last, when state and count already agree, so that a parent asking for the selection gets
  // the new one.
  notifyItem(list, LVN_ITEMCHANGED, index, 0, state->items[static_cast<size_t>(index)].param, old, now, LVIF_STATE);
}

void measure(HWND list) {
  WindowRecord* record = recordOf(list);
  ListViewState* state = stateOf<ListViewState>(list);
  if (!record || !state || !isOwnerDrawn(*record) || !record->parent) return;
  // The present height goes in as the suggestion, so a parent that doesn't answer leaves the rows
  // as they are.
  MEASUREITEMSTRUCT item{ODT_LISTVIEW, static_cast<UINT>(record->id), 0, 0, static_cast<UINT>(state->itemHeight), 0};
  ::SendMessageW(record->parent, WM_MEASUREITEM, record->id, reinterpret_cast<LPARAM>(&item));
  // The parent may have destroyed the list while answering.
  state = stateOf<ListViewState>(list);
  if (state && item.itemHeight > 0) {
    state->itemHeight = static_cast<int>(item.itemHeight);
    state->measured = true;
  }
}

// Measured on a DC of its own: the window's DC would make the window's
// raster, a quarter of a megabyte kept for a list that may never be shown.
int textWidth(HWND list, const std::wstring& text) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  if (WindowRecord* record = recordOf(list); record && record->font) ::SelectObject(dc, record->font);
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  ::DeleteDC(dc);
  return size.cx;
}

BOOL setColumnWidth(HWND list, ListViewState& state, int column, int width) {
  // This check also protects the look-up in `subItems` below.
  if (column < 0 || column >= columnCount(state)) return FALSE;
  if (width == LVSCW_AUTOSIZE) {
    const int subItem = state.subItems[static_cast<size_t>(column)];
    int widest = 0;
    for (const ListViewItem& item : state.items) widest = std::max(widest, textWidth(list, textOf(item, subItem)));
    // The image's width is added for column 0 only. A widest text of 80 with images of 16 makes it
    // 80 + 12 + 16 = 108, and 92 in another column.
    width = widest + kAutoSizePadding + (column == 0 ? smallImageWidth(state) : 0);
  }
  HDITEMW item{};
  item.mask = HDI_WIDTH;
  // Negative widths other than LVSCW_AUTOSIZE end as 0. LVSCW_AUTOSIZE_USEHEADER therefore has to
  // go through autoSizeWithHeader, not straight here.
  item.cxy = std::max(0, width);
  return static_cast<BOOL>(::SendMessageW(state.header, HDM_SETITEMW, static_cast<WPARAM>(column),
                                          reinterpret_cast<LPARAM>(&item)));
}

// LVSCW_AUTOSIZE_USEHEADER: the content, the header's text, and for the
// last column the rest of the list's width.
BOOL autoSizeWithHeader(HWND list, ListViewState& state, int column) {
  if (column < 0 || column >= columnCount(state)) return FALSE;
  const int subItem = state.subItems[static_cast<size_t>(column)];
  int widest = 0;
  for (const ListViewItem& item : state.items) widest = std::max(widest, textWidth(list, textOf(item, subItem)));
  wchar_t title[260] = {};
  HDITEMW read{};
  read.mask = HDI_TEXT;
  read.pszText = title;
  read.cchTextMax = 260;
  ::SendMessageW(state.header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&read));
  // The image counts with the rows' texts but not with the title. Texts of 60 with images of 16
  // against a title of 90 give max(76, 90) + 12 = 102.
  int width = std::max(widest + (column == 0 ? smallImageWidth(state) : 0), textWidth(list, title)) + kAutoSizePadding;
  const std::vector<int> order = columnOrder(state);
  // Last means last as displayed, so after dragging it is the column at the right end that fills
  // the list, whatever its index.
  if (!order.empty() && order.back() == column) {
    const std::vector<RECT> columns = headerItemRects(state.header);
    RECT client{};
    ::GetClientRect(list, &client);
    // A column starting at 250 in a client 400 wide gets at least 150; wider content still wins.
    width = std::max(width, static_cast<int>(client.right - columns[static_cast<size_t>(column)].left));
  }
  // The width is at least the padding here, so it can't be mistaken for the LVSCW_AUTOSIZE code.
  return setColumnWidth(list, state, column, width);
}

bool isIconView(HWND list) {
  WindowRecord* record = recordOf(list);
  return record && (record->style & LVS_TYPEMASK) == LVS_ICON;
}

int iconColumns(HWND list, const ListViewState& state) {
  RECT client{};
  ::GetClientRect(list, &client);
  // Only whole cells count: 200 pixels at a spacing of 75 make 2 columns. At least 1 is given
  // because iconRect divides by the result.
  return std::max(1, static_cast<int>(client.right) / std::max(1, state.iconSpacingX));
}

int iconRowsPerPage(HWND list, const ListViewState& state) {
  RECT client{};
  ::GetClientRect(list, &client);
  return std::max(1, static_cast<int>(client.bottom) / std::max(1, state.iconSpacingY));
}

SIZE normalImageSize(const ListViewState& state) {
  CImageList* images = state.normalImages ? CImageList::FromHandle(state.normalImages) : nullptr;
  int cx = 0, cy = 0;
  if (!images || !images->GetIconSize(cx, cy)) return SIZE{0, 0};
  return SIZE{cx, cy};
}

// The parts of an icon's cell: LVIR_BOUNDS the cell, LVIR_ICON the image
// centred at its top, LVIR_LABEL the rest below the image.
RECT iconRect(HWND list, const ListViewState& state, int index, int code) {
  const int columns = iconColumns(list, state);
  const int x = (index % columns) * state.iconSpacingX;
  // In icon view the top index counts rows of cells, not items. With 2 columns of 75 x 75 and top
  // index 1, item 5 is in column 1 of row 2 and so stands at x = 75, y = 75.
  const int y = (index / columns - state.topIndex) * state.iconSpacingY;
  const RECT cell{x, y, x + state.iconSpacingX, y + state.iconSpacingY};
  const SIZE image = normalImageSize(state);
  // An image of 32 in a cell of 75 starts 21 pixels in; one wider than the cell starts at its left
  // edge rather than outside it.
  const int imageLeft = x + std::max(0, (state.iconSpacingX - static_cast<int>(image.cx)) / 2);
  if (code == LVIR_ICON) return RECT{imageLeft, y + 2, imageLeft + image.cx, y + 2 + image.cy};
  // The label's top is held at the cell's bottom, so an image taller than the cell leaves an empty
  // label and not an inverted one.
  if (code == LVIR_LABEL) return RECT{x, std::min(y + 2 + static_cast<int>(image.cy), static_cast<int>(cell.bottom)), cell.right, cell.bottom};
  return cell;
}

bool contains(const RECT& rect, POINT point) {
  // Right and bottom edges are outside, so a point on the border of two neighbouring cells belongs
  // to one of them only.
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// The row and column under a point; -1 for none.
void listHitTest(HWND list, const ListViewState& state, POINT point, LVHITTESTINFO& info) {
  // Set first so that an exit without a hit leaves -1 for both numbers. The point is passed
  // separately, and its copy in `info` stays as the caller set it.
  info.iItem = -1;
  info.iSubItem = -1;
  info.flags = LVHT_NOWHERE;
  if (isIconView(list)) {
    for (int i = 0; i < static_cast<int>(state.items.size()); ++i) {
      if (!contains(iconRect(list, state, i, LVIR_BOUNDS), point)) continue;
      info.iItem = i;
      info.iSubItem = 0;
      // A hit in a cell is on its icon or else on its label, so the empty space beside the image
      // counts as label.
      info.flags = contains(iconRect(list, state, i, LVIR_ICON), point) ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
      return;
    }
    return;
  }
  if (point.y < top(state)) {
    info.flags = LVHT_ABOVE;
    return;
  }
  // With rows starting at 20, 18 high, and top index 3, y = 60 gives 3 + 40 / 18 = row 5. The
  // points above the rows have already left, so the division doesn't see a negative number.
  const int row = state.topIndex + (point.y - top(state)) / std::max(1, state.itemHeight);
  if (row < 0 || row >= static_cast<int>(state.items.size())) {
    info.flags = LVHT_BELOW;
    return;
  }
  const std::vector<RECT> columns = headerItemRects(state.header);
  for (size_t c = 0; c < columns.size(); ++c) {
    if (point.x >= columns[c].left && point.x < columns[c].right) {
      info.iItem = row;
      // Reports the sub-item the column shows, not the column's index or its place on the screen.
      info.iSubItem = state.subItems[c];
      info.flags = LVHT_ONITEMLABEL;
      // The check box exists only in the column of sub-item 0 and takes its first 16 pixels; the
      // rest of that cell counts as label.
      if ((state.extendedStyle & LVS_EX_CHECKBOXES) && state.subItems[c] == 0 &&
          point.x < columns[c].left + kCheckBoxWidth)
        info.flags = LVHT_ONITEMSTATEICON;
      return;
    }
  }
  // Reached when the row exists but no column covers the point, which is also the case for a list
  // without columns.
  info.flags = LVHT_TORIGHT;
}

// The parent is told of clicks beside the rows too, with -1 as the item, so its handler has to
// check the index.
void clickNotify(HWND list, UINT code, POINT point) {
  ListViewState* state = stateOf<ListViewState>(list);
  if (!state) return;
  LVHITTESTINFO info{};
  listHitTest(list, *state, point, info);
  NMITEMACTIVATE nm{};
  nm.hdr.code = code;
  nm.iItem = info.iItem;
  nm.iSubItem = info.iSubItem;
  nm.ptAction = point;
  notifyParent(list, nm.hdr);
}

// A press on a row selects it alone and gives it the focus.
void selectAt(HWND list, POINT point) {
  ListViewState* state = stateOf<ListViewState>(list);
  if (!state) return;
  LVHITTESTINFO info{};
  listHitTest(list, *state, point, info);
  // A press on no row leaves the present selection standing.
  if (info.iItem < 0) return;
  // The others are deselected before the hit row is selected, so the parent doesn't see two
  // selected rows on the way. Each change notifies it, hence the state is fetched again in every
  // round.
  for (size_t i = 0; i < state->items.size(); ++i) {
    if (static_cast<int>(i) != info.iItem) setItemState(list, static_cast<int>(i), LVIS_SELECTED, 0);
    state = stateOf<ListViewState>(list);
    if (!state) return;
  }
  setItemState(list, info.iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// CLR_DEFAULT stands for a colour that was not set. It is resolved at each use, so such a list
// follows changes of the system colours.
COLORREF colourOr(COLORREF colour, int system) { return colour == CLR_DEFAULT ? ::GetSysColor(system) : colour; }

// Asks the parent how to paint one stage. The colours go in as proposals and come back as the
// parent left them; the result holds its CDRF_ flags, which decide whether finer stages are asked
// for.
LRESULT customDraw(HWND list, DWORD stage, HDC dc, const RECT& rect, int index, int subItem, LPARAM param,
                   COLORREF& text, COLORREF& background) {
  NMLVCUSTOMDRAW nm{};
  nm.nmcd.hdr.code = NM_CUSTOMDRAW;
  nm.nmcd.dwDrawStage = stage;
  nm.nmcd.hdc = dc;
  nm.nmcd.rc = rect;
  nm.nmcd.dwItemSpec = static_cast<DWORD_PTR>(index);
  nm.nmcd.lItemlParam = param;
  nm.clrText = text;
  nm.clrTextBk = background;
  nm.iSubItem = subItem;
  const LRESULT result = notifyParent(list, nm.nmcd.hdr);
  text = nm.clrText;
  background = nm.clrTextBk;
  return result;
}

void paintIcons(HWND list, const ListViewState& state, HDC dc) {
  CImageList* images = state.normalImages ? CImageList::FromHandle(state.normalImages) : nullptr;
  RECT client{};
  ::GetClientRect(list, &client);
  for (int i = 0; i < static_cast<int>(state.items.size()); ++i) {
    const RECT cell = iconRect(list, state, i, LVIR_BOUNDS);
    // Items are walked from the first one, so cells scrolled off above or lying below the client
    // are skipped here.
    if (cell.bottom <= 0 || cell.top >= client.bottom) continue;
    const ListViewItem& item = state.items[static_cast<size_t>(i)];
    if (images && item.image >= 0) {
      const RECT icon = iconRect(list, state, i, LVIR_ICON);
      images->Draw(CDC::FromHandle(dc), item.image, POINT{icon.left, icon.top}, ILD_NORMAL);
    }
    RECT label = iconRect(list, state, i, LVIR_LABEL);
    const bool selected = (item.state & LVIS_SELECTED) != 0;
    if (selected) {
      HBRUSH back = ::CreateSolidBrush(::GetSysColor(COLOR_HIGHLIGHT));
      ::FillRect(dc, &label, back);
      ::DeleteObject(back);
    }
    ::SetTextColor(dc, selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : colourOr(state.textColour, COLOR_WINDOWTEXT));
    drawControlText(dc, textOf(item, 0), label, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS, true);
  }
}

void paintListView(HWND list) {
  WindowRecord* record = recordOf(list);
  ListViewState* state = stateOf<ListViewState>(list);
  if (!record || !state) return;
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(list, &ps);
  RECT client{};
  ::GetClientRect(list, &client);
  HBRUSH fill = ::CreateSolidBrush(colourOr(state->background, COLOR_WINDOW));
  ::FillRect(dc, &client, fill);
  ::DeleteObject(fill);
  if (isIconView(list)) {
    paintIcons(list, *state, dc);
    ::EndPaint(list, &ps);
    return;
  }
  // One row more than the whole ones, for the row cut off at the bottom. With 10 whole rows and
  // top index 3, painting stops before row 14, or at the end of the items.
  const int last = std::min(static_cast<int>(state->items.size()), state->topIndex + rowsPerPage(list, *state) + 1);
  if (isOwnerDrawn(*record)) {
    for (int i = state->topIndex; i < last; ++i) {
      const ListViewItem& item = state->items[static_cast<size_t>(i)];
      // Owner drawing has its own flags (ODS_), so the list view's selected and focused bits are
      // translated for the parent.
      UINT itemState = 0;
      if (item.state & LVIS_SELECTED) itemState |= ODS_SELECTED;
      if (item.state & LVIS_FOCUSED) itemState |= ODS_FOCUS;
      DRAWITEMSTRUCT draw{ODT_LISTVIEW, static_cast<UINT>(record->id), static_cast<UINT>(i), ODA_DRAWENTIRE, itemState,
                          list, dc, rowBounds(list, *state, i), static_cast<ULONG_PTR>(item.param)};
      if (record->parent) ::SendMessageW(record->parent, WM_DRAWITEM, record->id, reinterpret_cast<LPARAM>(&draw));
      // The parent may destroy the list while it draws. The loop is left then, but EndPaint below
      // still runs to match BeginPaint.
      state = stateOf<ListViewState>(list);
      if (!state) break;
    }
  } else {
    COLORREF text = colourOr(state->textColour, COLOR_WINDOWTEXT);
    COLORREF background = colourOr(state->textBackground, COLOR_WINDOW);
    // The parent's answer for the whole list decides whether the rows are asked about one by one.
    const LRESULT wants = customDraw(list, CDDS_PREPAINT, dc, client, 0, 0, 0, text, background);
    state = stateOf<ListViewState>(list);
    for (int i = state ? state->topIndex : last; state && i < last; ++i) {
      const LPARAM param = state->items[static_cast<size_t>(i)].param;
      const RECT row = rowBounds(list, *state, i);
      // Each row starts again from the list's own colours, so what the parent chose for one row
      // doesn't run on into the next.
      COLORREF rowText = colourOr(state->textColour, COLOR_WINDOWTEXT);
      COLORREF rowBack = colourOr(state->textBackground, COLOR_WINDOW);
      LRESULT rowWants = 0;
      if (wants & CDRF_NOTIFYITEMDRAW) rowWants = customDraw(list, CDDS_ITEMPREPAINT, dc, row, i, 0, param, rowText, rowBack);
      state = stateOf<ListViewState>(list);
      // The parent may have removed rows during the call, and `last` was worked out before it.
      if (!state || i >= static_cast<int>(state->items.size())) break;
      for (int column = 0; column < columnCount(*state); ++column) {
        RECT cell{};
        const int subItem = state->subItems[static_cast<size_t>(column)];
        // In the first column only the label part is filled and written, which leaves the space of
        // its check box, indent and image as it was; other columns use their whole cell.
        if (!(subItem == 0 ? reportItemRect(list, *state, i, LVIR_LABEL, cell) : cellRect(list, *state, i, column, cell)))
          continue;
        // A cell begins with the row's colours, and changes the parent makes for this sub-item end
        // with it.
        COLORREF cellText = rowText;
        COLORREF cellBack = rowBack;
        LRESULT cellWants = 0;
        if (rowWants & CDRF_NOTIFYSUBITEMDRAW)
          cellWants = customDraw(list, CDDS_ITEMPREPAINT | CDDS_SUBITEM, dc, cell, i, subItem, param, cellText, cellBack);
        state = stateOf<ListViewState>(list);
        if (!state || i >= static_cast<int>(state->items.size())) break;
        if (cellWants & CDRF_SKIPDEFAULT) continue;  // the owner painted the cell
        // The highlight wins over colours set by the parent in custom drawing. The state is read
        // now, after the parent's calls, so that a change made there already shows.
        const bool selected = (state->items[static_cast<size_t>(i)].state & LVIS_SELECTED) != 0;
        HBRUSH back = ::CreateSolidBrush(selected ? ::GetSysColor(COLOR_HIGHLIGHT) : cellBack);
        ::FillRect(dc, &cell, back);
        ::DeleteObject(back);
        ::SetTextColor(dc, selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : cellText);
        const int image = subItem > 0 ? subItemImage(state->items[static_cast<size_t>(i)], subItem) : -1;
        CImageList* images = state->smallImages ? CImageList::FromHandle(state->smallImages) : nullptr;
        if (image >= 0 && images) {
          images->Draw(CDC::FromHandle(dc), image, POINT{cell.left + kListTextPadding, cell.top}, ILD_NORMAL);
          // Moves the text to the right of the image, in addition to the normal padding.
          cell.left += smallImageWidth(*state);
        }
        cell.left += kListTextPadding;
        drawControlText(dc, textOf(state->items[static_cast<size_t>(i)], subItem), cell,
                        DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS, true);
      }
      // The breaks above leave only the loop over the columns; this one ends the rows when the
      // list is gone.
      if (!state) break;
    }
  }
  ::EndPaint(list, &ps);
}

// Fills just the fields named in the caller's mask and leaves the others alone. Text needs a
// buffer with room as well, and state is cut down to the bits in `stateMask`.
void copyItemOut(const ListViewItem& item, LVITEMW& out) {
  if ((out.mask & LVIF_TEXT) && out.pszText && out.cchTextMax > 0)
    copyText(textOf(item, out.iSubItem), static_cast<WPARAM>(out.cchTextMax), reinterpret_cast<LPARAM>(out.pszText));
  if (out.mask & LVIF_PARAM) out.lParam = item.param;
  if (out.mask & LVIF_STATE) out.state = item.state & out.stateMask;
  if (out.mask & LVIF_IMAGE) out.iImage = subItemImage(item, out.iSubItem);
  if (out.mask & LVIF_INDENT) out.iIndent = item.indent;
}

}  // namespace

// Ends the open label editor: the parent hears the text (or null when
// cancelled) and keeps it by answering TRUE.
void endListLabelEdit(HWND list, bool accept) {
  ListViewState* state = stateOf<ListViewState>(list);
  if (!state || !state->labelEditor) return;
  const HWND editor = state->labelEditor;
  const int index = state->labelItem;
  // Cleared before the editor is destroyed: destroying a window with the focus sends it
  // WM_KILLFOCUS, and LabelEditorProc would end the edit a second time if it still found itself
  // here.
  state->labelEditor = nullptr;
  state->labelItem = -1;
  std::wstring text;
  if (accept) {
    const int length = ::GetWindowTextLengthW(editor);
    // One place more for the terminating null that GetWindowTextW writes; the second resize takes
    // it off again.
    text.resize(static_cast<size_t>(length) + 1);
    ::GetWindowTextW(editor, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
  }
  ::DestroyWindow(editor);
  WindowRecord* record = recordOf(list);
  if (!record || index < 0 || index >= static_cast<int>(state->items.size())) return;
  NMLVDISPINFOW info{};
  info.hdr.hwndFrom = list;
  info.hdr.idFrom = record->id;
  info.hdr.code = LVN_ENDLABELEDITW;
  info.item.mask = LVIF_TEXT | LVIF_PARAM;
  info.item.iItem = index;
  // A null text is how the parent tells a cancelled edit from one that ended with an empty label.
  info.item.pszText = accept ? text.data() : nullptr;
  info.item.lParam = state->items[static_cast<size_t>(index)].param;
  const LRESULT keep =
      record->parent ? ::SendMessageW(record->parent, WM_NOTIFY, record->id, reinterpret_cast<LPARAM>(&info)) : 0;
  // The parent may have deleted items or the list while it was asked, so the index is tested
  // against the list as it is now.
  ListViewState* still = stateOf<ListViewState>(list);
  if (keep && accept && still && index < static_cast<int>(still->items.size())) {
    setText(still->items[static_cast<size_t>(index)], 0, text);
    if (WindowRecord* again = recordOf(list)) invalidate(*again, nullptr, true);
  }
}

// The label editor: the keys that end it, and every key for itself.
LRESULT LabelEditorProc(HWND editor, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND list = ::GetParent(editor);
  ListViewState* state = stateOf<ListViewState>(list);
  // The stored procedure belongs to the editor that is open now. While an editor is being set up
  // or torn down it isn't named in the state, and its messages go to EditProc.
  const WNDPROC own = state && state->labelEditor == editor ? state->editorProc : EditProc;
  switch (message) {
    case WM_GETDLGCODE:
      // Claims Enter and Escape for the editor; a dialog would otherwise take them for its default
      // and cancel buttons.
      return DLGC_WANTALLKEYS | CallWindowProcW(own, editor, message, wParam, lParam);
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        endListLabelEdit(list, wParam == VK_RETURN);
        // The editor window is gone by now, so the key must not be passed on to its procedure.
        return 0;
      }
      break;
    case WM_KILLFOCUS:
      if (state && state->labelEditor == editor) {
        // The edit's own handling comes first, because ending the edit destroys this window.
        const LRESULT result = CallWindowProcW(own, editor, message, wParam, lParam);
        endListLabelEdit(list, true);
        return result;
      }
      break;
    default:
      break;
  }
  return CallWindowProcW(own, editor, message, wParam, lParam);
}

HWND beginLabelEdit(HWND list, int index) {
  WindowRecord* record = recordOf(list);
  ListViewState* state = stateOf<ListViewState>(list);
  if (!record || !state || !(record->style & LVS_EDITLABELS)) return nullptr;
  if (index < 0 || index >= static_cast<int>(state->items.size())) return nullptr;
  // An editor still open is closed as cancelled, so the list has at most one. This happens before
  // the text is read for the new one.
  endListLabelEdit(list, false);
  // A copy of its own, so the pointer given to the parent and the editor's first text don't depend
  // on the item, which the parent may change or delete.
  std::wstring text = textOf(state->items[static_cast<size_t>(index)], 0);
  NMLVDISPINFOW info{};
  info.hdr.hwndFrom = list;
  info.hdr.idFrom = record->id;
  info.hdr.code = LVN_BEGINLABELEDITW;
  info.item.mask = LVIF_TEXT | LVIF_PARAM;
  info.item.iItem = index;
  info.item.pszText = text.data();
  info.item.lParam = state->items[static_cast<size_t>(index)].param;
  if (record->parent && ::SendMessageW(record->parent, WM_NOTIFY, record->id, reinterpret_cast<LPARAM>(&info)))
    return nullptr;  // the parent refused
  state = stateOf<ListViewState>(list);
  // The row may have gone while the parent was asked; without this test the label's rectangle
  // would be taken from an item that isn't there.
  if (!state || index >= static_cast<int>(state->items.size())) return nullptr;
  RECT cell{};
  reportItemRect(list, *state, index, LVIR_LABEL, cell);
  const HWND editor = ::CreateWindowExW(0, L"Edit", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                        cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, list,
                                        nullptr, record->instance, nullptr);
  if (!editor) return nullptr;
  // Set before the focus moves to the editor, since LabelEditorProc knows its editor by this
  // handle and uses the stored procedure only if they match.
  state->labelEditor = editor;
  state->labelItem = index;
  // The edit's former procedure is kept because LabelEditorProc hands on to it what it doesn't
  // deal with itself.
  state->editorProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelEditorProc)));
  ::SetFocus(editor);
  ::SendMessageW(editor, EM_SETSEL, 0, -1);
  return editor;
}

LRESULT ListViewProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = recordOf(list);
  if (!record) return 0;
  if (message == WM_NCCREATE) {
    // The state exists from here on, held by the record. A message that comes before it goes to
    // the default procedure.
    record->control = std::make_unique<ListViewState>();
    return TRUE;
  }
  ListViewState* state = stateOf<ListViewState>(list);
  if (!state) return defaultProcedure(*record, message, wParam, lParam, false);
  // Many messages carry the item or column in wParam, and the sign is kept so that -1 can mean
  // before the first or all. `validItem` refers to this index only; cases that find the item in a
  // structure must check that number themselves.
  const int index = static_cast<int>(static_cast<intptr_t>(wParam));
  const int count = static_cast<int>(state->items.size());
  const bool validItem = index >= 0 && index < count;
  switch (message) {
    case WM_CREATE: {
      // Must precede measure(), which offers this height to the parent as the one to keep.
      state->itemHeight = kDefaultRowHeight;
      const bool report = (record->style & LVS_TYPEMASK) == LVS_REPORT;
      // The header is created in every view, because the columns are stored in it; it is shown
      // only in report view and without LVS_NOCOLUMNHEADER.
      const DWORD style = WS_CHILD | HDS_BUTTONS | (report && !(record->style & LVS_NOCOLUMNHEADER) ? WS_VISIBLE : 0);
      // Created without a width; WM_SIZE stretches it across the list.
      state->header = ::CreateWindowExW(0, WC_HEADERW, nullptr, style, 0, 0, 0, 20, list, nullptr, record->instance, nullptr);
      measure(list);
      return 0;
    }
    case WM_SIZE:
      if (state->header) ::MoveWindow(state->header, 0, 0, LOWORD(lParam), 20, FALSE);
      return 0;
    case WM_DESTROY:
      if (state->labelEditor) {
        const HWND editor = state->labelEditor;
        // With the handle cleared first, the editor's loss of focus doesn't start
        // endListLabelEdit, so the parent gets no LVN_ENDLABELEDIT from a list that is going away.
        state->labelEditor = nullptr;
        ::DestroyWindow(editor);
      }
      // The rows go with the list, and the parent hears it as Windows tells it.
      ::SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
      return defaultProcedure(*record, message, wParam, lParam, false);
    case WM_WINDOWPOSCHANGED:
      measure(list);
      if (WindowRecord* still = recordOf(list)) invalidate(*still, nullptr, true);
      return defaultProcedure(*record, message, wParam, lParam, false);
    case WM_NOTIFY: {
      // The header's notifications go on to the list's parent.
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      // Only the header's notifications are passed on; those of another child, such as the label
      // editor, end here with 0.
      if (!header || header->hwndFrom != state->header) return 0;
      const HWND parent = record->parent;
      // The parent gets the header's structure and id unchanged, and its answer goes back to the
      // header, so it can refuse what the header asks about.
      const LRESULT answer = parent ? ::SendMessageW(parent, WM_NOTIFY, wParam, lParam) : 0;
      // A click on a column's header is also told as the list's own.
      if ((header->code == HDN_ITEMCLICKW || header->code == HDN_ITEMCLICKA) && ::IsWindow(list))
        notifyItem(list, LVN_COLUMNCLICK, -1, reinterpret_cast<const NMHEADERW*>(lParam)->iItem, 0, 0, 0, 0);
      return answer;
    }
    case LVM_GETITEMCOUNT:
      return count;
    case LVM_INSERTITEMW: {
      const auto* in = reinterpret_cast<const LVITEMW*>(lParam);
      if (!in || in->iSubItem != 0 || in->iItem < 0) return -1;
      // A place beyond the end means the end: item 100 in a list of 3 becomes 3, and the caller
      // learns that from the result.
      const int at = std::min(in->iItem, count);
      ListViewItem item;
      if ((in->mask & LVIF_TEXT) && in->pszText) setText(item, 0, in->pszText);
      if (in->mask & LVIF_PARAM) item.param = in->lParam;
      if (in->mask & LVIF_STATE) item.state = in->state & in->stateMask;
      if (in->mask & LVIF_IMAGE) item.image = in->iImage;
      if (in->mask & LVIF_INDENT) item.indent = in->iIndent;
      // Only an item that brings no state image gets the unticked box, so one inserted as ticked
      // stays ticked.
      if ((state->extendedStyle & LVS_EX_CHECKBOXES) && !(item.state & LVIS_STATEIMAGEMASK)) item.state |= kUnticked;
      state->items.insert(state->items.begin() + at, item);
      // Items inserted as selected don't pass through setItemState, so they are counted here.
      if (item.state & LVIS_SELECTED) ++state->selectedCount;
      invalidate(*record, nullptr, true);
      notifyItem(list, LVN_INSERTITEM, at, 0, item.param, 0, 0, 0);
      return at;
    }
    case LVM_DELETEITEM: {
      if (!validItem) return FALSE;
      // Sent while the row is still there, so that the parent can read it and free what its item
      // data refers to.
      notifyItem(list, LVN_DELETEITEM, index, 0, state->items[static_cast<size_t>(index)].param, 0, 0, 0);
      state = stateOf<ListViewState>(list);
      // The parent may have deleted rows or the list during the notification, so the index is
      // checked again before it is used to erase.
      if (!state || index >= static_cast<int>(state->items.size())) return FALSE;
      if (state->items[static_cast<size_t>(index)].state & LVIS_SELECTED) --state->selectedCount;
      state->items.erase(state->items.begin() + index);
      // Keeps the top index on an existing row: at 9, with 9 rows left, it becomes 8. An empty
      // list gets 0.
      state->topIndex = std::max(0, std::min(state->topIndex, static_cast<int>(state->items.size()) - 1));
      if (WindowRecord* still = recordOf(list)) invalidate(*still, nullptr, true);
      return TRUE;
    }
    case LVM_DELETEALLITEMS: {
      NMLISTVIEW nm{};
      nm.hdr.code = LVN_DELETEALLITEMS;
      nm.iItem = -1;
      // A nonzero answer to LVN_DELETEALLITEMS spares the parent the LVN_DELETEITEM for each row.
      const bool quiet = notifyParent(list, nm.hdr) != 0;
      // Each row is told in order, as the first of those left; the rows go
      // in one step afterwards (taken from the front one by one, a long
      // list took time growing with the square of its length).
      size_t told = 0;
      // The state is fetched anew in every round because the parent may destroy the list or change
      // its rows while it is told.
      while (!quiet && (state = stateOf<ListViewState>(list)) && told < state->items.size())
        notifyItem(list, LVN_DELETEITEM, 0, 0, state->items[told++].param, 0, 0, 0);
      state = stateOf<ListViewState>(list);
      if (state) {
        state->items.clear();
        state->selectedCount = 0;
        state->topIndex = 0;
      }
      if (WindowRecord* still = recordOf(list)) invalidate(*still, nullptr, true);
      return TRUE;
    }
    case LVM_GETITEMW: {
      auto* out = reinterpret_cast<LVITEMW*>(lParam);
      if (!out || out->iItem < 0 || out->iItem >= count) return FALSE;
      copyItemOut(state->items[static_cast<size_t>(out->iItem)], *out);
      return TRUE;
    }
    case LVM_SETITEMW: {
      const auto* in = reinterpret_cast<const LVITEMW*>(lParam);
      if (!in || in->iItem < 0 || in->iItem >= count) return FALSE;
      ListViewItem& item = state->items[static_cast<size_t>(in->iItem)];
      // A null text is ignored here, while LVM_SETITEMTEXT takes it as an empty one.
      if ((in->mask & LVIF_TEXT) && in->pszText) setText(item, in->iSubItem, in->pszText);
      if (in->mask & LVIF_PARAM) item.param = in->lParam;
      if (in->mask & LVIF_IMAGE) setSubItemImage(item, in->iSubItem, in->iImage);
      if (in->mask & LVIF_INDENT) item.indent = in->iIndent;
      invalidate(*record, nullptr, true);
      // The state comes last: setItemState notifies the parent, which may change the items and
      // leave the reference above pointing nowhere.
      if (in->mask & LVIF_STATE) setItemState(list, in->iItem, in->stateMask, in->state);
      return TRUE;
    }
    case LVM_SETITEMTEXTW: {
      const auto* in = reinterpret_cast<const LVITEMW*>(lParam);
      if (!in || !validItem) return FALSE;
      setText(state->items[static_cast<size_t>(index)], in->iSubItem, in->pszText ? in->pszText : L"");
      invalidate(*record, nullptr, true);
      return TRUE;
    }
    case LVM_GETITEMTEXTW: {
      auto* out = reinterpret_cast<LVITEMW*>(lParam);
      if (!out || !out->pszText || out->cchTextMax <= 0) return 0;
      if (!validItem) {
        // The buffer is emptied for a bad index as well, so a caller that doesn't look at the
        // length won't read old contents.
        out->pszText[0] = L'\0';
        return 0;
      }
      return copyText(textOf(state->items[static_cast<size_t>(index)], out->iSubItem),
                      static_cast<WPARAM>(out->cchTextMax), reinterpret_cast<LPARAM>(out->pszText));
    }
    case LVM_SETITEMSTATE: {
      const auto* in = reinterpret_cast<const LVITEMW*>(lParam);
      if (!in) return FALSE;
      // Item -1 stands for all rows. setItemState checks each index again, so rows the parent
      // removes on the way do no harm.
      if (index == -1) {
        for (int i = 0; i < count; ++i) setItemState(list, i, in->stateMask, in->state);
        return TRUE;
      }
      if (!validItem) return FALSE;
      setItemState(list, index, in->stateMask, in->state);
      return TRUE;
    }
    case LVM_GETITEMSTATE:
      return validItem ? state->items[static_cast<size_t>(index)].state & static_cast<UINT>(lParam) : 0;
    case LVM_GETNEXTITEM: {
      // The search starts after the given item, so -1 covers the whole list, and it doesn't wrap.
      // An item must have all the wanted states; with none wanted the next item matches, so 2
      // gives 3 if there is one.
      const UINT flags = static_cast<UINT>(LOWORD(lParam));
      const UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
      for (int i = index + 1; i < count; ++i) {
        if ((state->items[static_cast<size_t>(i)].state & wanted) == wanted) return i;
      }
      return -1;
    }
    case LVM_GETSELECTEDCOUNT:
      return state->selectedCount;
    case LVM_INSERTCOLUMNW: {
      const auto* in = reinterpret_cast<const LVCOLUMNW*>(lParam);
      if (!in || index < 0 || !state->header) return -1;
      HDITEMW item{};
      item.mask = HDI_WIDTH | HDI_FORMAT;
      // A column inserted without a width is 0 wide, and so can't be seen until it is given one.
      item.cxy = (in->mask & LVCF_WIDTH) ? in->cx : 0;
      item.fmt = ((in->mask & LVCF_FMT) ? in->fmt & LVCFMT_JUSTIFYMASK : 0) | HDF_STRING;
      if ((in->mask & LVCF_TEXT) && in->pszText) {
        item.mask |= HDI_TEXT;
        item.pszText = in->pszText;
      }
      if (in->mask & LVCF_ORDER) {
        item.mask |= HDI_ORDER;
        item.iOrder = in->iOrder;
      }
      const int at = static_cast<int>(
          ::SendMessageW(state->header, HDM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
      // `subItems` is left alone when the header refuses the column, so the two keep the same
      // length.
      if (at < 0) return -1;
      state = stateOf<ListViewState>(list);
      if (!state) return -1;
      // A new column shows the sub-item of its number unless told another;
      // the sub-items of the rows stay where they are.
      const int subItem = (in->mask & LVCF_SUBITEM) ? in->iSubItem : at;
      // Inserted at the index the header answered, which may differ from the one asked for; this
      // keeps entry and column together.
      state->subItems.insert(state->subItems.begin() + at, subItem);
      invalidate(*record, nullptr, true);
      return at;
    }
    case LVM_DELETECOLUMN: {
      if (index < 0 || index >= columnCount(*state)) return FALSE;
      // The header goes first, and the mapping is shortened only if it agreed. The rows keep the
      // texts of the removed column's sub-item.
      if (!::SendMessageW(state->header, HDM_DELETEITEM, static_cast<WPARAM>(index), 0)) return FALSE;
      state = stateOf<ListViewState>(list);
      if (!state) return FALSE;
      state->subItems.erase(state->subItems.begin() + index);
      invalidate(*record, nullptr, true);
      return TRUE;
    }
    case LVM_GETCOLUMNW: {
      auto* out = reinterpret_cast<LVCOLUMNW*>(lParam);
      if (!out || index < 0 || index >= columnCount(*state)) return FALSE;
      HDITEMW item{};
      item.mask = HDI_WIDTH | HDI_FORMAT | HDI_ORDER;
      if ((out->mask & LVCF_TEXT) && out->pszText) {
        item.mask |= HDI_TEXT;
        // The header writes the title straight into the caller's buffer, within the size given
        // there.
        item.pszText = out->pszText;
        item.cchTextMax = out->cchTextMax;
      }
      ::SendMessageW(state->header, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
      if (out->mask & LVCF_WIDTH) out->cx = item.cxy;
      if (out->mask & LVCF_FMT) out->fmt = item.fmt & LVCFMT_JUSTIFYMASK;
      // The sub-item isn't known to the header and comes from the list's own mapping.
      if (out->mask & LVCF_SUBITEM) out->iSubItem = state->subItems[static_cast<size_t>(index)];
      if (out->mask & LVCF_ORDER) out->iOrder = item.iOrder;
      return TRUE;
    }
    case LVM_SETCOLUMNW: {
      const auto* in = reinterpret_cast<const LVCOLUMNW*>(lParam);
      if (!in || index < 0 || index >= columnCount(*state)) return FALSE;
      HDITEMW item{};
      // Only what the caller's mask names is passed to the header, so a change of title leaves
      // width and order alone.
      if (in->mask & LVCF_WIDTH) {
        item.mask |= HDI_WIDTH;
        item.cxy = in->cx;
      }
      if (in->mask & LVCF_FMT) {
        item.mask |= HDI_FORMAT;
        item.fmt = (in->fmt & LVCFMT_JUSTIFYMASK) | HDF_STRING;
      }
      if ((in->mask & LVCF_TEXT) && in->pszText) {
        item.mask |= HDI_TEXT;
        item.pszText = in->pszText;
      }
      if (in->mask & LVCF_ORDER) {
        item.mask |= HDI_ORDER;
        item.iOrder = in->iOrder;
      }
      if (in->mask & LVCF_SUBITEM) state->subItems[static_cast<size_t>(index)] = in->iSubItem;
      invalidate(*record, nullptr, true);
      return ::SendMessageW(state->header, HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    }
    case LVM_GETCOLUMNWIDTH: {
      if (index < 0 || index >= columnCount(*state)) return 0;
      HDITEMW item{};
      item.mask = HDI_WIDTH;
      ::SendMessageW(state->header, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
      return item.cxy;
    }
    case LVM_SETCOLUMNWIDTH: {
      // The width is a signed 16-bit value: 0xFFFF becomes -1 (LVSCW_AUTOSIZE) and 0xFFFE becomes
      // -2 (LVSCW_AUTOSIZE_USEHEADER). Without the cast to short they would be widths of over
      // 65,000 pixels.
      const int width = static_cast<int>(static_cast<short>(LOWORD(lParam)));
      const BOOL done = width == LVSCW_AUTOSIZE_USEHEADER ? autoSizeWithHeader(list, *state, index)
                                                          : setColumnWidth(list, *state, index, width);
      if (WindowRecord* still = recordOf(list)) invalidate(*still, nullptr, true);
      return done;
    }
    case LVM_GETCOLUMNORDERARRAY:
      return state->header ? ::SendMessageW(state->header, HDM_GETORDERARRAY, wParam, lParam) : FALSE;
    case LVM_SETCOLUMNORDERARRAY: {
      const LRESULT done = state->header ? ::SendMessageW(state->header, HDM_SETORDERARRAY, wParam, lParam) : FALSE;
      invalidate(*record, nullptr, true);
      return done;
    }
    case LVM_GETHEADER:
      return reinterpret_cast<LRESULT>(state->header);
    case LVM_GETITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!out || !validItem) return FALSE;
      // The wanted part comes in `left` of the rectangle that receives the answer, so it has to be
      // read before anything is written there.
      const int code = out->left;
      if (isIconView(list)) {
        *out = iconRect(list, *state, index, code);
        return TRUE;
      }
      return reportItemRect(list, *state, index, code, *out);
    }
    case LVM_GETSUBITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!out || !validItem) return FALSE;
      const int code = out->left;
      // Here `top` brings the sub-item in the same way. In icon view there is no other than 0.
      const int subItem = out->top;
      if (isIconView(list)) {
        if (subItem != 0) return FALSE;
        *out = iconRect(list, *state, index, code);
        return TRUE;
      }
      return reportSubItemRect(list, *state, index, subItem, code, *out);
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (!info) return -1;
      listHitTest(list, *state, info->pt, *info);
      // The plain hit test doesn't tell sub-items apart; only LVM_SUBITEMHITTEST reports the one
      // that was hit.
      if (message == LVM_HITTEST) info->iSubItem = 0;
      return info->iItem;
    }
    case LVM_GETTOPINDEX:
      return state->topIndex;
    case LVM_GETCOUNTPERPAGE:
      return rowsPerPage(list, *state);
    case LVM_SETICONSPACING: {
      // Taken before the change, as the answer is the former spacing, with the width in the low
      // word and the height in the high one.
      const LRESULT old = MAKELONG(state->iconSpacingX, state->iconSpacingY);
      const int cx = static_cast<short>(LOWORD(lParam));
      const int cy = static_cast<short>(HIWORD(lParam));
      // Each direction is set on its own, and a value of 0 or less, such as -1, keeps the present
      // one.
      if (cx > 0) state->iconSpacingX = cx;
      if (cy > 0) state->iconSpacingY = cy;
      invalidate(*record, nullptr, true);
      return old;
    }
    case LVM_ENSUREVISIBLE: {
      if (!validItem) return FALSE;
      if (isIconView(list)) {
        const int row = index / iconColumns(list, *state);
        const int page = iconRowsPerPage(list, *state);
        if (row < state->topIndex) state->topIndex = row;
        // Scrolls just far enough to make the row the last on the page: row 7 with 3 rows to a
        // page gives top index 5. A row already in view leaves the top where it is.
        if (row >= state->topIndex + page) state->topIndex = row - page + 1;
        invalidate(*record, nullptr, true);
        return TRUE;
      }
      // At least one row to a page; with 0, an item below the top would put the top index one past
      // the item itself.
      const int page = std::max(1, rowsPerPage(list, *state));
      if (index < state->topIndex) state->topIndex = index;
      if (index >= state->topIndex + page) state->topIndex = index - page + 1;
      invalidate(*record, nullptr, true);
      return TRUE;
    }
    case LVM_SCROLL: {
      // The distance comes in pixels and is cut to whole rows: 40 at a height of 18 moves 2 rows
      // down, -40 moves 2 up, and less than a row moves nothing.
      const int rows = static_cast<int>(lParam) / std::max(1, state->itemHeight);
      state->topIndex = std::clamp(state->topIndex + rows, 0, std::max(0, count - 1));
      invalidate(*record, nullptr, true);
      return TRUE;
    }
    case LVM_SORTITEMS: {
      const auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
      if (!compare) return FALSE;
      const LPARAM data = static_cast<LPARAM>(wParam);
      // The callback is given the data of two items, not their indices, so items with equal data
      // can't be told apart. The sort is stable and leaves rows that compare as equal in their
      // former order. States move with their rows.
      std::stable_sort(state->items.begin(), state->items.end(), [&](const ListViewItem& a, const ListViewItem& b) {
        return compare(a.param, b.param, data) < 0;
      });
      invalidate(*record, nullptr, true);
      return TRUE;
    }
    case LVM_SETIMAGELIST: {
      // Any kind other than small and state falls to the normal list; LVM_GETIMAGELIST chooses the
      // same way.
      HIMAGELIST* slot = wParam == LVSIL_SMALL ? &state->smallImages
                         : wParam == LVSIL_STATE ? &state->stateImages
                                                  : &state->normalImages;
      // The former list goes back to the caller; it isn't destroyed here.
      return reinterpret_cast<LRESULT>(std::exchange(*slot, reinterpret_cast<HIMAGELIST>(lParam)));
    }
    case LVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(wParam == LVSIL_SMALL ? state->smallImages
                                       : wParam == LVSIL_STATE ? state->stateImages
                                                                : state->normalImages);
    case LVM_GETBKCOLOR:
      return colourOr(state->background, COLOR_WINDOW);
    case LVM_SETBKCOLOR:
      state->background = static_cast<COLORREF>(lParam);
      return TRUE;
    case LVM_GETTEXTCOLOR:
      return colourOr(state->textColour, COLOR_WINDOWTEXT);
    case LVM_SETTEXTCOLOR:
      state->textColour = static_cast<COLORREF>(lParam);
      return TRUE;
    case LVM_GETTEXTBKCOLOR:
      return colourOr(state->textBackground, COLOR_WINDOW);
    case LVM_SETTEXTBKCOLOR:
      state->textBackground = static_cast<COLORREF>(lParam);
      return TRUE;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      // A mask of 0 means that all the styles are replaced. Otherwise only the bits in the mask
      // change, and the others keep their setting.
      const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      const DWORD old = state->extendedStyle;
      state->extendedStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
      // Items that were there before the check boxes get their unticked box now; those that
      // already have a state image keep it.
      if ((state->extendedStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
        for (ListViewItem& item : state->items)
          if (!(item.state & LVIS_STATEIMAGEMASK)) item.state |= kUnticked;
      // Columns are dragged to another place only with the header's drag style.
      if (state->header) {
        const LONG_PTR style = ::GetWindowLongPtrW(state->header, GWL_STYLE);
        ::SetWindowLongPtrW(state->header, GWL_STYLE,
                            (state->extendedStyle & LVS_EX_HEADERDRAGDROP) ? (style | HDS_DRAGDROP) : (style & ~HDS_DRAGDROP));
      }
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return state->extendedStyle;
    case LVM_GETEDITCONTROL:
      return reinterpret_cast<LRESULT>(state->labelEditor);
    case LVM_EDITLABELW:
      return reinterpret_cast<LRESULT>(beginLabelEdit(list, index));
    case WM_LBUTTONDOWN: {
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ::SetFocus(list);
      // The selection changes before the parent hears of the click, so its handler finds the
      // clicked row selected.
      selectAt(list, point);
      clickNotify(list, NM_CLICK, point);
      if (state->extendedStyle & LVS_EX_CHECKBOXES) {
        LVHITTESTINFO hit{};
        // The hit is tested again after the parent was told, since its handler may have scrolled
        // the list or changed the rows.
        listHitTest(list, *state, point, hit);
        if (hit.iItem >= 0 && hit.flags == LVHT_ONITEMSTATEICON && hit.iItem < static_cast<int>(state->items.size())) {
          const UINT image = state->items[static_cast<size_t>(hit.iItem)].state & LVIS_STATEIMAGEMASK;
          // Image 2, ticked, goes to 1, and anything else goes to 2. Going through setItemState
          // makes the parent hear LVN_ITEMCHANGED with the old and new state images.
          setItemState(list, hit.iItem, LVIS_STATEIMAGEMASK, image == (2u << 12) ? kUnticked : (2u << 12));
        }
      }
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      clickNotify(list, NM_DBLCLK, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_RBUTTONDOWN: {
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ::SetFocus(list);
      // A right press selects the row as a left one does, so a menu opened from NM_RCLICK applies
      // to the row under the pointer. Check boxes are not toggled by it.
      selectAt(list, point);
      clickNotify(list, NM_RCLICK, point);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT:
      paintListView(list);
      return 0;
    case WM_ERASEBKGND:
      // paintListView fills the whole client itself, so erasing before it would only make the list
      // flicker.
      return 1;
    default:
      return defaultProcedure(*record, message, wParam, lParam, false);
  }
}

}  // namespace zmfc
