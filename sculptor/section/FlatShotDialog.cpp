/*
 * Shows the flat-shot options and writes the user's choices into the caller's FlatShotSettings.
 * The destination and the block to replace go into the settings as soon as they are chosen, and
 * updateControls() then derives from them which controls are enabled. Colours, linetypes and check
 * boxes are read only in OnOK(), which checks the destination first and saves last. After Cancel
 * the object may therefore hold a changed destination or block that was not saved here.
 */
#include <sculptor/section/FlatShotDialog.h>

#include <sculptor/section/FlatShotSettings.h>
#include <sculptor/section/FlatShotTexts.h>
#include <sculptor/section/OutputPath.h>

#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/EntitySelect.h>
#include <host/StatusCodes.h>
#include <host/CommandLine.h>
#include <host/ui/KvUiMessageBox.h>
#include <host/ui/NavDialog.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbBlockReference.h>
#include <mfc/DataExchange.h>
#include <mfc/WinMessages.h>

namespace {

struct FlatShotTip {
  int control;
  sculptortext::Text text;
};

const FlatShotTip kFlatShotTips[] = {
    {CFlatShotDlg::kNewBlock, flatshottext::kTipNewBlock},
    {CFlatShotDlg::kReplaceBlock, flatshottext::kTipReplace},
    {CFlatShotDlg::kExportFile, flatshottext::kTipExport},
    {CFlatShotDlg::kPickBlock, flatshottext::kTipSelectBlock},
    {CFlatShotDlg::kShowObscured, flatshottext::kTipObscured},
    {CFlatShotDlg::kSmooth, flatshottext::kTipSmooth},
};

// Returns a copy, because the ResText that loaded the string ends with this call.
CString loadText(const sculptortext::Text& text) {
  ResText loaded(text.id, text.builtIn);
  return CString(loaded.load());
}

// A missed pick sets ERRNO 7.
constexpr short kMissedPick = 7;

}  // namespace

IMPLEMENT_DYNAMIC(CFlatShotDlg, CKvUiCmdDialog)

BEGIN_MESSAGE_MAP(CFlatShotDlg, CKvUiCmdDialog)
  ON_BN_CLICKED(CFlatShotDlg::kNewBlock, &CFlatShotDlg::onDestination)
  ON_BN_CLICKED(CFlatShotDlg::kReplaceBlock, &CFlatShotDlg::onDestination)
  ON_BN_CLICKED(CFlatShotDlg::kExportFile, &CFlatShotDlg::onDestination)
  ON_BN_CLICKED(CFlatShotDlg::kPickBlock, &CFlatShotDlg::onSelectBlock)
  ON_BN_CLICKED(CFlatShotDlg::kBrowse, &CFlatShotDlg::onBrowse)
  ON_CBN_SELCHANGE(CFlatShotDlg::kForegroundLinetype, &CFlatShotDlg::onForegroundLinetype)
  ON_CBN_SELCHANGE(CFlatShotDlg::kObscuredLinetype, &CFlatShotDlg::onObscuredLinetype)
END_MESSAGE_MAP()

CFlatShotDlg::CFlatShotDlg(FlatShotSettings& settings, HINSTANCE resources)
    : CKvUiCmdDialog(IDD, nullptr, resources), m_settings(settings) {}

CFlatShotDlg::~CFlatShotDlg() = default;

// Ties the control members to their windows. The members have no window before this has run, so it
// must precede all use of them.
void CFlatShotDlg::DoDataExchange(CDataExchange* exchange) {
  CKvUiCmdDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kForegroundColor, m_foregroundColor);
  DDX_Control(exchange, kObscuredColor, m_obscuredColor);
  DDX_Control(exchange, kForegroundLinetype, m_foregroundLinetype);
  DDX_Control(exchange, kObscuredLinetype, m_obscuredLinetype);
  DDX_Control(exchange, kPickBlock, m_selectBlock);
  DDX_Control(exchange, kFileName, m_fileName);
}

