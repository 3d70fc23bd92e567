/*
 * Fills a dialog from system variables and profile values, keeps dependent controls enabled or
 * greyed as the user clicks, and writes the values back on OK. Three enabling rules form a chain,
 * from evaluation to the check for new layers to notification and its events; each link reads the
 * enabled state the link before it has just set, so they must run in that order. The fade
 * intensity lives in m_fadeValue, which slider and edit box both update and OnOK stores. The signs
 * and magnitudes read in OnInitDialog are the ones OnOK composes, so the two must change together.
 */
#include "LayerSetting.h"

#include "../frame/StrataResources.h"

#include <host/ColorNames.h>
#include <host/HelpCalls.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>
#include <host/UiLibrary.h>
#include <host/SysVars.h>
#include <host/ui/KvUiMessageBox.h>
#include <host/ui/KvUiComboBox.h>
#include <kitbase/utils/KvEdRegistry.h>
#include <kitbase/utils/SystemVariables.h>
#include <mfc/DataExchange.h>
#include <win32/Strings.h>

#include <cmath>
#include <cstdlib>
#include <iterator>

IMPLEMENT_DYNAMIC(CLayerSetting, CKvUiDialog)

namespace {

// These ids must match the dialog template's controls; 9 is the standard Windows IDHELP.
enum : int {
  kEvaluate = 34001,
  kCheckNew = 34002,
  kBackground = 34003,
  kXrefOnly = 34004,
  kDrawingAndXrefs = 34005,
  kNotify = 34006,
  kOnOpen = 34007,
  kOnSave = 34008,
  kOnXref = 34009,
  kOnInsert = 34010,
  kOnRestore = 34011,
  kOnPlot = 34012,
  kLockAndFade = 34013,
  kFadeLocked = 34014,
  kTurnOff = 34015,
  kOffInPaper = 34016,
  kVpFreezeInPaper = 34017,
  kApplyFilter = 34018,
  kShowUsage = 34019,
  kFadeEdit = 34020,
  kFadeSlider = 34021,
  kHelp = 9,
};

// The event boxes by their bit of LAYERNOTIFY.
const struct {
  int control;
  // Distinct powers of two, so they combine by OR: 18 is 2 + 16 and ticks the open and save boxes.
  // OnInitDialog and OnOK both walk this table, which keeps reading and writing in step.
  int bit;
} kEvents[] = {{kOnPlot, 1}, {kOnOpen, 2}, {kOnXref, 4}, {kOnRestore, 8}, {kOnSave, 16}, {kOnInsert, 32}};

// Each row gives a control, a string id and the English text handed to strataText with it. Rows
// whose control is absent from the dialog are skipped when the tips are added.
const struct {
  int control;
  UINT text;
  const wchar_t* fallback;
} kSettingTips[] = {
    {kEvaluate, 21000,
     L"Controls the evaluation and notification of new layers based on the LAYEREVAL settings in the DWG file."},
    {kCheckNew, 21001, L"Checks for new layers that have been added to the drawing.(LAYEREVAL = 0)"},
    {kXrefOnly, 21002, L"Checks for new layers that have been added to attached xrefs.(LAYEREVAL = 1)"},
    {kDrawingAndXrefs, 21003,
     L"Checks for new layers that have been added to the drawing,including new layers added to attached "
     L"xrefs.(LAYEREVAL = 2)"},
    {kNotify, 21004, L"Turn on new layer notification.(LAYERNOTIFY = 0)"},
    {kOnOpen, 21005,
     L"Displays new layer notification when new layers are preseng when you usw the OPEN command.(LAYERNOTIFY = 2)"},
    {kOnSave, 21006,
     L"Displays new layer notification when new layers are preseng when you usw the SAVE command.(LAYERNOTIFY = 16)"},
    {kOnXref, 21007,
     L"Displays new layer notification when new layers are preseng when you are attaching or reloading "
     L"xrefs.(LAYERNOTIFY = 4)"},
    {kOnInsert, 21008,
     L"Displays new layer notification when new layers are preseng when you usw the INSERT command.(LAYERNOTIFY = "
     L"32)"},
    {kOnRestore, 21009, L"Displays new layer notification when you are restoring layer states.(LAYERNOTIFY = 8)"},
    {kOnPlot, 21010,
     L"Displays new layer notification when new layers are preseng when you usw the PLOT command.(LAYERNOTIFY = 1)"},
    {kLockAndFade, 21011, L"Selects Lock and Fade as isolation method."},
    {kFadeSlider, 21012, L"Adjusts the fading intensity of the locked layer."},
    {kTurnOff, 21013, L"Sets non-selected layers to Off."},
    {kOffInPaper, 21014, L"Sets non-selected layers to Off (in paper space)."},
    {kVpFreezeInPaper, 21015, L"Sets non-selected layers to Viewport Freeze (in paper space)."},
    {kApplyFilter, 21016,
     L"Controls the display of layers in the list of layers on the Layers toolbar and Layers panel on the ribbon by "
     L"applying the current layer filter."},
    {kShowUsage, 21017,
     L"Displays icons in the list view to indicate whether layers are in use.In a drawing with many layers,clear this "
     L"option to improve performance.(SHOWLAYERUSAGE system variable)"},
};

// Selected in the colour box unless the profile holds a colour text that can be read.
constexpr COLORREF kDefaultBackground = RGB(19, 151, 215);

short readShort(const wchar_t* name) {
  // The result of getVar is not examined, so a variable it leaves untouched reads as 0.
  short value = 0;
  jwutads::getVar(name, value, true);
  return value;
}

// A profile subkey ("Dialogs\LayerTools"), created when missing.
bool openProfileKey(const wchar_t* path, CKvEdRegistry& key) {
  CKvEdRegistry profile;
  // Callers take false as "no stored value": OnInitDialog keeps its default and OnOK skips that
  // write.
  if (CKvEdRegistry::GetCurrentProfileKey(profile) != ERROR_SUCCESS) return false;
  return profile.openSubKey(path, key) == ERROR_SUCCESS;
}

// The stored colour text: "r,g,b", "book$colour" or an index colour's name or number.
bool colorFromText(const CString& text, OdCmColor& color) {
  // The separator decides the form: "19,151,215" goes to the RGB reader, "A$B" becomes book A with
  // colour B, and text with neither is tried as an index colour. A separator in first place does
  // not count, since nothing stands before it. The three readers report success with 0.
  const int comma = text.Find(L',');
  if (comma > 0) return kvcmGetColorFromRGBName(color, text) == 0;
  const int dollar = text.Find(L'$');
  if (dollar > 0) return kvcmGetColorFromColorBookName(color, text.Left(dollar), text.Mid(dollar + 1)) == 0;
  return kvcmGetColorFromACIName(color, text) == 0;
}

}  // namespace

