#include "LayerPanes.h"

#include "../frame/StrataResources.h"
#include "../manager/LayerManage.h"

#include <mfc/DataExchange.h>
#include <mfc/Keyboard.h>

IMPLEMENT_DYNAMIC(CLayerFilterTreeCtrl, CTreeCtrl)
IMPLEMENT_DYNCREATE(CLeftView, CKvUiFormView)
IMPLEMENT_DYNCREATE(CRightView, CKvUiFormView)

namespace {
constexpr UINT kLeftPaneTemplate = 302;
constexpr UINT kRightPaneTemplate = 303;
constexpr int kCollapseTop = 1012;
constexpr int kCollapseBottom = 1013;
constexpr int kFilterIcon = 1010;
constexpr int kTree = 1014;
constexpr int kInvert = 1016;
constexpr int kList = 1019;
constexpr int kTreeMinimum = 153;
}  // namespace

// Left view ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLeftView, CKvUiFormView)
  ON_WM_SIZE()
  ON_BN_CLICKED(kInvert, &CLeftView::OnInvert)
  ON_COMMAND(kCollapseTop, &CLeftView::toggleTreePane)
  ON_COMMAND(kCollapseBottom, &CLeftView::toggleTreePane)
  ON_NOTIFY(TVN_SELCHANGED, kTree, &CLeftView::OnTreeSelectionChanged)
  ON_NOTIFY(NM_RCLICK, kTree, &CLeftView::OnTreeRightClick)
END_MESSAGE_MAP()

CLeftView::CLeftView() : CKvUiFormView(kLeftPaneTemplate) {}

void CLeftView::DoDataExchange(CDataExchange* exchange) {
  CKvUiFormView::DoDataExchange(exchange);
  DDX_Control(exchange, kInvert, m_chkInvert);
  DDX_Control(exchange, kTree, m_tree);
}

void CLeftView::OnInitialUpdate() { CKvUiFormView::OnInitialUpdate(); }

bool CLeftView::isInvertChecked() const {
  return m_chkInvert.m_hWnd && m_chkInvert.GetCheck() == BST_CHECKED;
}

void CLeftView::setInvertCheck(bool checked) {
  if (m_chkInvert.m_hWnd) m_chkInvert.SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

void CLeftView::toggleInvert() {
  setInvertCheck(!isInvertChecked());
  SendMessage(WM_COMMAND, MAKEWPARAM(kInvert, BN_CLICKED), reinterpret_cast<LPARAM>(m_chkInvert.m_hWnd));
}

void CLeftView::collapseUnlessShown(bool show) {
  if (!show) toggleTreePane();
}

void CLeftView::OnInvert() {
  if (m_pOwner && m_pOwner->m_hWnd) m_pOwner->onInvertChanged();
}

void CLeftView::OnTreeSelectionChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (m_pOwner && m_pOwner->m_hWnd) m_pOwner->onTreeSelectionChanged(header, result);
}

void CLeftView::OnTreeRightClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (m_pOwner && m_pOwner->m_hWnd) m_pOwner->onTreeRightClick(header, result);
}

void CLeftView::toggleTreePane() {
  if (!m_pOwner || !m_pOwner->m_hWnd) return;
  CWnd* collapse = GetDlgItem(kCollapseTop);
  CRect toggle;
  if (collapse) collapse->GetClientRect(&toggle);
  CColorSplitterWnd& splitter = m_pOwner->splitterWindow();
  const int show = m_bCollapsed ? SW_SHOW : SW_HIDE;
  for (int id : {kFilterIcon, kTree, kInvert})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show);
  if (m_bCollapsed) {
    m_bCollapsed = FALSE;
    m_pOwner->setTreeHidden(0);
    splitter.SetColumnInfo(0, std::max(m_nExpandedWidth, kTreeMinimum), kTreeMinimum);
    splitter.setAllowTracking(TRUE);
    splitter.RecalcLayout();
    m_pOwner->alignSplitterFollowers();
    m_pOwner->closePopTree();
  } else {
    m_bCollapsed = TRUE;
    m_pOwner->setTreeHidden(1);
    CRect client;
    GetClientRect(&client);
    m_nExpandedWidth = client.Width();
    splitter.SetColumnInfo(0, toggle.Width(), toggle.Width());
    splitter.setAllowTracking(FALSE);
    splitter.RecalcLayout();
    m_pOwner->shiftSplitterFollowers(-(m_nExpandedWidth - toggle.Width()) / 2);
  }
  m_pOwner->layoutStatusLine();
}

