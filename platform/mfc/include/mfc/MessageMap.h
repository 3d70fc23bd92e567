/*
 * Builds per-class tables that turn raw window messages into typed member function calls.
 * DECLARE_MESSAGE_MAP goes inside the class; BEGIN_MESSAGE_MAP, the ON_ lines and END_MESSAGE_MAP
 * follow in that order in a source file and together form the body of one function. Every ON_
 * macro ends in ZARN_MSGMAP_ENTRY, which writes both the keys a search compares and the function
 * that unpacks the arguments. That function reports through its return value whether the message
 * was handled, and through `result` what the message answers.
 */
#pragma once
// MFC's message maps. A map is a static table per class, chained to its
// base class's map; CWnd::OnWndMsg walks the chain from the most derived
// class and calls the first entry that matches.
//
// Each entry carries a small function (a capture-less lambda made by the
// ON_ macros) that unpacks wParam and lParam and calls the handler, so
// handlers are ordinary member functions called with their own argument
// types. Handlers named in ON_COMMAND, ON_NOTIFY, ON_MESSAGE ... are given
// as member pointers, as MFC requires: ON_BN_CLICKED(IDC_X, &CMyDlg::OnX).
#include <mfc/Object.h>
#include <mfc/WinUser.h>

// A forward declaration is enough for the pointer in the function type below. The ON_ macros cast
// that pointer to the derived class, so a source file that expands them needs the full class
// definitions, as well as those of CWnd, CDC, CMenu or CPoint where an entry uses them.
class CCmdTarget;

// Calls the handler; FALSE when the handler declined (the _EX forms), so
// the search goes on. For commands wParam is the control id; for
// notifications wParam is the id and lParam the NMHDR*, and result points
// to the notification's result.
typedef BOOL (*AFX_PMSG_THUNK)(CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result);

// One row of a table. The fields up to pnRegisteredMessage are the match keys and pfn is the
// action. The entry macros fill the fields by position, so their order here must agree with
// ZARN_MSGMAP_ENTRY and with the closing row in END_MESSAGE_MAP.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // WM_xxx; WM_COMMAND or WM_NOTIFY for commands and notifications
  // Holds only the low 16 bits of the code, because the entry macro casts it to WORD first; it is
  // 0 for plain window messages.
  UINT nCode;     // notification code (commands and notifications)
  // Equal to nLastID for a single control, and 0 in both fields for window messages and reflected
  // ones, which are not chosen by id.
  UINT nID;       // first control id
  UINT nLastID;   // last control id
  // Null in every entry but those of ON_REGISTERED_MESSAGE.
  const UINT* pnRegisteredMessage;  // ON_REGISTERED_MESSAGE: the variable holding the number
  AFX_PMSG_THUNK pfn;               // null ends the table
};

// Links one class's table to the next one up the chain.
struct AFX_MSGMAP {
  // A function rather than a pointer to the map, so the base class's table is fetched when the
  // chain is walked and need not exist yet when this map is built.
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

#define afx_msg

// Messages reflected back to the control that sent them.
#define WM_REFLECT_BASE 0xBC00
// The command code of menu items and accelerators, and of ON_COMMAND.
#define CN_COMMAND 0
// WM_CTLCOLORxxx arrive at ON_WM_CTLCOLOR under this number.
#define WM_CTLCOLOR 0x0019
// The numbers follow the order of the WM_CTLCOLORxxx messages, since ON_WM_CTLCOLOR computes the
// kind by subtraction: WM_CTLCOLORSTATIC (0x0138) minus WM_CTLCOLORMSGBOX (0x0132) gives 6, which
// is CTLCOLOR_STATIC. Renumbering them would break that match.
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// The virtual GetMessageMap finds the table of the object's real class, while the static
// GetThisMessageMap names one class's table without an object, as the chain to the base needs. The
// macro leaves the access at protected, so members declared after it are protected until another
// access label.
#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

// Opens GetThisMessageMap and its entry array and leaves both open for END_MESSAGE_MAP to close,
// so only ON_ entries may stand between the two. As the entries' lambdas are written inside a
// member function, they can call the class's protected and private handlers. ThisClass stays
// unused in a map without entries, hence the attribute. If baseClass has no map of its own, the
// name lookup finds the one it inherits.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }   \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                    \
    using ThisClass [[maybe_unused]] = theClass;                                       \
    using TheBaseClass = baseClass;                                                    \
    static const AFX_MSGMAP_ENTRY messageEntries_[] = {
// Adds the row with the null pfn that stops a search; without it the search would run past the
// array. Each entry macro ends in a comma, so this row fits after any number of entries, including
// none.
#define END_MESSAGE_MAP()                                                              \
  {0, 0, 0, 0, nullptr, nullptr}};                                                     \
    static const AFX_MSGMAP messageMap_ = {&TheBaseClass::GetThisMessageMap, &messageEntries_[0]}; \
    return &messageMap_;                                                               \
  }

