/*
 * Lets the base class handle a text change first, then sends EN_CHANGE to the parent.
 */
#include "LayerSearchBox.h"

IMPLEMENT_DYNAMIC(CKvLayerSearchBox, CPxUiSearchBox)

void CKvLayerSearchBox::EditChanged() {
  CPxUiSearchBox::EditChanged();
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}