void CLeftView::OnSize(UINT type, int cx, int cy) {
  CKvUiFormView::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  CWnd* top = GetDlgItem(kCollapseTop);
  CWnd* bottom = GetDlgItem(kCollapseBottom);
  CRect topRect;
  if (top) {
    top->GetWindowRect(&topRect);
    top->MoveWindow(client.right - topRect.Width(), client.top, topRect.Width(), topRect.Height());
  }
  int bottomTop = client.top;
  if (bottom) {
    CRect rect;
    bottom->GetWindowRect(&rect);
    bottomTop = client.bottom - topRect.Height();
    bottom->MoveWindow(client.right - rect.Width(), bottomTop, rect.Width(), topRect.Height());
  }
  if (m_chkInvert.m_hWnd) {
    CRect rect;
    m_chkInvert.GetWindowRect(&rect);
    ScreenToClient(&rect);
    m_chkInvert.MoveWindow(rect.left, client.bottom - 2 - rect.Height(), client.right - rect.left, rect.Height());
  }
  if (m_tree.m_hWnd) {
    CRect rect;
    m_tree.GetWindowRect(&rect);
    ScreenToClient(&rect);
    const int invertTop = m_chkInvert.m_hWnd ? client.bottom - 2 - rect.Height() : bottomTop;
    (void)invertTop;
    m_tree.MoveWindow(rect.left, rect.top, client.right - rect.left, std::max(bottomTop - 1 - rect.top, 0));
  }
}

BOOL CLeftView::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_LBUTTONDOWN && m_pOwner) {
    m_pOwner->closePopTree();
    if (!m_pOwner->isNameEditValid()) return TRUE;
  }
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && m_pOwner) {
    m_pOwner->SendMessage(WM_COMMAND, IDCANCEL);
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_tree.m_hWnd)
    m_tree.SendMessage(TVM_ENDEDITLABELNOW, FALSE);
  if (m_pOwner && m_pOwner->translateAccelerator(msg)) return TRUE;
  return CKvUiFormView::PreTranslateMessage(msg);
}

// Right view -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRightView, CKvUiFormView)
  ON_WM_SIZE()
  ON_NOTIFY(LVN_ITEMCHANGED, kList, &CRightView::OnItemChanged)
  ON_NOTIFY(NM_CLICK, kList, &CRightView::OnListClick)
  ON_NOTIFY(NM_DBLCLK, kList, &CRightView::OnListDoubleClick)
  ON_NOTIFY(NM_RCLICK, kList, &CRightView::OnListRightClick)
END_MESSAGE_MAP()

CRightView::CRightView() : CKvUiFormView(kRightPaneTemplate) {}

void CRightView::DoDataExchange(CDataExchange* exchange) {
  CKvUiFormView::DoDataExchange(exchange);
  DDX_Control(exchange, kList, m_list);
}

void CRightView::setOwner(CLayerManage* owner) {
  m_pOwner = owner;
  m_list.SetHost(owner, owner);
}

void CRightView::OnSize(UINT type, int cx, int cy) {
  CKvUiFormView::OnSize(type, cx, cy);
  if (m_list.m_hWnd) {
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(&client);
  }
  if (m_pOwner && m_pOwner->m_hWnd && cx != 0 && !m_pOwner->isTreeHidden()) m_pOwner->alignSplitterFollowers();
}

void CRightView::OnItemChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (m_pOwner && reinterpret_cast<NMLISTVIEW*>(header)->iItem != -1) m_pOwner->updateRowButtons();
}

void CRightView::OnListClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (m_pOwner) m_pOwner->onListClick(header, result);
}

void CRightView::OnListDoubleClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (m_pOwner) m_pOwner->onListDoubleClick(header, result);
}

void CRightView::OnListRightClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (m_pOwner) m_pOwner->onListRightClick(header, result);
}

BOOL CRightView::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_LBUTTONDOWN && m_pOwner) m_pOwner->closePopTree();
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && m_pOwner && !m_list.Editor()) {
    m_pOwner->SendMessage(WM_COMMAND, IDCANCEL);
    return TRUE;
  }
  if (m_pOwner && m_pOwner->translateAccelerator(msg)) return TRUE;
  return CKvUiFormView::PreTranslateMessage(msg);
}
