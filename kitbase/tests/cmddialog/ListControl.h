/*
 * Wraps one control of a dialog and drives it by window messages. The constructor looks the window
 * up by id and reads its class name once; from then on each method picks the CB_ or LB_ form of
 * its message by that answer and goes through send(). Any class other than ComboBox is treated as
 * a list box.
 */
#pragma once
// A dialog's combo box or list box, reached through its messages, so that
// tests need not treat a plain window object as a control class.
#include <mfc/WinMessages.h>
#include <mfc/Wnd.h>
#include <win32/Strings.h>

#include <string>
#include <vector>

class ListControl {
 public:
  ListControl(const CWnd& dialog, int id) : m_window(::GetDlgItem(dialog.m_hWnd, id)) {
    wchar_t name[64] = {};
    ::GetClassNameW(m_window, name, 64);
    m_combo = _wcsicmp(name, L"ComboBox") == 0;
  }

  int count() const { return send(m_combo ? CB_GETCOUNT : LB_GETCOUNT); }
  int selection() const { return send(m_combo ? CB_GETCURSEL : LB_GETCURSEL); }
  void add(const wchar_t* text) const { send(m_combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
  void removeLast() const { send(m_combo ? CB_DELETESTRING : LB_DELETESTRING, static_cast<WPARAM>(count() - 1)); }
  void clear() const { send(m_combo ? CB_RESETCONTENT : LB_RESETCONTENT); }
  void select(int index) const { send(m_combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index)); }

  std::vector<std::wstring> items() const {
    std::vector<std::wstring> texts;
    for (int i = 0; i < count(); ++i) {
      std::wstring text(static_cast<size_t>(send(m_combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(i))),
                        L'\0');
      // The length message leaves out the terminating zero, so the buffer gets one character more;
      // the text is then copied up to that zero.
      std::vector<wchar_t> buffer(text.size() + 1, L'\0');
      send(m_combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data()));
      texts.emplace_back(buffer.data());
    }
    return texts;
  }

 private:
  int send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return static_cast<int>(::SendMessageW(m_window, message, wParam, lParam));
  }

  HWND m_window;
  bool m_combo = false;
};