// The entry makers. `self_`, `wParam_`, `lParam_` and `result_` are the
// lambda's names for the target and the message.
#define ZARN_MSGMAP_ENTRY(message, code, id, lastId, registered, ...)                              \
  {message, static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(id), static_cast<UINT>(lastId), registered, \
   [](CCmdTarget* target_, WPARAM wParam_, LPARAM lParam_, LRESULT* result_) -> BOOL {            \
     ThisClass* self_ = static_cast<ThisClass*>(target_);                                           \
     (void)self_; (void)wParam_; (void)lParam_; (void)result_;                                      \
     __VA_ARGS__;                                                                                   \
     return TRUE;                                                                                   \
   }},
// A window message is chosen by its number alone, so the code and both ids are 0.
#define ZARN_ON_WM(message, ...) ZARN_MSGMAP_ENTRY(message, 0, 0, 0, nullptr, __VA_ARGS__)
// Takes the two halves as signed numbers, which keeps positions left of or above the origin
// negative: 0xFFFB000A gives x 10 and y -5. It reads lParam_ and so works only inside an entry's
// action.
#define ZARN_LPARAM_POINT CPoint(GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_))

// ---------------------------------------------------------------- window messages
#define ON_WM_CREATE() \
  ZARN_ON_WM(WM_CREATE, *result_ = self_->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam_)))
// Handlers without a return value leave *result_ as the caller set it; this holds for the other
// void handlers below unless their macro writes the result itself.
#define ON_WM_DESTROY() ZARN_ON_WM(WM_DESTROY, self_->OnDestroy())
#define ON_WM_NCDESTROY() ZARN_ON_WM(WM_NCDESTROY, self_->OnNcDestroy())
#define ON_WM_CLOSE() ZARN_ON_WM(WM_CLOSE, self_->OnClose())
// The width and height are unsigned halves, unlike the position in ON_WM_MOVE: 0x01E00280 gives
// 640 by 480.
#define ON_WM_SIZE() \
  ZARN_ON_WM(WM_SIZE, self_->OnSize(static_cast<UINT>(wParam_), LOWORD(lParam_), HIWORD(lParam_)))
// The handler changes the drag rectangle in place through the pointer; the TRUE result then tells
// the sender that the message was processed.
#define ON_WM_SIZING() \
  ZARN_ON_WM(WM_SIZING, self_->OnSizing(static_cast<UINT>(wParam_), reinterpret_cast<LPRECT>(lParam_)); *result_ = TRUE)
// Signed halves, because a window may lie left of or above the origin.
#define ON_WM_MOVE() ZARN_ON_WM(WM_MOVE, self_->OnMove(GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_)))
#define ON_WM_PAINT() ZARN_ON_WM(WM_PAINT, self_->OnPaint())
#define ON_WM_NCPAINT() ZARN_ON_WM(WM_NCPAINT, self_->OnNcPaint())
// In Win32 lParam points to NCCALCSIZE_PARAMS only when wParam is TRUE, and to a single RECT
// otherwise. The cast is the same in both cases, so with FALSE a handler may touch only rgrc[0],
// which lies at the same address.
#define ON_WM_NCCALCSIZE() \
  ZARN_ON_WM(WM_NCCALCSIZE, self_->OnNcCalcSize(static_cast<BOOL>(wParam_), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam_)))
