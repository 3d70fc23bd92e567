/*
 * Runs the dialog in which LOFT's settings are edited, keeping them in one working options object.
 * Opening it fills that object and the controls from the system variables, then runs the handler
 * of the active mode as if it had been clicked. Mode and closed changes update the options at
 * once, while text fields are checked when they lose the focus. Accepted changes end in the same
 * step, which copies the options to the command and rebuilds its preview loft. OK moves the focus
 * first, so a field still being edited is checked before the dialog can close.
 */
#include <sculptor/profiles/LoftSettingsDialog.h>

#include <sculptor/profiles/AngleToString.h>
#include <sculptor/profiles/LoftCommand.h>
#include <sculptor/profiles/LoftTexts.h>

#include <kitbase/utils/AngleTexts.h>
#include <kitbase/utils/NumberTexts.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/NumberText.h>
#include <host/PlotDeskServices.h>
#include <host/StatusCodes.h>
#include <host/TemporaryGraphics.h>
#include <host/ui/KvUiMessageBox.h>
#include <drawing/DbAdsName.h>
#include <mfc/DataExchange.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>

#include <cwctype>

namespace {

// Two pi, a full turn in radians. OnInitDialog subtracts the draft angles from it when ANGDIR is
// 1: 1.5708 becomes 4.7124.
constexpr double kLoftFullTurn = 6.283185307179586;

// Ties a control to its tooltip: the string id to load and the built-in default text that goes
// with it.
struct LoftDialogText {
  int control;
  unsigned id;
  const wchar_t* builtIn;
};

// The normal-to list: item i is normal option i + 1.
const lofttext::Text kNormalItems[] = {
    {2625, L"起点横截面"}, {2624, L"端点横截面"}, {2623, L"起点和端点横截面"}, {2622, L"所有横截面"}};

// OnInitDialog walks this table, so a new control gets its tooltip from a new row alone.
const LoftDialogText kLoftToolTips[] = {
    {CKvLoftParamSetDlg::kRuled, 2635,
     L"指定实体或曲面在横截面之间是直纹（直的），并且在横截面处具有鲜明边界。（LOFTNORMALS 系统变量）"},
    {CKvLoftParamSetDlg::kSmoothFit, 2634,
     L"指定在横截面之间绘制平滑实体或曲面，并且在起点和终点横截面处具有鲜明边界。（LOFTNORMALS 系统变量）"},
    {CKvLoftParamSetDlg::kNormalTo, 2633, L"控制实体或曲面在其通过横截面处的曲面法线。（LOFTNORMALS 系统变量）"},
    {CKvLoftParamSetDlg::kDraftAngles, 2632,
     L"控制放样实体或曲面的第一个和最后一个横截面的拔模斜度和幅值。拔模斜度为曲面的开始方向。0 "
     L"定义为从曲线所在平面向外。（LOFTNORMALS 系统变量）"},
    {CKvLoftParamSetDlg::kStartAngleField, 2631, L"指定起点横截面的拔模斜度。（LOFTANG1 系统变量）"},
    {CKvLoftParamSetDlg::kEndAngleField, 2630, L"指定终点横截面拔模斜度。（LOFTANG2 系统变量）"},
    {CKvLoftParamSetDlg::kStartMagnitude, 2629,
     L"在曲面开始弯向下一个横截面之前，控制曲面到起点横截面在拔模斜度方向上的相对距离。（LOFTMAG1 系统变量）"},
    {CKvLoftParamSetDlg::kEndMagnitude, 2628,
     L"在曲面开始弯向上一个横截面之前，控制曲面到端点横截面在拔模斜度方向上的相对距离。（LOFTMAG2 系统变量）"},
    {CKvLoftParamSetDlg::kClosed, 2627,
     L"闭合和开放曲面或实体。使用该选项时，横截面应该形成圆环形图案，以便放样曲面或实体可以形成闭合的圆管。"
     L"（LOFTPARAM 系统变量）"},
    {CKvLoftParamSetDlg::kPreview, 2626, L"将当前设置应用到放样实体或曲面，然后在绘图区域中显示预览。"},
};

// Shown by refuse() when a field's text is rejected; the field then gets the focus back.
constexpr lofttext::Text kInvalidAngle = {2621, L"拔模斜度无效，请输入新角度。"};
constexpr lofttext::Text kInvalidMagnitude = {2620, L"幅值无效，请输入有效值。"};

// The emptiness test comes first because the index would be -1 for an empty string. Empty text
// therefore counts as having no blank and goes on to the parser.
bool loftEndsInBlank(const CString& text) { return !text.IsEmpty() && std::iswspace(text[text.GetLength() - 1]); }
bool loftStartsWithBlank(const CString& text) { return !text.IsEmpty() && std::iswspace(text[0]); }

}  // namespace

