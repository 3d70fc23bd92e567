#pragma once
// The host UI library's list box and edit box. The list box answers the
// library's registered message (PxUiMessage): wParam is a notification
// code, lParam what goes with it; subclasses answer in DoPxUiMessage.
#include <mfc/Controls.h>
#include <mfc/Dc.h>
#include <mfc/MessageMap.h>
#include <mfc/Rect.h>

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

// The library's tip protocol: PxUiNotify asks a control (through
// PxUiMessage, wParam the code, lParam the request) about the tip under a
// point: 6 its kind (0 none, 1 and 4 text, others drawn), 7 its text, 8
// its rectangle in the control's client coordinates, 9 whether to show it,
// 10 to draw into request.dc; 12 (lParam the control) asks the control's
// owner to update the tip.
struct PxUiTipRequest {
  UINT id = 0;
  POINT point{0, 0};
  CString text;
  RECT rect{0, 0, 0, 0};
  CDC* dc = nullptr;
};
LRESULT PxUiNotify(CWnd* control, UINT id, int code, PxUiTipRequest* request);

// The tip window, headless: it keeps its text, its rectangle (screen
// coordinates) and the control it belongs to, and paints the text into its
// raster.
class CPxUiTextTip : public CWnd {
  DECLARE_DYNAMIC(CPxUiTextTip)

 public:
  BOOL Create(CWnd* owner);
  void SetShowText(bool show) { m_showText = show; }
  bool IsShowText() const { return m_showText; }
  void SetTipText(const CString& text) { m_text = text; }
  CString GetTipText() const { return m_text; }
  void SetControl(CWnd* control) { m_control = control; }
  CWnd* GetControl() const { return m_control; }
  // Moves the tip to the screen rectangle and shows it.
  void ShowAt(const RECT& screen);
  void HideTip() { if (m_hWnd) ShowWindow(SW_HIDE); }
  CRect GetTipRect() const { return m_rect; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  bool m_showText = true;
  CString m_text;
  CWnd* m_control = nullptr;
  CRect m_rect;
};
