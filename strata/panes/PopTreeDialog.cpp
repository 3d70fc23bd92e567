#include "PopTreeDialog.h"

#include "../frame/StrataResources.h"
#include "../manager/LayerManage.h"

#include <host/UiLibrary.h>
#include <mfc/DataExchange.h>
#include <win32/Resources.h>

IMPLEMENT_DYNAMIC(CPopTreeDialog, CKvUiDialog)

BEGIN_MESSAGE_MAP(CPopTreeDialog, CKvUiDialog)
  ON_BN_CLICKED(1016, &CPopTreeDialog::OnInvert)
  ON_NOTIFY(TVN_SELCHANGED, 1014, &CPopTreeDialog::OnTreeSelectionChanged)
  ON_NOTIFY(NM_RCLICK, 1014, &CPopTreeDialog::OnTreeRightClick)
END_MESSAGE_MAP()

CPopTreeDialog::CPopTreeDialog() : CKvUiDialog(kTemplateId, nullptr, nullptr) {}

void CPopTreeDialog::DoDataExchange(CDataExchange* exchange) {
  CKvUiDialog::DoDataExchange(exchange);
  DDX_Control(exchange, 1016, m_chkInvert);
  DDX_Control(exchange, 1014, m_tree);
}

BOOL CPopTreeDialog::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  if (!m_images.GetSafeHandle()) {
    const int side = PxUiGetCtrlDPISize(1) != 1 ? PxUiGetCtrlDPISize(16) : 16;
    m_images.Create(side, side, ILC_COLOR24 | ILC_MASK, 3, 3);
    if (HBITMAP strip = ::LoadBitmapW(getModuleResourceHandle(), MAKEINTRESOURCEW(513))) {
      m_images.Add(CBitmap::FromHandle(strip), RGB(255, 255, 255));
      ::DeleteObject(strip);
    }
  }
  m_tree.SetImageList(&m_images, TVSIL_NORMAL);
  if (m_pOwner)
    if (CLeftView* left = m_pOwner->leftView()) m_chkInvert.SetCheck(left->isInvertChecked() ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CPopTreeDialog::OnInvert() {
  // The left view's check box stays the one place of the state.
  if (m_pOwner)
    if (CLeftView* left = m_pOwner->leftView()) left->toggleInvert();
}

void CPopTreeDialog::OnTreeSelectionChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (m_pOwner && m_pOwner->m_hWnd) m_pOwner->onTreeSelectionChanged(header, result);
}

void CPopTreeDialog::OnTreeRightClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (m_pOwner && m_pOwner->m_hWnd) m_pOwner->onTreeRightClick(header, result);
}

void CPopTreeDialog::OnCancel() {
  if (m_pOwner) m_pOwner->closePopTree();
}
