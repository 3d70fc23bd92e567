#pragma once
// MFC's docking panes and floating mini-frames, kept as state: where a pane
// is docked, whether it floats and in which frame, whether it shows, its
// size. Every docking call is recorded (zarnDockingEvents) for tests.
#include <mfc/FrameWnd.h>
#include <mfc/List.h>
#include <mfc/Serial.h>
#include <mfc/Wnd.h>

#include <string>
#include <vector>

// Control-bar styles (the low word of a pane's style, and CBRS_GRIPPER).
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ALL 0x0040FFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// Docking-pane styles.
#define AFX_CBRS_FLOAT 0x1
#define AFX_CBRS_AUTOHIDE 0x2
#define AFX_CBRS_RESIZE 0x4
#define AFX_CBRS_CLOSE 0x8
#define AFX_CBRS_AUTO_ROLLUP 0x10
#define AFX_CBRS_REGULAR_TABS 0x20
#define AFX_CBRS_OUTLOOK_TABS 0x40
#define AFX_DEFAULT_DOCKING_PANE_STYLE (AFX_CBRS_FLOAT | AFX_CBRS_CLOSE | AFX_CBRS_RESIZE | AFX_CBRS_AUTOHIDE)

enum AFX_DOCK_METHOD { DM_UNKNOWN, DM_MOUSE, DM_DBL_CLICK, DM_SHOW, DM_RECT, DM_STANDARD };

class CPaneFrameWnd;

class CBasePane : public CWnd {
  DECLARE_DYNAMIC(CBasePane)

 public:
  virtual void EnableDocking(DWORD alignment);
  DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
  // The side it is docked at (AFX_IDW_DOCKBAR_xxx), 0 when not docked.
  UINT GetDockSide() const { return IsFloating() ? 0 : m_nDockSide; }
  virtual BOOL IsDocked() const { return GetDockSide() != 0; }
  virtual BOOL IsFloating() const;
  // Visible as a pane: its window shows and, when floating, its frame does too.
  virtual BOOL IsVisible() const;
  virtual void ShowPane(BOOL show, BOOL delay, BOOL activate);
  CPaneFrameWnd* GetParentMiniFrame() const;
  CFrameWnd* GetDockSiteFrameWnd() const { return m_pDockSite; }
  DWORD GetPaneStyle() const { return m_dwStyle; }
  void SetPaneStyle(DWORD style) { m_dwStyle = style; }
  DWORD GetControlBarStyle() const { return m_dwControlBarStyle; }
  virtual BOOL CanFloat() const { return (m_dwControlBarStyle & AFX_CBRS_FLOAT) != 0; }

 protected:
  friend class CMDIFrameWndEx;
  friend class CPaneFrameWnd;
  afx_msg void OnDestroy();

  DWORD m_dwEnabledAlignment = 0;
  DWORD m_dwStyle = 0;  // CBRS_xxx
  DWORD m_dwControlBarStyle = 0;
  UINT m_nDockSide = 0;
  CFrameWnd* m_pDockSite = nullptr;

  DECLARE_MESSAGE_MAP()
};

class CPane : public CBasePane {
  DECLARE_DYNAMIC(CPane)

 public:
  // Whether GetMinSize limits a docked pane (MFC's switch; off at start).
  static BOOL m_bHandleMinSize;

  virtual void GetMinSize(CSize& size) const { size = m_sizeMin; }
  void SetMinSize(const CSize& size) { m_sizeMin = size; }
  // Floats the pane in a new mini-frame of its mini-frame class, at `rect`
  // (screen coordinates); the frame shows only with `show`.
  virtual BOOL FloatPane(CRect rect, AFX_DOCK_METHOD method = DM_UNKNOWN, bool show = true);
  void SetMiniFrameRTC(CRuntimeClass* frameClass) { m_pMiniFrameRTC = frameClass; }
  CRuntimeClass* GetMiniFrameRTC() const { return m_pMiniFrameRTC; }

 protected:
  CSize m_sizeMin;
  CRuntimeClass* m_pMiniFrameRTC = nullptr;
};

class CDockablePane : public CPane {
  DECLARE_DYNAMIC(CDockablePane)

 public:
  CDockablePane();