// In the map below, a new selection in the normal-to list runs the same handler as the normal-to
// button. The four edit fields report only on losing the focus, so half-typed numbers are not
// judged.
IMPLEMENT_DYNAMIC(CKvLoftParamSetDlg, CKvUiCmdDialog)

BEGIN_MESSAGE_MAP(CKvLoftParamSetDlg, CKvUiCmdDialog)
  ON_BN_CLICKED(CKvLoftParamSetDlg::kRuled, &CKvLoftParamSetDlg::onRuled)
  ON_BN_CLICKED(CKvLoftParamSetDlg::kSmoothFit, &CKvLoftParamSetDlg::onSmoothFit)
  ON_BN_CLICKED(CKvLoftParamSetDlg::kNormalTo, &CKvLoftParamSetDlg::onNormalTo)
  ON_BN_CLICKED(CKvLoftParamSetDlg::kDraftAngles, &CKvLoftParamSetDlg::onDraftAngles)
  ON_BN_CLICKED(CKvLoftParamSetDlg::kClosed, &CKvLoftParamSetDlg::onClosed)
  ON_BN_CLICKED(CKvLoftParamSetDlg::kPreview, &CKvLoftParamSetDlg::onPreviewToggledClicked)
  ON_CBN_SELCHANGE(CKvLoftParamSetDlg::kNormalList, &CKvLoftParamSetDlg::onNormalTo)
  ON_EN_KILLFOCUS(CKvLoftParamSetDlg::kStartAngleField, &CKvLoftParamSetDlg::onStartAngleLeft)
  ON_EN_KILLFOCUS(CKvLoftParamSetDlg::kEndAngleField, &CKvLoftParamSetDlg::onEndAngleLeft)
  ON_EN_KILLFOCUS(CKvLoftParamSetDlg::kStartMagnitude, &CKvLoftParamSetDlg::onStartMagnitudeLeft)
  ON_EN_KILLFOCUS(CKvLoftParamSetDlg::kEndMagnitude, &CKvLoftParamSetDlg::onEndMagnitudeLeft)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CKvLoftParamSetDlg::CKvLoftParamSetDlg(UINT templateId, CWnd* parent, HINSTANCE resources, CKvLoftCmd* command)
    : CKvUiCmdDialog(templateId, parent, resources), m_command(command) {}

CKvLoftParamSetDlg::~CKvLoftParamSetDlg() = default;

// Only attaches the member controls to their windows; no values pass through here. The members are
// usable once the base OnInitDialog has run this exchange.
void CKvLoftParamSetDlg::DoDataExchange(CDataExchange* exchange) {
  CKvUiCmdDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kNormalList, m_normalList);
  DDX_Control(exchange, kStartAngleField, m_startAngle);
  DDX_Control(exchange, kEndAngleField, m_endAngle);
  DDX_Control(exchange, kStartMagnitude, m_startMagnitude);
  DDX_Control(exchange, kEndMagnitude, m_endMagnitude);
  DDX_Control(exchange, kClosed, m_closed);
  DDX_Control(exchange, kPreview, m_preview);
}

