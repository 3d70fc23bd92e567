/*
 * Gives the list control its runtime class and an empty message map.
 */
#include <host/ui/PxUiListCtrl.h>

IMPLEMENT_DYNAMIC(CPxUiListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CPxUiListCtrl, CListCtrl)
END_MESSAGE_MAP()
