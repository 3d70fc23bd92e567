/*
 * Invalidates a form view when its size really changes; 0 by 0 is skipped and leaves the
 * remembered size alone.
 */
#include "KvUiFormView.h"

IMPLEMENT_DYNCREATE(CKvUiFormView, CFormView)

BEGIN_MESSAGE_MAP(CKvUiFormView, CFormView)
  ON_WM_SIZE()
END_MESSAGE_MAP()

void CKvUiFormView::OnSize(UINT type, int cx, int cy) {
  CFormView::OnSize(type, cx, cy);
  if (cx == 0 && cy == 0)
    return;
  if (cx == m_lastWidth && cy == m_lastHeight)
    return;
  m_lastWidth = cx;
  m_lastHeight = cy;
  Invalidate(TRUE);
}
