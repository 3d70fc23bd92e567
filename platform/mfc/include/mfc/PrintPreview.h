#pragma once
// MFC's print preview frame, headless: the print info of a preview
// (CPrintInfo), the state a frame keeps while it previews
// (CPrintPreviewState, CFrameWnd::OnSetPreviewMode), the scroll view and
// the preview view a system's own preview derives from (CScrollView,
// CPreviewView), and the dialog bar of the preview's buttons (CDialogBar),
// whose commands go to the frame and from there to the active view.
//
// A frame in preview mode hides what it showed; the bar (id
// AFX_IDW_PREVIEW_BAR) takes the top of its client area and the active
// view the rest. Its modal loop (CWnd::RunModalLoop) takes script lines on
// the frame as a modal dialog does; when they run out, the preview is
// closed as its close command (AFX_ID_PREVIEW_CLOSE) closes it.
#include <mfc/Docking.h>
#include <mfc/FrameWnd.h>

#include <vector>

#define AFX_ID_PREVIEW_CLOSE 0xE300    // 58112
#define AFX_ID_PREVIEW_NUMPAGE 0xE301  // 58113
#define AFX_ID_PREVIEW_NEXT 0xE302     // 58114
#define AFX_ID_PREVIEW_PREV 0xE303     // 58115
#define AFX_ID_PREVIEW_PRINT 0xE304    // 58116
#define AFX_IDW_PREVIEW_BAR 0xE802     // 59394
#define AFX_IDS_IDLEMESSAGE 0xE001     // 57345
#define AFX_IDP_COMMAND_FAILURE 0xF109 // 61705
#define WM_SETMESSAGESTRING 0x0362
#define MLF_SHOWONIDLE 0x0004


#define PD_PRINTSETUP 0x00000040
#define PD_RETURNDC 0x00000100

class CDialogBar;

// What a print or preview job is: its pages, the one shown, and the
// print dialog's flags.
class CPrintInfo {
 public:
  BOOL m_bPreview = FALSE;
  BOOL m_bDirect = FALSE;
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 1;
  DWORD m_dwFlags = PD_RETURNDC;  // the print dialog's PD_ flags
  UINT m_nHelpId = 0;
  CRect m_rectDraw;
  void* m_lpUserData = nullptr;

  void SetMinPage(UINT page) { m_minPage = page; }
  void SetMaxPage(UINT page) { m_maxPage = page; }
  UINT GetMinPage() const { return m_minPage; }
  UINT GetMaxPage() const { return m_maxPage; }

 private:
  UINT m_minPage = 1;
  UINT m_maxPage = 0xFFFF;
};

// What a frame remembers while it previews.
struct CPrintPreviewState {
  UINT nIDMainPane = AFX_IDW_PANE_FIRST;
  HWND hWndFocus = nullptr;
  CView* pViewActiveOld = nullptr;
  std::vector<HWND> hiddenWindows;  // shown again when preview mode ends
};

class CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)

 public:
  void SetScrollSizes(int mapMode, SIZE total, SIZE page = SIZE{0, 0}, SIZE line = SIZE{0, 0});
  CSize GetTotalSize() const { return m_totalSize; }
  int GetMapMode() const { return m_mapMode; }

 protected:
  int m_mapMode = MM_TEXT;
  CSize m_totalSize;
  CSize m_pageSize;
  CSize m_lineSize;

  DECLARE_MESSAGE_MAP()
};

// The preview view: one page shown, the page commands kept on its bar.
class CPreviewView : public CScrollView {
  DECLARE_DYNAMIC(CPreviewView)

 public:
  CPreviewView();
  ~CPreviewView() override;

  // The print view set up for previewing: a preview print info (preview
  // set, print set-up added, return-DC removed), one page, page 1 shown.
  virtual BOOL SetPrintView(CView* printView);
  void SetToolBar(CDialogBar* bar);

  CPrintPreviewState* m_pPreviewState = nullptr;
  CDialogBar* m_pToolBar = nullptr;
  CView* m_pPrintView = nullptr;
  CView* m_pOrigView = nullptr;
  CPrintInfo* m_pPreviewInfo = nullptr;
  UINT m_nCurrentPage = 1;
  UINT m_nPages = 1;

 protected:
  afx_msg void OnNextPage();
  afx_msg void OnPrevPage();
  // The page buttons of the bar as the page range allows.
  void updatePageButtons();

  DECLARE_MESSAGE_MAP()
};

// A bar made from a dialog template, child of the frame; its buttons'
// commands go to the frame. It deletes itself when its window goes.
class CDialogBar : public CWnd {
  DECLARE_DYNAMIC(CDialogBar)

 public:
  BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override { delete this; }

  DECLARE_MESSAGE_MAP()
};
