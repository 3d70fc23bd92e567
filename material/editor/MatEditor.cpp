/*
 * Runs the dialog that edits the current material: the template chosen in list 3001 decides which
 * controls show, where they stand and which values can be written. Loading selects the list entry,
 * applies the layout, reads the material into controls and members, then fits the widths; a
 * template picked by the user takes that path too and writes the material before the fitting.
 * Swatch, slider, map and check box edits arrive through OnCommand and OnNotify, and close the
 * material before the views are refreshed. Colours and map file names live in members beside the
 * controls, and ownChangePending is raised before a write.
 */
#include "editor/MatEditor.h"

#include "frame/MaterialOperations.h"
#include "frame/MaterialResources.h"
#include "panel/MaterialList.h"
#include "panel/MaterialManagement.h"
#include "panel/MaterialPanel.h"

#include <host/ModelessOperations.h>
#include <host/PickerDialogs.h>
#include <host/UiLibrary.h>

#include <drawing/CmColor.h>
#include <drawing/DbMaterial.h>
#include <drawing/ResBuf.h>

#include <mfc/FileDialog.h>
#include <mfc/MessageMap.h>

#include <win32/Files.h>
#include <win32/Resources.h>

#include <algorithm>
#include <cmath>

// Commands and notifications have no entry here: OnCommand and OnNotify are overridden further
// down and sort them by control number.
BEGIN_MESSAGE_MAP(CKvMatEditorChildDialog, CDialog)
  ON_WM_CREATE()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Index 0 is ambient, 1 diffuse, 2 specular. Handlers get the index back as id - 4006 and find the
// row's by-object box as 6001 + index, so both number runs must stay consecutive and in this
// order.
const int kSwatchIds[3] = {4006, 4007, 4008};
// In the order of the sliders array. OnNotify recognises a slider by the range 7001 to 7008, so
// one numbered outside it would never write to the material.
const int kSliderIds[8] = {7001, 7002, 7003, 7004, 7005, 7006, 7007, 7008};
// The map boxes and their bits of the material's channel flags.
struct ChannelBox {
  int id;
  unsigned bit;
};
// The bits do not follow the order of the boxes: 6004 is diffuse, 6005 bump, 6006 opacity and 6007
// reflection, as the map groups in updateGroups show. Bit 2 has no box, and onChannelFlag leaves
// it as the material has it.
const ChannelBox kChannelBoxes[] = {{6004, 1}, {6005, 16}, {6006, 8}, {6007, 4}};

// What each layout shows, apart from the map groups' own rules.
const int kLayout0[] = {4011, 4007, 6002, 4013, 7001, 4014, 7002, 4015, 7003, 4016, 7004, 4017, 6004, 3002, 5008,
                        4018, 7005, 5009, 4020, 6005, 5011};
// Layout 0 without the refraction and translucence rows; applyTemplateToMaterial leaves those two
// values alone for this layout.
const int kLayout1[] = {4011, 4007, 6002, 4013, 7001, 4016, 7004, 4017, 6004, 3002, 5008,
                        4018, 7005, 5009, 4020, 6005, 5011};
// The fullest layout, and the one with the specular row and the second lock, 5023. A control added
// here also needs a row in kPlaces2, or it shows wherever an earlier layout left it.
const int kLayout2[] = {4001, 4010, 4006, 6001, 5022, 4003, 4011, 4007, 6002, 5023, 4005, 4012, 4008, 6003,
                        4013, 7001, 4014, 7002, 4015, 7003, 4016, 7004, 4017, 6004, 3002, 5008, 4018, 7005, 5009,
                        4019, 7006, 5010, 4020, 6005, 5011};
// Keeps the ambient row and the lock 5022 of layout 2, but has no specular, refraction or
// translucence row.
const int kLayout3[] = {4001, 4010, 4006, 6001, 5022, 4003, 4011, 4007, 6002, 4013, 7001, 4016, 7004, 4017, 6004,
                        3002, 5008, 4018, 7005, 5009, 4019, 7006, 5010, 4020, 6005, 5011};

// Where a layout places a control: each edge from another control's edge
// (L, R, T, B) plus a sum of scaled gaps; ref 0 is the editor's own edge,
// ref -1 leaves that axis to FitControlsToWidth.
struct Gap {
  int k1 = 0, n1 = 0, k2 = 0, n2 = 0;
};
struct Place {
  int id;
  int leftRef;
  char leftEdge;
  Gap left;
  // Unlike leftRef this has no special values: it is looked up as a control number in every row,
  // so it has to name a control that exists.
  int topRef;
  char topEdge;
  Gap top;
};
constexpr Gap kNone{};
constexpr Gap g(int n) { return {1, n, 0, 0}; }
constexpr Gap neg(int n) { return {-1, n, 0, 0}; }
// The factor stays outside the scaling: times(2, 10) is twice the scaled 10, which after rounding
// can differ from a scaled 20.
constexpr Gap times(int k, int n) { return {k, n, 0, 0}; }

// The chain hangs from 4009: 4001 goes below it, 4010 beside 4001, 4006 beside 4010. A row moved
// above the one it refers to would measure from that control's place in the previous layout.
// Controls that updateGroups may hide, such as 7007, are placed too, because others take their
// height from them.
const Place kPlaces2[] = {
    {4001, 4009, 'L', g(8), 4009, 'B', times(2, 10)}, {4010, 4001, 'R', kNone, 4001, 'T', kNone},
    {4006, 4010, 'R', g(8), 4010, 'T', neg(3)},       {6001, 4006, 'R', g(8), 4006, 'T', g(3)},
    {5022, 4001, 'L', neg(3), 4001, 'B', g(1)},       {4003, 4001, 'L', kNone, 5022, 'B', g(1)},
    {4011, 4010, 'L', kNone, 5022, 'B', g(1)},        {4007, 4006, 'L', kNone, 4011, 'T', g(1)},
    {6002, 6001, 'L', kNone, 4011, 'T', g(1)},        {5023, 5022, 'L', kNone, 4003, 'B', g(1)},
    {4005, 4001, 'L', kNone, 5023, 'B', g(1)},        {4012, 4011, 'L', kNone, 4005, 'T', g(1)},
    {4008, 4007, 'L', kNone, 4012, 'T', g(1)},        {6003, 6002, 'L', kNone, 4008, 'T', g(1)},
    {4013, 4009, 'L', kNone, 4012, 'B', times(2, 10)}, {7001, 4013, 'R', times(3, 8), 4013, 'T', kNone},
    {4014, 4013, 'L', kNone, 4013, 'B', g(10)},       {7002, 7001, 'L', kNone, 4014, 'T', kNone},
    {4015, 4014, 'L', kNone, 4014, 'B', g(10)},       {7003, 7002, 'L', kNone, 4015, 'T', kNone},
    {4016, 4015, 'L', kNone, 4015, 'B', g(10)},       {7004, 7003, 'L', kNone, 4016, 'T', kNone},
    {4017, 4016, 'L', g(3), 4016, 'B', g(15)},        {6004, 4017, 'L', g(8), 4017, 'T', kNone},
    {3002, 6004, 'L', kNone, 6004, 'B', g(5)},        {7007, 3002, 'L', neg(2), 3002, 'B', g(5)},
    {5008, -1, 0, kNone, 7007, 'T', kNone},           {5014, -1, 0, kNone, 5008, 'T', kNone},
    {5015, -1, 0, kNone, 5008, 'T', kNone},           {4018, 4017, 'L', kNone, 4017, 'B', g(10)},
    {7005, 7007, 'L', kNone, 4018, 'T', times(2, 10)}, {6006, 7005, 'R', g(8), 7005, 'T', kNone},
    {5009, -1, 0, kNone, 6006, 'T', kNone},           {5016, -1, 0, kNone, 5009, 'T', kNone},
    {5017, -1, 0, kNone, 5009, 'T', kNone},           {4019, 4018, 'L', kNone, 4018, 'B', g(10)},
    {7006, 7005, 'L', kNone, 4019, 'T', times(2, 10)}, {6007, 6006, 'L', kNone, 7006, 'T', kNone},
    {5010, -1, 0, kNone, 6007, 'T', kNone},           {5018, -1, 0, kNone, 5010, 'T', kNone},
    {5019, -1, 0, kNone, 5010, 'T', kNone},           {4020, 4019, 'L', kNone, 4019, 'B', g(10)},
    {6005, 4020, 'L', g(8), 4020, 'T', kNone},        {7008, 7006, 'L', kNone, 6005, 'B', g(5)},
    {5011, -1, 0, kNone, 7008, 'T', kNone},           {5020, -1, 0, kNone, 5011, 'T', kNone},
    {5021, -1, 0, kNone, 5011, 'T', kNone},
};

