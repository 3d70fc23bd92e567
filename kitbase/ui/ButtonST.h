#pragma once
// kitbase's owner-drawn push button: a transparent bitmap beside or above its
// caption (a second image for the normal state), a flat style raised while
// the pointer is over it, six settable colours and check-box behaviour.
#include <kitbase/utils/KitbaseApi.h>

#include <kitbase/ui/BCMenu.h>

#include <mfc/Controls.h>
#include <mfc/Dc.h>

class KITBASE_API CButtonST : public CButton {
 public:
  enum { HotBackground = 0, HotText, NormalBackground, NormalText, FocusBackground, FocusText, ColourCount };
  enum {
    Ok = 0,
    ErrorReadingImage = 1,
    ErrorMakingMask = 2,
    ErrorColourIndex = 3,
    ErrorAlignment = 4,
    ErrorOffset = 5,
  };
  enum { AlignLeft = 0, AlignAbove = 1, AlignRight = 2 };

  CButtonST();
  ~CButtonST() override;

  static short GetVersionI() { return 35; }
  static LPCWSTR GetVersionC() { return L"3.5"; }

  // The handles become the button's; a null out icon leaves the in icon for
  // every state, an out icon of (HICON)-2 a gray copy of the in icon.
  DWORD SetIcon(HICON in, HICON out = nullptr);
  // Out id 0: none; -2: the gray copy.
  DWORD SetIcon(int in, int out = 0);

  // The handles become the button's; a null out bitmap leaves the in bitmap for every state.
  DWORD SetBitmaps(HBITMAP in, COLORREF transparentIn, HBITMAP out = nullptr, COLORREF transparentOut = 0);
  DWORD SetBitmaps(int in, COLORREF transparentIn, int out = 0, COLORREF transparentOut = 0);

  DWORD SetFlat(bool flat = true, bool repaint = true);
  DWORD DrawBorder(bool enable = true, bool repaint = true);
  DWORD DrawFlatFocus(bool draw, bool repaint = true);
  DWORD SetAlign(BYTE align, bool repaint = true);
  DWORD SetAlwaysTrack(bool always = true);
  // Check-box buttons only; any non-zero value checks.
  DWORD SetCheck(int check, bool repaint = true);
  int GetCheck() const { return m_checkState; }
  bool GetDefault() const { return m_isDefault; }

  DWORD SetColor(BYTE index, COLORREF colour, bool repaint = true);
  DWORD GetColor(BYTE index, COLORREF* colour) const;
  DWORD SetDefaultColors(bool repaint = true);
  // The same offset on all three channels, cut so none leaves 0 to 255.
  DWORD OffsetColor(BYTE index, short offset, bool repaint = true);

  // A drop-down menu: sub-menu 0 of the menu template, shown by a click; the
  // command chosen goes to `parent` as WM_COMMAND. The draw mode applies to
  // every owner-drawn menu of the module. A menu id of 0 removes the menu.
  DWORD SetMenu(UINT menu, HWND parent, int drawMode = 0, UINT toolbar = 0, CSize imageSize = CSize(16, 15),
                COLORREF imageBackground = RGB(192, 192, 192), bool repaint = true);

  // 0 removes the cursor.
  DWORD SetBtnCursor(int cursor = 0, bool repaint = true);
  // An absent or empty text does nothing.
  void SetTooltipText(LPCWSTR text, bool activate = true);
  void SetTooltipText(int textId, bool activate = true);
  void ActivateTooltip(bool activate = true);
  // Opened by a click; up to 259 characters are kept, an absent text clears it.
  DWORD SetURL(LPCWSTR url = nullptr);

  // Paint the parent's background under the button, kept from the first paint on.
  void DrawTransparent(bool repaint = false);

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void PreSubclassWindow() override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  virtual DWORD OnDrawBackground(CDC* dc, CRect* rect);
  virtual DWORD OnDrawBorder(CDC* dc, CRect* rect);

  afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg void OnSysColorChange();
  afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
  afx_msg void OnKillFocus(CWnd* newFocus);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg BOOL OnClicked();
  afx_msg void OnEnable(BOOL enable);
  afx_msg void OnCancelMode();
  afx_msg HBRUSH CtlColor(CDC* dc, UINT kind);
  afx_msg LRESULT OnMenuChar(UINT character, UINT flags, CMenu* menu);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnMouseLeave();
  afx_msg LRESULT OnSetStyle(WPARAM style, LPARAM repaint);
  afx_msg LRESULT OnSetCheck(WPARAM check, LPARAM);
  afx_msg LRESULT OnGetCheck(WPARAM, LPARAM);

  CRect PrepareImageRect(bool hasCaption, const CRect& item, CRect* caption, bool pressed, DWORD width,
                         DWORD height) const;
  void DrawTheBitmap(CDC* dc, bool hasCaption, const CRect& item, CRect* caption, bool pressed, bool disabled);
  void DrawTheIcon(CDC* dc, bool hasCaption, const CRect& item, CRect* caption, bool pressed, bool disabled);
  // Every pixel that is not black becomes its gray; null when the icon cannot be read.
  static HICON CreateGrayscaleIcon(HICON icon);
  static HBITMAP CreateBitmapMask(HBITMAP source, DWORD width, DWORD height, COLORREF transparent);
  void FreeResources(bool checkForNull = true);
  void PaintBk(CDC* dc);
  void DropBackground();
  void InitToolTip();
  void CancelHover();
  void Repaint(bool repaint);

  bool m_showGrayedBitmap = true;
  bool m_isFlat = true;
  bool m_mouseOnButton = false;
  bool m_drawTransparent = false;
  bool m_isPressed = false;
  bool m_isFocused = false;
  bool m_isDisabled = false;
  bool m_isDefault = false;
  bool m_isCheckBox = false;
  BYTE m_align = AlignLeft;
  bool m_drawBorder = true;
  bool m_drawFlatFocus = false;
  COLORREF m_colours[ColourCount] = {};
  bool m_alwaysTrack = true;
  int m_checkState = 0;
  int m_typeStyle = 15;

  struct BitmapSlot {
    HBITMAP bitmap = nullptr;
    DWORD width = 0;
    DWORD height = 0;
    HBITMAP mask = nullptr;
    COLORREF transparent = 0;
  };
  // Slot 0 for the pressed or hot state, slot 1 for the normal state.
  BitmapSlot m_bitmaps[2];
  struct IconSlot {
    HICON icon = nullptr;
    DWORD width = 0;
    DWORD height = 0;
  };
  IconSlot m_icons[2];

  HWND m_menuParent = nullptr;
  bool m_menuShown = false;
  BCMenu m_menu;
  HCURSOR m_cursor = nullptr;
  CDC m_backgroundDC;
  CBitmap m_backgroundBitmap;
  CBitmap* m_backgroundOldBitmap = nullptr;
  CToolTipCtrl m_toolTip;
  wchar_t m_url[MAX_PATH] = {};

 private:
  int chosenSlot(bool iconSlots) const;

  DECLARE_MESSAGE_MAP()
};