  virtual BOOL Create(LPCWSTR caption, CWnd* parent, const RECT& rect, BOOL hasGripper, UINT id, DWORD style,
                      DWORD tabbedStyle = AFX_CBRS_REGULAR_TABS,
                      DWORD controlBarStyle = AFX_DEFAULT_DOCKING_PANE_STYLE, CCreateContext* context = nullptr);
  // The CBRS_ bits of `style` become the pane's style; the rest is the window's.
  virtual BOOL CreateEx(DWORD exStyle, LPCWSTR caption, CWnd* parent, const RECT& rect, BOOL hasGripper, UINT id,
                        DWORD style, DWORD tabbedStyle = AFX_CBRS_REGULAR_TABS,
                        DWORD controlBarStyle = AFX_DEFAULT_DOCKING_PANE_STYLE, CCreateContext* context = nullptr);
  void SetTabbedPaneRTC(CRuntimeClass* paneClass) { m_pTabbedControlBarRTC = paneClass; }
  CRuntimeClass* GetTabbedPaneRTC() const { return m_pTabbedControlBarRTC; }
  BOOL HasGripper() const { return m_bHasGripper; }
  DWORD GetTabbedStyle() const { return m_dwTabbedStyle; }
  // The close button of its caption (or of its floating frame) was pressed: hides the pane.
  virtual void OnPressCloseButton();

 protected:
  BOOL m_bHasGripper = TRUE;
  DWORD m_dwTabbedStyle = 0;
  CRuntimeClass* m_pTabbedControlBarRTC = nullptr;
};

class CTabbedPane : public CDockablePane {
  DECLARE_DYNCREATE(CTabbedPane)
};

// Sizes of MFC's small menu images, which caption buttons are built from.
class CMenuImages {
 public:
  static CSize Size() { return CSize(9, 9); }
};

class CMFCCaptionButton : public CObject {
  DECLARE_DYNAMIC(CMFCCaptionButton)

 public:
  explicit CMFCCaptionButton(UINT hit = HTNOWHERE, BOOL leftAlign = FALSE);

  static int m_nButtonMargin;      // 3, as in MFC
  static int m_nButtonMarginVert;  // 4, as in MFC

  UINT GetHit() const { return m_nHit; }
  // The visual manager's extra border, the menu image and the margins.
  static CSize GetSize();
  CRect GetRect() const { return CRect(m_ptOrg, GetSize()); }
  void Move(const CPoint& origin, BOOL hide = FALSE);
  // Draws the button (a frame control); each call is counted in m_nDrawCount.
  virtual void OnDraw(CDC* dc, BOOL active, BOOL horizontal = TRUE, BOOL maximized = TRUE, BOOL disabled = FALSE);

  UINT m_nHit;
  BOOL m_bLeftAlign;
  BOOL m_bPushed = FALSE;
  BOOL m_bFocused = FALSE;
  BOOL m_bHidden = FALSE;
  BOOL m_bEnabled = TRUE;
  CPoint m_ptOrg;
  int m_nDrawCount = 0;
};

// The framework's shared colours, brushes and fonts, from the system colours.
struct AFX_GLOBAL_DATA {
  COLORREF clrBarFace, clrBarText, clrBarShadow, clrBarHilite, clrBarDkShadow, clrBarLight;
  COLORREF clrBtnFace, clrBtnText, clrBtnShadow, clrBtnHilite;
  COLORREF clrWindow, clrWindowText, clrWindowFrame, clrGrayedText;
  COLORREF clrHilite, clrTextHilite;
  COLORREF clrActiveCaption, clrInactiveCaption, clrCaptionText, clrInactiveCaptionText;
  COLORREF clrActiveBorder, clrInactiveBorder;
  COLORREF clrInfoBk, clrInfoText;
  CBrush brBarFace, brBtnFace, brWindow, brHilite;
  CFont fontRegular, fontBold, fontTooltip;

  void UpdateSysColors();
};

AFX_GLOBAL_DATA* GetGlobalData();
#define afxGlobalData (*GetGlobalData())

class CMFCVisualManager : public CObject {
  DECLARE_DYNCREATE(CMFCVisualManager)

 public:
  static CMFCVisualManager* GetInstance();