// Only controls that others depend on have click handlers; boxes such as kApplyFilter are simply
// read in OnOK. WM_HSCROLL goes through ON_MESSAGE so that its handler gets the raw window handle
// of the sender.
BEGIN_MESSAGE_MAP(CLayerSetting, CKvUiDialog)
  ON_BN_CLICKED(kEvaluate, &CLayerSetting::OnEvaluateClicked)
  ON_BN_CLICKED(kCheckNew, &CLayerSetting::OnCheckClicked)
  ON_BN_CLICKED(kNotify, &CLayerSetting::OnNotifyClicked)
  ON_BN_CLICKED(kLockAndFade, &CLayerSetting::OnIsolationClicked)
  ON_BN_CLICKED(kFadeLocked, &CLayerSetting::OnIsolationClicked)
  ON_BN_CLICKED(kTurnOff, &CLayerSetting::OnIsolationClicked)
  ON_BN_CLICKED(kHelp, &CLayerSetting::OnHelpClicked)
  ON_BN_CLICKED(IDOK, &CLayerSetting::OnOK)
  ON_EN_KILLFOCUS(kFadeEdit, &CLayerSetting::OnFadeEditKillFocus)
  ON_NOTIFY(NM_CUSTOMDRAW, kFadeSlider, &CLayerSetting::OnFadeCustomDraw)
  ON_MESSAGE(WM_HSCROLL, &CLayerSetting::OnSliderScroll)