// Fills the dialog from the system variables. The base call comes first because it triggers
// DoDataExchange, and the members used below have no window until then.
BOOL CKvLoftParamSetDlg::OnInitDialog() {
  CKvUiCmdDialog::OnInitDialog();
  if (m_toolTip.Create(this, 1)) {
    for (const LoftDialogText& tip : kLoftToolTips) {
      ResText text(tip.id, tip.builtIn);
      // A control that the template lacks is passed over, so one table can serve templates with
      // fewer controls.
      if (CWnd* control = GetDlgItem(tip.control)) m_toolTip.AddTool(control, text.load());
    }
  }
  setRegKey(L"LoftParam_Set_dialog");
  setControlid(kPreview, 1);
  LoadControlStatus();

  setLoftOptionsFromSysvars(m_options);
  // With ANGDIR at 1, angles are measured clockwise, so both draft angles are replaced by their
  // complement to a full turn. If the variable can't be read, the angles stay as they are.
  short angdir = 0;
  if (jwutads::getVar(L"ANGDIR", angdir, true) == RTNORM && angdir == 1) {
    m_options.setDraftStart(kLoftFullTurn - m_options.draftStart());
    m_options.setDraftEnd(kLoftFullTurn - m_options.draftEnd());
  }
  // The order of insertion matters: onNormalTo turns the list index into a normal option by adding
  // 1. A sorted list box would break that link.
  for (const lofttext::Text& item : kNormalItems) {
    ResText text(item.id, item.builtIn);
    m_normalList.AddString(text.load());
  }

  double ang1 = 0, ang2 = 0, mag1 = 0, mag2 = 0;
  if (jwutads::getVar(L"LOFTANG1", ang1, true) != RTNORM || jwutads::getVar(L"LOFTANG2", ang2, true) != RTNORM ||
      jwutads::getVar(L"LOFTMAG1", mag1, true) != RTNORM || jwutads::getVar(L"LOFTMAG2", mag2, true) != RTNORM)
    return FALSE;
  wchar_t text[256] = {};
  angleToString(-1, ang1, text);
  m_startAngle.SetWindowText(text);
  angleToString(-1, ang2, text);
  m_endAngle.SetWindowText(text);
  // Magnitudes are formatted with the same mode, 2, that magnitudeLeft uses to parse them, so an
  // untouched field reads back in the form it was shown.
  jwutads::kvxdbRToS(mag1, 2, -1, text, 256);
  m_startMagnitude.SetWindowText(text);
  jwutads::kvxdbRToS(mag2, 2, -1, text, 256);
  m_endMagnitude.SetWindowText(text);

  short loftParam = 0;
  if (jwutads::getVar(L"LOFTPARAM", loftParam, true) != RTNORM) return FALSE;
  // Bit 8 of LOFTPARAM is the closed option. It rules out the normal-to and draft angle modes, so
  // their buttons are disabled along with it, as in onClosed.
  if (loftParam & 8) {
    m_closed.SetCheck(BST_CHECKED);
    m_options.setClosed(true);
    enableControls({}, {kNormalTo, kDraftAngles});
  } else {
    m_closed.SetCheck(BST_UNCHECKED);
  }

  short normals = 0;
  if (jwutads::getVar(L"LOFTNORMALS", normals, true) != RTNORM) return FALSE;
  // Preselects the last item, all sections, for modes that don't use the list. If the user later
  // picks normal-to, onNormalTo finds a valid selection.
  m_normalList.SetCurSel(3);
  // Setting a check mark from code sends no click, so the matching handler is called directly to
  // set the options, enable the right controls and rebuild the preview. LOFTNORMALS 2 to 5 map to
  // list items 0 to 3: 3 selects item 1, the end section, which onNormalTo stores as option 2.
  if (normals == 0) {
    CheckDlgButton(kRuled, BST_CHECKED);
    onRuled();
  } else if (normals == 1) {
    CheckDlgButton(kSmoothFit, BST_CHECKED);
    onSmoothFit();
  } else if (normals >= 2 && normals <= 5) {
    CheckDlgButton(kNormalTo, BST_CHECKED);
    m_normalList.SetCurSel(normals - 2);
    onNormalTo();
  } else if (normals == 6) {
    CheckDlgButton(kDraftAngles, BST_CHECKED);
    onDraftAngles();
  }
  // Brings an existing preview loft in line with the preview check box, whether that means showing
  // or hiding it.
  if (m_command && m_command->previewLoft().isValid()) onPreviewToggled();
  return TRUE;
}

// Ids without a control are ignored. Controls in neither list keep their state, so each caller
// must name all those its mode affects.
void CKvLoftParamSetDlg::enableControls(std::initializer_list<int> enabled, std::initializer_list<int> disabled) {
  for (int id : enabled)
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(TRUE);
  for (int id : disabled)
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
}