// Layout 2 without the specular, refraction and translucence rows.
const Place kPlaces3Changed[] = {
    {4013, 4009, 'L', kNone, 4011, 'B', times(2, 10)},
    {4016, 4013, 'L', kNone, 4013, 'B', g(10)},
    {7004, 7001, 'L', kNone, 4016, 'T', kNone},
};
// Three rows that stay would have hung from a dropped control: 4013 from 4012, 4016 from 4015 and
// 7004 from 7003. They are the ones replaced in kPlaces3Changed, and dropping a further row needs
// the same check of who refers to it.
const int kPlaces3Dropped[] = {5023, 4005, 4012, 4008, 6003, 4014, 7002, 4015, 7003};

// The sliders start a scaled 100 from the left edge of the labels, so they line up however wide
// the label texts are. The first row has leftRef 0 and counts from the editor's edge.
const Place kPlaces0[] = {
    {4011, 0, 'L', g(10), 4009, 'B', g(10)},          {4007, 4009, 'R', g(50), 4009, 'B', g(10)},
    {6002, 4007, 'R', g(8), 4007, 'T', kNone},        {4013, 4011, 'L', kNone, 4011, 'B', g(10)},
    {7001, 4011, 'L', g(100), 4013, 'T', kNone},      {4014, 4013, 'L', kNone, 4013, 'B', g(10)},
    {7002, 4013, 'L', g(100), 4014, 'T', kNone},      {4015, 4014, 'L', kNone, 4014, 'B', g(10)},
    {7003, 4014, 'L', g(100), 4015, 'T', kNone},      {4016, 4015, 'L', kNone, 4015, 'B', g(10)},
    {7004, 4015, 'L', g(100), 4016, 'T', kNone},      {4017, 4016, 'L', g(2), 4016, 'B', g(15)},
    {6004, 4016, 'L', g(10), 4016, 'B', g(15)},       {3002, 6004, 'L', kNone, 6004, 'B', g(5)},
    {7007, 3002, 'L', neg(2), 3002, 'B', g(5)},       {5008, -1, 0, kNone, 7007, 'T', neg(3)},
    {5014, -1, 0, kNone, 5008, 'T', kNone},           {5015, -1, 0, kNone, 5008, 'T', kNone},
    {4018, 4017, 'L', kNone, 4017, 'B', g(15)},       {7005, 7007, 'L', kNone, 4018, 'T', times(2, 10)},
    {6006, 7005, 'R', g(8), 7005, 'T', kNone},        {5009, -1, 0, kNone, 7005, 'T', neg(3)},
    {5016, -1, 0, kNone, 5009, 'T', kNone},           {5017, -1, 0, kNone, 5009, 'T', kNone},
    {4020, 4018, 'L', kNone, 4018, 'B', g(10)},       {6005, 4020, 'L', g(8), 4020, 'T', kNone},
    {7008, 7005, 'L', kNone, 6005, 'B', g(5)},        {5011, -1, 0, kNone, 7008, 'T', neg(3)},
    {5020, -1, 0, kNone, 5011, 'T', kNone},           {5021, -1, 0, kNone, 5011, 'T', kNone},
};

// Two rows use both terms of Gap: 4017 stands a scaled 5 plus a scaled 10 below 4016, and 6004 a
// scaled 8 less a scaled 2 from the left edge of 4017. Where scaling changes nothing these are 15
// and 6.
const Place kPlaces1[] = {
    {4011, 4009, 'L', kNone, 4009, 'B', g(10)},       {4007, 4011, 'R', g(50), 4011, 'T', kNone},
    {6002, 4007, 'R', g(8), 4007, 'T', kNone},        {4013, 4011, 'L', kNone, 4011, 'B', g(10)},
    {7001, 4013, 'R', g(8), 4013, 'T', kNone},        {4016, 4013, 'L', kNone, 4013, 'B', g(10)},
    {7004, 4016, 'R', g(8), 4016, 'T', kNone},        {4017, 4016, 'L', kNone, 4016, 'B', {1, 5, 1, 10}},
    {6004, 4017, 'L', {1, 8, -1, 2}, 4017, 'T', kNone}, {3002, 6004, 'L', kNone, 6004, 'B', g(5)},
    {7007, 3002, 'L', neg(2), 3002, 'B', g(5)},       {5008, -1, 0, kNone, 7007, 'T', kNone},
    {5014, -1, 0, kNone, 5008, 'T', kNone},           {5015, -1, 0, kNone, 5008, 'T', kNone},
    {4018, 4017, 'L', kNone, 4017, 'B', g(10)},       {7005, 7007, 'L', kNone, 4018, 'T', times(2, 10)},
    {6006, 7005, 'R', g(8), 7005, 'T', kNone},        {5009, -1, 0, kNone, 6006, 'T', kNone},
    {5016, -1, 0, kNone, 5009, 'T', kNone},           {5017, -1, 0, kNone, 5009, 'T', kNone},
    {4020, 4018, 'L', kNone, 4018, 'B', g(10)},       {6005, 4020, 'L', g(8), 4020, 'T', kNone},
    {7008, 7005, 'L', kNone, 6005, 'B', g(5)},        {5011, -1, 0, kNone, 7008, 'T', kNone},
    {5020, -1, 0, kNone, 5011, 'T', kNone},           {5021, -1, 0, kNone, 5011, 'T', kNone},
};

// kNone gives 0 at any scaling, because both factors are 0; neg(3) gives minus the scaled 3.
int gapOf(const Gap& gap) {
  return gap.k1 * PxUiGetCtrlDPISize(gap.n1) + gap.k2 * PxUiGetCtrlDPISize(gap.n2);
}

// Each layout's origin: 3001 and 4009 as they were at its first use.
CRect keptListRect[4];
// File-wide, so they outlive a dialog. Once filled they stay, and later moves of 3001 and 4009 do
// not shift the origin.
CRect keptLabelRect[4];

// In the editor's client coordinates, hidden controls included. A number without a control gives
// an empty rectangle.
CRect childRect(CWnd* editor, int id) {
  CRect rect;
  if (CWnd* child = editor->GetDlgItem(id)) {
    child->GetWindowRect(&rect);
    editor->ScreenToClient(&rect);
  }
  return rect;
}

// Anything but L, R and T counts as bottom. The rows with leftRef -1 carry 0 as their left edge,
// but placeControls does not look at it for them.
int edgeOf(const CRect& rect, char edge) {
  switch (edge) {
    case 'L': return rect.left;
    case 'R': return rect.right;
    case 'T': return rect.top;
    default: return rect.bottom;
  }
}

