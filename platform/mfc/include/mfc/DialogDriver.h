#pragma once
// A person's hands on a dialog, by control id (see mfc/UserInput.h).
#include <mfc/CString.h>
#include <mfc/Wnd.h>

class ZarnDialogDriver {
 public:
  explicit ZarnDialogDriver(CWnd& dialog) : m_dialog(dialog) {}

  HWND item(int id) const { return ::GetDlgItem(m_dialog.m_hWnd, id); }
  bool click(int id) const;
  bool check(int id, UINT state) const;
  bool type(int id, const wchar_t* text) const;
  bool pick(int id, int index) const;
  bool pickText(int id, const wchar_t* text) const;
  bool clickTab(int id, int index) const;
  // Enter and Escape, as the dialog keyboard handles them.
  bool pressEnter() const;
  bool pressEscape() const;
  // The OK and Cancel buttons.
  bool ok() const { return click(IDOK); }
  bool cancel() const { return click(IDCANCEL); }

  CStringW text(int id) const;
  UINT checkState(int id) const { return static_cast<UINT>(::SendMessageW(item(id), BM_GETCHECK, 0, 0)); }
  int selection(int id) const;
  bool visible(int id) const { return ::IsWindowVisible(item(id)) != FALSE; }
  bool enabled(int id) const { return ::IsWindowEnabled(item(id)) != FALSE; }

 private:
  CWnd& m_dialog;
};
