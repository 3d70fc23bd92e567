/*
 * Tracks which page a print preview shows and keeps its Next and Previous buttons in step, and
 * builds a dialog bar from a template inside a parent window. SetPrintView starts with a fresh
 * one-page CPrintInfo. The page commands then move within its range, copy the new number to the
 * info, update the buttons and invalidate the view. The bar passes its commands on to its parent
 * window.
 */
#include <mfc/PrintPreview.h>

#include <mfc/Dialog.h>

IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CPreviewView, CScrollView)
IMPLEMENT_DYNAMIC(CDialogBar, CWnd)

BEGIN_MESSAGE_MAP(CScrollView, CView)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
  ON_COMMAND(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnNextPage)
  ON_COMMAND(AFX_ID_PREVIEW_PREV, &CPreviewView::OnPrevPage)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CDialogBar, CWnd)
END_MESSAGE_MAP()

void CScrollView::SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line) {
  m_mapMode = mapMode;
  m_totalSize = CSize(total.cx, total.cy);
  m_pageSize = CSize(page.cx, page.cy);
  m_lineSize = CSize(line.cx, line.cy);
}

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView() { delete m_pPreviewInfo; }

BOOL CPreviewView::SetPrintView(CView* printView) {
  m_pPrintView = printView;
  // The view owns its CPrintInfo, so setting a print view again drops the old one and returns to
  // page 1 of 1.
  delete m_pPreviewInfo;
  m_pPreviewInfo = new CPrintInfo;
  m_pPreviewInfo->m_bPreview = TRUE;
  m_pPreviewInfo->m_dwFlags = (m_pPreviewInfo->m_dwFlags | PD_PRINTSETUP) & ~static_cast<DWORD>(PD_RETURNDC);
  m_pPreviewInfo->SetMaxPage(1);
  m_nPages = 1;
  m_nCurrentPage = 1;
  m_pPreviewInfo->m_nCurPage = 1;
  SetScrollSizes(MM_TEXT, SIZE{1, 1});
  updatePageButtons();
  return TRUE;
}

void CPreviewView::SetToolBar(CDialogBar* bar) {
  m_pToolBar = bar;
  updatePageButtons();
}

void CPreviewView::updatePageButtons() {
  // The bar and the print view may be set in either order: both setters come here, and nothing
  // happens until both are in place.
  if (!m_pToolBar || !m_pToolBar->m_hWnd || !m_pPreviewInfo) return;
  const UINT last = m_pPreviewInfo->GetMaxPage();
  if (CWnd* next = m_pToolBar->GetDlgItem(AFX_ID_PREVIEW_NEXT)) next->EnableWindow(m_nCurrentPage < last);
  if (CWnd* previous = m_pToolBar->GetDlgItem(AFX_ID_PREVIEW_PREV))
    previous->EnableWindow(m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnNextPage() {
  // The range is checked again here, as a command can arrive without a click on an enabled button.
  if (!m_pPreviewInfo || m_nCurrentPage >= m_pPreviewInfo->GetMaxPage()) return;
  m_pPreviewInfo->m_nCurPage = ++m_nCurrentPage;
  updatePageButtons();
  Invalidate();
}

void CPreviewView::OnPrevPage() {
  if (!m_pPreviewInfo || m_nCurrentPage <= m_pPreviewInfo->GetMinPage()) return;
  m_pPreviewInfo->m_nCurPage = --m_nCurrentPage;
  updatePageButtons();
  Invalidate();
}

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
  if (!parent || !parent->m_hWnd) return FALSE;
  const ZarnDialogTemplate* found = zarnFindDialogTemplate(nullptr, templateId);
  if (!found) return FALSE;
  // A copy, so that the registered template keeps its own style. Popup, caption and modal frame
  // bits must go, because the bar lives as a child window.
  ZarnDialogTemplate child = *found;
  child.style = (child.style & ~static_cast<unsigned>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) | WS_CHILD;
  (void)style;
  if (!zarnCreateDialogWindow(child, parent->m_hWnd, this)) return FALSE;
  SetDlgCtrlID(static_cast<int>(id));
  return TRUE;
}

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  CWnd* parent = GetParent();
  if (!parent) return FALSE;
  parent->SendMessage(WM_COMMAND, wParam, lParam);
  // The command counts as handled whatever the parent made of it.
  return TRUE;
}