// Sets the origin of the layout and places its controls in table order:
// each row reads the rectangles as the rows before left them.
void placeControls(CWnd* editor, int layout, const Place* begin, const Place* end,
                   const int* droppedBegin = nullptr, const int* droppedEnd = nullptr,
                   const Place* changedBegin = nullptr, const Place* changedEnd = nullptr) {
  // An empty rectangle means that the layout has not been used yet.
  if (keptListRect[layout].IsRectEmpty()) keptListRect[layout] = childRect(editor, 3001);
  if (keptLabelRect[layout].IsRectEmpty()) keptLabelRect[layout] = childRect(editor, 4009);
  const int top = keptListRect[layout].top;
  const int labelWidth = keptLabelRect[layout].Width();
  const int gap10 = PxUiGetCtrlDPISize(10);
  if (CWnd* list = editor->GetDlgItem(3001)) {
    const CRect now = childRect(editor, 3001);
    // With a label 60 wide and no scaling the list starts at 10 + 60 + 5 = 75. The width comes
    // from the kept rectangle, the list's own size from where it is now.
    list->MoveWindow(gap10 + labelWidth + PxUiGetCtrlDPISize(5), top, now.Width(), now.Height(), TRUE);
    list->ShowWindow(SW_SHOW);
  }
  if (CWnd* label = editor->GetDlgItem(4009)) {
    const CRect now = childRect(editor, 4009);
    label->MoveWindow(gap10, top + PxUiGetCtrlDPISize(3), now.Width(), now.Height(), TRUE);
    label->ShowWindow(SW_SHOW);
  }
  for (const Place* row = begin; row != end; ++row) {
    // Without a dropped list both pointers are null, the search returns at once and no row is
    // skipped.
    if (std::find(droppedBegin, droppedEnd, row->id) != droppedEnd) continue;
    Place place = *row;
    // A replacement is matched by control number but applied when the base row's turn comes, so
    // that rows further down can still measure from it.
    for (const Place* changed = changedBegin; changed != changedEnd; ++changed)
      if (changed->id == row->id) place = *changed;
    CWnd* control = editor->GetDlgItem(place.id);
    if (!control) continue;
    CRect rect = childRect(editor, place.id);
    const bool swatch = place.id == 4006 || place.id == 4007 || place.id == 4008;
    // Swatches get a set size instead of their present one, which gives a diffuse swatch stretched
    // by onLock its single row back. FitControlsToWidth narrows them later.
    const int width = swatch ? PxUiGetCtrlDPISize(93) : rect.Width();
    const int height = swatch ? PxUiGetCtrlDPISize(18) : rect.Height();
    int left = rect.left;
    if (place.leftRef == 0) left = gapOf(place.left);
    else if (place.leftRef > 0) left = edgeOf(childRect(editor, place.leftRef), place.leftEdge) + gapOf(place.left);
    // Read afresh for each row, since the control referred to may have been moved a moment ago in
    // this same loop.
    const int newTop = edgeOf(childRect(editor, place.topRef), place.topEdge) + gapOf(place.top);
    control->MoveWindow(left, newTop, width, height, TRUE);
  }
}

// OnDestroy releases the icons of these buttons. A button newly given to SetButtonIcon has to be
// added here as well.
const int kIconButtonIds[] = {5014, 5015, 5016, 5017, 5018, 5019, 5020, 5021, 5022, 5023};

// The picture shows materialres' bitmap; the one it held before is deleted.
void setPictureBitmap(CWnd* picture, UINT bitmapId) {
  if (!picture) return;
  HBITMAP bitmap = ::LoadBitmapW(getModuleResourceHandle(), MAKEINTRESOURCEW(bitmapId));
  // The control hands back the bitmap it showed before and leaves it to the caller to delete. If
  // loading failed, the null handle clears the picture.
  auto* old = reinterpret_cast<HGDIOBJ>(picture->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  if (old && old != bitmap) ::DeleteObject(old);
}

// The order of the tests matters: 11 to 15 also lie within 5 to 26 and must be taken as layout 1
// first. So 3 gives 3, 12 gives 1, 17 gives 0, and 4 or -1 give -1, no layout.
int layoutOf(int t) {
  if (t == 2 || t == 3) return t;
  if (t == 1 || (t >= 11 && t <= 15)) return 1;
  if (t == 0 || (t >= 5 && t <= 26)) return 0;
  return -1;
}

// Preset positions of 7001, 7002, 7003, 7005 by template number.
struct Presets {
  // In slider positions, not material values: refraction counts thousandths, so 1400 stands for
  // 1.4, and the other three count hundredths.
  int reflectivity, refraction, translucence, opacity;
};
Presets presetsOf(int t) {
  switch (t) {
    case 5: case 21: return {90, 1400, 0, 100};
    case 7: return {100, 1500, 0, 100};
    case 8: return {65, 1500, 65, 100};
    case 17: return {50, 1250, 0, 100};
    case 18: return {30, 1100, 0, 100};
    case 20: return {10, 1000, 90, 100};
    case 23: return {30, 1070, 0, 100};
    case 24: return {100, 1330, 0, 0};
    case 26: return {75, 1200, 0, 100};
    case 6: case 9: case 10: case 16: case 19: case 22: case 25: return {0, 1000, 0, 100};
    case 11: return {80, 1000, 0, 100};
    case 12: return {25, 1000, 0, 100};
    case 13: return {20, 1000, 0, 100};
    case 14: return {95, 1000, 0, 100};
    case 15: return {100, 1000, 0, 100};
    // Reached by templates 0 to 3; numbers 5 to 26 have their own cases above.
    default: return {50, 1000, 0, 100};
  }
}

COLORREF colorOf(const OdGiMaterialColor& color) {
  // The method is ignored, so a colour inherited from the object still yields the RGB stored
  // beside it.
  const OdCmEntityColor& c = color.color();
  return RGB(c.red(), c.green(), c.blue());
}

// Method 0 inherits from the object, anything else overrides. The RGB is stored either way, so it
// is still there when the by-object box is cleared later.
OdGiMaterialColor writtenColor(COLORREF value, int method) {
  OdGiMaterialColor color(OdCmEntityColor(GetRValue(value), GetGValue(value), GetBValue(value)));
  color.setMethod(method ? OdGiMaterialColor::kOverride : OdGiMaterialColor::kInherit);
  color.setFactor(1.0);
  return color;
}

// Has no source file name, so writing this map is how onRemoveMap takes a file away. In most other
// places it is the starting value that a getter then fills.
OdGiMaterialMap defaultMap() {
  OdGiMaterialMap map;
  map.setSource(OdGiMaterialMap::kFile);
  map.setBlendFactor(1.0);
  OdGiMapper mapper;
  mapper.setProjection(OdGiMapper::kPlanar);
  mapper.setUTiling(OdGiMapper::kTile);
  mapper.setVTiling(OdGiMapper::kTile);
  mapper.setAutoTransform(OdGiMapper::kNone);
  map.setMapper(mapper);
  return map;
}

// A drawing may hold any value another program wrote: a position beyond
// every slider's range stops at a bound the slider then clamps to its own.
int toPosition(double value, double scale) {
  // Cuts toward zero: 0.456 at scale 100 gives 45, and -0.0305 at scale 1000 gives -30.
  const double position = std::trunc(value * scale);
  // A NaN would pass through clamp unchanged, and its conversion to int is undefined.
  if (std::isnan(position)) return 0;
  return static_cast<int>(std::clamp(position, -1.0e6, 1.0e6));
}

// A name without a backslash comes back whole; a path that ends in one gives an empty string,
// which RefreshMapCaptions skips.
CString filePart(const CString& path) {
  const int slash = path.ReverseFind(L'\\');
  return slash < 0 ? path : path.Mid(slash + 1);
}

// Tests for existence alone, so a directory passes as well.
bool fileExists(const CString& path) { return !path.IsEmpty() && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

// The template name in the material's tag: the first 1000 string.
CString tagTextOf(const wchar_t* name) {
  CString text;
  if (OdDbMaterial* material = OpenMaterialByName(name, OdDb::kForRead)) {
    resbuf* data = material->xData(L"ACAD");
    for (resbuf* item = data; item; item = item->rbnext)
      if (item->restype == 1000) {
        // Copied into the CString before the chain, which owns the string, is released.
        if (item->resval.rstring) text = item->resval.rstring;
        break;
      }
    odutRelRb(data);
    material->close();
  }
  return text;
}

// Changes the first 1000 string and writes the whole chain back, so the other items under the tag
// survive. A material that has no such data, or no string in it, gets no template name;
// LoadCurrentMaterial then works from its illumination model and mode.
void writeTemplateName(OdDbMaterial* material, const CString& text) {
  resbuf* data = material->xData(L"ACAD");
  if (!data) return;
  for (resbuf* item = data; item; item = item->rbnext)
    if (item->restype == 1000) {
      // The chain owns its strings: the old one is freed before it is replaced, and the new one
      // goes with the chain in odutRelRb.
      odutDelBuffer(item->resval.rstring);
      item->resval.rstring = odutNewString(text.Left(259));
      material->setXData(data);
      break;
    }
  odutRelRb(data);
}

}  // namespace

BOOL CKvMatEditorChildDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < 3; ++i) swatches[i].SubclassDlgItem(kSwatchIds[i], this);
  for (int i = 0; i < 8; ++i) sliders[i].SubclassDlgItem(kSliderIds[i], this);
  // Template 4 has no entry, so from list index 4 on the index is one less than the template
  // number. TemplateNumber undoes this, which relies on the list keeping its entries in this
  // order.
  for (int t = 0; t <= 26; ++t)
    if (t != 4) SendDlgItemMessage(3001, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(materialText(3100 + t).GetString()));
  SendDlgItemMessage(3002, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(materialText(3200).GetString()));
  RegisterToolTips();
  // Made hidden with the palette, at start-up: the current material is
  // loaded when the palette comes up (the panel's LoadEditor), not looked
  // up in the drawing just opened.
  return TRUE;
}

