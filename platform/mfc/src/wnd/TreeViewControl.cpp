// Tree views: items with texts, images, item data and states under one
// another; rows of 18 pixels for the items whose parents are all expanded,
// each indented 19 pixels a level (one level more with TVS_LINESATROOT),
// its image (16 pixels and a gap of 3) before its text. The parent hears
// TVN_SELCHANGING (a nonzero answer keeps the old selection) and
// TVN_SELCHANGED, TVN_ITEMEXPANDING and TVN_ITEMEXPANDED, TVN_DELETEITEM
// for each item that goes (also as the tree is destroyed), and the clicks
// NM_CLICK, NM_DBLCLK (which also expands or collapses the item) and
// NM_RCLICK. Labels are not edited here.
#include "ControlStates.h"
#include "WindowInternals.h"

#include <mfc/ImageList.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <utility>

namespace zmfc {
namespace {

constexpr int kRowHeight = 18;
constexpr int kIndent = 19;
constexpr int kImageGap = 3;
// Left free on both sides of a label: it is counted twice in the width and once where drawing
// starts.
constexpr int kTreeTextPadding = 2;

// An item is owned by its parent's children through a unique_ptr, so it stays at one address while
// its siblings are inserted, sorted or deleted. That lets the address serve as the item's handle.
// The parent pointer does not own.
struct TreeItem {
  std::wstring text;
  int image = 0;
  int selectedImage = 0;
  LPARAM param = 0;
  UINT state = 0;
  TreeItem* parent = nullptr;
  std::vector<std::unique_ptr<TreeItem>> children;
  // The item's place among its siblings when last numbered; checked before
  // use, as insertions and deletions move it.
  mutable size_t place = 0;
};

struct TreeViewState : ControlState {
  // root never becomes a row or a handle given out. It is the one item without a parent, which is
  // how walks up the tree know where to stop.
  TreeItem root;  // holds the top-level items
  // Holds each item from its insertion until its deletion. Pointers that come from callers, or
  // that were held while the parent's code ran, are looked up here before they are followed.
  std::unordered_set<const TreeItem*> live;
  TreeItem* selected = nullptr;
  // Counts visible rows, not items: the row drawn at the top of the window.
  int topIndex = 0;
  int indent = kIndent;
  HIMAGELIST images = nullptr;
  HIMAGELIST stateImages = nullptr;
  COLORREF background = static_cast<COLORREF>(-1);  // -1: the system's
  COLORREF textColour = static_cast<COLORREF>(-1);
  // The label editor (TVM_EDITLABEL) and its item, null when none is open.
  HWND labelEditor = nullptr;
  TreeItem* labelItem = nullptr;
};

HTREEITEM handleOf(const TreeItem* item) { return reinterpret_cast<HTREEITEM>(const_cast<TreeItem*>(item)); }

// Compares the address without reading through it, so an old or foreign handle gives null instead
// of touching freed memory.
TreeItem* itemOf(const TreeViewState& state, HTREEITEM handle) {
  auto* item = reinterpret_cast<TreeItem*>(handle);
  return state.live.count(item) ? item : nullptr;
}

int levelOf(const TreeItem* item) {
  int level = 0;
  // Stops below root: a top-level item has level 0 and its child level 1.
  for (const TreeItem* up = item->parent; up && up->parent; up = up->parent) ++level;
  return level;
}

// The items shown as rows: every item whose ancestors are expanded, in order.
void collectVisible(const TreeItem& parent, std::vector<TreeItem*>& rows) {
  for (const auto& child : parent.children) {
    rows.push_back(child.get());
    // An expanded item under a collapsed one keeps its flag but yields no rows until the ancestor
    // opens again.
    if (child->state & TVIS_EXPANDED) collectVisible(*child, rows);
  }
}

// Built anew on each call. The pointers hold just until an item is deleted, so the list must not
// be kept across a notification.
std::vector<TreeItem*> visibleRows(const TreeViewState& state) {
  std::vector<TreeItem*> rows;
  collectVisible(state.root, rows);
  return rows;
}

// -1 means that the item has no row because an ancestor is collapsed.
int rowOf(const TreeViewState& state, const TreeItem* item) {
  const std::vector<TreeItem*> rows = visibleRows(state);
  const auto found = std::find(rows.begin(), rows.end(), item);
  return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

// The room taken before the text, gap included: 19 for images 16 wide, and 0 without a usable
// list, so that labels then start right at the indent.
int imageWidth(const TreeViewState& state) {
  CImageList* images = state.images ? CImageList::FromHandle(state.images) : nullptr;
  int cx = 0, cy = 0;
  if (!images || !images->GetIconSize(cx, cy)) return 0;
  return cx + kImageGap;
}

int treeTextWidth(HWND tree, const std::wstring& text) {
  HDC dc = ::GetDC(tree);
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  ::ReleaseDC(tree, dc);
  return size.cx + 2 * kTreeTextPadding;
}

// For a level 1 item with TVS_LINESATROOT, the standard indent and 16-pixel images this is 2 * 19
// + 19 = 57.
int textLeft(const WindowRecord& record, const TreeViewState& state, const TreeItem* item) {
  const int levels = levelOf(item) + ((record.style & TVS_LINESATROOT) ? 1 : 0);
  return levels * state.indent + imageWidth(state);
}

// Fails and leaves out untouched when the item has no row. Otherwise the rectangle is in client
// coordinates and may lie above or below the window, since scrolling is just subtracted.
bool rectOf(HWND tree, const WindowRecord& record, const TreeViewState& state, const TreeItem* item, bool textOnly,
            RECT& out) {
  const int row = rowOf(state, item);
  if (row < 0) return false;
  RECT client{};
  ::GetClientRect(tree, &client);
  // With topIndex 3, row 5 lies from 36 to 54, and row 2 at -18, above the window.
  const int y = (row - state.topIndex) * kRowHeight;
  out = RECT{0, y, client.right, y + kRowHeight};
  if (textOnly) {
    out.left = textLeft(record, state, item);
    out.right = out.left + treeTextWidth(tree, item->text);
  }
  return true;
}

void fillItem(const TreeItem& item, TVITEMW& out) {
  if ((out.mask & TVIF_TEXT) && out.pszText && out.cchTextMax > 0)
    copyText(item.text, static_cast<WPARAM>(out.cchTextMax), reinterpret_cast<LPARAM>(out.pszText));
  if (out.mask & TVIF_IMAGE) out.iImage = item.image;
  if (out.mask & TVIF_SELECTEDIMAGE) out.iSelectedImage = item.selectedImage;
  if (out.mask & TVIF_PARAM) out.lParam = item.param;
  // A stateMask of zero reads as a request for the whole state. applyItem differs: there a zero
  // mask changes no bits.
  if (out.mask & TVIF_STATE) out.state = item.state & (out.stateMask ? out.stateMask : 0xFFFFFFFFu);
  if (out.mask & TVIF_CHILDREN) out.cChildren = item.children.empty() ? 0 : 1;
}

void applyItem(TreeItem& item, const TVITEMW& in) {
  if ((in.mask & TVIF_TEXT) && in.pszText) item.text = in.pszText;
  if (in.mask & TVIF_IMAGE) item.image = in.iImage;
  if (in.mask & TVIF_SELECTEDIMAGE) item.selectedImage = in.iSelectedImage;
  if (in.mask & TVIF_PARAM) item.param = in.lParam;
  // Bits outside the mask keep their values: state 0x22 with mask 0x20 and new state 0 becomes
  // 0x02.
  if (in.mask & TVIF_STATE) item.state = (item.state & ~in.stateMask) | (in.state & in.stateMask);
}

// A missing item gives a zeroed structure with an empty mask, which is how a notification says
// that there is no old or new item. The text is not included.
TVITEMW describe(const TreeItem* item) {
  TVITEMW out{};
  if (!item) return out;
  out.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
  out.hItem = handleOf(item);
  out.lParam = item->param;
  out.state = item->state;
  return out;
}

// Returns the parent's answer. The parent's handler may change the selection, delete items or
// destroy the tree before this returns, so callers fetch the state again and check their items
// before going on.
LRESULT notifyTree(HWND tree, UINT code, UINT action, const TreeItem* oldItem, const TreeItem* newItem, POINT at) {
  NMTREEVIEWW nm{};
  nm.hdr.code = code;
  nm.action = action;
  nm.itemOld = describe(oldItem);
  nm.itemNew = describe(newItem);
  nm.ptDrag = at;
  return notifyParent(tree, nm.hdr);
}

// Deletes the item and what lies under it, telling the parent of each
// before it goes (children first).
void deleteItem(HWND tree, TreeItem* item) {
  TreeViewState* state = stateOf<TreeViewState>(tree);
  if (!state) return;
  // Each pass deletes the last child with all that lies under it. The state is fetched again after
  // every one, since the parent has been notified and the tree may be gone.
  while (!item->children.empty()) {
    deleteItem(tree, item->children.back().get());
    state = stateOf<TreeViewState>(tree);
    if (!state) return;
  }
  // The item is still whole and its handle still valid here, so the parent can read its data and
  // release it; its children have already gone.
  notifyTree(tree, TVN_DELETEITEMW, TVC_UNKNOWN, item, nullptr, POINT{});
  state = stateOf<TreeViewState>(tree);
  // The handler may itself have deleted this item, in which case nothing is left to do.
  if (!state || !state->live.count(item)) return;
  // The selection is dropped without TVN_SELCHANGING or TVN_SELCHANGED, before the pointer stops
  // being valid.
  if (state->selected == item) state->selected = nullptr;
  state->live.erase(item);
  // Sought from the end: children go from the last, each found at once.
  auto& siblings = item->parent->children;
  // Testing before the decrement lets the unsigned index run down to 0 and stop without wrapping.
  for (size_t i = siblings.size(); i-- > 0;) {
    if (siblings[i].get() == item) {
      // Erasing the unique_ptr frees the item, so nothing may use it after this.
      siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

// A null item clears the selection. Selecting what is already selected succeeds without
// notifications, and false means that the parent refused or that the item or tree went away
// meanwhile.
bool selectItem(HWND tree, TreeItem* item, UINT action) {
  TreeViewState* state = stateOf<TreeViewState>(tree);
  if (!state) return false;
  TreeItem* old = state->selected;
  if (old == item) return true;
  if (notifyTree(tree, TVN_SELCHANGINGW, action, old, item, POINT{}) != 0) return false;
  state = stateOf<TreeViewState>(tree);
  if (!state || (item && !state->live.count(item))) return false;
  // The old item may have been deleted by the handler, so it is looked up before its flag is
  // cleared.
  if (old && state->live.count(old)) old->state &= ~TVIS_SELECTED;
  state->selected = item;
  if (item) {
    item->state |= TVIS_SELECTED;
    // Opens the ancestors so that the selected item has a row. The flags are set directly, so the
    // parent gets no expanding notifications for them.
    for (TreeItem* up = item->parent; up && up->parent; up = up->parent) up->state |= TVIS_EXPANDED;
  }
  if (WindowRecord* record = recordOf(tree)) invalidate(*record, nullptr, true);
  notifyTree(tree, TVN_SELCHANGEDW, action, old && state->live.count(old) ? old : nullptr, item, POINT{});
  return true;
}

bool expandItem(HWND tree, TreeItem* item, UINT how) {
  const bool expanded = (item->state & TVIS_EXPANDED) != 0;
  // The two low bits hold the action: 1 collapses, 2 expands, 3 toggles. Further flags in how are
  // dropped, and 0 is refused below.
  const UINT action = how & 0x3;
  const bool expand = action == TVE_TOGGLE ? !expanded : action == TVE_EXPAND;
  if (action != TVE_EXPAND && action != TVE_COLLAPSE && action != TVE_TOGGLE) return false;
  // An item already in the wanted state counts as success, and the parent is not told.
  if (expand == expanded) return true;
  if (notifyTree(tree, TVN_ITEMEXPANDINGW, expand ? TVE_EXPAND : TVE_COLLAPSE, nullptr, item, POINT{}) != 0)
    return false;
  // The parent has just been asked and may have deleted the item or the tree, so both are checked
  // before the flag changes.
  TreeViewState* state = stateOf<TreeViewState>(tree);
  if (!state || !state->live.count(item)) return false;
  if (expand)
    item->state |= TVIS_EXPANDED;
  else
    item->state &= ~TVIS_EXPANDED;
  if (WindowRecord* record = recordOf(tree)) invalidate(*record, nullptr, true);
  notifyTree(tree, TVN_ITEMEXPANDEDW, expand ? TVE_EXPAND : TVE_COLLAPSE, nullptr, item, POINT{});
  return true;
}

TreeItem* itemAt(HWND tree, const WindowRecord& record, const TreeViewState& state, POINT at, UINT* flags) {
  const std::vector<TreeItem*> rows = visibleRows(state);
  // With topIndex 3, y = 40 gives 3 + 40 / 18 = 5. A negative y is sorted out first, because
  // division rounds toward zero and -5 would otherwise fall in the top row.
  const int row = at.y < 0 ? -1 : state.topIndex + at.y / kRowHeight;
  if (row < 0 || row >= static_cast<int>(rows.size())) {
    if (flags) *flags = TVHT_NOWHERE;
    return nullptr;
  }
  TreeItem* item = rows[static_cast<size_t>(row)];
  if (flags) {
    RECT text{};
    rectOf(tree, record, state, item, true, text);
    // The tests below go from right to left, so each needs one edge only: past the text, on the
    // text, on the image, and what remains is indent. Without images the image part is left out.
    const int iconLeft = text.left - imageWidth(state);
    *flags = at.x >= text.right          ? TVHT_ONITEMRIGHT
             : at.x >= text.left         ? TVHT_ONITEMLABEL
             : at.x >= iconLeft && imageWidth(state) ? TVHT_ONITEMICON
                                                      : TVHT_ONITEMINDENT;
  }
  return item;
}

void ensureVisible(HWND tree, TreeViewState& state, TreeItem* item) {
  // Goes from the item's parent upwards. Unlike selectItem this uses expandItem, so the parent is
  // asked about each collapsed ancestor.
  for (TreeItem* up = item->parent; up && up->parent; up = up->parent) {
    if (!(up->state & TVIS_EXPANDED)) expandItem(tree, up, TVE_EXPAND);
  }
  const int row = rowOf(state, item);
  RECT client{};
  ::GetClientRect(tree, &client);
  // Counts whole rows, 5 for a height of 100, and at least one so that a very low window still
  // scrolls to the item.
  const int perPage = std::max(1, static_cast<int>(client.bottom) / kRowHeight);
  // Scrolls no further than needed: a row above the window becomes the top one, and one below
  // becomes the last. With 5 rows a page and topIndex 0, row 7 gives 7 - 5 + 1 = 3, showing rows 3
  // to 7.
  if (row < state.topIndex)
    state.topIndex = row;
  else if (row >= state.topIndex + perPage)
    state.topIndex = row - perPage + 1;
}

void paintTree(HWND tree) {
  WindowRecord* record = recordOf(tree);
  TreeViewState* state = stateOf<TreeViewState>(tree);
  if (!record || !state) return;
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(tree, &ps);
  RECT client{};
  ::GetClientRect(tree, &client);
  // Unset colours are resolved at each paint, so they follow the system's when those change.
  const COLORREF unset = static_cast<COLORREF>(-1);
  const COLORREF textColour = state->textColour == unset ? ::GetSysColor(COLOR_WINDOWTEXT) : state->textColour;
  if (state->background == unset) {
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
  } else {
    HBRUSH brush = ::CreateSolidBrush(state->background);
    ::FillRect(dc, &client, brush);
    ::DeleteObject(brush);
  }
  ::SetTextColor(dc, textColour);
  const std::vector<TreeItem*> rows = visibleRows(*state);
  CImageList* images = state->images ? CImageList::FromHandle(state->images) : nullptr;
  for (int row = state->topIndex; row < static_cast<int>(rows.size()); ++row) {
    const TreeItem* item = rows[static_cast<size_t>(row)];
    RECT text{};
    rectOf(tree, *record, *state, item, true, text);
    // Rows run downwards, so the first one below the window ends the drawing.
    if (text.top >= client.bottom) break;
    const bool selected = item == state->selected;
    // The image goes one pixel below the row's top, which centres 16 pixels in a row of 18.
    if (images) {
      CDC* cdc = CDC::FromHandle(dc);
      images->Draw(cdc, selected ? item->selectedImage : item->image,
                   POINT{text.left - imageWidth(*state), text.top + 1}, ILD_NORMAL);
    }
    // The highlight covers the label's rectangle alone, not the whole row, and the text colour is
    // put back afterwards for the next row.
    if (selected) {
      ::FillRect(dc, &text, ::GetSysColorBrush(COLOR_HIGHLIGHT));
      ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    RECT label{text.left + kTreeTextPadding, text.top, text.right, text.bottom};
    drawControlText(dc, item->text, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, true);
    if (selected) ::SetTextColor(dc, textColour);
  }
  ::EndPaint(tree, &ps);
}

LRESULT notifyLabel(HWND tree, UINT code, TreeItem* item, wchar_t* text) {
  NMTVDISPINFOW info{};
  info.hdr.code = code;
  info.item = describe(item);
  // Replaces the mask set by describe to announce the text instead of the state. In
  // TVN_ENDLABELEDITW a null text means that the edit was cancelled.
  info.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_HANDLE;
  info.item.pszText = text;
  return notifyParent(tree, info.hdr);
}

// The parent may refuse the edit (nonzero); the editor lies over the item's text.
HWND beginLabelEdit(HWND tree, TreeItem* item) {
  TreeViewState* state = stateOf<TreeViewState>(tree);
  WindowRecord* record = recordOf(tree);
  // One label is edited at a time: a second request is refused while an editor is open.
  if (!state || !record || state->labelEditor) return nullptr;
  // The parent gets a writable pointer to this copy, so nothing it writes there reaches the item.
  std::wstring text = item->text;
  if (notifyLabel(tree, TVN_BEGINLABELEDITW, item, text.data()) != 0) return nullptr;
  state = stateOf<TreeViewState>(tree);
  record = recordOf(tree);
  // Asking the parent may have removed the item or the tree, so both are looked up again before
  // the editor is placed.
  if (!state || !record || !state->live.count(item)) return nullptr;
  RECT rect{};
  rectOf(tree, *record, *state, item, true, rect);
  // The editor is a child of the tree and at least 40 pixels wide, so that an empty or very short
  // label still leaves room for typing.
  const HWND editor = ::CreateWindowExW(0, L"Edit", item->text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                        rect.left, rect.top, std::max<int>(rect.right - rect.left, 40),
                                        rect.bottom - rect.top, tree, nullptr, record->instance, nullptr);
  if (!editor) return nullptr;
  // Recorded before the focus moves, so that code run by the focus change already finds the editor
  // through TVM_GETEDITCONTROL.
  state->labelEditor = editor;
  state->labelItem = item;
  ::SetFocus(editor);
  ::SendMessageW(editor, EM_SETSEL, 0, -1);
  return editor;
}

// The parent hears the text (none when cancelled) and keeps it by answering nonzero.
BOOL endLabelEdit(HWND tree, bool cancel) {
  TreeViewState* state = stateOf<TreeViewState>(tree);
  if (!state || !state->labelEditor) return FALSE;
  // Both fields are emptied before the window is destroyed. A nested call made during the
  // destruction then finds no editor and returns FALSE instead of ending the edit twice.
  const HWND editor = std::exchange(state->labelEditor, nullptr);
  TreeItem* item = std::exchange(state->labelItem, nullptr);
  // Holds 259 characters and the terminator; a longer entry is cut.
  wchar_t buffer[260] = {};
  ::GetWindowTextW(editor, buffer, 260);
  ::DestroyWindow(editor);
  // The item may have been deleted while its editor was open. The edit has still ended, so the
  // answer is TRUE.
  if (!state->live.count(item)) return TRUE;
  const LRESULT keep = notifyLabel(tree, TVN_ENDLABELEDITW, item, cancel ? nullptr : buffer);
  state = stateOf<TreeViewState>(tree);
  // The text is stored when the parent agreed, the edit was not cancelled, and the item outlived
  // the notification.
  if (keep && !cancel && state && state->live.count(item)) {
    item->text = buffer;
    if (WindowRecord* record = recordOf(tree)) invalidate(*record, nullptr, true);
  }
  return TRUE;
}

void clickNotify(HWND tree, UINT code) {
  NMHDR header{};
  header.code = code;
  notifyParent(tree, header);
}

}  // namespace

LRESULT TreeViewProc(HWND tree, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = recordOf(tree);
  if (!record) return 0;
  if (message == WM_NCCREATE) {
    record->control = std::make_unique<TreeViewState>();
    return TRUE;
  }
  TreeViewState* state = stateOf<TreeViewState>(tree);
  if (!state) return defaultProcedure(*record, message, wParam, lParam, false);
  switch (message) {
    case TVM_INSERTITEMW: {
      const auto* in = reinterpret_cast<const TVINSERTSTRUCTW*>(lParam);
      if (!in) return 0;
      // A null parent or TVI_ROOT means the top level. Any other handle must be a live item, or
      // nothing is inserted.
      TreeItem* parent = in->hParent == TVI_ROOT || !in->hParent ? &state->root : itemOf(*state, in->hParent);
      if (!parent) return 0;
      auto made = std::make_unique<TreeItem>();
      // Kept as a plain pointer because made gives up ownership when it is moved into the
      // siblings.
      TreeItem* item = made.get();
      item->parent = parent;
      applyItem(*item, in->item);
      auto& siblings = parent->children;
      // The end is the default place: it serves TVI_LAST, a null hInsertAfter and a sibling that
      // is not found under this parent.
      auto at = siblings.end();
      if (in->hInsertAfter == TVI_FIRST) {
        at = siblings.begin();
      } else if (in->hInsertAfter == TVI_SORT) {
        // Finds the first sibling with a greater text, ignoring case, so an equal text goes after
        // those already there: a second "b" among a, b, c lands before c. This relies on the
        // siblings being in order already.
        at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& each) {
          return lowerCase(each->text) > lowerCase(item->text);
        });
      } else if (in->hInsertAfter != TVI_LAST && in->hInsertAfter) {
        const auto after = std::find_if(siblings.begin(), siblings.end(),
                                         [&](const auto& each) { return handleOf(each.get()) == in->hInsertAfter; });
        if (after != siblings.end()) at = after + 1;
      }
      siblings.insert(at, std::move(made));
      state->live.insert(item);
      invalidate(*record, nullptr, true);
      return reinterpret_cast<LRESULT>(handleOf(item));
    }
    case TVM_DELETEITEM: {
      const auto handle = reinterpret_cast<HTREEITEM>(lParam);
      if (handle == TVI_ROOT || !handle) {
        // The state is fetched anew before each round, as every deletion runs the parent's
        // handlers and the tree may not survive them.
        while ((state = stateOf<TreeViewState>(tree)) && !state->root.children.empty())
          deleteItem(tree, state->root.children.back().get());
      } else {
        TreeItem* item = itemOf(*state, handle);
        if (!item) return FALSE;
        deleteItem(tree, item);
      }
      if (WindowRecord* still = recordOf(tree)) invalidate(*still, nullptr, true);
      return TRUE;
    }
    case TVM_SORTCHILDREN: {
      // By text, ignoring case; equal texts keep their order. wParam
      // (recursion) is not taken.
      const auto handle = reinterpret_cast<HTREEITEM>(lParam);
      TreeItem* parent = handle == TVI_ROOT || !handle ? &state->root : itemOf(*state, handle);
      if (!parent) return FALSE;
      // Moves the owning pointers, not the items, so handles stay valid. The stored places go out
      // of date and are renumbered when next needed.
      std::stable_sort(parent->children.begin(), parent->children.end(),
                       [](const auto& a, const auto& b) { return lowerCase(a->text) < lowerCase(b->text); });
      invalidate(*record, nullptr, true);
      return TRUE;
    }
    case TVM_EXPAND: {
      TreeItem* item = itemOf(*state, reinterpret_cast<HTREEITEM>(lParam));
      return item && expandItem(tree, item, static_cast<UINT>(wParam)) ? TRUE : FALSE;
    }
    case TVM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!rect) return FALSE;
      HTREEITEM handle = nullptr;
      std::memcpy(&handle, rect, sizeof handle);  // the item comes in where the rectangle goes out
      const TreeItem* item = itemOf(*state, handle);
      return item && rectOf(tree, *record, *state, item, wParam != 0, *rect) ? TRUE : FALSE;
    }
    case TVM_GETCOUNT:
      // Counts items under collapsed parents too; root is not among them.
      return static_cast<LRESULT>(state->live.size());
    case TVM_GETINDENT:
      return state->indent;
    case TVM_SETINDENT:
      state->indent = std::max(0, static_cast<int>(wParam));
      invalidate(*record, nullptr, true);
      return 0;
    case TVM_SETBKCOLOR:
    case TVM_SETTEXTCOLOR: {
      COLORREF& kept = message == TVM_SETBKCOLOR ? state->background : state->textColour;
      const COLORREF former = kept;
      kept = static_cast<COLORREF>(lParam);
      ::InvalidateRect(tree, nullptr, TRUE);
      return static_cast<LRESULT>(former);
    }
    case TVM_GETBKCOLOR:
      return static_cast<LRESULT>(state->background);
    case TVM_GETTEXTCOLOR:
      return static_cast<LRESULT>(state->textColour);
    case TVM_GETITEMHEIGHT:
      return kRowHeight;
    case TVM_GETVISIBLECOUNT: {
      RECT client{};
      ::GetClientRect(tree, &client);
      return client.bottom / kRowHeight;
    }
    case TVM_SETIMAGELIST: {
      HIMAGELIST* slot = wParam == TVSIL_STATE ? &state->stateImages : &state->images;
      const HIMAGELIST old = *slot;
      *slot = reinterpret_cast<HIMAGELIST>(lParam);
      invalidate(*record, nullptr, true);
      return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? state->stateImages : state->images);
    case TVM_GETNEXTITEM: {
      // Null both for no item and for an unknown handle; the cases below that start from an item
      // then find nothing, except TVGN_CHILD.
      const TreeItem* from = itemOf(*state, reinterpret_cast<HTREEITEM>(lParam));
      // Windows links siblings: a walk along many of them must not look
      // each one up from the first. The places are numbered again when one
      // is found out of date.
      auto siblingAt = [](const TreeItem* item, int step) -> const TreeItem* {
        const auto& siblings = item->parent->children;
        // The stored place is trusted only if this very item stands there. After A is deleted from
        // A, B, C, B still says 1 where C now stands, and C says 2, past the end; either one
        // triggers a renumbering.
        const auto placed = [&] { return item->place < siblings.size() && siblings[item->place].get() == item; };
        if (!placed()) {
          for (size_t i = 0; i < siblings.size(); ++i) siblings[i]->place = i;
          if (!placed()) return nullptr;
        }
        // Signed, so that stepping back from place 0 gives -1 and no sibling, not a huge index.
        const long next = static_cast<long>(item->place) + step;
        return next >= 0 && next < static_cast<long>(siblings.size()) ? siblings[static_cast<size_t>(next)].get()
                                                                        : nullptr;
      };
      const TreeItem* found = nullptr;
      switch (wParam) {
        case TVGN_ROOT:
          found = state->root.children.empty() ? nullptr : state->root.children.front().get();
          break;
        case TVGN_NEXT:
          found = from ? siblingAt(from, 1) : nullptr;
          break;
        case TVGN_PREVIOUS:
          found = from ? siblingAt(from, -1) : nullptr;
          break;
        case TVGN_PARENT:
          // The parent of a top-level item is root, which callers must not see, so they get null.
          found = from && from->parent != &state->root ? from->parent : nullptr;
          break;
        case TVGN_CHILD:
          // Without an item this gives the first top-level one, as TVGN_ROOT does.
          found = from ? (from->children.empty() ? nullptr : from->children.front().get())
                       : (state->root.children.empty() ? nullptr : state->root.children.front().get());
          break;
        case TVGN_CARET:
          found = state->selected;
          break;
        case TVGN_FIRSTVISIBLE: {
          const std::vector<TreeItem*> rows = visibleRows(*state);
          // Collapsing or deleting can leave fewer rows than topIndex, and then there is no first
          // visible item.
          found = state->topIndex < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(state->topIndex)] : nullptr;
          break;
        }
        case TVGN_NEXTVISIBLE:
        case TVGN_PREVIOUSVISIBLE: {
          const std::vector<TreeItem*> rows = visibleRows(*state);
          const int row = from ? rowOf(*state, from) : -1;
          // An item without a row has no visible neighbours. The neighbour is the next row
          // whatever its level, and need not be a sibling.
          const int next = row < 0 ? -1 : row + (wParam == TVGN_NEXTVISIBLE ? 1 : -1);
          found = next >= 0 && next < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(next)] : nullptr;
          break;
        }
        default:
          break;
      }
      return reinterpret_cast<LRESULT>(found ? handleOf(found) : nullptr);
    }
    case TVM_SELECTITEM: {
      if (wParam != TVGN_CARET) return FALSE;
      auto handle = reinterpret_cast<HTREEITEM>(lParam);
      TreeItem* item = handle ? itemOf(*state, handle) : nullptr;
      // A null handle clears the selection, while a handle that is not live is refused and the
      // selection stays.
      if (handle && !item) return FALSE;
      return selectItem(tree, item, TVC_UNKNOWN) ? TRUE : FALSE;
    }
    case TVM_GETITEMW: {
      auto* out = reinterpret_cast<TVITEMW*>(lParam);
      const TreeItem* item = out ? itemOf(*state, out->hItem) : nullptr;
      if (!item) return FALSE;
      fillItem(*item, *out);
      return TRUE;
    }
    case TVM_SETITEMW: {
      const auto* in = reinterpret_cast<const TVITEMW*>(lParam);
      TreeItem* item = in ? itemOf(*state, in->hItem) : nullptr;
      if (!item) return FALSE;
      applyItem(*item, *in);
      invalidate(*record, nullptr, true);
      return TRUE;
    }
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
      if (!info) return 0;
      TreeItem* item = itemAt(tree, *record, *state, info->pt, &info->flags);
      info->hItem = item ? handleOf(item) : nullptr;
      return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_ENSUREVISIBLE: {
      TreeItem* item = itemOf(*state, reinterpret_cast<HTREEITEM>(lParam));
      if (!item) return FALSE;
      ensureVisible(tree, *state, item);
      if (WindowRecord* still = recordOf(tree)) invalidate(*still, nullptr, true);
      return TRUE;
    }
    case TVM_GETEDITCONTROL:
      return reinterpret_cast<LRESULT>(state->labelEditor);
    case TVM_EDITLABELW: {
      TreeItem* item = itemOf(*state, reinterpret_cast<HTREEITEM>(lParam));
      return reinterpret_cast<LRESULT>(item ? beginLabelEdit(tree, item) : nullptr);
    }
    case TVM_ENDEDITLABELNOW:
      return endLabelEdit(tree, wParam != 0);
    // Done before the default handling, while the state and its items still exist for the parent's
    // TVN_DELETEITEM handlers to ask about.
    case WM_DESTROY:
      // The items go with the tree, and the parent hears it as Windows tells it.
      ::SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
      return defaultProcedure(*record, message, wParam, lParam, false);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ::SetFocus(tree);
      UINT flags = 0;
      TreeItem* item = itemAt(tree, *record, *state, point, &flags);
      // Just the left button selects. The click is reported even where no item was hit or the
      // parent refused the selection.
      if (item && message == WM_LBUTTONDOWN) selectItem(tree, item, TVC_BYMOUSE);
      clickNotify(tree, message == WM_LBUTTONDOWN ? NM_CLICK : NM_RCLICK);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // A double click that the parent handles (nonzero) leaves the item as it is.
      NMHDR header{};
      header.code = NM_DBLCLK;
      if (notifyParent(tree, header) != 0) return 0;
      // The parent's handler may have destroyed the tree, so state and record are fetched again.
      // The item is sought afterwards for the same reason: rows may have moved or gone.
      state = stateOf<TreeViewState>(tree);
      record = recordOf(tree);
      if (!state || !record) return 0;
      if (TreeItem* item = itemAt(tree, *record, *state, point, nullptr); item && !item->children.empty())
        expandItem(tree, item, TVE_TOGGLE);
      return 0;
    }
    case WM_GETDLGCODE:
      // Tells a dialog to leave arrow keys and characters to the tree instead of using them to
      // move between controls.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT:
      paintTree(tree);
      return 0;
    case WM_ERASEBKGND:
      // paintTree fills the whole client area, so erasing first would just draw the background
      // twice.
      return 1;
    default:
      return defaultProcedure(*record, message, wParam, lParam, false);
  }
}

}  // namespace zmfc
