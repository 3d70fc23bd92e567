/*
 * Gives palettes a minimum size and creates their pane windows. CreateFloat asks GetMinSize before
 * the window exists, so this class answers with its fixed size there; the classes for tabs and
 * floating frames are set only once creation has succeeded.
 */
#include <kitbase/ui/KvRxPaletteSet.h>

#include <kitbase/ui/HorizontalPaneFrameWndEx.h>

BEGIN_MESSAGE_MAP(CKvRxPaletteSet, CPxUiPaletteSet)
END_MESSAGE_MAP()

namespace {

const CSize kMinimumSize(150, 200);

}  // namespace

CKvRxPaletteSet::CKvRxPaletteSet() : CPxUiPaletteSet(0) {}

CKvRxPaletteSet::~CKvRxPaletteSet() = default;

void CKvRxPaletteSet::GetMinSize(CSize& size) const {
  size = kMinimumSize;
  if (CPane::m_bHandleMinSize && m_hWnd && IsDocked()) CPxUiPaletteSet::GetMinSize(size);
}

int CKvRxPaletteSet::CreateFloat(const wchar_t* name, unsigned long style, const RECT& rect, CWnd* parent,
                                 unsigned long paletteSetStyle) {
  SetPaletteSetStyle(static_cast<DWORD>(paletteSetStyle));
  if (parent) style |= WS_CHILD;
  CSize minimum;
  GetMinSize(minimum);
  CRect area(rect);
  // The left and top edges stay put: a rectangle from 10 to 110 becomes 10 to 160 for a minimum
  // width of 150.
  if (area.Width() < minimum.cx) area.right = area.left + minimum.cx;
  if (area.Height() < minimum.cy) area.bottom = area.top + minimum.cy;
  if (!CDockablePane::CreateEx(0, name, parent, area, TRUE, GetControlBarId(), static_cast<DWORD>(style),
                               AFX_CBRS_REGULAR_TABS, AFX_DEFAULT_DOCKING_PANE_STYLE, nullptr))
    return 0;
  SetTabbedPaneRTC(RUNTIME_CLASS(CTabbedPane));
  SetMiniFrameRTC(RUNTIME_CLASS(CHorizontalPaneFrameWndEx));
  return 1;
}
