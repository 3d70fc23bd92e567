/*
 * A tooltip control that, once its base class is created, limits tip width to 300 scaled for DPI.
 */
#include <host/ui/PxToolTipCtrl.h>

#include <host/UiLibrary.h>

IMPLEMENT_DYNAMIC(CPxToolTipCtrl, CToolTipCtrl)

BEGIN_MESSAGE_MAP(CPxToolTipCtrl, CToolTipCtrl)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CPxToolTipCtrl::OnCreate(LPCREATESTRUCT cs)
{
    if (CToolTipCtrl::OnCreate(cs) == -1)
        return -1;
    SetMaxTipWidth(PxUiGetCtrlDPISize(300));
    return 0;
}
