#pragma once
// The host's tooltip control: on creation it lets long tips wrap at
// PxUiGetCtrlDPISize(300) pixels.
#include <mfc/Controls.h>

class CPxToolTipCtrl : public CToolTipCtrl {
    DECLARE_DYNAMIC(CPxToolTipCtrl)

public:
    CPxToolTipCtrl() = default;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);

    DECLARE_MESSAGE_MAP()
};