END_MESSAGE_MAP()

CLayerSetting::CLayerSetting(CWnd* parent, HINSTANCE resources) : CKvUiDialog(kTemplateId, parent, resources) {
  // Set on the combo object before DoDataExchange attaches it to its window.
  m_bgColorCombo.SetUseByBlock(0);
  m_bgColorCombo.SetUseByLayer(0);
}

// Of the template's controls only these two get wrapper objects; the others are reached by id. The
// code checks m_hWnd before it relies on either wrapper.
void CLayerSetting::DoDataExchange(CDataExchange* exchange) {
  CKvUiDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kFadeSlider, m_fadeSlider);
  DDX_Control(exchange, kBackground, m_bgColorCombo);
}

bool CLayerSetting::checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }

void CLayerSetting::check(int id, bool on) { CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); }

void CLayerSetting::enable(int id, bool on) {
  // An id without a control is passed over, so the rules can list controls freely.
  if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

// A ticked box that is greyed counts as off. That carries a switched-off outer option down the
// chain while the inner ticks stay as they were.
bool enabledAndChecked(CWnd* dialog, int id) {
  CWnd* control = dialog->GetDlgItem(id);
  return control && control->IsWindowEnabled() && dialog->IsDlgButtonChecked(id) == BST_CHECKED;
}

void CLayerSetting::applyNotificationRule() {
  const bool on = enabledAndChecked(this, kNotify);
  for (const auto& event : kEvents) enable(event.control, on);
}

void CLayerSetting::applyEvaluationRule() {
  const bool on = enabledAndChecked(this, kCheckNew);
  // kNotify has to get its new state here before applyNotificationRule reads it. With kCheckNew
  // greyed, these three go grey and then all the event boxes, yet no tick is lost.
  for (int id : {kXrefOnly, kDrawingAndXrefs, kNotify}) enable(id, on);
  applyNotificationRule();
}

void CLayerSetting::OnEvaluateClicked() {
  // Comes first because applyEvaluationRule reads whether kCheckNew is enabled.
  enable(kCheckNew, checked(kEvaluate));
  applyEvaluationRule();
}

void CLayerSetting::OnCheckClicked() { applyEvaluationRule(); }

void CLayerSetting::OnNotifyClicked() { applyNotificationRule(); }

void CLayerSetting::OnIsolationClicked() {
  // Fade slider and edit need both this choice and kFadeLocked. If neither isolation method is
  // ticked, the controls keep their state.
  if (checked(kLockAndFade)) {
    enable(kFadeLocked, true);
    enable(kFadeSlider, checked(kFadeLocked));
    enable(kFadeEdit, checked(kFadeLocked));
    enable(kOffInPaper, false);
    enable(kVpFreezeInPaper, false);
  } else if (checked(kTurnOff)) {
    for (int id : {kFadeLocked, kFadeSlider, kFadeEdit}) enable(id, false);
    enable(kOffInPaper, true);
    enable(kVpFreezeInPaper, true);
    // Turning layers off needs a paper space choice. After opening with lock and fade neither box
    // is ticked, so switching over picks kOffInPaper; a choice already made is kept.
    if (!checked(kOffInPaper) && !checked(kVpFreezeInPaper)) check(kOffInPaper, true);
  }
}

void CLayerSetting::OnHelpClicked() { kvedFunHelp(L"_LAYER"); }

// Setting a tick by code sends no BN_CLICKED, so the click handlers are called by hand once the
// ticks they read are in place. The base call comes first so that the wrapped controls are
// attached.
BOOL CLayerSetting::OnInitDialog() {
  CKvUiDialog::OnInitDialog();

  // 1. Evaluation of new layers; the check box takes its caption's width.
  check(kEvaluate, readShort(L"LAYEREVALCTL") != 0);
  if (CWnd* box = GetDlgItem(kEvaluate)) {
    CString caption;
    box->GetWindowText(caption);
    CClientDC dc(box);
    const CSize extent = dc.GetTextExtent(caption);
    // One average character width is added to the scaled caption width: 200 pixels over 20
    // characters adds 10. An empty caption would otherwise divide by zero.
    const int average = caption.IsEmpty() ? 0 : extent.cx / caption.GetLength();
    box->SetWindowPos(nullptr, 0, 0, PxUiGetCtrlDPISize(extent.cx) + average, PxUiGetCtrlDPISize(extent.cy),
                      SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW);
  }
  OnEvaluateClicked();

  // 2. Which layers are checked.
  const short evaluate = readShort(L"LAYEREVAL");
  check(kCheckNew, evaluate != 0);
  // One of the pair is ticked even for 0, so ticking kCheckNew later always finds a choice: from 0
  // that choice is kXrefOnly, which OnOK stores as 1.
  check(evaluate == 2 ? kDrawingAndXrefs : kXrefOnly, true);
  // The earlier call ran before kCheckNew had its stored tick, so the chain is worked out again.
  OnEvaluateClicked();

  // 3. Notification: its sign turns it on, its bits choose the events.
  const short notify = readShort(L"LAYERNOTIFY");
  // A value of -18 leaves this box clear but still ticks open and save; 0 means off with no
  // events.
  check(kNotify, notify > 0);
  for (const auto& event : kEvents) check(event.control, (std::abs(notify) & event.bit) != 0);
  applyNotificationRule();

  // 4. Isolation (a missing value counts as 1: off, viewport freeze in paper space).
  int isolation = 1;
  CKvEdRegistry tools;
  if (openProfileKey(L"Dialogs\\LayerTools", tools)) {
    CString text;
    // Text that does not start with a number becomes 0, unlike a missing value, which leaves the
    // 1.
    if (tools.GetValueS(L"ISO_Vpfreeze", text)) isolation = _wtoi(text);
  }
  // 2 is lock and fade, 0 is off in paper space too, and other values are off with viewport
  // freeze.
  if (isolation == 2) {
    check(kLockAndFade, true);
  } else {
    check(kTurnOff, true);
    check(isolation == 0 ? kOffInPaper : kVpFreezeInPaper, true);
  }

  // 5. Lock and fade: the sign turns fading on, the magnitude is the intensity.
  const short fade = readShort(L"LAYLOCKFADECTL");
  // -50 shows intensity 50 with fading off; 0 counts as fading on.
  check(kFadeLocked, fade >= 0);
  // Runs only now because it reads both the isolation method and the kFadeLocked tick.
  OnIsolationClicked();
  m_fadeValue = std::abs(fade);
  if (m_fadeSlider.m_hWnd) {
    // The range is set before the position because a trackbar clamps its position to the range.
    // copySliderToEdit then reads the position back, so a stored 95 becomes 90 in m_fadeValue as
    // well.
    m_fadeSlider.SetRange(0, 90);
    m_fadeSlider.SetLineSize(1);
    m_fadeSlider.SetPageSize(5);
    m_fadeSlider.SetPos(m_fadeValue);
  }
  copySliderToEdit();

  // 6, 7.
  CKvEdRegistry layerDialog;
  int filter = 0;
  if (openProfileKey(L"Dialogs\\LayerDialog", layerDialog)) filter = layerDialog.GetValueI(L"NOMOptFilter", 0);
  check(kApplyFilter, filter != 0);
  check(kShowUsage, readShort(L"SHOWLAYERUSAGE") != 0);

  // 8. The override colour: the default first, then what the profile keeps.
  if (m_bgColorCombo.m_hWnd) {
    OdCmColor colour;
    colour.setRGB(GetRValue(kDefaultBackground), GetGValue(kDefaultBackground), GetBValue(kDefaultBackground));
    // The default joins the list even when another colour is selected below, so it stays on offer.
    int item = m_bgColorCombo.AddColorToMRU(colour);
    CKvEdRegistry general;
    CString text;
    // Key, value and text must all be good; if one fails, item still points at the default.
    if (openProfileKey(L"General", general) && general.GetValueS(L"VPOverrideBackgroundColor", text) &&
        colorFromText(text, colour)) {
      item = m_bgColorCombo.FindItemByColor(colour);
      // 0xFFFF is the combo's answer for a colour not in its list, which is then added so that it
      // can be selected.
      if (item == 0xFFFF) item = m_bgColorCombo.AddColorToMRU(colour);
    }
    m_bgColorCombo.SetCurSel(item);
  }

  UpdateData(TRUE);

  // 10. The fade picture and the tooltips.
  if (CWnd* box = GetDlgItem(kFadeLocked))
    if (HBITMAP picture = ::LoadBitmapW(getModuleResourceHandle(), MAKEINTRESOURCEW(611))) {
      // BM_SETIMAGE returns the picture it replaces, and a button does not free that one itself,
      // so it is deleted here unless it is the same handle.
      HBITMAP previous = reinterpret_cast<HBITMAP>(box->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)));
      if (previous && previous != picture) ::DeleteObject(previous);
    }
  // If the tooltip window cannot be made, the dialog works on without tips.
  if (m_toolTip.Create(this)) {
    for (const auto& tip : kSettingTips)
      if (CWnd* control = GetDlgItem(tip.control)) m_toolTip.AddTool(control, strataText(tip.text, tip.fallback));
    m_toolTip.Activate(TRUE);
  }
  return TRUE;
}

