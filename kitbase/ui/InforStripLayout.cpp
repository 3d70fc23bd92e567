/*
 * Computes the strip's rectangles purely from the client rectangle and the band height passed in.
 * Painting and click testing therefore match only while both pass the same height.
 */
#include <kitbase/ui/InforStripLayout.h>

#include <host/UiLibrary.h>
#include <mfc/Docking.h>

int kvInforBandHeight() { return PxUiGetCtrlDPISize(20); }

RECT kvInforBandRect(const RECT& client, int bandHeight) {
  return RECT{client.left, client.top, client.right, client.top + bandHeight};
}

RECT kvInforTitleRect(const RECT& client, int bandHeight) {
  RECT rect = kvInforBandRect(client, bandHeight);
  rect.left += PxUiGetCtrlDPISize(4);
  return rect;
}

// The frame begins exactly where the band ends, so the two neither overlap nor leave a gap.
RECT kvInforPanelFrameRect(const RECT& client, int bandHeight) {
  return RECT{client.left, client.top + bandHeight, client.right, client.bottom - 1};
}

RECT kvInforHeadingRect(const RECT& client, int bandHeight) {
  return RECT{client.left + PxUiGetCtrlDPISize(8), client.top + bandHeight + PxUiGetCtrlDPISize(5), client.right,
              client.bottom};
}

// With unscaled sizes, a client top of 0, a band of 20 and a heading 22 high, the description
// starts at 20 + 5 + 22 + 5 = 52.
RECT kvInforDescriptionRect(const RECT& client, int bandHeight, int headingHeight) {
  const int headingTop = client.top + bandHeight + PxUiGetCtrlDPISize(5);
  return RECT{client.left + PxUiGetCtrlDPISize(4), headingTop + headingHeight + PxUiGetCtrlDPISize(5), client.right,
              client.bottom};
}

RECT kvInforToggleArea(const RECT& client, int bandHeight) {
  return RECT{client.right - 2 * bandHeight, client.top, client.right, client.top + bandHeight};
}

COLORREF kvInforBandColour() { return afxGlobalData.clrBarShadow; }

COLORREF kvInforTextColour() { return afxGlobalData.clrBarText; }
