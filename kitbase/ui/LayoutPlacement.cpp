/*
 * Measures controls in dialog coordinates, records percentage rules for them and places them after
 * a size change. The rectangles stored at registration are the base for kvLaidOutRect, so dx and
 * dy are to be the whole change since then, not the last step.
 */
#include <kitbase/ui/LayoutPlacement.h>

namespace {

template <class Layout>
void applyAll(HWND dialog, const std::map<int, Layout>& layouts, int dx, int dy) {
  if (layouts.empty()) return;
  HDWP batch = ::BeginDeferWindowPos(static_cast<int>(layouts.size()));
  for (const auto& entry : layouts) {
    const HWND control = ::GetDlgItem(dialog, entry.first);
    if (!control) continue;
    const RECT rect = kvLaidOutRect(entry.second, dx, dy);
    // The returned handle replaces the old one because DeferWindowPos may move the batch to a new
    // structure. SWP_NOZORDER makes the null insert-after window ignored.
    batch = ::DeferWindowPos(batch, control, nullptr, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, SWP_NOZORDER);
  }
  ::EndDeferWindowPos(batch);
}

}  // namespace

RECT kvControlRectInDialog(HWND dialog, HWND control) {
  RECT rect{};
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<LPPOINT>(&rect), 2);
  return rect;
}

void kvApplyLayouts(HWND dialog, const std::map<int, ControlLayout>& layouts, int dx, int dy) {
  applyAll(dialog, layouts, dx, dy);
}

void kvApplyLayouts(HWND dialog, const std::map<int, TabControlLayout>& layouts, int dx, int dy) {
  applyAll(dialog, layouts, dx, dy);
}

int kvSetPercentLayout(std::map<int, TabControlLayout>& layouts, HWND dialog, int controlId, int rules, int percentX,
                       int percentY, KvLayoutRect rectOnUpdate) {
  const HWND control = ::GetDlgItem(dialog, controlId);
  if (!control) return 0;
  auto [found, made] = layouts.try_emplace(controlId);
  TabControlLayout& layout = found->second;
  if (made || rectOnUpdate == KvLayoutRect::kRecordAgain) {
    layout.controlId = controlId;
    layout.rect = kvControlRectInDialog(dialog, control);
  }
  // Rules add up over calls, and a percentage is written just for the bits named: move X at 50,
  // then stretch Y at 100, leaves both rules set and moveXPercent still 50.
  layout.flags |= rules;
  if (rules & kKvLayoutMoveX) layout.moveXPercent = percentX;
  if (rules & kKvLayoutMoveY) layout.moveYPercent = percentY;
  if (rules & kKvLayoutStretchX) layout.stretchXPercent = percentX;
  if (rules & kKvLayoutStretchY) layout.stretchYPercent = percentY;
  return 1;
}