BOOL CLayerSetting::PreTranslateMessage(MSG* msg) {
  // The tooltip learns of the pointer only from relayed moves. The handle check covers messages
  // that arrive before Create or after it failed.
  if (msg->message == WM_MOUSEMOVE && m_toolTip.m_hWnd) m_toolTip.RelayEvent(msg);
  return CKvUiDialog::PreTranslateMessage(msg);
}

// The slider leads: its position goes to m_fadeValue and then replaces the text of the edit box.
// Without a slider window the member's value is shown.
void CLayerSetting::copySliderToEdit() {
  if (m_fadeSlider.m_hWnd) m_fadeValue = m_fadeSlider.GetPos();
  CString text;
  text.Format(L"%d", m_fadeValue);
  SetDlgItemText(kFadeEdit, text);
}

// The slider sends this whenever it draws, so a new position reaches the edit box with the redraw.
// The result 0 asks for the normal drawing.
void CLayerSetting::OnFadeCustomDraw(NMHDR*, LRESULT* result) {
  *result = 0;
  copySliderToEdit();
}

// A slider that moves says so by scrolling; its value follows as on drawing.
LRESULT CLayerSetting::OnSliderScroll(WPARAM, LPARAM slider) {
  // WM_HSCROLL carries its sender's handle in the second parameter; scrolling from other controls
  // is ignored.
  if (m_fadeSlider.m_hWnd && reinterpret_cast<HWND>(slider) == m_fadeSlider.m_hWnd) copySliderToEdit();
  return 0;
}