// Index 3 is template 3, index 4 is template 5 and index 25 is template 26. With no list or no
// selection the result is -1, which layoutOf also turns into -1.
int CKvMatEditorChildDialog::TemplateNumber() const {
  const CWnd* list = GetDlgItem(3001);
  const int index = list ? static_cast<int>(list->SendMessage(CB_GETCURSEL)) : -1;
  if (index < 0) return -1;
  return index >= 4 ? index + 1 : index;
}

void CKvMatEditorChildDialog::show(int id, bool visible) {
  if (CWnd* control = GetDlgItem(id)) control->ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

// A control that does not exist counts as unchecked, which for a by-object box means that the
// colour is written as an override.
bool CKvMatEditorChildDialog::isChecked(int id) const {
  const CWnd* control = GetDlgItem(id);
  return control && control->SendMessage(BM_GETCHECK) == BST_CHECKED;
}

int CKvMatEditorChildDialog::sliderPos(int id) const {
  const CWnd* control = GetDlgItem(id);
  return control ? static_cast<int>(control->SendMessage(TBM_GETPOS)) : 0;
}

void CKvMatEditorChildDialog::setSlider(int id, int low, int high, int position) {
  if (CWnd* control = GetDlgItem(id)) {
    // The range comes before the position because a trackbar holds the position within the range
    // it has: 1400 for slider 7002 would stop at 100 while the range is still 0 to 100.
    control->SendMessage(TBM_SETRANGEMIN, FALSE, low);
    control->SendMessage(TBM_SETRANGEMAX, FALSE, high);
    control->SendMessage(TBM_SETPOS, TRUE, position);
  }
}

// Takes the choosing button or the removing one of a group; 5011, 5021 and any other number mean
// bump. The reference lets callers change the member itself.
CString& CKvMatEditorChildDialog::mapFileOf(int button) {
  switch (button) {
    case 5008: case 5015: return diffuseMapFile;
    case 5009: case 5017: return opacityMapFile;
    case 5010: case 5019: return reflectionMapFile;
    default: return bumpMapFile;
  }
}

// Works from the map members and the selected template, so it has to run after either changes. The
// reflection group also needs layout 2 or 3: with layout 0 it stays hidden even if a file is set.
void CKvMatEditorChildDialog::updateGroups() {
  const bool diffuse = !diffuseMapFile.IsEmpty(), opacity = !opacityMapFile.IsEmpty();
  const bool reflection = !reflectionMapFile.IsEmpty(), bump = !bumpMapFile.IsEmpty();
  const int layout = layoutOf(TemplateNumber());
  for (int id : {5014, 5015, 7007}) show(id, diffuse && layout >= 0);
  for (int id : {5016, 5017, 6006}) show(id, opacity && layout >= 0);
  for (int id : {5018, 5019, 6007}) show(id, reflection && layout >= 2);
  for (int id : {5020, 5021, 7008}) show(id, bump && layout >= 0);
}

void CKvMatEditorChildDialog::ApplyTemplateLayout() {
  const int t = TemplateNumber();
  if (t < 0) return;
  // Hides everything but the list and its label, so that no control of the previous layout is left
  // showing.
  for (CWnd* child = GetTopWindow(); child; child = child->GetNextWindow()) {
    const int id = child->GetDlgCtrlID();
    if (id != 4009 && id != 3001) child->ShowWindow(SW_HIDE);
  }
  const int layout = layoutOf(t);
  if (layout < 0) return;
  const int* begin = layout == 0 ? kLayout0 : layout == 1 ? kLayout1 : layout == 2 ? kLayout2 : kLayout3;
  const size_t count = layout == 0 ? std::size(kLayout0) : layout == 1 ? std::size(kLayout1)
                       : layout == 2 ? std::size(kLayout2) : std::size(kLayout3);
  if (layout == 0) placeControls(this, 0, std::begin(kPlaces0), std::end(kPlaces0));
  else if (layout == 1) placeControls(this, 1, std::begin(kPlaces1), std::end(kPlaces1));
  else if (layout == 2) placeControls(this, 2, std::begin(kPlaces2), std::end(kPlaces2));
  else
    placeControls(this, 3, std::begin(kPlaces2), std::end(kPlaces2), std::begin(kPlaces3Dropped),
                  std::end(kPlaces3Dropped), std::begin(kPlaces3Changed), std::end(kPlaces3Changed));
  // Shown after they have been placed, so the moves themselves are not seen.
  for (size_t i = 0; i < count; ++i) show(begin[i], true);
  for (int id : {6004, 6005, 6006, 6007}) CheckDlgButton(id, BST_UNCHECKED);
  SendDlgItemMessage(3002, CB_SETCURSEL, 0, 0);
  for (int id : {5008, 5009, 5010, 5011}) SetDlgItemText(id, materialText(1012));
  for (int id : {5014, 5016, 5018, 5020}) CKvMaterialDialog::SetButtonIcon(GetDlgItem(id), 9010);
  for (int id : {5015, 5017, 5019, 5021}) CKvMaterialDialog::SetButtonIcon(GetDlgItem(id), 9011);
  // The locks show open; their flags outlive the layout.
  if (layout == 2) {
    CKvMaterialDialog::SetButtonIcon(GetDlgItem(5022), 9012);
    CKvMaterialDialog::SetButtonIcon(GetDlgItem(5023), 9012);
    setPictureBitmap(GetDlgItem(4003), 2010);
    setPictureBitmap(GetDlgItem(4005), 2011);
  } else if (layout == 3) {
    CKvMaterialDialog::SetButtonIcon(GetDlgItem(5022), 9012);
    setPictureBitmap(GetDlgItem(4003), 2011);
  }
  // Sliders get their range here even when the layout hides them, since loadValues sets positions
  // for all eight.
  const Presets presets = presetsOf(t);
  setSlider(7001, 0, 100, presets.reflectivity);
  setSlider(7002, 1000, 3000, presets.refraction);
  setSlider(7003, 0, 100, presets.translucence);
  setSlider(7004, 0, 100, 0);
  setSlider(7005, 0, 100, presets.opacity);
  setSlider(7006, 0, 100, 100);
  setSlider(7007, 0, 100, 100);
  setSlider(7008, -1000, 1000, 30);
  const bool global = currentMaterialName.CompareNoCase(L"Global") == 0;
  // Among the templates of layout 0, number 0 ticks 6002 for the material Global and the others
  // clear it; layout 1 leaves the box alone. Once the material is read, loadValues sets it from
  // the stored colour method.
  if (t == 0) CheckDlgButton(6002, global ? BST_CHECKED : BST_UNCHECKED);
  if (layout == 0 && t != 0) CheckDlgButton(6002, BST_UNCHECKED);
  if (layout >= 2) CheckDlgButton(6001, global ? BST_CHECKED : BST_UNCHECKED);
  // Comes last: the loop at the top hid the sliders and buttons of the map groups too, and the
  // layout tables leave those to this call.
  updateGroups();
}

// The material's values into the members and controls.
void CKvMatEditorChildDialog::loadValues() {
  OdDbMaterial* material = OpenMaterialByName(currentMaterialName, OdDb::kForRead);
  // A material that cannot be opened leaves the controls as the layout set them and the members as
  // they were.
  if (!material) return;
  const int layout = layoutOf(TemplateNumber());
  OdGiMaterialColor color;
  OdGiMaterialMap map = defaultMap();
  double value = 0.0;
  auto channel = [&](int index, int byObject) {
    // Works on the shared colour variable, so each call must directly follow the getter that
    // filled it.
    const COLORREF rgb = colorOf(color);
    swatches[index].SetColor(rgb);
    CheckDlgButton(byObject, color.method() == OdGiMaterialColor::kInherit ? BST_CHECKED : BST_UNCHECKED);
    // The swatch follows the colour method just where its box is in view; otherwise the rows a
    // layout leaves out would come back. IsWindowVisible is also false while the whole editor is
    // hidden, and then the swatch stays as the layout set it.
    if (GetDlgItem(byObject) && GetDlgItem(byObject)->IsWindowVisible())
      show(kSwatchIds[index], color.method() != OdGiMaterialColor::kInherit);
    return rgb;
  };
  material->ambient(color);
  ambientColor = channel(0, 6001);
  material->diffuse(color, map);
  diffuseColor = channel(1, 6002);
  setSlider(7007, 0, 100, toPosition(map.blendFactor(), 100));
  // Taken now, because the specular getter on the next line reuses the map variable.
  diffuseMapFile = map.sourceFileName().c_str();
  material->specular(color, map, value);
  specularColor = channel(2, 6003);
  setSlider(7001, 0, 100, toPosition(material->reflectivity(), 100));
  material->refraction(value, map);
  setSlider(7002, 1000, 3000, toPosition(value, 1000));
  setSlider(7003, 0, 100, toPosition(material->translucence(), 100));
  setSlider(7004, 0, 100, toPosition(material->selfIllumination(), 100));
  material->opacity(value, map);
  setSlider(7005, 0, 100, toPosition(value, 100));
  opacityMapFile = map.sourceFileName().c_str();
  material->reflection(map);
  setSlider(7006, 0, 100, toPosition(map.blendFactor(), 100));
  // The layouts below 2 have no reflection group, so the name is dropped and neither captions nor
  // updateGroups deal with it.
  reflectionMapFile = layout >= 2 ? CString(map.sourceFileName().c_str()) : CString();
  material->bump(map);
  // One scale both ways: thousandths of the blend factor.
  setSlider(7008, -1000, 1000, toPosition(map.blendFactor(), 1000));
  bumpMapFile = map.sourceFileName().c_str();
  // The map boxes show the channels the material uses: a box left
  // unchecked over a used channel would switch it off at its first click.
  const OdUInt32 channels = material->channelFlags();
  for (const auto& box : kChannelBoxes) CheckDlgButton(box.id, (channels & box.bit) ? BST_CHECKED : BST_UNCHECKED);
  material->close();
  const int buttons[4] = {5008, 5009, 5010, 5011};
  for (int button : buttons) {
    CString& file = mapFileOf(button);
    if (file.IsEmpty()) continue;
    // The mark goes into the member itself. RefreshMapCaptions recognises the file by it, the
    // tooltip shows it, and the member is read anew from the material at the next load, so marks
    // do not pile up.
    if (!fileExists(file)) file = materialText(32825) + file;
  }
  RefreshMapCaptions();
  updateGroups();
}

void CKvMatEditorChildDialog::RefreshMapCaptions() {
  const CString missing = materialText(32825);
  for (int button : {5008, 5009, 5010, 5011}) {
    const CString& file = mapFileOf(button);
    // Without a file the button keeps the general text that ApplyTemplateLayout or onRemoveMap
    // gave it.
    if (file.IsEmpty()) continue;
    // A missing file keeps its mark before the file's own name.
    const bool marked = !missing.IsEmpty() && file.Left(missing.GetLength()) == missing;
    // The mark is taken off before the folders are cut, as it would otherwise go with them: the
    // mark plus C:\maps\brick.png becomes the mark plus brick.png.
    const CString part = filePart(marked ? file.Mid(missing.GetLength()) : file);
    if (part.IsEmpty()) continue;
    SetShortenedCaption(GetDlgItem(button), marked ? missing + part : part);
  }
}

void CKvMatEditorChildDialog::SetShortenedCaption(CWnd* button, const CString& text) {
  if (!button || !button->GetSafeHwnd()) return;
  CRect client;
  button->GetClientRect(&client);
  // A button without any width yet gets the whole text; the fitting is done again when
  // FitControlsToWidth runs.
  const int width = client.Width();
  CString caption = text;
  if (width > 0) {
    CClientDC dc(button);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(button->SendMessage(WM_GETFONT));
    // A new device context holds the system font, so the button's own font is selected for
    // measuring. If the button reports none, the system font stays.
    HGDIOBJ old = font ? ::SelectObject(dc.GetSafeHdc(), font) : nullptr;
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc.GetSafeHdc(), &metrics);
    // A font without an average width starts from the whole text.
    int n = metrics.tmAveCharWidth > 0 ? width / metrics.tmAveCharWidth : text.GetLength();
    // A button narrower than two characters still gets the first one and "...".
    n = std::max(n, 2);
    auto measure = [&](const CString& candidate) {
      SIZE size{};
      ::GetTextExtentPoint32W(dc.GetSafeHdc(), candidate.GetString(), candidate.GetLength(), &size);
      return static_cast<int>(size.cx);
    };
    // The first pass measures the whole text, later ones a shortened one. On a button 70 wide with
    // an average character of 7, n starts at 10, so the first attempt at shortening has 9
    // characters and the dots; it then loses one at a time until it fits or one is left.
    while (measure(caption) >= width && n > 1) {
      --n;
      caption = text.Left(n) + L"...";
    }
    // The context must not be released with the button's font still selected in it.
    if (old) ::SelectObject(dc.GetSafeHdc(), old);
  }
  button->SetWindowText(caption);
}