#define ON_WM_NCHITTEST() ZARN_ON_WM(WM_NCHITTEST, *result_ = self_->OnNcHitTest(ZARN_LPARAM_POINT))
#define ON_WM_NCACTIVATE() ZARN_ON_WM(WM_NCACTIVATE, *result_ = self_->OnNcActivate(static_cast<BOOL>(wParam_)))
// For the non-client mouse messages wParam is a hit-test code, not key flags, and the point is in
// screen coordinates, whereas the client mouse messages below use client coordinates.
#define ON_WM_NCLBUTTONDOWN() \
  ZARN_ON_WM(WM_NCLBUTTONDOWN, self_->OnNcLButtonDown(static_cast<UINT>(wParam_), ZARN_LPARAM_POINT))
#define ON_WM_NCLBUTTONUP() \
  ZARN_ON_WM(WM_NCLBUTTONUP, self_->OnNcLButtonUp(static_cast<UINT>(wParam_), ZARN_LPARAM_POINT))
#define ON_WM_NCMOUSEMOVE() \
  ZARN_ON_WM(WM_NCMOUSEMOVE, self_->OnNcMouseMove(static_cast<UINT>(wParam_), ZARN_LPARAM_POINT))
// The handler's answer becomes the result, where nonzero means that the background has been
// erased.
#define ON_WM_ERASEBKGND() \
  ZARN_ON_WM(WM_ERASEBKGND, *result_ = self_->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam_))))
#define ON_WM_TIMER() ZARN_ON_WM(WM_TIMER, self_->OnTimer(static_cast<UINT_PTR>(wParam_)))
#define ON_WM_LBUTTONDOWN() \
  ZARN_ON_WM(WM_LBUTTONDOWN, self_->OnLButtonDown(static_cast<UINT>(wParam_), ZARN_LPARAM_POINT))
#define ON_WM_LBUTTONUP() \
  ZARN_ON_WM(WM_LBUTTONUP, self_->OnLButtonUp(static_cast<UINT>(wParam_), ZARN_LPARAM_POINT))
#define ON_WM_LBUTTONDBLCLK() \
  ZARN_ON_WM(WM_LBUTTONDBLCLK, self_->OnLButtonDblClk(static_cast<UINT>(wParam_), ZARN_LPARAM_POINT))
#define ON_WM_RBUTTONDOWN() \
  ZARN_ON_WM(WM_RBUTTONDOWN, self_->OnRButtonDown(static_cast<UINT>(wParam_), ZARN_LPARAM_POINT))
#define ON_WM_RBUTTONUP() \
  ZARN_ON_WM(WM_RBUTTONUP, self_->OnRButtonUp(static_cast<UINT>(wParam_), ZARN_LPARAM_POINT))
#define ON_WM_MOUSEMOVE() \
  ZARN_ON_WM(WM_MOUSEMOVE, self_->OnMouseMove(static_cast<UINT>(wParam_), ZARN_LPARAM_POINT))
// The wheel distance must be cast to short, or turning backwards would look like a large positive
// number: 0xFF88 becomes -120. The low word holds the key flags, and the point is in screen
// coordinates, unlike that of the other client mouse messages.
#define ON_WM_MOUSEWHEEL()                                                                    \
  ZARN_ON_WM(WM_MOUSEWHEEL, *result_ = self_->OnMouseWheel(LOWORD(wParam_),                  \
                                                           static_cast<short>(HIWORD(wParam_)), \
                                                           ZARN_LPARAM_POINT))
// As MFC, the bar's window reaches the handler as a CScrollBar pointer (null for the window's own bar).
#define ON_WM_VSCROLL()                                                                             \
  ZARN_ON_WM(WM_VSCROLL, self_->OnVScroll(LOWORD(wParam_), HIWORD(wParam_),                         \
                                          reinterpret_cast<CScrollBar*>(                            \
                                              lParam_ ? CWnd::FromHandle(reinterpret_cast<HWND>(lParam_)) \
                                                      : nullptr)))