// Ruled and smooth fit both use no normal option and differ only in the ruled flag, so both have
// to be set each time. The list and draft fields have no meaning here and are disabled, while
// closed becomes available.
void CKvLoftParamSetDlg::onRuled() {
  m_options.setNormal(OdDbLoftOptions::kNoNormal);
  m_options.setRuled(true);
  enableControls({kClosed}, {kNormalList, kStartAngleField, kEndAngleField, kStartMagnitude, kEndMagnitude});
  applyOptionsToPreview();
}

void CKvLoftParamSetDlg::onSmoothFit() {
  m_options.setNormal(OdDbLoftOptions::kNoNormal);
  m_options.setRuled(false);
  enableControls({kClosed}, {kNormalList, kStartAngleField, kEndAngleField, kStartMagnitude, kEndMagnitude});
  applyOptionsToPreview();
}

// Also runs when the list selection changes. GetCurSel gives a negative index when nothing is
// selected, which is stored as no normal; otherwise item 0 becomes option 1, and so on up to item
// 3 and option 4.
void CKvLoftParamSetDlg::onNormalTo() {
  const int item = m_normalList.GetCurSel();
  m_options.setNormal(item < 0 ? OdDbLoftOptions::kNoNormal : static_cast<OdDbLoftOptions::NormalOption>(item + 1));
  m_options.setRuled(false);
  enableControls({kNormalList}, {kClosed, kStartAngleField, kEndAngleField, kStartMagnitude, kEndMagnitude});
  applyOptionsToPreview();
}

// The only mode in which the angle and magnitude fields can be edited. Closed is disabled because
// it excludes draft angles.
void CKvLoftParamSetDlg::onDraftAngles() {
  m_options.setNormal(OdDbLoftOptions::kUseDraftAngles);
  m_options.setRuled(false);
  enableControls({kStartAngleField, kEndAngleField, kStartMagnitude, kEndMagnitude}, {kNormalList, kClosed});
  applyOptionsToPreview();
}

// The other half of the exclusion: the mode handlers disable closed, and closed disables the two
// modes it can't be combined with. Clearing it makes both available again.
void CKvLoftParamSetDlg::onClosed() {
  const bool closed = m_closed.GetCheck() == BST_CHECKED;
  m_options.setClosed(closed);
  if (closed)
    enableControls({}, {kDraftAngles, kNormalTo});
  else
    enableControls({kDraftAngles, kNormalTo}, {});
  applyOptionsToPreview();
}

void CKvLoftParamSetDlg::onPreviewToggledClicked() { onPreviewToggled(); }

// Makes the loft's visibility follow the check box. After showing it, the entity is redrawn and
// the display updated so that the change is visible while the dialog is still open. Without a
// command there is nothing to do.
int CKvLoftParamSetDlg::onPreviewToggled() {
  if (!m_command) return RTNORM;
  if (m_preview.GetCheck() == BST_CHECKED) {
    m_command->showPreviewLoft();
    AdsName name = {0, 0};
    if (oddbGetAdsName(name, m_command->previewLoft()) == eOk) {
      kvedRedraw(name, 1);
      kvedUpdateDisplay();
    }
  } else {
    m_command->setPreviewLoftVisible(false);
  }
  return RTNORM;
}

// The common last step of every option change. The rebuild takes no arguments, so the options must
// be copied to the command before it. The display is refreshed only if the rebuild succeeds and
// the preview is checked.
void CKvLoftParamSetDlg::applyOptionsToPreview() {
  if (!m_command) return;
  m_command->loftOptions() = m_options;
  if (m_command->rebuildPreviewLoft() == RTNORM && m_preview.GetCheck() == BST_CHECKED) onPreviewToggled();
}

// Reports bad input, then returns the focus to the field with its whole text selected, so that
// typing replaces it. OnOK depends on this focus change to notice that a field was refused.
void CKvLoftParamSetDlg::refuse(int control, unsigned textId, const wchar_t* builtIn) {
  ResText text(textId, builtIn);
  KvUiMessageBox(text.load(), nullptr, 0x30);
  CWnd* field = GetDlgItem(control);
  if (!field) return;
  field->SetFocus();
  field->SendMessage(EM_SETSEL, 0, -1);
  field->SendMessage(EM_SCROLLCARET);
}