// The scroll bar spans the height the editor is made with; a page is a fifth of it.
int CKvMatEditorChildDialog::OnCreate(LPCREATESTRUCT cs) {
  const int result = CDialog::OnCreate(cs);
  if (result == -1) return result;
  CRect client;
  GetClientRect(&client);
  // Made 500 high, the editor gets a range of 0 to 500 and a page of 100. Windows then stops the
  // position at 500 - 100 + 1 = 401, which is why ScrollTo reads it back.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, client.Height(),
                  static_cast<UINT>(client.Height() / 5), 0, 0};
  SetScrollInfo(SB_VERT, &info, TRUE);
  return result;
}

void CKvMatEditorChildDialog::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  SCROLLINFO info{};
  // The thumb position is taken from here and not from pos, which carries 16 bits.
  GetScrollInfo(SB_VERT, &info, SIF_ALL);
  int target = info.nPos;
  switch (code) {
    case SB_LINEUP: target -= 1; break;
    case SB_LINEDOWN: target += 1; break;
    case SB_PAGEUP: target -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: target += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK: target = info.nTrackPos; break;
    case SB_TOP: target = info.nMin; break;
    case SB_BOTTOM: target = info.nMax; break;
    default: break;
  }
  // A code without its own case leaves the target at the present position, and ScrollTo then
  // returns without moving anything.
  ScrollTo(target);
  CDialog::OnVScroll(code, pos, bar);
}

// A notch of the wheel (120) moves the editor by 20.
BOOL CKvMatEditorChildDialog::OnMouseWheel(UINT, short delta, CPoint) {
  // Turning the wheel forward gives a positive delta and moves towards the top. A delta smaller
  // than 6 divides to 0 and does nothing.
  ScrollTo(GetScrollPos(SB_VERT) - delta / 6);
  return TRUE;
}

void CKvMatEditorChildDialog::ScrollTo(int position) {
  const int before = GetScrollPos(SB_VERT);
  SetScrollPos(SB_VERT, position, TRUE);
  // The scroll bar may have limited the request, so the distance comes from what it accepted. From
  // 390 with a limit of 401, a page of 100 moves the contents by 11.
  const int now = GetScrollPos(SB_VERT);
  if (now == before) return;
  // The child controls move along, so rectangles read by childRect afterwards include the scroll.
  ScrollWindow(0, before - now);
  UpdateWindow();
}

void CKvMatEditorChildDialog::LoadCurrentMaterial() {
  CWnd* list = GetDlgItem(3001);
  if (!list) return;
  // Every material is shown from the top.
  ScrollTo(0);
  const CString name = tagTextOf(currentMaterialName);
  if (!name.IsEmpty()) {
    // Selects the first entry that begins with the name, whatever its case. Without a match the
    // selection stays as it was.
    list->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.GetString()));
  } else {
    int entry = 0;
    if (OdDbMaterial* material = OpenMaterialByName(currentMaterialName, OdDb::kForRead)) {
      const int model = material->illuminationModel(), mode = material->mode();
      // Model 1 with mode 0 gives entry 2, model 1 with mode 1 gives entry 3; other values than 0
      // and 1 leave entry 0. These entries lie below the gap at 4, so entry and template number
      // are the same.
      if ((model == 0 || model == 1) && (mode == 0 || mode == 1)) entry = 2 * model + mode;
      material->close();
    }
    // Selecting by message sends no CBN_SELCHANGE, so loading a material does not run
    // onTemplateChanged and write to it.
    list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
  }
  // The order matters: loadValues looks at which boxes the layout shows, and FitControlsToWidth
  // measures from the places the layout gave.
  ApplyTemplateLayout();
  loadValues();
  FitControlsToWidth();
}