#define ON_WM_MOUSELEAVE() ZARN_ON_WM(WM_MOUSELEAVE, self_->OnMouseLeave())
// The low word of lParam is the hit-test code and the high word the mouse message that caused the
// call. A nonzero answer ends further cursor handling.
#define ON_WM_SETCURSOR()                                                                                 \
  ZARN_ON_WM(WM_SETCURSOR, *result_ = self_->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam_)), \
                                                         LOWORD(lParam_), HIWORD(lParam_)))
// The window passed is the one losing the focus; in ON_WM_KILLFOCUS it is the one receiving it.
// Either may be absent in Win32, so handlers should expect a null handle behind it.
#define ON_WM_SETFOCUS() \
  ZARN_ON_WM(WM_SETFOCUS, self_->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam_))))
#define ON_WM_KILLFOCUS() \
  ZARN_ON_WM(WM_KILLFOCUS, self_->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam_))))
// The low word is the repeat count and the high word the scan code with its flags, so flag bits
// arrive 16 places lower: bit 30 of lParam, the previous key state, is 0x4000 in the handler's
// last argument.
#define ON_WM_KEYDOWN() \
  ZARN_ON_WM(WM_KEYDOWN, self_->OnKeyDown(static_cast<UINT>(wParam_), LOWORD(lParam_), HIWORD(lParam_)))
#define ON_WM_KEYUP() \
  ZARN_ON_WM(WM_KEYUP, self_->OnKeyUp(static_cast<UINT>(wParam_), LOWORD(lParam_), HIWORD(lParam_)))
#define ON_WM_CHAR() \
  ZARN_ON_WM(WM_CHAR, self_->OnChar(static_cast<UINT>(wParam_), LOWORD(lParam_), HIWORD(lParam_)))
#define ON_WM_SHOWWINDOW() \
  ZARN_ON_WM(WM_SHOWWINDOW, self_->OnShowWindow(static_cast<BOOL>(wParam_), static_cast<UINT>(lParam_)))
#define ON_WM_ENABLE() ZARN_ON_WM(WM_ENABLE, self_->OnEnable(static_cast<BOOL>(wParam_)))
// The minimised flag is passed as the whole high word, so true means any nonzero value and should
// not be compared with TRUE.
#define ON_WM_ACTIVATE()                                                                      \
  ZARN_ON_WM(WM_ACTIVATE, self_->OnActivate(LOWORD(wParam_),                                 \
                                            CWnd::FromHandle(reinterpret_cast<HWND>(lParam_)), \
                                            static_cast<BOOL>(HIWORD(wParam_))))
// The handler answers by changing the structure in place, as it does for ON_WM_WINDOWPOSCHANGING;
// no result is written.
#define ON_WM_GETMINMAXINFO() \
  ZARN_ON_WM(WM_GETMINMAXINFO, self_->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam_)))
#define ON_WM_WINDOWPOSCHANGING() \
  ZARN_ON_WM(WM_WINDOWPOSCHANGING, self_->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam_)))
#define ON_WM_WINDOWPOSCHANGED() \
  ZARN_ON_WM(WM_WINDOWPOSCHANGED, self_->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam_)))
#define ON_WM_CAPTURECHANGED() \
  ZARN_ON_WM(WM_CAPTURECHANGED, self_->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(lParam_))))
// The point is in screen coordinates. A menu asked for with the keyboard has lParam -1, which
// arrives as the point (-1, -1), so a handler must choose a position itself in that case.
#define ON_WM_CONTEXTMENU() \
  ZARN_ON_WM(WM_CONTEXTMENU, self_->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam_)), ZARN_LPARAM_POINT))
