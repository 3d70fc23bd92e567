/*
 * Turns the page setup dialog into a smaller one for publishing. Once the base class has set up
 * its controls, those in kHiddenControls are hidden, the others are placed from measured widths,
 * and the device that belongs to outputKind is selected. The base dialog's own controls are used
 * throughout, found by id and hidden rather than destroyed, so its handlers can still read them.
 * outputKind is read once, while the dialog initialises, so it must be set before that.
 */
#include "PageSetupOverrideDlg.h"

#include "PageSetupSupport.h"

#include <host/UiLibrary.h>

#include <mfc/Controls.h>
#include <mfc/Dc.h>

#include <algorithm>

using namespace pagesetup;

namespace {

// What a published sheet does not offer: the page setup name, the device
// and its texts, shading and quality, the plot options, plot area, offsets,
// centring, upside-down, Preview, and their labels and frames.
const int kHiddenControls[] = {
    642,  618,  630,  625,  626,  627,  646,  647,  614,  628,  697,  698,  699,  638,  639,  640,  641,
    617,  634,  620,  623,  624,  648,  649,  635,  633,  1075, 1000, 1001, 1009, 1013, 1014, 1016, 1017,
    1028, 1041, 1042, 1050, 1051, 2025};

int px(int units) { return PxUiGetCtrlDPISize(units); }

// A client DC starts out with the system font, so the control's own font is selected before
// measuring, and the previous one is put back before the DC is released.
int textWidth(CWnd* control, const CString& text) {
  if (text.IsEmpty()) return 0;
  CClientDC dc(control);
  CFont* previous = dc.SelectObject(control->GetFont());
  const int width = dc.GetTextExtent(text).cx;
  dc.SelectObject(previous);
  return width;
}

int windowWidth(CWnd* control) {
  CRect rect;
  control->GetWindowRect(&rect);
  return rect.Width();
}

// The larger of the window's width and its caption's; the default (scaled)
// when the dialog has no such control.
int measuredWidth(CWnd* dialog, int id, int fallback) {
  CWnd* control = dialog->GetDlgItem(id);
  if (!control) return px(fallback);
  CString caption;
  control->GetWindowText(caption);
  return std::max(windowWidth(control), textWidth(control, caption));
}

// The units combo: its window or its widest entry.
int unitsComboWidth(CWnd* dialog, int fallback) {
  auto* combo = static_cast<CComboBox*>(dialog->GetDlgItem(CKvPageSetupDlg::kUnits));
  if (!combo) return px(fallback);
  int width = windowWidth(combo);
  for (int row = 0; row < combo->GetCount(); ++row) {
    CString text;
    combo->GetLBText(row, text);
    width = std::max(width, textWidth(combo, text));
  }
  return width;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKvPageSetupOverrideDlg, CKvPageSetupDlg)

BEGIN_MESSAGE_MAP(CKvPageSetupOverrideDlg, CKvPageSetupDlg)
  ON_BN_CLICKED(CKvPageSetupDlg::kOk, &CKvPageSetupOverrideDlg::OnOkButton)
END_MESSAGE_MAP()

CKvPageSetupOverrideDlg::CKvPageSetupOverrideDlg() : CKvPageSetupDlg(CKvPageSetupDlg::IDD, nullptr) {}

CKvPageSetupOverrideDlg::~CKvPageSetupOverrideDlg() = default;

// The names are compared with the entries of the device combo, so they must match the installed
// configuration names, apart from case.
const wchar_t* CKvPageSetupOverrideDlg::deviceOfKind(int kind) {
  switch (kind) {
    case kDwf6: return L"DWF6 ePlot.pc3";
    case kDwfx: return L"DWFx ePlot (XPS Compatible).pc3";
    case kPdf: return L"DWG To PDF.pc3";
    default: return nullptr;
  }
}

// The base class goes first because the later steps need filled combos: the layout measures the
// units entries, and the device is searched for among the rows.
BOOL CKvPageSetupOverrideDlg::OnInitDialog() {
  CKvPageSetupDlg::OnInitDialog();
  SetWindowText(loadText(20900, L"Page Setup Override"));
  hideUnusedControls();
  layOutControls();
  selectKindDevice();
  return TRUE;
}

// Must run before layOutControls, which shows each control it places: an id in both lists ends up
// visible.
void CKvPageSetupOverrideDlg::hideUnusedControls() {
  for (int id : kHiddenControls)
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
}

void CKvPageSetupOverrideDlg::layOutControls() {
  // a is the right edge of the left column, whose frames start at 10 and are a - 10 wide.
  const int a = measuredWidth(this, kStyleTableFrame, 252);
  const int l = measuredWidth(this, kScaleCaption, 58);
  const int e = GetDlgItem(kNumerator) ? windowWidth(GetDlgItem(kNumerator)) : px(61);
  const int s = unitsComboWidth(this, 86);
  const int u = measuredWidth(this, kUnitsStatic, 14);
  // The right column is as wide as its frame, or as the scale caption, numerator, units combo and
  // units label side by side plus 39 for gaps, whichever is larger. With the fallback widths
  // unscaled, 58 + 61 + 86 + 14 + 39 = 258 beats 226.
  const int m = std::max(measuredWidth(this, kScaleFrame, 226), l + e + s + u + px(39));
  // r is the right edge of the scale frame, and the preview starts 10 beyond it. With the fallback
  // widths, r = 258 + 8 + 252 = 518, so the dialog is 738 wide.
  const int r = m + px(8) + a;

  SetWindowPos(nullptr, 0, 0, r + px(220), px(305), SWP_NOMOVE | SWP_NOZORDER);
  CenterWindow();

  // x and y in place; a width or height below 0 keeps the template's.
  struct Place {
    int id, x, y, width, height;
  };
  const Place places[] = {
      {kPaperFrame, px(10), px(10), r - px(10), px(50)},
      {kPaper, px(22), px(30), r - px(34), px(20)},
      {kStyleTableFrame, px(10), px(70), a - px(10), px(75)},
      {kStyleTable, px(22), px(100), px(100), px(23)},
      {kEditStyleTable, px(130), px(98), -1, -1},
      {kOrientationFrame, px(10), px(155), a - px(10), px(78)},
      {kPortrait, px(22), px(181), -1, -1},
      {kLandscape, px(22), px(205), -1, -1},
      {kOrientationIcon, px(135), px(185), -1, -1},
      {kScaleFrame, a + px(8), px(70), r - a - px(8), px(163)},
      {kFit, a + px(20), px(90), -1, -1},
      {kScaleCaption, a + px(20), px(120), -1, -1},
      {kScale, a + l + px(23), px(116), s + e + px(5), px(250)},
      {kNumerator, a + px(82), px(143), -1, -1},
      {kUnits, a + e + px(87), px(143), -1, -1},
      {kUnitsStatic, a + e + s + px(92), px(147), -1, -1},
      {kDenominator, a + px(82), px(173), -1, -1},
      {kScaleLabel, a + e + px(87), px(177), -1, -1},
      {kScaleLineweights, a + px(82), px(203), -1, -1},
      {kPreviewPicture, r + px(10), px(10), px(180), px(223)},
      {kOk, r - px(77), px(243), px(75), px(21)},
      {kCancel, r + px(19), px(243), px(75), px(21)},
      {kHelp, r + px(115), px(243), px(75), px(21)},
  };
  for (const Place& place : places) {
    CWnd* control = GetDlgItem(place.id);
    if (!control) continue;
    UINT flags = SWP_NOZORDER | SWP_SHOWWINDOW;
    // With SWP_NOSIZE Windows ignores both width and height, so a negative width alone keeps the
    // template's size.
    if (place.width < 0) flags |= SWP_NOSIZE;
    control->SetWindowPos(nullptr, place.x, place.y, std::max(place.width, 0), std::max(place.height, 0), flags);
  }
}

// An unknown kind, or a device that is not in the list, leaves the base dialog's selection as it
// was.
void CKvPageSetupOverrideDlg::selectKindDevice() {
  const wchar_t* device = deviceOfKind(outputKind);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(kDevice));
  if (!device || !combo) return;
  for (int row = 0; row < combo->GetCount(); ++row) {
    CString text;
    combo->GetLBText(row, text);
    if (text.CompareNoCase(device) != 0) continue;
    combo->SetCurSel(row);
    // SetCurSel sends no selection notification, so the handler is called directly to load the
    // device and its papers.
    OnDeviceSelected();
    return;
  }
}