void CKvMatEditorChildDialog::FitControlsToWidth() {
  // May be called before the window exists.
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  auto rectOf = [&](int id, CRect& rect) {
    CWnd* control = GetDlgItem(id);
    if (!control || !control->GetSafeHwnd()) return static_cast<CWnd*>(nullptr);
    control->GetWindowRect(&rect);
    ScreenToClient(&rect);
    return control;
  };
  // Stretches the control's right edge to r while its left lies left of r;
  // a minimum width wins over r.
  auto stretch = [&](int id, int r, int minimum) {
    CRect rect;
    CWnd* control = rectOf(id, rect);
    if (!control || rect.left >= r) return;
    rect.right = std::max(r, rect.left + minimum);
    control->MoveWindow(&rect, TRUE);
  };
  const int m = PxUiGetCtrlDPISize(10);
  stretch(3001, w - m, 0);
  // In an editor 300 wide, unscaled, a label starting at 20 ends at 290. At 250 wide the minimum
  // wins and it ends at 20 + 265 = 285, past the edge.
  for (int id : {4017, 4018, 4019, 4020}) stretch(id, w - m, PxUiGetCtrlDPISize(265));
  for (int id : {7001, 7002, 7003, 7004}) stretch(id, w - m, 0);
  stretch(3002, w - PxUiGetCtrlDPISize(67), 0);
  // Each row lists the file button, the slider it stands beside, and the two icon buttons that
  // follow it from left to right. The left edges that the place tables mark with -1 are set from
  // here.
  const int groups[4][4] = {{5008, 7007, 5015, 5014}, {5009, 7005, 5017, 5016}, {5010, 7006, 5019, 5018},
                            {5011, 7008, 5021, 5020}};
  // Returns the rectangle after the move, so that it can serve as the anchor of the next control.
  // A missing control gives an empty one.
  auto placeRightOf = [&](int id, const CRect& anchor, int gap) {
    CRect rect;
    if (CWnd* control = rectOf(id, rect)) {
      control->MoveWindow(anchor.right + gap, rect.top, rect.Width(), rect.Height(), TRUE);
      rectOf(id, rect);
    }
    return rect;
  };
  for (const auto& group : groups) {
    CRect slider, file;
    if (!rectOf(group[1], slider)) continue;
    placeRightOf(group[0], slider, PxUiGetCtrlDPISize(30));
    // Unscaled and 400 wide, with a slider ending at 150, the file button runs from 180 to 317 and
    // the first icon button starts at 327.
    stretch(group[0], w - PxUiGetCtrlDPISize(83), PxUiGetCtrlDPISize(71));
    if (!rectOf(group[0], file)) continue;
    const CRect remove = placeRightOf(group[2], file, m);
    placeRightOf(group[3], remove, m);
  }
  for (int i = 0; i < 3; ++i) {
    CRect swatch;
    if (CWnd* control = rectOf(kSwatchIds[i], swatch)) {
      // Narrows the swatch from the width placeControls gave it, then pulls its by-object box up
      // to the new right edge.
      control->MoveWindow(swatch.left, swatch.top, PxUiGetCtrlDPISize(54), swatch.Height(), TRUE);
      rectOf(kSwatchIds[i], swatch);
      placeRightOf(6001 + i, swatch, m);
    }
  }
  // The file buttons' widths changed: their captions are fitted again.
  RefreshMapCaptions();
}

void CKvMatEditorChildDialog::onTemplateChanged() {
  ApplyTemplateLayout();
  loadValues();
  applyTemplateToMaterial();
  RefreshAfterMaterialChange();
  // Needed again after a change of template: the layout has reset the swatch widths and left some
  // left edges to this step.
  FitControlsToWidth();
  if (CWnd* list = GetDlgItem(3001)) list->SetFocus();
}

void CKvMatEditorChildDialog::applyTemplateToMaterial() {
  const int t = TemplateNumber();
  if (t < 0) return;
  kvedSendModelessOperationStart(kMaterialOperation);
  // Ends the operation on every way out, the early returns included. The closer below is declared
  // later and so destroyed first, which means the material is closed before the operation ends.
  struct Ender {
    ~Ender() { EndMaterialOperation(); }
  } ender;
  const int layout = layoutOf(t);
  if (layout < 0 || !materialPanel) return;
  OdDbMaterial* material = OpenMaterialByName(currentMaterialName, OdDb::kForWrite);
  if (!material) return;
  // Only a write that happens is the editor's own: one left pending would
  // hide the next change made elsewhere.
  ownChangePending = true;
  struct Closer {
    OdDbMaterial* material;
    ~Closer() { material->close(); }
  } closer{material};
  CString text;
  // Templates 0 to 3 leave the text empty, as LoadCurrentMaterial recognises them by illumination
  // model and mode; from 5 on the list's text is the tag it looks for.
  if (t >= 5) GetDlgItem(3001)->GetWindowText(text);
  writeTemplateName(material, layout <= 1 ? text : CString());
  // Layouts 2 and 3 are metal, 1 and 3 advanced. With an empty tag this pair is what
  // LoadCurrentMaterial has for finding templates 0 to 3 again.
  material->setIlluminationModel(layout >= 2 ? OdDbMaterial::kMetalShader : OdDbMaterial::kBlinnShader);
  material->setMode(layout == 1 || layout == 3 ? OdDbMaterial::kAdvanced : OdDbMaterial::kRealistic);
  OdGiMaterialColor color;
  OdGiMaterialMap map = defaultMap();
  double value = 0.0;
  auto override = [&](COLORREF rgb, int byObject) {
    // A ticked by-object box gives method 0, inherit. The factor comes from the shared colour
    // variable, so the getter for the same channel must have run just before.
    OdGiMaterialColor written = writtenColor(rgb, isChecked(byObject) ? 0 : 1);
    written.setFactor(color.factor());
    return written;
  };
  if (layout >= 2) {
    material->ambient(color);
    material->setAmbient(override(ambientColor, 6001));
  }
  material->diffuse(color, map);
  // An empty member, or a name carrying the missing-file mark, fails the test, and the map keeps
  // the source just read from the material.
  if (fileExists(diffuseMapFile)) map.setSourceFileName(OdString(diffuseMapFile));
  material->setDiffuse(override(diffuseColor, 6002), map);
  if (layout == 2) {
    material->specular(color, map, value);
    material->setSpecular(override(specularColor, 6003), map, 0.5);
  }
  material->setReflectivity(sliderPos(7001) / 100.0);
  if (layout == 0 || layout == 2) {
    material->setRefraction(sliderPos(7002) / 1000.0, defaultMap());
    material->setTranslucence(sliderPos(7003) / 100.0);
  }
  material->setSelfIllumination(sliderPos(7004) / 100.0);
  material->opacity(value, map);
  if (fileExists(opacityMapFile)) map.setSourceFileName(OdString(opacityMapFile));
  material->setOpacity(sliderPos(7005) / 100.0, map);
  if (layout >= 2) {
    material->reflection(map);
    map.setBlendFactor(sliderPos(7006) / 100.0);
    if (fileExists(reflectionMapFile)) map.setSourceFileName(OdString(reflectionMapFile));
    material->setReflection(map);
  }
}

void CKvMatEditorChildDialog::onSliderReleased(int id) {
  if (!materialPanel) return;
  const int position = sliderPos(id);
  {
    MaterialWrite write(currentMaterialName);
    if (!write.opened()) return;
    ownChangePending = true;
    OdDbMaterial* material = write.material();
    OdGiMaterialColor color;
    OdGiMaterialMap map = defaultMap();
    double value = 0.0;
    switch (id) {
      case 7001: material->setReflectivity(position / 100.0); break;
      case 7002:
        // The setter takes value and map together, so the map is read first and written back as
        // found.
        material->refraction(value, map);
        material->setRefraction(position / 1000.0, map);
        break;
      case 7003: material->setTranslucence(position / 100.0); break;
      case 7004: material->setSelfIllumination(position / 100.0); break;
      case 7005:
        material->opacity(value, map);
        material->setOpacity(position / 100.0, map);
        break;
      case 7006:
        material->reflection(map);
        // Read and written back whole, so that the file and mapping survive and just the blend
        // factor changes.
        map.setBlendFactor(position / 100.0);
        material->setReflection(map);
        break;
      case 7007:
        material->diffuse(color, map);
        map.setBlendFactor(position / 100.0);
        material->setDiffuse(color, map);
        break;
      case 7008:
        material->bump(map);
        // Thousandths, as in loadValues: position 30 is a factor of 0.03, and negative positions
        // give negative factors.
        map.setBlendFactor(position / 1000.0);
        material->setBump(map);
        break;
      default: break;
    }
    // Closed by hand and not at the end of the block, so that the refresh runs when the material
    // is no longer open for writing.
    write.close();
    RefreshAfterMaterialChange();
  }
}