void CLayerSetting::OnFadeEditKillFocus() {
  CWnd* focus = GetFocus();
  const HWND edit = ::GetDlgItem(m_hWnd, kFadeEdit);
  // Tested before the text is checked, so a bad entry cannot hold the user back from cancelling.
  // Focus landing on the dialog window itself counts as cancelling too.
  if (focus && (focus->m_hWnd == m_hWnd || focus->GetDlgCtrlID() == IDCANCEL)) {
    OnCancel();
    return;
  }
  if (focus && focus->m_hWnd == edit) return;
  CString text;
  GetDlgItemText(kFadeEdit, text);
  text.Trim();
  double value = 0.0;
  const bool parsed = !text.IsEmpty() && kvdbDisToF(text, 2, &value) == RTNORM;
  // Only whole numbers in range pass: 45 is taken, 45.5 and 91 are refused. An accepted value
  // updates the member and the slider together.
  if (parsed && value >= 0.0 && value <= 90.0 && value == std::floor(value)) {
    m_fadeValue = _wtoi(text);
    if (m_fadeSlider.m_hWnd) m_fadeSlider.SetPos(m_fadeValue);
    ::SendMessageW(edit, EM_SETSEL, text.GetLength(), text.GetLength());
    return;
  }
  // OK stores the last good value without a word.
  if (focus && focus->GetDlgCtrlID() == IDOK) return;
  // m_fadeValue is still the last good value here. The focus returns to the box with its whole
  // text selected, so that typing replaces the bad entry.
  KvUiMessageBox(strataText(21018, L"Enter an integer between 0 and 90."), nullptr, MB_OK);
  ::SetFocus(edit);
  ::SendMessageW(edit, EM_SETSEL, 0, -1);
}

