#pragma once
// The process-wide table of headless windows: what the "operating system"
// keeps for each window, its classes, and the focus, capture and active
// window. The table itself is locked, so that threads with windows of
// their own may make and destroy them; a record belongs to its window's
// thread (ownerThread), which alone changes it.
#include <mfc/WinUser.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class CWnd;

namespace zmfc {

// What a control class keeps per window (items, check state ...).
class ControlState {
 public:
  virtual ~ControlState() = default;
};

struct WindowClassInfo {
  std::wstring name;
  WNDPROC proc = nullptr;
  UINT style = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  bool builtIn = false;
};

struct WindowRecord {
  HWND handle = nullptr;
  const WindowClassInfo* windowClass = nullptr;
  WNDPROC proc = nullptr;  // the current procedure; CWnd subclassing replaces it
  std::wstring text;
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT_PTR id = 0;
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;  // null for top-level windows
  HWND owner = nullptr;
  std::vector<HWND> children;  // z-order, topmost first
  RECT rect{};    // the window, in the parent's client coordinates (screen for top-level)
  RECT client{};  // the client area, relative to the window's top-left corner
  HFONT font = nullptr;
  HICON smallIcon = nullptr;  // WM_SETICON's, the caller's to destroy
  HICON bigIcon = nullptr;
  HRGN region = nullptr;  // owned
  LONG_PTR userData = 0;
  LONG_PTR dialogResult = 0;  // DWLP_MSGRESULT
  LONG_PTR dialogUser = 0;    // DWLP_USER
  CWnd* wnd = nullptr;        // the permanent CWnd, when one is attached
  std::unique_ptr<CWnd> temporary;               // made by CWnd::FromHandle
  std::vector<std::unique_ptr<CWnd>> retired;    // temporaries replaced by a permanent CWnd
  std::unique_ptr<ControlState> control;
  // Painting.
  HBITMAP raster = nullptr;  // the window's surface, window-sized; owned
  bool invalid = false;       // something to paint: the rectangle below or the frame
  bool invalidFrame = false;  // WM_NCPAINT due
  bool eraseOnPaint = false;
  RECT invalidRect{};  // client coordinates
  std::vector<std::wstring> paintedTexts;  // the texts its last WM_PAINT drew, in order
  // The window's own scroll bars (SB_HORZ, SB_VERT): range, page and position.
  struct ScrollBar {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
  };
  ScrollBar scrollBars[2];
  bool destroying = false;
  bool created = false;  // WM_CREATE answered
  DWORD ownerThread = 0;  // the thread that made it

  ~WindowRecord();
};

class WindowTable {
 public:
  static WindowTable& instance();
  // The table when something has built it, else null: what code running at
  // process exit asks, so that it never builds the table then.
  static WindowTable* existing();

  WindowRecord* find(HWND window) const;
  WindowRecord& desktop() { return *m_desktop; }

  WindowRecord& add(std::unique_ptr<WindowRecord> record);
  // Frees the record of a window whose WM_NCDESTROY has been sent.
  void remove(HWND window);
  HWND newHandle();

  const WindowClassInfo* findClass(LPCWSTR name) const;
  const WindowClassInfo* registerClass(const WindowClassInfo& info);
  bool unregisterClass(LPCWSTR name);

  std::vector<HWND>& topLevel() { return m_topLevel; }
  size_t windowCount() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_records.size();
  }

  HWND focus = nullptr;
  HWND capture = nullptr;
  HWND active = nullptr;
  HCURSOR cursor = nullptr;
  POINT cursorPos{};

 private:
  WindowTable();
  mutable std::recursive_mutex m_lock;
  std::unordered_map<HWND, std::unique_ptr<WindowRecord>> m_records;
  std::map<std::wstring, std::unique_ptr<WindowClassInfo>> m_classes;  // by lower-case name
  std::vector<HWND> m_topLevel;  // z-order, topmost first
  WindowRecord* m_desktop = nullptr;
  WindowClassInfo m_desktopClass;  // lives as long as the table that points at it
  uintptr_t m_nextHandle = 0x10010;
};

// The record of a live window, or null.
inline WindowRecord* recordOf(HWND window) { return WindowTable::instance().find(window); }
// Likewise, without building the table.
inline WindowRecord* existingRecordOf(HWND window) {
  WindowTable* table = WindowTable::existing();
  return table ? table->find(window) : nullptr;
}

std::wstring lowerCase(const std::wstring& text);
bool sameClass(const WindowRecord& record, LPCWSTR className);

// The children list a window belongs to: its parent's, or the top-level list.
std::vector<HWND>& siblingsOf(const WindowRecord& record);

// Registers the built-in classes once (controls, dialogs).
void registerBuiltInClasses(WindowTable& table);

// Text helpers for window procedures.
LRESULT copyText(const std::wstring& text, WPARAM size, LPARAM buffer);

// Sends WM_COMMAND with a notification code to the control's parent.
void notifyParent(HWND control, UINT code);
// Sends WM_NOTIFY with a header (and what follows it) to the control's parent.
LRESULT notifyParent(HWND control, NMHDR& header);

}  // namespace zmfc