void CKvMatEditorChildDialog::onChannelFlag(int id, unsigned bit) {
  MaterialWrite write(currentMaterialName);
  if (!write.opened()) return;
  ownChangePending = true;
  const OdUInt32 flags = write.material()->channelFlags();
  // Touches its own bit alone: with flags 9, clearing box 6006 (8) leaves 1, and ticking 6005 (16)
  // gives 25.
  write.material()->setChannelFlags(isChecked(id) ? (flags | bit) : (flags & ~bit));
  write.close();
  RefreshAfterMaterialChange();
}

void CKvMatEditorChildDialog::onSwatch(int id) {
  const int index = id - 4006;
  // A reference, so that a colour picked in the dialog lands in the member that
  // applyTemplateToMaterial writes from later.
  COLORREF& member = index == 0 ? ambientColor : index == 1 ? diffuseColor : specularColor;
  OdCmColor current;
  current.setRGB(GetRValue(member), GetGValue(member), GetBValue(member));
  OdCmColor layerColor;
  layerColor.setRGB(255, 255, 255);
  if (kvedSetColorDialogTrueColor(current, true, layerColor, 7) == 1) {
    member = RGB(current.red(), current.green(), current.blue());
    swatches[index].SetColor(member);
  }
  // Cancelled too: the colour is written as it stands, overridden.
  MaterialWrite write(currentMaterialName);
  if (!write.opened()) return;
  ownChangePending = true;
  OdDbMaterial* material = write.material();
  OdGiMaterialColor color;
  OdGiMaterialMap map = defaultMap();
  double gloss = 0.0;
  if (index == 0) {
    material->setAmbient(writtenColor(member, 1));
  } else if (index == 1) {
    // Read for the sake of the map; the old colour is discarded.
    material->diffuse(color, map);
    material->setDiffuse(writtenColor(member, 1), map);
  } else {
    material->specular(color, map, gloss);
    material->setSpecular(writtenColor(member, 1), map, gloss);
  }
  write.close();
  UpdateEntitiesUsingCurrentMaterial();
  // The remaining refresh waits for OnTimer, 50 ms later, when messages are being handled again.
  SetTimer(1, 50, nullptr);
}

void CKvMatEditorChildDialog::onByObject(int id) {
  const int index = id - 6001;
  const bool byObject = isChecked(id);
  show(kSwatchIds[index], !byObject);
  MaterialWrite write(currentMaterialName);
  if (!write.opened()) return;
  ownChangePending = true;
  OdDbMaterial* material = write.material();
  OdGiMaterialColor color;
  OdGiMaterialMap map = defaultMap();
  double gloss = 0.0;
  const auto method = byObject ? OdGiMaterialColor::kInherit : OdGiMaterialColor::kOverride;
  if (index == 0) {
    material->ambient(color);
    // Just the method changes. Colour and factor go back as read, so clearing the box brings the
    // earlier colour into use again.
    color.setMethod(method);
    material->setAmbient(color);
  } else if (index == 1) {
    material->diffuse(color, map);
    color.setMethod(method);
    material->setDiffuse(color, map);
  } else {
    material->specular(color, map, gloss);
    color.setMethod(method);
    material->setSpecular(color, map, gloss);
  }
  write.close();
  RefreshAfterMaterialChange();
}

void CKvMatEditorChildDialog::onChooseMap(int button) {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                     materialText(1016), nullptr, 0, TRUE);
  // Cancelling leaves member, material and caption untouched.
  if (dialog.DoModal() != IDOK) return;
  CString& file = mapFileOf(button);
  file = dialog.GetPathName();
  {
    MaterialWrite write(currentMaterialName);
    if (write.opened()) {
      ownChangePending = true;
      OdDbMaterial* material = write.material();
      OdGiMaterialColor color;
      OdGiMaterialMap map = defaultMap();
      double value = 0.0;
      const OdString path(file);
      switch (button) {
        case 5008:
          // The map is read first so that its blend factor and mapping stay and just the source
          // changes; the other channels do the same.
          material->diffuse(color, map);
          map.setSourceFileName(path);
          material->setDiffuse(color, map);
          break;
        case 5009:
          material->opacity(value, map);
          map.setSourceFileName(path);
          material->setOpacity(value, map);
          break;
        case 5010:
          material->reflection(map);
          map.setSourceFileName(path);
          material->setReflection(map);
          break;
        default:
          material->bump(map);
          map.setSourceFileName(path);
          material->setBump(map);
          break;
      }
      write.close();
      RefreshAfterMaterialChange();
    }
  }
  SetShortenedCaption(GetDlgItem(button), filePart(file));
  // The member now holds a file, so the group's blend slider and icon buttons come into view.
  updateGroups();
}

void CKvMatEditorChildDialog::onRemoveMap(int button) {
  {
    MaterialWrite write(currentMaterialName);
    if (write.opened()) {
      ownChangePending = true;
      OdDbMaterial* material = write.material();
      OdGiMaterialColor color;
      OdGiMaterialMap map = defaultMap();
      double value = 0.0;
      switch (button) {
        case 5015:
          material->diffuse(color, map);
          // The colour goes back as read while the default map replaces the old one, its blend
          // factor and mapping included.
          material->setDiffuse(color, defaultMap());
          break;
        case 5017:
          material->opacity(value, map);
          material->setOpacity(value, defaultMap());
          break;
        case 5019: material->setReflection(defaultMap()); break;
        default: material->setBump(defaultMap()); break;
      }
      write.close();
      // The map's blend slider shows the default map's factor now in the material.
      const int blend = button == 5015 ? 7007 : button == 5019 ? 7006 : button == 5021 ? 7008 : 0;
      // The default factor of 1.0 puts 7006 and 7007 at 100 and 7008, which counts thousandths, at
      // 1000.
      if (CWnd* slider = blend ? GetDlgItem(blend) : nullptr)
        slider->SendMessage(TBM_SETPOS, TRUE, toPosition(defaultMap().blendFactor(), blend == 7008 ? 1000 : 100));
      RefreshAfterMaterialChange();
    }
  }
  // Emptied before updateGroups, which decides from this member whether to hide the group.
  mapFileOf(button).Empty();
  updateGroups();
  SetDlgItemText(button == 5015 ? 5008 : button == 5017 ? 5009 : button == 5019 ? 5010 : 5011, materialText(1012));
}

void CKvMatEditorChildDialog::onLock(int id) {
  int& flag = id == 5022 ? ambientDiffuseLocked : diffuseSpecularLocked;
  flag = flag ? 0 : 1;
  CKvMaterialDialog::SetButtonIcon(GetDlgItem(id), flag ? 9013 : 9012);
  const CWnd* list = GetDlgItem(3001);
  const int index = list ? static_cast<int>(list->SendMessage(CB_GETCURSEL)) : -1;
  // Lock 5022 belongs to templates 2 and 3, whose list index equals their number because the gap
  // comes after them.
  if (id == 5022 && index != 2 && index != 3) return;
  const bool threeRows = id == 5023 || index == 2;
  CWnd* ambient = GetDlgItem(4006);
  CWnd* diffuse = GetDlgItem(4007);
  CWnd* specular = GetDlgItem(4008);
  if (!ambient || !diffuse || !specular) return;
  // These are screen coordinates, and so is the arithmetic below; the result is converted once,
  // just before the move.
  CRect a, d, s;
  ambient->GetWindowRect(&a);
  diffuse->GetWindowRect(&d);
  specular->GetWindowRect(&s);
  const int g = PxUiGetCtrlDPISize(7);
  // A locked row is hidden: its colour follows the diffuse one, whose
  // swatch grows over the rows it stands for.
  auto showRow = [&](int swatch, int box, bool shown) {
    show(box, shown);
    // Unlocking does not bring back a swatch whose colour is taken from the object.
    show(swatch, shown && !isChecked(box));
  };
  showRow(4006, 6001, !ambientDiffuseLocked);
  // With the ambient swatch at 100 to 118 and a gap of 7, the diffuse one starts at 100 when
  // locked and at 125 when not. Its bottom is 118 + 7 + 18 = 143 unless the specular lock extends
  // it.
  const int top = ambientDiffuseLocked ? a.top : a.bottom + g;
  int bottom = a.bottom + g + a.Height();
  if (threeRows) {
    showRow(4008, 6003, !diffuseSpecularLocked);
    // With the specular swatch at 150 to 168 the bottom is 168 when locked and 150 - 7 = 143 when
    // not, the same place the two-row formula gives.
    bottom = diffuseSpecularLocked ? s.bottom : s.top - g;
  }
  CRect moved(d.left, top, d.right, bottom);
  ScreenToClient(&moved);
  diffuse->MoveWindow(&moved, TRUE);
  // Last, for the case that the diffuse colour itself is by object: its swatch stays hidden while
  // its box still shows.
  show(4007, !isChecked(6002));
  show(6002, true);
}

