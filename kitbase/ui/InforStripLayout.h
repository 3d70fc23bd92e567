#pragma once
// Where the information strip (CKvInforCtrl) draws, in its client
// coordinates, and the colours it draws with. The band across the top is
// PxUiGetCtrlDPISize(20) high; below it, while expanded, a framed panel
// holds a one-line heading and a word-wrapped description.
#include <kitbase/utils/KitbaseApi.h>

#include <win32/GdiTypes.h>

KITBASE_API int kvInforBandHeight();
KITBASE_API RECT kvInforBandRect(const RECT& client, int bandHeight);
// The title's line: the band less a small indent at the left.
KITBASE_API RECT kvInforTitleRect(const RECT& client, int bandHeight);
// The panel's one-pixel frame, up to the row above the bottom.
KITBASE_API RECT kvInforPanelFrameRect(const RECT& client, int bandHeight);
KITBASE_API RECT kvInforHeadingRect(const RECT& client, int bandHeight);
// Below the heading, whose drawn height is headingHeight.
KITBASE_API RECT kvInforDescriptionRect(const RECT& client, int bandHeight, int headingHeight);
// The click area that collapses and expands the panel: the band's right
// end, twice the band's height wide. Nothing marks it.
KITBASE_API RECT kvInforToggleArea(const RECT& client, int bandHeight);

KITBASE_API COLORREF kvInforBandColour();
KITBASE_API COLORREF kvInforTextColour();