  virtual CSize GetCaptionButtonExtraBorder() const { return CSize(0, 0); }
  // Fills with the bar face (recorded as "OnFillBarBackground").
  virtual void OnFillBarBackground(CDC* dc, CBasePane* bar, CRect client, CRect clip, BOOL nonClient = FALSE);
  virtual void OnDrawFloatingToolbarBorder(CDC* dc, CBasePane* bar, CRect border, CRect borderSize);
  // A check box's glyph: a 13-pixel square centred in the rectangle, framed
  // in the shadow colour, white inside (button face when disabled), with a
  // tick in the text colour for state 1 (recorded as "OnDrawCheckBoxEx").
  virtual void OnDrawCheckBoxEx(CDC* dc, CRect rect, int state, BOOL highlighted, BOOL pressed, BOOL enabled);
};

class CMFCToolBar : public CPane {
  DECLARE_DYNAMIC(CMFCToolBar)

 public:
  static BOOL m_bCustomizeMode;
};

// A floating frame for panes. The client area holds the panes one below the
// other; the non-client area is a caption of m_nCaptionHeight across the top
// with the caption buttons at its right, inside a border of CalcBorderSize.
class CPaneFrameWnd : public CWnd {
  DECLARE_SERIAL(CPaneFrameWnd)

 public:
  CPaneFrameWnd() = default;
  ~CPaneFrameWnd() override;

  virtual BOOL Create(LPCWSTR title, DWORD style, const RECT& rect, CWnd* parent, CCreateContext* context = nullptr);
  virtual void AddPane(CBasePane* pane);
  virtual void RemovePane(CBasePane* pane);
  int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
  CBasePane* GetPane(int index) const { return m_panes.at(static_cast<size_t>(index)); }
  CWnd* GetFirstVisiblePane() const;
  // Places the panes in the client area, then AdjustPaneFrames.
  virtual void RecalcLayout();
  virtual void AdjustPaneFrames();
  virtual void CalcBorderSize(CRect& border) const;
  virtual void OnDrawBorder(CDC* dc);
  virtual void OnDrawCaptionButtons(CDC* dc);
  // TRUE lets the frame close: its panes are hidden, then the frame.
  virtual BOOL OnCloseMiniFrame();
  virtual void CalcMinSize(CSize& base, MINMAXINFO* info);
  virtual void RecalcCaptionHeight();
  int GetCaptionHeight() const { return m_nCaptionHeight; }
  CSize GetMinSize() const { return m_sizeMinSize; }
  int GetCaptionButtonTotalWidth() const;
  BOOL IsCustModeAndNotFloatingToolbar() const;
  BOOL IsActive() const { return m_bActive; }
  BOOL GetPinState() const { return m_bPinned; }
  void AddCaptionButton(CMFCCaptionButton* button);

  CList<CMFCCaptionButton*, CMFCCaptionButton*> m_lstCaptionButtons;  // owned

 protected:
  virtual void SetCaptionButtons();
  void RemoveCaptionButtons();
  void PostNcDestroy() override;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnNcPaint();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnClose();
  afx_msg BOOL OnNcActivate(BOOL active);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
  afx_msg LRESULT OnDestroyIfEmpty(WPARAM, LPARAM);

  int m_nCaptionHeight = 0;
  CSize m_sizeMinSize;
  CRect m_rectRedraw;  // the pending redraw rectangle; empty when none
  BOOL m_bActive = FALSE;
  BOOL m_bPinned = FALSE;
  std::vector<CBasePane*> m_panes;

  DECLARE_MESSAGE_MAP()
};

class CMultiPaneFrameWnd : public CPaneFrameWnd {
  DECLARE_SERIAL(CMultiPaneFrameWnd)

 protected:
  DECLARE_MESSAGE_MAP()
};

// One docking call: "EnableDocking", "DockPane", "FloatPane", "ShowPane",
// "RecalcLayout", "AddPane", "RemovePane", "AdjustPaneFrames",
// "OnFillBarBackground", "OnPressCloseButton" ...
struct ZarnDockingEvent {
  std::string call;
  HWND window;  // the pane, or the frame
  UINT detail;  // the dock bar id, the alignment, the show flag ...
};
std::vector<ZarnDockingEvent> zarnDockingEvents();
void zarnClearDockingEvents();
void zarnRecordDockingEvent(const char* call, HWND window, UINT detail = 0);