void CKvMatEditorChildDialog::OnDestroy() {
  // Done before the base class and while the child windows still exist, as the icons and bitmaps
  // are reached through them.
  for (int id : kIconButtonIds) CKvMaterialDialog::ReleaseButtonIcon(GetDlgItem(id));
  // Setting a null image takes the bitmap back from the picture, so it can be deleted here.
  for (int id : {4003, 4005})
    if (CWnd* picture = GetDlgItem(id))
      if (auto* old = reinterpret_cast<HGDIOBJ>(picture->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, 0))) ::DeleteObject(old);
  CDialog::OnDestroy();
}

void CKvMatEditorChildDialog::OnTimer(UINT_PTR id) {
  if (id == 1) {
    RefreshAfterMaterialChange();
    Invalidate();
    // Makes the timer fire once for each SetTimer in onSwatch, unless a repaint or refresh takes
    // longer than the interval.
    KillTimer(1);
  }
}

BOOL CKvMatEditorChildDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == 3001 && code == CBN_SELCHANGE) {
    onTemplateChanged();
    return TRUE;
  }
  // BN_CLICKED is 0, a code that menu commands carry too, so the control number has to tell the
  // cases apart; numbers without a case go on to the base class.
  if (code == BN_CLICKED) {
    switch (id) {
      case 4006: case 4007: case 4008: onSwatch(id); return TRUE;
      case 6001: case 6002: case 6003: onByObject(id); return TRUE;
      case 6004: case 6005: case 6006: case 6007:
        for (const auto& box : kChannelBoxes)
          if (box.id == id) onChannelFlag(id, box.bit);
        return TRUE;
      case 5008: case 5009: case 5010: case 5011: onChooseMap(id); return TRUE;
      case 5015: case 5017: case 5019: case 5021: onRemoveMap(id); return TRUE;
      case 5022: case 5023: onLock(id); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

namespace {

// The controls with a tooltip, in the order they are registered.
const int kToolIds[] = {3001, 4006, 6001, 5022, 4007, 6002, 5023, 4008, 6003, 7001, 7002, 7003, 7004, 6004, 3002, 7007,
                        5008, 5014, 5015, 7005, 5009, 5016, 5017, 7006, 5010, 5018, 5019, 6005, 7008, 5011, 5020, 5021};

// A label's text before its first colon (ASCII, else full-width); empty without one.
CString upToColon(const CString& text) {
  int colon = text.Find(L':');
  if (colon < 0) colon = text.Find(L'\xFF1A');
  return colon < 0 ? CString() : text.Left(colon);
}

}  // namespace

void CKvMatEditorChildDialog::RegisterToolTips() {
  // The panel's tooltip window must exist before this dialog is initialised, otherwise no control
  // is registered.
  if (!materialPanel || !materialPanel->toolTip.GetSafeHwnd()) return;
  // The text is not stored with the tool but asked for each time through TTN_NEEDTEXTW, so a tip
  // shows the present slider position or file.
  for (int id : kToolIds)
    if (CWnd* control = GetDlgItem(id)) materialPanel->toolTip.AddTool(control, LPSTR_TEXTCALLBACK);
}

BOOL CKvMatEditorChildDialog::PreTranslateMessage(MSG* msg) {
  // The pointer over a control or the editor reaches the panel's tooltip.
  if (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST && materialPanel &&
      materialPanel->toolTip.GetSafeHwnd() && (msg->hwnd == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), msg->hwnd)))
    materialPanel->toolTip.RelayEvent(msg);
  // Relaying does not use the message up; it still goes through the usual dialog handling.
  return CDialog::PreTranslateMessage(msg);
}

// The tip's text, and the description the panel's information line shows.
void CKvMatEditorChildDialog::ToolTipTexts(int id, CString& tip, CString& description) {
  auto textOf = [this](int control) {
    CString text;
    GetDlgItemText(control, text);
    return text;
  };
  // Both are cleared first, so a case that sets no description also blanks the panel's information
  // line.
  tip.Empty();
  description.Empty();
  switch (id) {
    case 3001:
    case 3002: {
      const int index = static_cast<int>(SendDlgItemMessage(id, CB_GETCURSEL));
      if (index >= 0) {
        wchar_t text[256] = {};
        // CB_GETLBTEXT takes no buffer size, so a longer entry is not fetched and the tip stays
        // empty.
        if (SendDlgItemMessage(id, CB_GETLBTEXTLEN, static_cast<WPARAM>(index)) < 256)
          SendDlgItemMessage(id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        tip = text;
      }
      break;
    }
    case 5008:
    case 5009:
    case 5010:
    case 5011:
      // Shows the full path, which the caption on the button leaves out.
      tip = mapFileOf(id).IsEmpty() ? materialText(static_cast<unsigned>(id)) : mapFileOf(id);
      break;
    case 5014:
    case 5016:
    case 5018:
    case 5020:
      tip = materialText(5014);
      break;
    case 5015:
    case 5017:
    case 5019:
    case 5021:
      tip = materialText(5015);
      break;
    case 6004:
    case 6005:
      tip = textOf(id);
      break;
    case 7001:
    case 7003:
    case 7004:
      tip.Format(L"%d", sliderPos(id));
      // The label in front of the slider supplies the description, without its colon and anything
      // after it.
      description = upToColon(textOf(id == 7001 ? 4013 : id == 7003 ? 4015 : 4016));
      break;
    case 7002:
      // Position 1400 is shown as 1.400.
      tip.Format(L"%4.3f", sliderPos(id) / 1000.0);
      description = upToColon(textOf(4014));
      break;
    case 7005:
    case 7006:
      tip.Format(L"%d", sliderPos(id));
      description = textOf(id == 7005 ? 4018 : 4019);
      break;
    case 7007:
    case 7008:
      tip.Format(L"%d", sliderPos(id));
      // The two blend sliders have no label of their own, so the text of their map box describes
      // them.
      description = textOf(id == 7007 ? 6004 : 6005);
      break;
    default:
      tip = materialText(static_cast<unsigned>(id));
      break;
  }
}

void CKvMatEditorChildDialog::onToolTipNeedText(NMHDR* header) {
  auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
  int id = static_cast<int>(header->idFrom);
  // With this flag idFrom holds a window handle and not a control number, so the number is looked
  // up.
  if (info->uFlags & TTF_IDISHWND) id = ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom));
  CString tip, description;
  ToolTipTexts(id, tip, description);
  const int size = static_cast<int>(std::size(info->szText));
  wcsncpy(info->szText, tip.Left(size - 1).GetString(), static_cast<size_t>(size - 1));
  // wcsncpy writes no terminator when the text fills the whole count, so it is set here.
  info->szText[size - 1] = L'\0';
  info->lpszText = info->szText;
  if (CWnd* line = materialPanel ? materialPanel->GetDlgItem(103) : nullptr) {
    CString shown;
    line->GetWindowText(shown);
    // Rewrites the line just when the text differs, case aside, so repeated requests for the same
    // tip do not redraw it.
    if (shown.CompareNoCase(description) != 0) line->SetWindowText(description);
  }
}

BOOL CKvMatEditorChildDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && header->code == TTN_NEEDTEXTW) {
    onToolTipNeedText(header);
    *result = 0;
    return TRUE;
  }
  // Sent when the mouse lets go of the slider, so a drag writes to the material once at its end
  // and not at each step.
  if (header && header->code == NM_RELEASEDCAPTURE && header->idFrom >= 7001 && header->idFrom <= 7008) {
    onSliderReleased(static_cast<int>(header->idFrom));
    *result = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}
