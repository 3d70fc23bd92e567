#pragma once
// The command dialogs' tooltip: the host's tooltip with a fixed look, set
// when its window is made (tip colours, 5-pixel margins, 300 ms before a
// tip shows). Dialogs register their controls' tips with AddTool and relay
// mouse messages as with any tooltip control.
#include <kitbase/utils/KitbaseApi.h>

#include <host/ui/PxToolTipCtrl.h>

class KITBASE_API CKvUiCmdToolTipCtrl : public CPxToolTipCtrl {
 public:
  CKvUiCmdToolTipCtrl();
  ~CKvUiCmdToolTipCtrl() override;

  // -1 when the host base refuses the window, else 0.
  afx_msg int OnCreate(LPCREATESTRUCT cs);

  DECLARE_MESSAGE_MAP()
};
