#pragma once
// The bitmap buttons of the layer manager: kitbase's owner-drawn button,
// except that a button being disabled leaves the focus where it is (the
// row buttons turn off and on with every change of the list's selection,
// and the focus must stay in the list).
#include <kitbase/ui/ButtonST.h>

#pragma GCC visibility push(hidden)

class CLayerBitmapButton : public CButtonST {
 protected:
  afx_msg void OnEnable(BOOL enable);

  DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
