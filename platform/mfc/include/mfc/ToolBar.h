#pragma once
// Toolbars: the toolbar control ("ToolbarWindow32": buttons of command ids
// laid out left to right, images from a normal and a hot image list, a
// tooltip control with a tool per button) with CToolBarCtrl over it, and
// MFC's CToolBar, a bar along its parent's top edge holding one.
//
// A button is as wide as the button width range allows (TB_SETBUTTONWIDTH;
// else the image's width plus 7) and as high as its image plus 7 pixels
// (22 without images). A left press and release on an enabled button sends
// WM_COMMAND with its id to the toolbar's parent. The tooltip asks the
// toolbar for a button's text (TTN_GETDISPINFO with the command id as
// idFrom), which the toolbar asks its parent.
#include <mfc/CommCtrl.h>
#include <mfc/Controls.h>
#include <mfc/ImageList.h>
#include <mfc/Wnd.h>

#define TOOLBARCLASSNAMEW L"ToolbarWindow32"

#define TBSTYLE_BUTTON 0x0000
#define TBSTYLE_SEP 0x0001
#define TBSTYLE_CHECK 0x0002
#define TBSTYLE_DROPDOWN 0x0008
#define TBSTYLE_AUTOSIZE 0x0010
#define TBSTYLE_TOOLTIPS 0x0100
#define TBSTYLE_WRAPABLE 0x0200
#define TBSTYLE_FLAT 0x0800
#define TBSTYLE_LIST 0x1000
#define TBSTYLE_TRANSPARENT 0x8000
#define TBSTYLE_EX_DRAWDDARROWS 0x00000001

#define TBSTATE_CHECKED 0x01
#define TBSTATE_PRESSED 0x02
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08

#define TB_ENABLEBUTTON (WM_USER + 1)
#define TB_CHECKBUTTON (WM_USER + 2)
#define TB_ISBUTTONENABLED (WM_USER + 9)
#define TB_SETSTATE (WM_USER + 17)
#define TB_GETSTATE (WM_USER + 18)
#define TB_GETBUTTON (WM_USER + 23)
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_COMMANDTOINDEX (WM_USER + 25)
#define TB_GETITEMRECT (WM_USER + 29)
#define TB_BUTTONSTRUCTSIZE (WM_USER + 30)
#define TB_AUTOSIZE (WM_USER + 33)
#define TB_GETTOOLTIPS (WM_USER + 35)
#define TB_SETTOOLTIPS (WM_USER + 36)
#define TB_SETIMAGELIST (WM_USER + 48)
#define TB_GETIMAGELIST (WM_USER + 49)
#define TB_SETHOTIMAGELIST (WM_USER + 52)
#define TB_GETHOTIMAGELIST (WM_USER + 53)
#define TB_GETBUTTONSIZE (WM_USER + 58)
#define TB_SETBUTTONWIDTH (WM_USER + 59)
#define TB_ADDBUTTONSW (WM_USER + 68)
#define TB_SETEXTENDEDSTYLE (WM_USER + 84)
#define TB_GETEXTENDEDSTYLE (WM_USER + 85)
#define TB_ADDBUTTONS TB_ADDBUTTONSW

// Bar styles of CToolBar (CControlBar's).
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)

#define AFX_IDW_TOOLBAR 0xE800
#define RT_TOOLBAR MAKEINTRESOURCEW(241)

struct TBBUTTON {
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  BYTE bReserved[6];
  DWORD_PTR dwData;
  INT_PTR iString;
};
typedef TBBUTTON* LPTBBUTTON;

class CToolBarCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolBarCtrl)

 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  BOOL AddButtons(int count, const TBBUTTON* buttons) {
    return static_cast<BOOL>(SendMessage(TB_ADDBUTTONSW, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buttons)));
  }
  int GetButtonCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }
  BOOL GetButton(int index, TBBUTTON* button) const {
    return static_cast<BOOL>(SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(button)));
  }
  UINT CommandToIndex(UINT id) const { return static_cast<UINT>(SendMessage(TB_COMMANDTOINDEX, id)); }
  BOOL GetItemRect(int index, LPRECT rect) const {
    return static_cast<BOOL>(SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
  }
  BOOL EnableButton(int id, BOOL enable = TRUE) {
    return static_cast<BOOL>(SendMessage(TB_ENABLEBUTTON, static_cast<WPARAM>(id), MAKELONG(enable, 0)));
  }
  BOOL IsButtonEnabled(int id) const { return static_cast<BOOL>(SendMessage(TB_ISBUTTONENABLED, static_cast<WPARAM>(id))); }
  BOOL SetButtonWidth(int minimum, int maximum) {
    return static_cast<BOOL>(SendMessage(TB_SETBUTTONWIDTH, 0, MAKELPARAM(minimum, maximum)));
  }
  CSize GetButtonSize() const;
  DWORD SetExtendedStyle(DWORD style) { return static_cast<DWORD>(SendMessage(TB_SETEXTENDEDSTYLE, 0, style)); }
  DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(TB_GETEXTENDEDSTYLE)); }
  CImageList* SetImageList(CImageList* images);
  CImageList* GetImageList() const;
  CImageList* SetHotImageList(CImageList* images);
  CImageList* GetHotImageList() const;
  void SetToolTips(CToolTipCtrl* tips) {
    SendMessage(TB_SETTOOLTIPS, reinterpret_cast<WPARAM>(tips ? tips->GetSafeHwnd() : nullptr));
  }
  CToolTipCtrl* GetToolTips() const;
  void AutoSize() { SendMessage(TB_AUTOSIZE); }
};

class CToolBar : public CToolBarCtrl {
  DECLARE_DYNAMIC(CToolBar)

 public:
  // A toolbar control of the control styles with the bar's styles, along
  // its parent's top (CBRS_ALIGN_TOP) as wide as its parent's client area.
  virtual BOOL CreateEx(CWnd* parent, DWORD controlStyle = TBSTYLE_FLAT,
                        DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect borders = CRect(0, 0, 0, 0),
                        UINT id = AFX_IDW_TOOLBAR);
  CToolBarCtrl& GetToolBarCtrl() { return *this; }
  // Button i gets the command id ids[i] (0: a separator) and the next image.
  BOOL SetButtons(const UINT* ids, int count);
  UINT GetItemID(int index) const;
  // The button's id, style (TBSTYLE_xxx) and image number; zeros for a bad index.
  void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;
  int GetCount() const { return GetButtonCount(); }
  // Button and image sizes; LoadBitmap cuts the bitmap at the image width.
  void SetSizes(SIZE button, SIZE image);
  // The module's toolbar resource (RT_TOOLBAR: 16-bit words version 1,
  // image width, image height, count, then a command id per button, 0 for a
  // separator) and its bitmap of the same number, RGB(192, 192, 192) taken
  // as the mask colour. Looked up in AfxGetResourceHandle's module.
  BOOL LoadToolBar(UINT id);
  BOOL LoadBitmap(UINT id);
  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD style) { m_dwStyle = style; }

 protected:
  DWORD m_dwStyle = 0;
  CSize m_sizeButton{23, 22};
  CSize m_sizeImage{16, 15};
  CImageList m_bitmapImages;  // what LoadBitmap made
};
