#include "LayerBitmapButton.h"

BEGIN_MESSAGE_MAP(CLayerBitmapButton, CButtonST)
  ON_WM_ENABLE()
END_MESSAGE_MAP()

void CLayerBitmapButton::OnEnable(BOOL) {
  Default();
  Invalidate();
}