// wParam is passed whole. Win32 uses its low four bits internally, so a handler masks it with
// 0xFFF0 before comparing it with an SC_ code.
#define ON_WM_SYSCOMMAND() ZARN_ON_WM(WM_SYSCOMMAND, self_->OnSysCommand(static_cast<UINT>(wParam_), lParam_))
#define ON_WM_GETDLGCODE() ZARN_ON_WM(WM_GETDLGCODE, *result_ = self_->OnGetDlgCode())
#define ON_WM_SYSCOLORCHANGE() ZARN_ON_WM(WM_SYSCOLORCHANGE, self_->OnSysColorChange())
#define ON_WM_CANCELMODE() ZARN_ON_WM(WM_CANCELMODE, self_->OnCancelMode())
// Files dropped on the window (mfc/FileDrop.h); the handler ends the drop with DragFinish.
#define ON_WM_DROPFILES() ZARN_ON_WM(WM_DROPFILES, self_->OnDropFiles(reinterpret_cast<HDROP>(wParam_)))
// The character typed in an open menu, its menu flags and the menu it was typed in.
#define ON_WM_MENUCHAR()                                                                          \
  ZARN_ON_WM(WM_MENUCHAR, *result_ = self_->OnMenuChar(LOWORD(wParam_), HIWORD(wParam_),          \
                                                       CMenu::FromHandle(reinterpret_cast<HMENU>(lParam_))))
#define ON_WM_DRAWITEM()                                                                             \
  ZARN_ON_WM(WM_DRAWITEM, self_->OnDrawItem(static_cast<int>(wParam_),                              \
                                            reinterpret_cast<LPDRAWITEMSTRUCT>(lParam_));            \
             *result_ = TRUE)
// The handler returns the size by filling in the structure; the macro then marks the message as
// processed.
#define ON_WM_MEASUREITEM()                                                                          \
  ZARN_ON_WM(WM_MEASUREITEM, self_->OnMeasureItem(static_cast<int>(wParam_),                        \
                                                  reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam_));   \
             *result_ = TRUE)
// The answer gives the sort order of the two items: negative, zero or positive.
#define ON_WM_COMPAREITEM()                                                                          \
  ZARN_ON_WM(WM_COMPAREITEM, *result_ = self_->OnCompareItem(static_cast<int>(wParam_),             \
                                                             reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam_)))
// WM_MEASUREITEM of the parent, handed back to the control that is measured.
#define ON_WM_MEASUREITEM_REFLECT()                                                                \
  ZARN_ON_WM(WM_REFLECT_BASE + WM_MEASUREITEM,                                                     \
             self_->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam_)); *result_ = TRUE)
// All WM_CTLCOLORxxx messages; the kind is the message's offset from WM_CTLCOLORMSGBOX.
#define ON_WM_CTLCOLOR()                                                                              \
  ZARN_ON_WM(WM_CTLCOLOR, *result_ = reinterpret_cast<LRESULT>(self_->OnCtlColor(                    \
                              CDC::FromHandle(reinterpret_cast<HDC>(wParam_)),                        \
                              CWnd::FromHandle(reinterpret_cast<HWND>(lParam_)),                      \
                              CWnd::GetCurrentMessage()->message - WM_CTLCOLORMSGBOX)))
// WM_CTLCOLORxxx of the parent, handed back to the control it is for: a brush
// answers it, null leaves it to the parent's default.
#define ON_WM_CTLCOLOR_REFLECT()                                                                      \
  ZARN_ON_WM(WM_REFLECT_BASE + WM_CTLCOLOR, {                                                        \
    HBRUSH brush_ = self_->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam_)),                 \
                                    CWnd::GetCurrentMessage()->message - WM_CTLCOLORMSGBOX);         \
    if (!brush_) return FALSE;                                                                        \
    *result_ = reinterpret_cast<LRESULT>(brush_);                                                     \
  })

// ---------------------------------------------------------------- any message
#define ON_MESSAGE(message, memberFxn) ZARN_ON_WM(message, *result_ = (self_->*(memberFxn))(wParam_, lParam_))
// The number of a registered message is known only at run time, so the entry stores the address of
// the variable and puts 0xC000, the start of the registered range, in nMessage as a marker. The
// variable must live as long as the table, and may receive its number after the table is built.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
  ZARN_MSGMAP_ENTRY(0xC000, 0, 0, 0, &(nMessageVariable), *result_ = (self_->*(memberFxn))(wParam_, lParam_))

