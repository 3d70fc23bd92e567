// Header controls: items side by side in display order (their order array),
// each as wide as its width. A double click within 3 pixels of an item's
// right edge is a double click on its divider (HDN_DIVIDERDBLCLICK); a
// press and release on an item is a click (HDN_ITEMCLICK). Notifications
// go to the parent (a list view passes them on to its own parent). An item
// with HDF_IMAGE shows its image from the header's image list, left of the
// text or, with HDF_BITMAP_ON_RIGHT, just right of it.
#include "ControlStates.h"
#include "WindowInternals.h"

#include <mfc/Dc.h>
#include <mfc/ImageList.h>

#include <algorithm>
#include <utility>

namespace zmfc {
namespace {

constexpr int kHeight = 20;
// Reaches this far to both sides of an item's right edge, ends included, so a divider is 7 pixels
// wide to the mouse.
constexpr int kDividerZone = 3;
// Space in pixels at both ends of an item and between its image and text.
constexpr int kTextPadding = 6;

// Fills just the fields that the caller's mask asks for. The order is passed in because an item
// does not know its display position.
void copyItem(const HeaderItem& item, HDITEMW& out, int order) {
  if ((out.mask & HDI_TEXT) && out.pszText && out.cchTextMax > 0)
    copyText(item.text, static_cast<WPARAM>(out.cchTextMax), reinterpret_cast<LPARAM>(out.pszText));
  if (out.mask & HDI_WIDTH) out.cxy = item.width;
  if (out.mask & HDI_FORMAT) out.fmt = item.format;
  if (out.mask & HDI_LPARAM) out.lParam = item.param;
  if (out.mask & HDI_IMAGE) out.iImage = item.image;
  if (out.mask & HDI_ORDER) out.iOrder = order;
}

// Changes just the fields named in the mask. HDI_ORDER is left to the callers, since the order
// lives in the state and not in the item. A negative width becomes 0, and null text leaves the old
// text in place.
void applyItem(const HDITEMW& in, HeaderItem& item) {
  if ((in.mask & HDI_TEXT) && in.pszText) item.text = in.pszText;
  if (in.mask & HDI_WIDTH) item.width = std::max(0, in.cxy);
  if (in.mask & HDI_FORMAT) item.format = in.fmt;
  if (in.mask & HDI_LPARAM) item.param = in.lParam;
  if (in.mask & HDI_IMAGE) item.image = in.iImage;
}

// The reverse of the order array, which maps position to item: with order 2, 0, 1, item 0 is at
// position 1. Gives -1 for an item not in it.
int positionOf(const HeaderState& state, int index) {
  const auto at = std::find(state.order.begin(), state.order.end(), index);
  return at == state.order.end() ? -1 : static_cast<int>(at - state.order.begin());
}

// The item under the point and whether it lies on that item's divider.
int headerHitTest(HWND header, POINT point, bool& onDivider) {
  onDivider = false;
  HeaderState* state = stateOf<HeaderState>(header);
  if (!state || point.y < 0 || point.y >= kHeight) return -1;
  const std::vector<RECT> rects = headerItemRects(header);
  // Dividers first, from the right, so that a zero-width item's divider is found.
  for (auto it = state->order.rbegin(); it != state->order.rend(); ++it) {
    const RECT& r = rects[static_cast<size_t>(*it)];
    // With widths 50, 0 and 40, items 0 and 1 both end at 50. Coming from the right, x from 47 to
    // 53 finds item 1, so a collapsed column can be pulled open again.
    if (point.x >= r.right - kDividerZone && point.x <= r.right + kDividerZone) {
      onDivider = true;
      return *it;
    }
  }
  for (int index : state->order) {
    const RECT& r = rects[static_cast<size_t>(index)];
    // The right edge belongs to the next item, so neighbours do not overlap and an item of width 0
    // cannot be hit here.
    if (point.x >= r.left && point.x < r.right) return index;
  }
  return -1;
}

LRESULT notify(HWND header, UINT code, int item) {
  NMHEADERW nm{};
  nm.hdr.code = code;
  nm.iItem = item;
  return notifyParent(header, nm.hdr);
}

// A notification that carries the item's width or its new position.
LRESULT notifyItem(HWND header, UINT code, int item, UINT mask, int width, int order) {
  // Lives on the stack, so the receiver must not keep the pointer after the notification returns.
  HDITEMW described{};
  described.mask = mask;
  described.cxy = width;
  described.iOrder = order;
  NMHEADERW nm{};
  nm.hdr.code = code;
  nm.iItem = item;
  nm.pitem = &described;
  return notifyParent(header, nm.hdr);
}

void paintHeader(HWND header) {
  HeaderState* state = stateOf<HeaderState>(header);
  WindowRecord* record = recordOf(header);
  if (!state || !record) return;
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(header, &ps);
  RECT client{};
  ::GetClientRect(header, &client);
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
  const std::vector<RECT> rects = headerItemRects(header);
  const bool enabled = !(record->style & WS_DISABLED);
  for (int index : state->order) {
    // The rectangles are indexed by item, not by display position, so the same index serves both
    // arrays.
    RECT r = rects[static_cast<size_t>(index)];
    ::DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    const HeaderItem& item = state->items[static_cast<size_t>(index)];
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    if ((item.format & HDF_JUSTIFYMASK) == HDF_RIGHT) format |= DT_RIGHT;
    if ((item.format & HDF_JUSTIFYMASK) == HDF_CENTER) format |= DT_CENTER;
    ::InflateRect(&r, -kTextPadding, 0);
    // Stays null unless the item asks for an image, has a valid index and the header has a list;
    // the item is then drawn as text alone.
    CImageList* images = (item.format & HDF_IMAGE) && item.image >= 0 && state->images
                             ? CImageList::FromHandle(state->images)
                             : nullptr;
    int cx = 0, cy = 0;
    if (images && images->GetIconSize(cx, cy) && item.image < images->GetImageCount()) {
      // DT_CALCRECT writes the text's extent into the rectangle, so it works on a copy and r stays
      // usable for drawing.
      RECT measured = r;
      if (!item.text.empty())
        ::DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &measured, DT_SINGLELINE | DT_CALCRECT);
      const int textWidth = item.text.empty() ? 0 : static_cast<int>(measured.right - measured.left);
      const int y = r.top + (r.bottom - r.top - cy) / 2;
      if (item.format & HDF_BITMAP_ON_RIGHT) {
        // Puts the image after the text but not beyond the item's end. In an item from 0 to 100, r
        // runs from 6 to 94; 30 pixels of text and a 16 pixel image give min(6 + 30 + 6, 94 - 16)
        // = 42, while text 100 wide gives 78.
        const int x = std::min(static_cast<int>(r.left) + textWidth + kTextPadding, static_cast<int>(r.right) - cx);
        // The text ends where the image starts, so long text is shortened instead of running
        // beneath it. The max keeps the rectangle from turning inside out in a very narrow item.
        drawControlText(dc, item.text, RECT{r.left, r.top, std::max(r.left, static_cast<LONG>(x)), r.bottom}, format,
                        enabled);
        images->Draw(CDC::FromHandle(dc), item.image, POINT{x, y}, ILD_TRANSPARENT);
        // The text is already drawn, so the shared call at the end of the loop must be skipped.
        continue;
      }
      images->Draw(CDC::FromHandle(dc), item.image, POINT{r.left, y}, ILD_TRANSPARENT);
      r.left += cx + kTextPadding;
    }
    drawControlText(dc, item.text, r, format, enabled);
  }
  ::EndPaint(header, &ps);
}

}  // namespace