// Checks an angle field and stores its value. Text is refused if it ends in a blank, can't be
// parsed or can't be formatted again; the options then keep their last good angle.
void CKvLoftParamSetDlg::angleLeft(int control) {
  if (m_cancelling) return;
  CString text;
  GetDlgItemText(control, text);
  double value = 0;
  wchar_t shown[256] = {};
  if (loftEndsInBlank(text) || kvdbAngToF(text, -1, &value) != RTNORM || angleToString(-1, value, shown) != RTNORM) {
    refuse(control, kInvalidAngle.id, kInvalidAngle.builtIn);
    return;
  }
  // The field is rewritten in normal form and the value read back from it. If the precision has no
  // decimals, 12.6 is shown as 13 and 13 is stored.
  SetDlgItemText(control, shown);
  // The angle used is the one shown, at the drawing's precision.
  jwutads::angleS2F(shown, -1, &value);
  if (control == kStartAngleField)
    m_options.setDraftStart(value);
  else
    m_options.setDraftEnd(value);
  applyOptionsToPreview();
}

// Like angleLeft, but a leading blank is refused too and the text is not reformatted.
void CKvLoftParamSetDlg::magnitudeLeft(int control) {
  if (m_cancelling) return;
  CString text;
  GetDlgItemText(control, text);
  double value = 0;
  const wchar_t* variable = control == kStartMagnitude ? L"LOFTMAG1" : L"LOFTMAG2";
  // The tests run in order and stop at the first failure, so the system variable is written only
  // with a parsed number. That write is a check as well: a value the variable rejects is refused
  // like unreadable text.
  if (loftStartsWithBlank(text) || loftEndsInBlank(text) || kvdbDisToF(text, 2, &value) != RTNORM ||
      jwutads::setVar(variable, value, true) != RTNORM) {
    refuse(control, kInvalidMagnitude.id, kInvalidMagnitude.builtIn);
    return;
  }
  if (control == kStartMagnitude)
    m_options.setDraftStartMag(value);
  else
    m_options.setDraftEndMag(value);
  applyOptionsToPreview();
}

void CKvLoftParamSetDlg::onStartAngleLeft() { angleLeft(kStartAngleField); }
void CKvLoftParamSetDlg::onEndAngleLeft() { angleLeft(kEndAngleField); }
void CKvLoftParamSetDlg::onStartMagnitudeLeft() { magnitudeLeft(kStartMagnitude); }
void CKvLoftParamSetDlg::onEndMagnitudeLeft() { magnitudeLeft(kEndMagnitude); }

// The flag is set before the base class closes the window, so a field losing the focus on the way
// out doesn't raise an error message.
void CKvLoftParamSetDlg::OnClose() {
  m_cancelling = true;
  CKvUiCmdDialog::OnClose();
}

void CKvLoftParamSetDlg::OnOK() {
  // Moving the focus makes a field being edited check its text.
  CWnd* ok = GetDlgItem(IDOK);
  // SetFocus delivers the kill-focus notice before it returns, so the field's check is complete by
  // the next line. Pressing Enter alone would leave the focus in the field and its text unchecked.
  if (ok) ok->SetFocus();
  // If the focus is no longer on OK, refuse() has taken it back to a bad field, and the dialog
  // stays open.
  if (!ok || CWnd::GetFocus() != ok) return;
  // Shows the loft even if the preview box is clear, because it is now the result.
  if (m_command) m_command->showPreviewLoft();
  SaveControlStatus();
  CKvUiCmdDialog::OnOK();
}

// Tooltips need the mouse messages relayed to them, which is possible only once their window
// exists. Escape is caught before the base class handles it, so that cancelling doesn't first
// complain about a half-typed field.
BOOL CKvLoftParamSetDlg::PreTranslateMessage(MSG* message) {
  if (m_toolTip.m_hWnd) m_toolTip.RelayEvent(message);
  if (message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE) m_cancelling = true;
  return CKvUiCmdDialog::PreTranslateMessage(message);
}
