// Dropped files (mfc/FileDrop.h): each drop a list of paths and a point,
// alive from the drop until DragFinish.
#include <mfc/FileDrop.h>
#include <mfc/WinStyles.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <mutex>
#include <vector>

// The address of this object is the handle that callers hold.
struct HDROP__ {
  std::vector<std::wstring> files;
  POINT point{};
};

namespace {

std::mutex& dropLock() {
  static std::mutex lock;
  return lock;
}

// Owns the open drops; hold dropLock() while touching the list. The unique_ptr keeps each drop at
// a fixed address when the vector grows, which the handles depend on.
std::vector<std::unique_ptr<HDROP__>>& liveDrops() {
  static std::vector<std::unique_ptr<HDROP__>> drops;
  return drops;
}

// The drop behind the handle; null for anything else.
HDROP__* liveDrop(HDROP drop) {
  // Compares addresses without reading through the handle, so a finished or foreign one just
  // yields null.
  for (const auto& live : liveDrops())
    if (live.get() == drop) return live.get();
  return nullptr;
}

}  // namespace

void DragAcceptFiles(HWND window, BOOL accept) {
  const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
  ::SetWindowLongPtrW(window, GWL_EXSTYLE, accept ? (style | WS_EX_ACCEPTFILES) : (style & ~WS_EX_ACCEPTFILES));
}

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT size) {
  std::lock_guard<std::mutex> guard(dropLock());
  const HDROP__* live = liveDrop(drop);
  if (!live) return 0;
  if (index == 0xFFFFFFFF) return static_cast<UINT>(live->files.size());
  if (index >= live->files.size()) return 0;
  const std::wstring& file = live->files[index];
  if (buffer && size > 0) {
    // A size of 4 with a path of 10 characters copies 3 and a terminator. The result is still the
    // full length, 10, so a caller can ask with a null buffer first and then allocate one more.
    const size_t copied = std::min<size_t>(file.size(), size - 1);
    std::wmemcpy(buffer, file.data(), copied);
    buffer[copied] = L'\0';
  }
  return static_cast<UINT>(file.size());
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  std::lock_guard<std::mutex> guard(dropLock());
  const HDROP__* live = liveDrop(drop);
  if (!live || !point) return FALSE;
  *point = live->point;
  return TRUE;
}

void DragFinish(HDROP drop) {
  std::lock_guard<std::mutex> guard(dropLock());
  auto& drops = liveDrops();
  drops.erase(std::remove_if(drops.begin(), drops.end(), [drop](const auto& live) { return live.get() == drop; }),
              drops.end());
}

bool zarnDropFiles(HWND window, const std::vector<std::wstring>& files) {
  if (files.empty()) return false;
  HWND target = window;
  // Climbs from a child window to the nearest ancestor that accepts files, and gives up at a
  // window that is not a child.
  while (target && !(::GetWindowLongPtrW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES))
    target = (::GetWindowLongPtrW(target, GWL_STYLE) & WS_CHILD) ? ::GetParent(target) : nullptr;
  if (!target) return false;
  RECT client{};
  ::GetClientRect(window, &client);
  // The drop lands in the middle of the window asked for, expressed in the client coordinates of
  // the target that receives it.
  POINT point{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
  ::ClientToScreen(window, &point);
  ::ScreenToClient(target, &point);
  auto drop = std::make_unique<HDROP__>();
  drop->files = files;
  drop->point = point;
  // Taken before the move below, which leaves the unique_ptr empty.
  HDROP handle = drop.get();
  {
    // The drop is listed before the message is posted, so the receiver can find it. The lock is
    // released first, since DragFinish takes the same non-recursive mutex if posting fails.
    std::lock_guard<std::mutex> guard(dropLock());
    liveDrops().push_back(std::move(drop));
  }
  if (!::PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(handle), 0)) {
    DragFinish(handle);
    return false;
  }
  return true;
}

int zarnOpenDropCount() {
  std::lock_guard<std::mutex> guard(dropLock());
  return static_cast<int>(liveDrops().size());
}
