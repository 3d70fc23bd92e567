#include <host/ui/PxUiListBox.h>

#include <host/UiLibrary.h>

namespace {
const UINT kListBoxUiMessage = PxUiMessage();
}

IMPLEMENT_DYNAMIC(CPxUiListBox, CListBox)
IMPLEMENT_DYNAMIC(CKvUiEdit, CEdit)

BEGIN_MESSAGE_MAP(CPxUiListBox, CListBox)
  ON_REGISTERED_MESSAGE(kListBoxUiMessage, &CPxUiListBox::OnPxUiMessage)
END_MESSAGE_MAP()