// Places items from the left in display order but returns them by item index. Widths 50 and 30
// with order 1, 0 give item 1 the span 0 to 30 and item 0 the span 30 to 80. This relies on the
// order holding every item index exactly once.
std::vector<RECT> headerItemRects(HWND header) {
  std::vector<RECT> rects;
  HeaderState* state = stateOf<HeaderState>(header);
  if (!state) return rects;
  rects.resize(state->items.size());
  int x = 0;
  for (int index : state->order) {
    const int width = state->items[static_cast<size_t>(index)].width;
    rects[static_cast<size_t>(index)] = RECT{x, 0, x + width, kHeight};
    x += width;
  }
  return rects;
}

// A hidden or missing header takes no space.
int headerHeight(HWND header) {
  return header && ::IsWindowVisible(header) ? kHeight : 0;
}

// Creates its state at WM_NCCREATE and leaves messages to the default procedure while there is
// none. Handlers that notify the parent before changing anything fetch the state again and check
// the index afterwards, because the parent may delete items or the header during the call.
LRESULT HeaderProc(HWND header, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = recordOf(header);
  if (!record) return 0;
  if (message == WM_NCCREATE) {
    record->control = std::make_unique<HeaderState>();
    return TRUE;
  }
  HeaderState* state = stateOf<HeaderState>(header);
  if (!state) return defaultProcedure(*record, message, wParam, lParam, false);
  // Sign-extended so that a wParam of -1 arrives as a negative index and fails the range checks.
  // It means an item just for the HDM messages that take one.
  const int index = static_cast<int>(static_cast<intptr_t>(wParam));
  const int count = static_cast<int>(state->items.size());
  switch (message) {
    case HDM_GETITEMCOUNT:
      return count;
    case HDM_INSERTITEMW: {
      const auto* in = reinterpret_cast<const HDITEMW*>(lParam);
      if (!in || index < 0) return -1;
      // An index past the end appends.
      const int at = std::min(index, count);
      HeaderItem item;
      applyItem(*in, item);
      state->items.insert(state->items.begin() + at, item);
      // Items behind the new one have moved up, so their entries must follow before the new index
      // is added. Order 1, 0 with an insert at 1 becomes 2, 0 and then 2, 1, 0.
      for (int& entry : state->order)
        if (entry >= at) ++entry;
      int position = (in->mask & HDI_ORDER) ? in->iOrder : at;
      position = std::clamp(position, 0, static_cast<int>(state->order.size()));
      state->order.insert(state->order.begin() + position, at);
      invalidate(*record, nullptr, true);
      return at;
    }
    case HDM_DELETEITEM: {
      if (index < 0 || index >= count) return FALSE;
      state->items.erase(state->items.begin() + index);
      // Drops the deleted index first, then closes the gap: order 2, 0, 1 without item 0 is 2, 1
      // and then 1, 0. The order thus remains a permutation of the item indexes.
      state->order.erase(std::remove(state->order.begin(), state->order.end(), index), state->order.end());
      for (int& entry : state->order)
        if (entry > index) --entry;
      invalidate(*record, nullptr, true);
      return TRUE;
    }
    case HDM_GETITEMW: {
      auto* out = reinterpret_cast<HDITEMW*>(lParam);
      if (!out || index < 0 || index >= count) return FALSE;
      copyItem(state->items[static_cast<size_t>(index)], *out, positionOf(*state, index));
      return TRUE;
    }
    case HDM_SETITEMW: {
      const auto* in = reinterpret_cast<const HDITEMW*>(lParam);
      if (!in || index < 0 || index >= count) return FALSE;
      applyItem(*in, state->items[static_cast<size_t>(index)]);
      if (in->mask & HDI_ORDER) {
        // Taken out before the position is applied, so the position counts among the other items.
        // Moving item 0 of order 0, 1, 2 to position 2 gives 1, 2, 0.
        state->order.erase(std::remove(state->order.begin(), state->order.end(), index), state->order.end());
        const int position = std::clamp(in->iOrder, 0, static_cast<int>(state->order.size()));
        state->order.insert(state->order.begin() + position, index);
      }
      invalidate(*record, nullptr, true);
      return TRUE;
    }
    case HDM_GETITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!out || index < 0 || index >= count) return FALSE;
      *out = headerItemRects(header)[static_cast<size_t>(index)];
      return TRUE;
    }
    case HDM_HITTEST: {
      auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
      if (!info) return -1;
      bool onDivider = false;
      info->iItem = headerHitTest(header, info->pt, onDivider);
      info->flags = info->iItem < 0 ? HHT_NOWHERE : (onDivider ? HHT_ONDIVIDER : HHT_ONHEADER);
      return info->iItem;
    }
    case HDM_SETIMAGELIST: {
      // The replaced list is returned to the caller and not destroyed here.
      HIMAGELIST previous = std::exchange(state->images, reinterpret_cast<HIMAGELIST>(lParam));
      invalidate(*record, nullptr, true);
      return reinterpret_cast<LRESULT>(previous);
    }
    case HDM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(state->images);
    case HDM_ORDERTOINDEX:
      // A position outside the range is returned unchanged.
      return index >= 0 && index < static_cast<int>(state->order.size()) ? state->order[static_cast<size_t>(index)]
                                                                          : index;
    case HDM_GETORDERARRAY: {
      auto* out = reinterpret_cast<int*>(lParam);
      // wParam must equal the item count, as the caller's array has to hold that many entries.
      if (!out || index != count) return FALSE;
      std::copy(state->order.begin(), state->order.end(), out);
      return TRUE;
    }
    case HDM_SETORDERARRAY: {
      const auto* in = reinterpret_cast<const int*>(lParam);
      if (!in || index != count) return FALSE;
      std::vector<int> order(in, in + count);
      // Sorting a copy shows whether each index occurs exactly once: 0, 0, 2 fails at the second
      // place. A bad array is refused before the current order is touched, since painting and hit
      // testing index by these values.
      std::vector<int> sorted = order;
      std::sort(sorted.begin(), sorted.end());
      for (int i = 0; i < count; ++i)
        if (sorted[static_cast<size_t>(i)] != i) return FALSE;  // not a permutation of the items
      state->order = order;
      invalidate(*record, nullptr, true);
      return TRUE;
    }
    case HDM_LAYOUT: {
      auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
      if (!layout || !layout->prc) return FALSE;
      RECT& area = *layout->prc;
      // Must be filled in before area.top moves, as the header takes the strip at the old top. An
      // area 0,0,200,100 yields a 200 by 20 header and leaves 0,20,200,100 for the rest.
      if (layout->pwpos) {
        *layout->pwpos = WINDOWPOS{header, nullptr, area.left, area.top, area.right - area.left, kHeight, 0};
      }
      area.top += kHeight;
      return TRUE;
    }
    case WM_LBUTTONDOWN: {
      bool onDivider = false;
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const int at = headerHitTest(header, point, onDivider);
      // A press on a divider is not remembered as an item press, so letting go cannot count as a
      // click.
      state->pressed = onDivider ? -1 : at;
      state->pressPoint = point;
      if (onDivider && at >= 0) {
        // A divider drag begins unless the parent refuses it (nonzero).
        const int width = state->items[static_cast<size_t>(at)].width;
        if (notifyItem(header, HDN_BEGINTRACKW, at, HDI_WIDTH, width, 0) != 0) return 0;
        // The parent has just run its own code, so the state and the index are checked anew before
        // the drag is recorded.
        state = stateOf<HeaderState>(header);
        if (!state || at >= static_cast<int>(state->items.size())) return 0;
        state->tracking = at;
        // The drag keeps its starting point and width, and every move is worked out from these
        // two, so limiting at zero does not add up over time.
        state->trackStartX = point.x;
        state->trackStartWidth = width;
        ::SetCapture(header);
      }
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (state->tracking < 0 || state->tracking >= count) return defaultProcedure(*record, message, wParam, lParam, false);
      const int at = state->tracking;
      // Starting at x 100 with width 50, moving to 130 gives 80, and moving to 20 gives -30, which
      // is raised to 0.
      const int width = std::max(0, state->trackStartWidth + GET_X_LPARAM(lParam) - state->trackStartX);
      // A nonzero answer keeps the old width for this move, but the drag goes on and the next move
      // asks again.
      if (notifyItem(header, HDN_ITEMCHANGINGW, at, HDI_WIDTH, width, 0) != 0) return 0;
      state = stateOf<HeaderState>(header);
      if (!state || at >= static_cast<int>(state->items.size())) return 0;
      state->items[static_cast<size_t>(at)].width = width;
      invalidate(*record, nullptr, true);
      // The parent is redrawn too, as its own content may be laid out by these widths.
      if (record->parent) ::InvalidateRect(record->parent, nullptr, TRUE);
      notifyItem(header, HDN_ITEMCHANGEDW, at, HDI_WIDTH, width, 0);
      return 0;
    }
    case WM_LBUTTONUP: {
      bool onDivider = false;
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (state->tracking >= 0) {
        // Cleared before the capture is released and the parent told, so neither can find a drag
        // still running. The width was already set while moving; this just reports it.
        const int at = std::exchange(state->tracking, -1);
        ::ReleaseCapture();
        if (at < count) notifyItem(header, HDN_ENDTRACKW, at, HDI_WIDTH, state->items[static_cast<size_t>(at)].width, 0);
        return 0;
      }
      const int at = headerHitTest(header, point, onDivider);
      // Forgotten on every release that reaches this point, so a press cannot pair with a later
      // one.
      const int pressed = std::exchange(state->pressed, -1);
      if (at >= 0 && at == pressed && !onDivider) notify(header, HDN_ITEMCLICKW, at);
      // With the drag style an item let go over another moves there, unless the parent refuses.
      if (at >= 0 && pressed >= 0 && at != pressed && (record->style & HDS_DRAGDROP)) {
        // The target's position is read before the item is taken out, so the item lands exactly
        // there. In order 0, 1, 2, dropping 0 on 2 gives 1, 2, 0, and dropping 2 on 0 gives 2, 0,
        // 1.
        const int position = positionOf(*state, at);
        if (notifyItem(header, HDN_ENDDRAG, pressed, HDI_ORDER, 0, position) != 0) return 0;
        state = stateOf<HeaderState>(header);
        if (!state || pressed >= static_cast<int>(state->items.size())) return 0;
        state->order.erase(std::remove(state->order.begin(), state->order.end(), pressed), state->order.end());
        // The limit covers an order that became shorter while the parent handled the notification.
        state->order.insert(state->order.begin() + std::min<size_t>(static_cast<size_t>(position), state->order.size()),
                            pressed);
        invalidate(*record, nullptr, true);
        if (record->parent) ::InvalidateRect(record->parent, nullptr, TRUE);
      }
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      bool onDivider = false;
      const int at = headerHitTest(header, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, onDivider);
      if (at >= 0) notify(header, onDivider ? HDN_DIVIDERDBLCLICKW : HDN_ITEMDBLCLICKW, at);
      return 0;
    }
    case WM_PAINT:
      paintHeader(header);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as done, because paintHeader fills the whole client area itself;
      // erasing first would only add flicker.
      return 1;
    default:
      return defaultProcedure(*record, message, wParam, lParam, false);
  }
}

}  // namespace zmfc
