#pragma once
// Frame windows and views: CFrameWnd, CView, CMDIFrameWnd and the docking
// frame CMDIFrameWndEx that lays out docked panes (mfc/Docking.h) around
// its view. Frames and views delete themselves when their window goes, as
// in MFC: make them with new.
#include <mfc/Wnd.h>

#include <vector>

class CBasePane;
class CView;
struct CPrintPreviewState;

struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;
  CView* m_pLastView = nullptr;
  CWnd* m_pCurrentFrame = nullptr;
};

#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  CFrameWnd() = default;

  static const CRect rectDefault;
  BOOL m_bHelpMode = FALSE;

  virtual BOOL Create(LPCWSTR className, LPCWSTR title, DWORD style = WS_OVERLAPPEDWINDOW,
                      const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCWSTR menuName = nullptr,
                      DWORD exStyle = 0, CCreateContext* context = nullptr);
  // Lays out the frame's client area: the view fills it.
  virtual void RecalcLayout(BOOL notify = TRUE);
  CView* GetActiveView() const { return m_pActiveView; }
  void SetActiveView(CView* view, BOOL notify = TRUE);
  virtual CFrameWnd* GetActiveFrame() { return this; }
  // Preview mode (mfc/PrintPreview.h): entering hides the frame's visible
  // children into the state; leaving shows them again.
  virtual void OnSetPreviewMode(BOOL preview, CPrintPreviewState* state);
  BOOL InPreviewMode() const { return m_previewState != nullptr; }
  // In preview mode keys sent to the frame are the active view's.
  BOOL PreTranslateMessage(MSG* msg) override;
  // Commands go to the active view first.
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

 protected:
  // In preview mode the lines that ran out close the preview.
  void OnModalLinesEnded() override;
  // The preview bar on top, the view below; false outside preview mode.
  bool layoutPreview();
  CPrintPreviewState* m_previewState = nullptr;

  void PostNcDestroy() override;
  afx_msg void OnSize(UINT type, int cx, int cy);
  // The area left for the view once docked panes took theirs.
  virtual CRect layoutPanes(CRect client) { return client; }

  CView* m_pActiveView = nullptr;

  DECLARE_MESSAGE_MAP()
};

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  CView() = default;
  CFrameWnd* GetParentFrame() const { return CWnd::GetParentFrame(); }
  virtual void OnDraw(CDC* dc) {}

 protected:
  void PostNcDestroy() override;
  afx_msg void OnPaint();

  DECLARE_MESSAGE_MAP()
};

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)
};

// A frame with the docking manager: panes docked along its edges, and the
// record of the docking calls made (zarnDockingEvents).
class CMDIFrameWndEx : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWndEx)

 public:
  BOOL EnableDocking(DWORD alignment);
  DWORD GetEnabledAlignment() const { return m_dwDockingAlignment; }
  // Docks the pane at the side the bar id names (0: its first enabled side),
  // taking it out of a floating frame first.
  void DockPane(CBasePane* pane, UINT dockBarId = 0, LPCRECT rect = nullptr);
  void AddPane(CBasePane* pane, BOOL tail = TRUE);
  void RemovePaneFromDockManager(CBasePane* pane, BOOL destroy = FALSE, BOOL adjustLayout = FALSE);
  void ShowPane(CBasePane* pane, BOOL show, BOOL delay, BOOL activate);
  void RecalcLayout(BOOL notify = TRUE) override;
  const std::vector<CBasePane*>& GetDockedPanes() const { return m_dockedPanes; }

 protected:
  CRect layoutPanes(CRect client) override;
  afx_msg void OnDestroy();

  friend class CBasePane;
  friend class CPane;
  // Lays the panes and the view out again without counting as a call of RecalcLayout.
  void relayout();
  void forgetPane(CBasePane* pane);

  DWORD m_dwDockingAlignment = 0;
  std::vector<CBasePane*> m_dockedPanes;

  DECLARE_MESSAGE_MAP()
};

typedef CMDIFrameWndEx CFrameWndEx;