BOOL CFlatShotDlg::OnInitDialog() {
  // Comes first, as the base class runs DoDataExchange() from here and the lines below use the
  // attached controls.
  CKvUiCmdDialog::OnInitDialog();
  // A destination other than 1 or 2 falls back to the new block.
  const int radio = m_settings.destination == 1 ? kReplaceBlock : m_settings.destination == 2 ? kExportFile : kNewBlock;
  CheckRadioButton(kNewBlock, kExportFile, radio);

  m_foregroundColor.SetCurSel(m_foregroundColor.AddColorToMRU(m_settings.foregroundColor));
  m_obscuredColor.SetCurSel(m_obscuredColor.AddColorToMRU(m_settings.obscuredColor));
  m_foregroundLinetype.setDatabase(m_settings.database);
  m_obscuredLinetype.setDatabase(m_settings.database);
  m_foregroundLinetype.reload();
  m_obscuredLinetype.reload();
  // The ids can be found only after reload() has listed the drawing's linetypes; an id not in the
  // list leaves the selection as it was.
  m_foregroundLinetype.selectLinetype(m_settings.foregroundLinetypeId);
  m_obscuredLinetype.selectLinetype(m_settings.obscuredLinetypeId);
  // Each list points to the other, so a choice in either one refreshes both.
  m_foregroundLinetype.setPartner(&m_obscuredLinetype);
  m_obscuredLinetype.setPartner(&m_foregroundLinetype);

  CheckDlgButton(kShowObscured, m_settings.showObscured ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kTangentEdges, m_settings.secondOption ? BST_CHECKED : BST_UNCHECKED);
  short smooth = 0;
  // Smoothing lives in the system variable FSSMOOTH and not in the settings object, so it is read
  // here and written back in OnOK() separately.
  jwutads::getVar(L"FSSMOOTH", smooth, true);
  CheckDlgButton(kSmooth, smooth ? BST_CHECKED : BST_UNCHECKED);

  setRegKey(L"FlatShot_dialog");
  setControlid(kFileName, kKvRememberItems);
  // The key and the remembered control are named before the status is loaded. The settings' file
  // name is put in after it, so that this name is the one shown.
  LoadControlStatus();
  const CString fileName(m_settings.fileName.c_str());
  if (m_fileName.FindStringExact(-1, fileName) < 0)
    m_fileName.InsertString(0, fileName);
  m_fileName.SetWindowText(fileName);

  updateControls();
  if (m_toolTip.Create(this, 1)) {
    m_toolTip.Activate(TRUE);
    for (const FlatShotTip& tip : kFlatShotTips)
      if (CWnd* control = GetDlgItem(tip.control))
        m_toolTip.AddTool(control, loadText(tip.text));
  }
  return TRUE;
}

BOOL CFlatShotDlg::PreTranslateMessage(MSG* message) {
  // Mouse moves go to the child controls, so the tooltip learns of them only when they are relayed
  // here. The window check covers messages that arrive before the tooltip exists or when Create()
  // failed.
  if (m_toolTip.m_hWnd && message->message == WM_MOUSEMOVE)
    m_toolTip.RelayEvent(message);
  return CKvUiCmdDialog::PreTranslateMessage(message);
}

// Sets every dependent control from the settings alone, so it can be called after any change and
// gives the same result when repeated. The alert shows only while a block is to be replaced and
// none is chosen.
void CFlatShotDlg::updateControls() {
  const int destination = m_settings.destination;
  const bool hasBlock = m_settings.replaceBlockId.isValid();
  auto enable = [this](int id, bool on) {
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(on);
  };
  enable(kPickBlock, destination == 1);
  enable(kFileName, destination == 2);
  enable(kBrowse, destination == 2);
  enable(kBlockLabel, destination == 1);
  enable(kBlockStatus, destination == 1);
  if (CWnd* alert = GetDlgItem(kAlert))
    alert->ShowWindow(destination == 1 && !hasBlock ? SW_SHOW : SW_HIDE);
  SetDlgItemText(kBlockStatus, loadText(hasBlock ? flatshottext::kBlockSelected : flatshottext::kNoBlockSelected));
}

void CFlatShotDlg::onDestination() {
  // The export button needs no test of its own: it is what remains when neither of the other two
  // is checked.
  m_settings.destination = IsDlgButtonChecked(kNewBlock) ? 0 : IsDlgButtonChecked(kReplaceBlock) ? 1 : 2;
  updateControls();
}

void CFlatShotDlg::onSelectBlock() {
  // The earlier choice is dropped before the pick, so cancelling leaves no block chosen and not
  // the old one.
  m_settings.replaceBlockId = OdDbObjectId();
  // Hands input to the drawing for the pick. CompleteEditorCommand() must follow on each path,
  // which is why the loop is left by break and never by return.
  BeginEditorCommand();
  const CString prompt = loadText(flatshottext::kSelectBlockPrompt);
  // Asks until a block reference is picked or the pick is ended. A wrong object and a missed pick
  // both reach the message at the bottom and ask again; any other failure leaves the loop.
  for (;;) {
    AdsName picked = {0, 0};
    double point[3] = {0, 0, 0};
    const int status = kvedEntSel(prompt, picked, point);
    // Cancel and Enter end the pick without a block.
    if (status == RTCAN || status == RTNONE)
      break;
    if (status == RTNORM) {
      OdDbObjectId id;
      oddbGetObjectId(id, picked);
      OdDbObjectPtr object = id.openObject();
      // Tables and other subclasses of references do not count.
      if (!object.isNull() &&
          (object->isA() == OdDbBlockReference::desc() || object->isA() == OdDbMInsertBlock::desc())) {
        // Stores the block's definition, not the picked reference, so any reference to the same
        // block gives the same choice.
        m_settings.replaceBlockId = OdDbBlockReference::cast(object)->blockTableRecord();
        break;
      }
    } else {
      short errorNumber = 0;
      jwutads::getVar(L"ERRNO", errorNumber, true);
      if (errorNumber != kMissedPick)
        break;
    }
    kvedPrompt(loadText(flatshottext::kInvalidSelection));
  }
  CompleteEditorCommand();
  updateControls();
}

