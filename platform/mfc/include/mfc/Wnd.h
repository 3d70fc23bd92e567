#pragma once
// CWnd: MFC's window object over a headless window (mfc/WinUser.h).
//
// A CWnd made by Create/CreateEx is the window's permanent object: messages
// sent to the window reach its WindowProc and message map, and what the map
// does not handle goes to DefWindowProc, that is to the window class's own
// procedure (a button's, a dialog's ...). CWnd::FromHandle gives a temporary
// object for a window without one; it lives as long as the window.
#include <mfc/CString.h>
#include <mfc/CmdTarget.h>
#include <mfc/Dc.h>
#include <mfc/GdiObjects.h>
#include <mfc/MessageMap.h>
#include <mfc/Rect.h>
#include <mfc/WinUser.h>
#include <win32/Guid.h>

class CDataExchange;
class CFrameWnd;
class CMenu;
struct HDROP__;
typedef HDROP__* HDROP;
class CScrollBar;
struct CCreateContext;

class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)

 public:
  CWnd();
  ~CWnd() override;

  HWND m_hWnd = nullptr;

  // Insert-after values of SetWindowPos.
  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }
  bool operator==(const CWnd& other) const { return m_hWnd == other.m_hWnd; }
  bool operator!=(const CWnd& other) const { return m_hWnd != other.m_hWnd; }

  // ---------------------------------------------------------------- objects and handles
  static CWnd* FromHandle(HWND window);           // null only for a null handle or a dead window
  static CWnd* FromHandlePermanent(HWND window);  // the permanent object, or null
  BOOL Attach(HWND window);
  HWND Detach();
  // Routes the window's messages through this object from now on.
  BOOL SubclassWindow(HWND window);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  // ---------------------------------------------------------------- creation
  // An ActiveX control of the class id as this child window (mfc/ActiveX.h);
  // its events go to the parent's event sink map.
  BOOL CreateControl(const GUID& clsid, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Calls the control's member by dispatch id: the arguments as the
  // parameter codes (VTS_xxx) say, the result as the result type says;
  // a failure throws COleDispatchException.
  void InvokeHelper(LONG dispid, WORD flags, WORD resultType, void* result, const BYTE* parameterTypes, ...);
  virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      CCreateContext* context = nullptr);
  virtual BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                        int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
  virtual BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual void PreSubclassWindow();
  // After the last message to the window (WM_NCDESTROY); frames delete themselves here.
  virtual void PostNcDestroy();

  // ---------------------------------------------------------------- messages
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE,
                                BOOL onlyPermanent = FALSE);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A notification this control sent to its parent, handed back to it first.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL PreTranslateMessage(MSG* msg);
  BOOL IsDialogMessage(LPMSG msg) { return ::IsDialogMessageW(m_hWnd, msg); }
  // Keyboard and mouse messages go through IsDialogMessage; others are not taken.
  BOOL PreTranslateInput(LPMSG msg);
  // PreTranslateMessage of the window of msg and of each parent up to `stop`.
  static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
  // The default handling of the message being handled now.
  LRESULT Default();
  static const MSG* GetCurrentMessage();
  static BOOL ReflectLastMsg(HWND child, LRESULT* result = nullptr);
  BOOL SendChildNotifyLastMsg(LRESULT* result = nullptr);

  // ---------------------------------------------------------------- relations
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* newParent);
  CWnd* GetOwner() const;
  void SetOwner(CWnd* owner);
  CWnd* GetParentOwner() const;
  CFrameWnd* GetParentFrame() const;
  CFrameWnd* GetTopLevelFrame() const;
  CWnd* GetTopLevelParent() const;
  CWnd* GetTopLevelOwner() const;
  CWnd* GetWindow(UINT command) const;
  CWnd* GetTopWindow() const;
  CWnd* GetNextWindow(UINT command = GW_HWNDNEXT) const;
  CWnd* GetDlgItem(int id) const;
  void GetDlgItem(int id, HWND* window) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int id);
  BOOL IsChild(const CWnd* window) const;
  CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
  CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const;
  static CWnd* GetDesktopWindow();

  // ---------------------------------------------------------------- text and dialog items
  void SetWindowText(LPCWSTR text);
  int GetWindowText(LPWSTR buffer, int size) const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int id, LPCWSTR text);
  int GetDlgItemText(int id, LPWSTR buffer, int size) const;
  int GetDlgItemText(int id, CString& text) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int first, int last, int check);
  int GetCheckedRadioButton(int first, int last);
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* pDX);

  // ---------------------------------------------------------------- styles and state
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  // FALSE when nothing changed; flags other than 0 are passed to SetWindowPos.
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  static BOOL ModifyStyle(HWND window, DWORD remove, DWORD add, UINT flags);
  static BOOL ModifyStyleEx(HWND window, DWORD remove, DWORD add, UINT flags);
  BOOL ShowWindow(int command);
  // Whether files dropped on the window come to it (WM_DROPFILES).
  void DragAcceptFiles(BOOL accept = TRUE);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();
  CWnd* SetActiveWindow();
  static CWnd* GetActiveWindow();
  BOOL SetForegroundWindow();
  static CWnd* GetForegroundWindow();
  void BringWindowToTop();
  void SetRedraw(BOOL redraw = TRUE);
  // The window's own scroll bars (SB_HORZ, SB_VERT).
  BOOL SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw = TRUE);
  BOOL GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask = SIF_ALL);
  int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
  int GetScrollPos(int bar) const;
  void ScrollWindow(int dx, int dy, LPCRECT rect = nullptr, LPCRECT clip = nullptr);

  // ---------------------------------------------------------------- geometry
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags);
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const;
  void MapWindowPoints(CWnd* to, LPRECT rect) const;
  // Over the owner (or the parent), else over the screen.
  void CenterWindow(CWnd* alternateOwner = nullptr);
  int SetWindowRgn(HRGN region, BOOL redraw);
  int GetWindowRgn(HRGN region) const;
  CWnd* ChildWindowFromPoint(POINT point) const;
  static CWnd* WindowFromPoint(POINT point);

  // ---------------------------------------------------------------- painting
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void ValidateRect(LPCRECT rect);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT rect = nullptr, CRgn* region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  BOOL GetUpdateRect(LPRECT rect, BOOL erase = FALSE);
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* dc);
  CDC* BeginPaint(LPPAINTSTRUCT paint);
  void EndPaint(LPPAINTSTRUCT paint);

  // ---------------------------------------------------------------- fonts, icons, timers, message boxes
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  HICON SetIcon(HICON icon, BOOL big);
  HICON GetIcon(BOOL big) const;
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc);
  BOOL KillTimer(UINT_PTR id);
  int MessageBox(LPCWSTR text, LPCWSTR caption = nullptr, UINT type = MB_OK);

  // ---------------------------------------------------------------- modal loops
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int result);
  // A modal loop on this window until EndModalLoop: each script line is
  // one action on the window, as in a modal dialog; when the lines run out
  // OnModalLinesEnded closes what waits, else the loop ends with IDCANCEL.
  // The result EndModalLoop gave.
  int RunModalLoop(DWORD flags = 0);

 protected:
  virtual void OnModalLinesEnded() {}

 public:

 protected:
  // ---------------------------------------------------------------- default handlers
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnNcDestroy();
  afx_msg void OnClose();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnSizing(UINT side, LPRECT rect);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnPaint();
  afx_msg void OnNcPaint();
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg BOOL OnNcActivate(BOOL active);
  afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
  afx_msg void OnNcLButtonUp(UINT hitTest, CPoint point);
  afx_msg void OnNcMouseMove(UINT hitTest, CPoint point);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnMouseLeave();
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  afx_msg void OnSetFocus(CWnd* oldWindow);
  afx_msg void OnKillFocus(CWnd* newWindow);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT key, UINT repeat, UINT flags);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnEnable(BOOL enable);
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
  afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
  afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
  afx_msg void OnCaptureChanged(CWnd* window);
  afx_msg void OnContextMenu(CWnd* window, CPoint point);
  afx_msg void OnSysCommand(UINT id, LPARAM lParam);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnSysColorChange();
  afx_msg void OnCancelMode();
  afx_msg void OnDropFiles(HDROP drop);
  // MNC_IGNORE (0) unless a handler finds the item.
  afx_msg LRESULT OnMenuChar(UINT character, UINT flags, CMenu* menu);
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
  // Handed to the control compared; 0 when it does not answer.
  afx_msg int OnCompareItem(int id, LPCOMPAREITEMSTRUCT item);
  // The control's own ON_WM_CTLCOLOR_REFLECT answers first; else the default colours.
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);

  // Reflection to the control: the ON_xxx_REFLECT entries of its map.
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  WNDPROC m_pfnSuper = nullptr;  // the window's procedure before this object took it over
  int m_nModalResult = -1;
  BOOL m_bContinueModal = FALSE;

 private:
  friend struct CWndAccess;
  explicit CWnd(HWND special);  // wndTop and its siblings
  bool m_bTemporary = false;

  DECLARE_MESSAGE_MAP()
};

// The window procedure of every window that has a permanent CWnd.
LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A window class for CWnd::Create with these attributes (registered once,
// with DefWindowProc); the name stays valid for the process.
LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);
