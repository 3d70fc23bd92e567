#pragma once
// The host UI library's list box and edit box. The list box answers the
// library's registered message (PxUiMessage): wParam is a notification
// code, lParam what goes with it; subclasses answer in DoPxUiMessage.
#include <mfc/Controls.h>
#include <mfc/MessageMap.h>

class CPxUiListBox : public CListBox {
  DECLARE_DYNAMIC(CPxUiListBox)

 public:
  CPxUiListBox() = default;
  // One notification of the library; 0 unless a subclass answers it.
  virtual LRESULT DoPxUiMessage(WPARAM code, LPARAM data) { return 0; }

 protected:
  afx_msg LRESULT OnPxUiMessage(WPARAM code, LPARAM data) { return DoPxUiMessage(code, data); }
  DECLARE_MESSAGE_MAP()
};

class CKvUiEdit : public CEdit {
  DECLARE_DYNAMIC(CKvUiEdit)

 public:
  CKvUiEdit() = default;
};