void CFlatShotDlg::rememberFileName(const CString& name) {
  // Searches the whole list for the exact name, so a name used again is not added twice.
  if (m_fileName.FindStringExact(-1, name) < 0)
    m_fileName.InsertString(0, name);
}

void CFlatShotDlg::onBrowse() {
  CString typed;
  m_fileName.GetWindowText(typed);
  // The folder keeps its trailing separator and the rest becomes the name: "/work/plan" gives
  // "/work/" and "plan". Without a separator the folder is empty and the whole text is the name.
  const int slash = lastPathSeparator(typed);
  const CString folder = slash >= 0 ? typed.Left(slash + 1) : CString();
  CString name = slash >= 0 ? typed.Mid(slash + 1) : typed;
  // Only .dwg and .dxf, in any case, count as extensions. "plan" becomes "plan.dwg" and "plan.v2"
  // becomes "plan.v2.dwg", while "plan.DXF" stays.
  const int dot = name.ReverseFind(L'.');
  const CString extension = dot >= 0 ? name.Mid(dot) : CString();
  if (extension.CompareNoCase(L".dwg") != 0 && extension.CompareNoCase(L".dxf") != 0)
    name += L".dwg";
  CNavDataArray chosen;
  CNavFilterArray filters;
  filters.AddFilter(L"*.dwg", loadText(flatshottext::kGraphicsFilter));
  filters.AddFilter(L"*.dxf", L"DXF");
  CKvUiNavDialog browse(chosen, filters);
  browse.SetOpenFile(false);
  browse.SetInitialFileName(name);
  browse.SetInitialFolder(folder);
  browse.SetForceInitialFolder(true);
  browse.SetDialogCaption(loadText(flatshottext::kBrowseCaption));
  // Anything but one chosen file leaves the typed name and the list untouched.
  if (browse.DoModal() != IDOK || chosen.GetCount() != 1)
    return;
  const CString path = chosen.GetAt(0)->GetText();
  m_fileName.SetWindowText(path);
  rememberFileName(path);
}

void CFlatShotDlg::onForegroundLinetype() { m_foregroundLinetype.choiceMade(); }

void CFlatShotDlg::onObscuredLinetype() { m_obscuredLinetype.choiceMade(); }

void CFlatShotDlg::OnOK() {
  // Keeps the dialog open, so that replacing is never confirmed without a block to replace.
  if (m_settings.destination == 1 && !m_settings.replaceBlockId.isValid()) {
    KvUiMessageBox(loadText(flatshottext::kSelectBlockFirst), nullptr, 0x30);
    return;
  }
  if (m_settings.destination == 2) {
    CString path;
    m_fileName.GetWindowText(path);
    // A refused path returns before the name is stored or remembered, and the user can correct it
    // in the open dialog.
    if (!validateOutputPath(path))
      return;
    m_settings.fileName = path.GetString();
    // The checked path goes back into the control, so the shown, stored and remembered names are
    // the same.
    m_fileName.SetWindowText(path);
    rememberFileName(path);
  }
  m_settings.foregroundColor = m_foregroundColor.GetCurrentItemColor();
  m_settings.obscuredColor = m_obscuredColor.GetCurrentItemColor();
  m_settings.foregroundLinetypeId = m_foregroundLinetype.currentLinetype();
  m_settings.obscuredLinetypeId = m_obscuredLinetype.currentLinetype();
  m_settings.showObscured = IsDlgButtonChecked(kShowObscured) ? 1 : 0;
  m_settings.secondOption = IsDlgButtonChecked(kTangentEdges) ? 1 : 0;
  jwutads::setVar(L"FSSMOOTH", static_cast<short>(IsDlgButtonChecked(kSmooth) ? 1 : 0), true);
  m_settings.save();
  SaveControlStatus();
  // Comes last because it ends the dialog; the controls must be read and their status saved while
  // their windows still exist.
  CKvUiCmdDialog::OnOK();
}