void CLayerSetting::OnOK() {
  jwutads::setVar(L"LAYEREVALCTL", static_cast<short>(checked(kEvaluate) ? 1 : 0), true);
  // kCheckNew decides first: without it 0 is stored, whichever of the pair is ticked.
  jwutads::setVar(L"LAYEREVAL", static_cast<short>(!checked(kCheckNew) ? 0 : checked(kDrawingAndXrefs) ? 2 : 1), true);
  // Ticks are collected whether or not their boxes are greyed.
  int bits = 0;
  for (const auto& event : kEvents)
    if (checked(event.control)) bits |= event.bit;
  // The choice of events survives while notification is off.
  jwutads::setVar(L"LAYERNOTIFY", static_cast<short>(checked(kNotify) ? bits : -bits), true);

  CKvEdRegistry tools;
  // The same three texts that OnInitDialog reads: "2" lock and fade, "0" off in paper space, "1"
  // viewport freeze.
  if (openProfileKey(L"Dialogs\\LayerTools", tools))
    tools.SetValueS(L"ISO_Vpfreeze", checked(kLockAndFade) ? L"2" : checked(kOffInPaper) ? L"0" : L"1");
  // Stores the member, not the edit text. Intensity 50 with fading off goes out as -50.
  jwutads::setVar(L"LAYLOCKFADECTL", static_cast<short>(checked(kFadeLocked) ? m_fadeValue : -m_fadeValue), true);
  CKvEdRegistry layerDialog;
  // Ticked is written as 2 although reading accepts any non-zero number, so a stored 1 turns into
  // 2 after OK.
  if (openProfileKey(L"Dialogs\\LayerDialog", layerDialog))
    layerDialog.SetValueI(L"NOMOptFilter", checked(kApplyFilter) ? 2 : 0);
  jwutads::setVar(L"SHOWLAYERUSAGE", static_cast<short>(checked(kShowUsage) ? 1 : 0), true);

  if (m_bgColorCombo.m_hWnd) {
    const OdCmColor colour = m_bgColorCombo.GetCurrentItemColor();
    CString text;
    const OdString book = colour.bookName();
    const OdString name = colour.colorName();
    // A book colour needs both parts to form the "book$colour" text that colorFromText splits at
    // the dollar sign; other colours are kept under their display name.
    if (!book.isEmpty() && !name.isEmpty())
      text.Format(L"%s$%s", book.c_str(), name.c_str());
    else
      text.Format(L"%s", colour.colorNameForDisplay().c_str());
    CKvEdRegistry general;
    if (openProfileKey(L"General", general)) general.SetValueS(L"VPOverrideBackgroundColor", text);
    // Besides the profile text, the packed colour goes to the UI library and to the system
    // variable.
    const COLORREF packed = kvuiColorOf(colour);
    kvuiSetVpOverrideBackgroundColor(packed);
    resbuf value{};
    // The type must agree with the union member filled next, rlong for RTLONG.
    value.restype = RTLONG;
    value.resval.rlong = static_cast<int32_t>(packed);
    kvedSetVar(L"VPOVERRIDEBACKGROUNDCOLOR", &value);
  }
  // Last, because it ends the dialog and everything above reads live controls.
  CKvUiDialog::OnOK();
}