// ---------------------------------------------------------------- commands
#define ON_COMMAND(id, memberFxn) ZARN_MSGMAP_ENTRY(WM_COMMAND, CN_COMMAND, id, id, nullptr, (self_->*(memberFxn))())
// The handler gets the command id and its BOOL is returned directly, so FALSE lets a later entry
// or a base class's map take the command.
#define ON_COMMAND_EX(id, memberFxn) \
  ZARN_MSGMAP_ENTRY(WM_COMMAND, CN_COMMAND, id, id, nullptr, return (self_->*(memberFxn))(static_cast<UINT>(wParam_)))
// One handler serves all ids from id to idLast, both included, and learns from its argument which
// one was meant.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  ZARN_MSGMAP_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, nullptr, (self_->*(memberFxn))(static_cast<UINT>(wParam_)))
// BN_CLICKED and STN_CLICKED are 0, the same as CN_COMMAND, so ON_BN_CLICKED and ON_COMMAND for
// one id produce equal keys, and the entry that stands first in the table wins.
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  ZARN_MSGMAP_ENTRY(WM_COMMAND, wNotifyCode, id, id, nullptr, (self_->*(memberFxn))())
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
  ZARN_MSGMAP_ENTRY(WM_COMMAND, wNotifyCode, id, idLast, nullptr, (self_->*(memberFxn))(static_cast<UINT>(wParam_)))

// The shorthands from here to ON_STN_DBLCLK only fix the code. Codes of different control kinds
// overlap, for example LBN_SELCHANGE and CBN_SELCHANGE are both 1, so the id alone tells the
// controls apart and a macro of the wrong kind can still match.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
// In Win32 EN_CHANGE comes after the edit control has redrawn its text and EN_UPDATE before it.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// ---------------------------------------------------------------- notifications (WM_NOTIFY)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                  \
  ZARN_MSGMAP_ENTRY(WM_NOTIFY, wNotifyCode, id, id, nullptr,                   \
                    (self_->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam_), result_))
// Differs from ON_NOTIFY in passing the id and in returning the handler's BOOL, so a handler can
// decline. The notification's own answer is separate: the handler writes it through the result
// pointer.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                               \
  ZARN_MSGMAP_ENTRY(WM_NOTIFY, wNotifyCode, id, id, nullptr,                   \
                    return (self_->*(memberFxn))(static_cast<UINT>(wParam_),   \
                                                 reinterpret_cast<NMHDR*>(lParam_), result_))
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                 \
  ZARN_MSGMAP_ENTRY(WM_NOTIFY, wNotifyCode, id, idLast, nullptr,               \
                    return (self_->*(memberFxn))(static_cast<UINT>(wParam_),   \
                                                 reinterpret_cast<NMHDR*>(lParam_), result_))
// Passes the id as ON_NOTIFY_EX_RANGE does, but ignores what the handler returns and always counts
// as handled.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                    \
  ZARN_MSGMAP_ENTRY(WM_NOTIFY, wNotifyCode, id, idLast, nullptr,               \
                    (self_->*(memberFxn))(static_cast<UINT>(wParam_),          \
                                          reinterpret_cast<NMHDR*>(lParam_), result_))

// ---------------------------------------------------------------- reflected to the control
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
  ZARN_MSGMAP_ENTRY(WM_REFLECT_BASE + WM_COMMAND, wNotifyCode, 0, 0, nullptr, (self_->*(memberFxn))())
// A FALSE from the handler counts as declined, where ON_CONTROL_REFLECT always reports the message
// as handled.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
  ZARN_MSGMAP_ENTRY(WM_REFLECT_BASE + WM_COMMAND, wNotifyCode, 0, 0, nullptr, return (self_->*(memberFxn))())
// The target is the control itself, so no id is needed and both are 0. Adding WM_REFLECT_BASE
// keeps the message apart from a WM_NOTIFY sent by the control's own children: 0xBC00 plus 0x004E
// gives 0xBC4E.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                   \
  ZARN_MSGMAP_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, wNotifyCode, 0, 0, nullptr,        \
                    (self_->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam_), result_))
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                \
  ZARN_MSGMAP_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, wNotifyCode, 0, 0, nullptr,        \
                    return (self_->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam_), result_))
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)

// The first entry of the map chain that handles a window message; null when none.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message);
