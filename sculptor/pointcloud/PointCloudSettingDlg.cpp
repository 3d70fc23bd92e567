/*
 * Shows the settings for attaching a point cloud definition and gathers the user's choices in
 * m_settings. m_definition is the shared state: the list and the browse button replace it, and
 * collectSettings then copies the definition's data, the selected name and the option flags into
 * m_settings, from which the details and the preview are drawn. collectSettings therefore has to
 * run before showDetails and makePreview, and loadOptions before the first collectSettings. Point,
 * scale and rotation take another path: each enters m_settings when its edit loses focus. OnOK
 * writes the options back and collects once more before the dialog closes.
 */
#include <sculptor/pointcloud/PointCloudSettingDlg.h>

#include <sculptor/frame/SculptorResources.h>
#include <sculptor/pointcloud/PointCloudAttachCommand.h>
#include <sculptor/pointcloud/PointCloudTexts.h>

#include <kitbase/utils/ImageOutput.h>
#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/SystemVariables.h>
#include <spacekit/ThrDimenComnFun.h>

#include <host/CommandLine.h>
#include <host/InsertUnits.h>
#include <host/NumberText.h>
#include <host/PreviewService.h>
#include <host/System.h>
#include <host/UiLibrary.h>
#include <host/ui/KvUiTaskDialog.h>

#include <mfc/Controls.h>
#include <mfc/DataExchange.h>
#include <mfc/RegKey.h>

#include <drawing/DbDictionary.h>
#include <drawing/DbPointCloudEx.h>

#include <cmath>
#include <cwctype>
#include <string>

namespace {

using namespace pointcloudtext;

// Global variable that holds the geographic option; loadOptions and storeOptions must use the same
// key.
constexpr const wchar_t* kGeographicKey = L"POINTCLOUDREFCHKGEOPOS";

// Ties a control id to the text that addToolTips loads for it.
struct SettingTip {
  int control;
  Text text;
};
// An entry whose control is not in the dialog is skipped by addToolTips, so a stale id does no
// harm.
constexpr SettingTip kSettingTips[] = {
    {8402, {8369, L"标识要附着的点云文件。"}},
    {8403, {8370, L"打开“选择点云”对话框（标准文件选择对话框），从中可以查找和选择点云文件。"}},
    {8406, {8371, L"在图形中指定要附着点云的基点的位置。"}},
    {8410, {8372, L"在附着点云时，指定点云的相对比例。"}},
    {8412, {8373, L"使用定点设备指定点云的旋转角度。"}},
    {8413, {8374, L"在当前UCS中指定插入点云的旋转角度。"}},
    {8415, {8375, L"控制是否可以移动或旋转附着的云点（POINTCLOUDLOCK系统变量）。"}},
};

// The buffer starts empty, so a conversion that writes nothing gives an empty string. The unit
// goes to kvdbRToS as its mode; callers here pass 1 or 2.
std::wstring numberText(double value, int unit) {
  wchar_t text[64] = L"";
  kvdbRToS(value, unit, -1, text);
  return text;
}

// The length test comes first, which also keeps the index within both strings: "Scan" equals
// "SCAN", while "Scan" and "Scan1" differ before a character is compared.
bool sameNoCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

// Maps 0 to the no text, 1 to the yes text and other states to an empty string. The pointer refers
// to a static string that the next call assigns again, so use or copy it before calling again.
const wchar_t* propertyText(int state) {
  static std::wstring no, yes;
  no = load(pointcloudtext::kNo);
  yes = load(pointcloudtext::kYes);
  return state == 0 ? no.c_str() : state == 1 ? yes.c_str() : L"";
}

}  // namespace

// Reports on the command line when called from Lisp or ARX, so that a running script does not wait
// for a click; otherwise opens a modal dialog over the active window.
void showPointCloudMessage(const wchar_t* text) {
  if (jwutads::isCalledLispOrArx()) {
    // The text is passed as an argument, not as the format, so a percent sign in a file name is
    // printed as it is.
    kvedPromptF(L"%s", text);
    return;
  }
  CKvUiTaskDialog dialog;
  // Both the system object and its title may be null; the window title is then empty.
  const wchar_t* title = CJwSystem::instance() ? CJwSystem::instance()->productInfo().productTitle() : nullptr;
  dialog.SetWindowTitle(title ? title : L"");
  dialog.SetMainIcon(TD_WARNING_ICON);
  dialog.SetMainInstruction(text);
  dialog.SetDialogWidth(PxUiGetCtrlDPISize(180));
  dialog.AddCommandControl(kNotFoundButton, load(kOkCaption).c_str());
  dialog.DoModal(::GetActiveWindow());
}

// The edits are handled on loss of focus rather than on each change, so an unfinished entry such
// as a lone minus sign is not rejected while the user types.
IMPLEMENT_DYNAMIC(CJwPointCloudSettingDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CJwPointCloudSettingDlg, CKvUiDialog)
  ON_CBN_SELCHANGE(CJwPointCloudSettingDlg::kDefinitions, &CJwPointCloudSettingDlg::OnDefinitionChange)
  ON_CBN_SELCHANGE(CJwPointCloudSettingDlg::kPathType, &CJwPointCloudSettingDlg::OnPathTypeChange)
  ON_BN_CLICKED(CJwPointCloudSettingDlg::kBrowse, &CJwPointCloudSettingDlg::OnBrowse)
  ON_BN_CLICKED(CJwPointCloudSettingDlg::kLocationOnScreen, &CJwPointCloudSettingDlg::OnLocationClick)
  ON_BN_CLICKED(CJwPointCloudSettingDlg::kScaleOnScreen, &CJwPointCloudSettingDlg::OnScaleClick)
  ON_BN_CLICKED(CJwPointCloudSettingDlg::kRotationOnScreen, &CJwPointCloudSettingDlg::OnRotationClick)
  ON_BN_CLICKED(CJwPointCloudSettingDlg::kGeographic, &CJwPointCloudSettingDlg::OnGeographicClick)
  ON_BN_CLICKED(CJwPointCloudSettingDlg::kLock, &CJwPointCloudSettingDlg::OnLockClick)
  ON_BN_CLICKED(CJwPointCloudSettingDlg::kZoom, &CJwPointCloudSettingDlg::OnZoomClick)
  ON_BN_CLICKED(CJwPointCloudSettingDlg::kDetails, &CJwPointCloudSettingDlg::OnDetailsClick)
  ON_EN_KILLFOCUS(CJwPointCloudSettingDlg::kX, &CJwPointCloudSettingDlg::OnXKillFocus)
  ON_EN_KILLFOCUS(CJwPointCloudSettingDlg::kY, &CJwPointCloudSettingDlg::OnYKillFocus)
  ON_EN_KILLFOCUS(CJwPointCloudSettingDlg::kZ, &CJwPointCloudSettingDlg::OnZKillFocus)
  ON_EN_KILLFOCUS(CJwPointCloudSettingDlg::kScale, &CJwPointCloudSettingDlg::OnScaleKillFocus)
  ON_EN_KILLFOCUS(CJwPointCloudSettingDlg::kRotation, &CJwPointCloudSettingDlg::OnRotationKillFocus)
END_MESSAGE_MAP()

CJwPointCloudSettingDlg::CJwPointCloudSettingDlg(const OdDbObjectId& definition, const wchar_t*)
    : CKvUiDialog(IDD, nullptr, getModuleResourceHandle()), m_definition(definition) {
  m_settings.definition = definition;
  // Together the three loops gather the 31 ids from 8418 to 8448, the controls that
  // applyDetailsState shows and hides as one group. A new detail control has to be added here to
  // follow the button.
  for (int id : {8418, 8419, 8420, 8432, 8433, 8434, 8435}) m_detailControls.push_back(id);
  for (int id = 8421; id <= 8431; ++id) m_detailControls.push_back(id);
  for (int id = 8436; id <= 8448; ++id) m_detailControls.push_back(id);
}

// The dialog owns the last bitmap made by makePreview; earlier ones were deleted when they were
// replaced.
CJwPointCloudSettingDlg::~CJwPointCloudSettingDlg() {
  if (m_preview) DeleteObject(m_preview);
}

// Draws a temporary entity that refers to the definition and puts the bitmap into the picture
// control. Without valid settings, a picture control or the service, the result stays null and the
// control is emptied, so the preview of an earlier definition does not linger.
void CJwPointCloudSettingDlg::makePreview() {
  HBITMAP made = nullptr;
  CWnd* picture = GetDlgItem(kPreview);
  CJwPreviewService* service = getGDIGs();
  if (m_settings.valid && picture && service) {
    // Starting at 1 means that a failed read which leaves the variable alone neither changes nor
    // restores the setting.
    short boundary = 1;
    jwutads::getVar(L"POINTCLOUDBOUNDARY", boundary, true);
    // The boundary is switched on just for the drawing. The same test on the unchanged local value
    // puts the user's 0 back afterwards, so keep any early return out of the lines between.
    if (boundary == 0) jwutads::setVar(L"POINTCLOUDBOUNDARY", short(1), true);
    OdDbEntity* cloud = new OdDbPointCloudEx;
    static_cast<OdDbPointCloudEx*>(cloud)->setPointCloudDefExId(m_definition);
    CRect area;
    picture->GetClientRect(&area);
    made = service->drawEntityBitmap(m_definition.database(), cloud, area.Width(), area.Height(), 0, 1);
    CJwThrDimenComnFun::deleteOrCloseEntity(cloud, false);
    if (boundary == 0) jwutads::setVar(L"POINTCLOUDBOUNDARY", short(0), true);
  }
  // The control gets the new bitmap before the old one is deleted; in the other order it would
  // briefly hold a deleted handle.
  if (picture) picture->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(made));
  if (m_preview) DeleteObject(m_preview);
  m_preview = made;
}

// Attaches the two combo box members to their windows. Other methods test m_hWnd before using
// them, because they are unattached until this has run.
void CJwPointCloudSettingDlg::DoDataExchange(CDataExchange* exchange) {
  CKvUiDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kDefinitions, m_definitionList);
  DDX_Control(exchange, kPathType, m_pathTypes);
}

// The base call comes first because it runs the data exchange that attaches the combo boxes used
// below.
BOOL CJwPointCloudSettingDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  applyDetailsState();
  // Without a definition that opens, the remaining setup is skipped; TRUE still lets the system
  // place the focus.
  if (!fillDefinitionList()) return TRUE;
  if (auto* pathTypes = (m_pathTypes.m_hWnd ? &m_pathTypes : nullptr)) {
    // The order of these strings matters: showPaths treats index 0 as the choice without a path.
    pathTypes->AddString(load(kNoPath).c_str());
    pathTypes->AddString(load(kRelativePath).c_str());
    pathTypes->AddString(load(kFullPath).c_str());
    pathTypes->SetCurSel(1);
  }
  // Must precede collectSettings, the check boxes and enableTyped, since all of them read the
  // flags set here.
  loadOptions();
  collectSettings();
  if (m_settings.valid) showDetails();
  showPaths();
  makePreview();
  for (auto [id, flag] : {std::pair<int, int>{kLocationOnScreen, m_locationOnScreen}, {kScaleOnScreen, m_scaleOnScreen},
                          {kRotationOnScreen, m_rotationOnScreen}, {kGeographic, m_geographic}, {kLock, m_lock},
                          {kZoom, m_zoom}})
    CheckDlgButton(id, flag ? BST_CHECKED : BST_UNCHECKED);
  // The box shows the stored value but cannot be clicked.
  if (CWnd* geographic = GetDlgItem(kGeographic)) geographic->EnableWindow(FALSE);
  // Display only: setting the text does not write to m_settings, which takes a value when the edit
  // loses focus.
  SetDlgItemText(kX, L"0");
  SetDlgItemText(kY, L"0");
  SetDlgItemText(kZ, L"0");
  SetDlgItemText(kScale, L"1");
  SetDlgItemText(kRotation, L"0");
  enableTyped();
  addToolTips();
  Invalidate();
  return TRUE;
}

void CJwPointCloudSettingDlg::addToolTips() {
  if (!m_tooltip.Create(this)) return;
  // A maximum width lets long tips wrap and break into lines instead of running on in a single
  // one.
  m_tooltip.SetMaxTipWidth(450);
  m_tooltip.SetDelayTime(600);
  for (const SettingTip& tip : kSettingTips)
    if (CWnd* control = GetDlgItem(tip.control)) m_tooltip.AddTool(control, load(tip.text).c_str());
  m_tooltip.Activate(TRUE);
}

// The tooltip control sees mouse moves only if they are relayed to it. The handle test covers
// messages that arrive before it is created or after its creation failed.
BOOL CJwPointCloudSettingDlg::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_MOUSEMOVE && m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(msg);
  return CKvUiDialog::PreTranslateMessage(msg);
}

// Rebuilds the list and m_names from the definitions in the drawing's dictionary and selects the
// current one. False means that the list, the current definition or the dictionary was not
// available; the last two cases leave an empty list.
bool CJwPointCloudSettingDlg::fillDefinitionList() {
  auto* list = (m_definitionList.m_hWnd ? &m_definitionList : nullptr);
  if (!list) return false;
  list->ResetContent();
  m_names.clear();
  OdDbPointCloudDefExPtr current = OdDbPointCloudDefEx::cast(m_definition.openObject(OdDb::kForRead).get());
  if (current.isNull()) return false;
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(
      OdDbPointCloudDefEx::getPointCloudExDictionary(m_definition.database()).openObject(OdDb::kForRead).get());
  if (dictionary.isNull()) return false;
  std::vector<std::wstring> names;
  std::wstring currentName;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdRx::kDictCollated); !it->done(); it->next()) {
    // Only definitions: an entry of another kind could not be attached.
    if (OdDbPointCloudDefEx::cast(it->objectId().openObject(OdDb::kForRead).get()).isNull()) continue;
    const std::wstring name = it->name().c_str();
    // The list holds names only, so OnDefinitionChange needs this map to get from the selected
    // name back to the id.
    m_names[OdString(name.c_str())] = it->objectId();
    // Names that differ only in case share one row, under the spelling met first.
    bool listed = false;
    for (const std::wstring& other : names) listed = listed || sameNoCase(other, name);
    if (!listed) names.push_back(name);
    if (it->objectId() == m_definition) currentName = name;
  }
  // Moves the current name to the end of those to be added: with B current, A, B, C becomes A, C,
  // B. The loop stops right after the erase, since the indexes have shifted.
  if (names.size() > 1) {
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == currentName) {
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
        names.push_back(currentName);
        break;
      }
    }
  }
  for (const std::wstring& name : names) list->AddString(name.c_str());
  // Gives up the read access before showPaths opens the same definition again.
  current.release();
  showPaths();
  // The row is looked up after filling instead of being derived from the order above. If the name
  // is not found, the index is -1, which clears the selection.
  list->SetCurSel(list->FindStringExact(-1, currentName.c_str()));
  return true;
}

// Shows the definition's source file name twice: unchanged as the place where it was found, and as
// the saved path, which depends on the path type. A definition that does not open leaves both
// empty.
void CJwPointCloudSettingDlg::showPaths() {
  OdDbPointCloudDefExPtr definition = OdDbPointCloudDefEx::cast(m_definition.openObject(OdDb::kForRead).get());
  const std::wstring path = definition.isNull() ? std::wstring() : definition->sourceFileName().c_str();
  SetDlgItemText(kFoundIn, path.c_str());
  auto* pathTypes = (m_pathTypes.m_hWnd ? &m_pathTypes : nullptr);
  std::wstring saved = path;
  if (pathTypes && pathTypes->GetCurSel() == 0) {
    const size_t slash = saved.find_last_of(L"\\/");
    // Cuts through the last separator of either kind: in "C:\scans\a.rcp" it stands at index 8, so
    // nine characters go and "a.rcp" remains. A name without a separator is kept whole.
    if (slash != std::wstring::npos) saved.erase(0, slash + 1);
  }
  SetDlgItemText(kSavedPath, saved.c_str());
}

// Refreshes everything in m_settings that comes from the flags, the list and the definition.
// Insertion point, scale and rotation are not touched here.
void CJwPointCloudSettingDlg::collectSettings() {
  m_settings.locationOnScreen = m_locationOnScreen;
  m_settings.scaleOnScreen = m_scaleOnScreen;
  m_settings.rotationOnScreen = m_rotationOnScreen;
  m_settings.geographicCheck = m_geographic;
  m_settings.lock = m_lock;
  m_settings.zoomToPointCloud = m_zoom;
  m_settings.definition = m_definition;
  if (auto* list = (m_definitionList.m_hWnd ? &m_definitionList : nullptr)) {
    const int selected = list->GetCurSel();
    // With no row selected the name stays empty.
    CStringW name;
    if (selected >= 0) list->GetLBText(selected, name);
    m_settings.name = name.GetString();
  }
  OdDbPointCloudDefExPtr definition = OdDbPointCloudDefEx::cast(m_definition.openObject(OdDb::kForRead).get());
  if (definition.isNull()) {
    m_settings.valid = true;
    return;
  }
  m_settings.extents = definition->extents();
  m_settings.valid = true;
  OdArray<OdString> paths;
  definition->getAllRcsFilePaths(paths);
  definition.release();
  // A definition that lists no scan files is marked invalid, although its extents have already
  // been taken.
  if (paths.empty()) m_settings.valid = false;
  // The file transform is asked of a point cloud entity, so a temporary one is made for the
  // question and dropped at the end of the method.
  OdDbPointCloudExPtr probe = OdDbPointCloudEx::createObject();
  probe->setPointCloudDefExId(m_definition);
  OdGeMatrix3d transform;
  if (probe->getPointCloudFileTransform(transform) == eOk)
    m_settings.fileTransform = transform;
  else
    m_settings.valid = false;
}

// Fills the detail fields from the definition. When it cannot be opened or the settings are
// invalid, counts and sizes show zero and the properties show the no text.
void CJwPointCloudSettingDlg::showDetails() {
  OdDbPointCloudDefExPtr definition = OdDbPointCloudDefEx::cast(m_definition.openObject(OdDb::kForRead).get());
  const bool valid = m_settings.valid && !definition.isNull();
  SetDlgItemText(kPoints, numberText(valid ? static_cast<double>(definition->totalPointsCount()) : 0.0, 2).c_str());
  const OdDbPointCloudDefEx::Property properties[] = {OdDbPointCloudDefEx::kColor, OdDbPointCloudDefEx::kIntensity,
                                                       OdDbPointCloudDefEx::kNormal};
  // Runs parallel to the properties array: the same index has to name the matching control.
  const int controls[] = {kColor, kIntensity, kNormals};
  for (int i = 0; i < 3; ++i)
    SetDlgItemText(controls[i], valid ? propertyText(definition->hasProperty(properties[i])) : load(pointcloudtext::kNo).c_str());
  SetDlgItemText(kClassification, load(pointcloudtext::kNo).c_str());
  SetDlgItemText(kValid, load(valid ? pointcloudtext::kYes : pointcloudtext::kNo).c_str());
  wchar_t units[64] = L"";
  kvedGetUnitsValueString(OdDb::kUnitsMeters, units, 64);
  SetDlgItemText(kScanUnits, units);
  // Stays 0 when the read fails, which is the unitless case below.
  short insunits = 0;
  jwutads::getVar(L"INSUNITS", insunits, true);
  // Clears the metre text, so that a lookup which writes nothing does not show metres as the
  // drawing's unit.
  units[0] = 0;
  kvedGetUnitsValueString(static_cast<OdDb::UnitsValue>(insunits), units, 64);
  SetDlgItemText(kDrawingUnits, units);
  // Scales the definition's sizes from metres to drawing units. In a unitless drawing it remains 1
  // and the sizes appear unconverted; with a factor of 1000, a length of 12.5 shows as 12500.
  double factor = 1.0;
  if (insunits != 0) kvedGetUnitsConversion(OdDb::kUnitsMeters, factor);
  // Very small factors are formatted in another mode: 0.0000005 uses mode 1, while 0.001 uses mode
  // 2.
  SetDlgItemText(kFactor, numberText(factor, factor <= 1e-6 ? 1 : 2).c_str());
  SetDlgItemText(kLength, numberText(valid ? definition->defaultLength() * factor : 0.0, 2).c_str());
  SetDlgItemText(kWidth, numberText(valid ? definition->defaultWidth() * factor : 0.0, 2).c_str());
  SetDlgItemText(kHeight, numberText(valid ? definition->defaultHeight() * factor : 0.0, 2).c_str());
}

// Reads the flags from three places: four from the registry under the current profile, the
// geographic one from a global variable and the lock from POINTCLOUDLOCK. A source that cannot be
// reached leaves the member's present value as the default.
void CJwPointCloudSettingDlg::loadOptions() {
  CString profile;
  if (CJwThrDimenComnFun::GetCurrentRegistryPath(profile) == 0) {
    const CString key = profile + kRegistryKey;
    const std::pair<const wchar_t*, int*> values[] = {{L"SpecifyLocationOnScreen", &m_locationOnScreen},
                                                      {L"SpecifyRotateOnScreen", &m_rotationOnScreen},
                                                      {L"SpecifyScaleOnScreen", &m_scaleOnScreen},
                                                      {L"ZoomToPointCloud", &m_zoom}};
    for (const auto& [name, flag] : values) {
      // Preset with the present flag, so an entry that is not read keeps it. Other nonzero values
      // are reduced to 1, so a stored 5 becomes 1.
      DWORD value = static_cast<DWORD>(*flag);
      CJwThrDimenComnFun::ReadCurSetupParamFromReg(key, name, value);
      *flag = value ? 1 : 0;
    }
  }
  if (KvGlobalVarManager* values = KvGlobalVarManager::instance()) {
    // A result of 2 leads to reading the variable, where values above zero count as on; with
    // another result the variable is given the member's present value.
    if (values->reg(1, kGeographicKey) == 2) {
      short value = 0;
      if (values->get(kGeographicKey, value) == 0) m_geographic = value > 0 ? 1 : 0;
    } else {
      values->set(kGeographicKey, static_cast<short>(m_geographic));
    }
  }
  short lock = 0;
  if (jwutads::getVar(L"POINTCLOUDLOCK", lock, true) == 5100) m_lock = lock ? 1 : 0;
}

// Counterpart of loadOptions, with the same value names and keys; the two must change together.
// The click handlers alter members only, so the choices made in the dialog reach the registry and
// the variables when OnOK calls this.
void CJwPointCloudSettingDlg::storeOptions() {
  CString profile;
  if (CJwThrDimenComnFun::GetCurrentRegistryPath(profile) == 0) {
    const CString key = profile + kRegistryKey;
    CJwThrDimenComnFun::WriteCurSetupParamToReg(CRegKey(), key, L"SpecifyLocationOnScreen", m_locationOnScreen);
    CJwThrDimenComnFun::WriteCurSetupParamToReg(CRegKey(), key, L"SpecifyRotateOnScreen", m_rotationOnScreen);
    CJwThrDimenComnFun::WriteCurSetupParamToReg(CRegKey(), key, L"SpecifyScaleOnScreen", m_scaleOnScreen);
    CJwThrDimenComnFun::WriteCurSetupParamToReg(CRegKey(), key, L"ZoomToPointCloud", m_zoom);
  }
  if (KvGlobalVarManager* values = KvGlobalVarManager::instance()) {
    values->reg(1, kGeographicKey);
    values->set(kGeographicKey, static_cast<short>(m_geographic));
  }
  jwutads::setVar(L"POINTCLOUDLOCK", static_cast<short>(m_lock), true);
}

// Disables the typed entry of whatever is to be picked on screen. The edits keep their text, so
// switching back brings the earlier values into use again.
void CJwPointCloudSettingDlg::enableTyped() {
  for (int id : {kX, kY, kZ, 8386, 8387, 8388})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(m_locationOnScreen ? FALSE : TRUE);
  if (CWnd* scale = GetDlgItem(kScale)) scale->EnableWindow(m_scaleOnScreen ? FALSE : TRUE);
  for (int id : {kRotation, 8389})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(m_rotationOnScreen ? FALSE : TRUE);
}

// Sets visibility and caption only; moving the buttons and resizing the window is left to
// OnDetailsClick. The caption names the action that the next click will do.
void CJwPointCloudSettingDlg::applyDetailsState() {
  for (int id : m_detailControls)
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(m_detailsShown ? SW_SHOW : SW_HIDE);
  SetDlgItemText(kDetails, load(m_detailsShown ? kHideDetails : kShowDetails).c_str());
}

// Shows or hides the details, then moves the bottom buttons and the window's lower edge by the
// same distance.
void CJwPointCloudSettingDlg::OnDetailsClick() {
  m_detailsShown = !m_detailsShown;
  applyDetailsState();
  CWnd* top = GetDlgItem(kZoom);
  CWnd* bottom = GetDlgItem(kSavedPath);
  if (!top || !bottom) return;
  CRect topRect, bottomRect;
  top->GetWindowRect(&topRect);
  bottom->GetWindowRect(&bottomRect);
  // The distance between the tops of two controls that do not move here, so hiding exactly undoes
  // showing: tops at 300 and 420 give 120 when shown and -120 when hidden.
  const int shift = (bottomRect.top - topRect.top) * (m_detailsShown ? 1 : -1);
  for (int id : {kDetails, IDOK, IDCANCEL, 9}) {
    CWnd* button = GetDlgItem(id);
    if (!button) continue;
    CRect rect;
    button->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, while MoveWindow on a child expects those of the
    // parent's client area.
    ScreenToClient(&rect);
    rect.OffsetRect(0, shift);
    button->MoveWindow(&rect);
  }
  CRect window;
  GetWindowRect(&window);
  MoveWindow(window.left, window.top, window.Width(), window.Height() + shift);
}

// Switches to the definition whose name was selected; a name missing from m_names gives a null id.
void CJwPointCloudSettingDlg::OnDefinitionChange() {
  auto* list = (m_definitionList.m_hWnd ? &m_definitionList : nullptr);
  CStringW name;
  if (list && list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), name);
  const auto found = m_names.find(OdString(name.GetString()));
  m_definition = found == m_names.end() ? OdDbObjectId() : found->second;
  collectSettings();
  showPaths();
  showDetails();
  makePreview();
}

void CJwPointCloudSettingDlg::OnPathTypeChange() { showPaths(); }

void CJwPointCloudSettingDlg::OnBrowse() {
  CJwGetPointCloudFile chooser;
  OdString path;
  // Cancelling the file dialog, or failing to get a definition below, leaves the present
  // definition and all fields as they are.
  if (!chooser.chooseFile(path)) return;
  CJwPointCloudAttachBase finder;
  OdDbObjectId definition;
  if (finder.findOrCreateDefinition(path, definition) != 5100 || definition.isNull()) return;
  m_definition = definition;
  // The definition may have just been created, so the list and m_names are rebuilt to include it.
  // This also refreshes the paths, which is why showPaths is not called separately.
  fillDefinitionList();
  collectSettings();
  showDetails();
  makePreview();
}

// Flips the member instead of reading the box; the two agree because OnInitDialog set the box from
// the member.
void CJwPointCloudSettingDlg::OnLocationClick() {
  m_locationOnScreen = !m_locationOnScreen;
  enableTyped();
}
void CJwPointCloudSettingDlg::OnScaleClick() {
  m_scaleOnScreen = !m_scaleOnScreen;
  enableTyped();
}
void CJwPointCloudSettingDlg::OnRotationClick() {
  m_rotationOnScreen = !m_rotationOnScreen;
  enableTyped();
}
// This option and the two after it have no typed fields that depend on them, so enableTyped is not
// needed.
void CJwPointCloudSettingDlg::OnGeographicClick() { m_geographic = !m_geographic; }
void CJwPointCloudSettingDlg::OnLockClick() { m_lock = !m_lock; }
void CJwPointCloudSettingDlg::OnZoomClick() { m_zoom = !m_zoom; }

void CJwPointCloudSettingDlg::message(const wchar_t* text) { showPointCloudMessage(text); }

// Takes the edit's number into kept, or puts the kept one back. The text is tried in mode -1 and
// then in mode 3, and a result that is not finite counts as a failure. On success the text is
// rewritten in the common number format.
void CJwPointCloudSettingDlg::readCoordinate(int edit, double& kept) {
  CString text;
  GetDlgItemText(edit, text);
  double value = 0.0;
  if ((kvdbDisToF(text.GetString(), -1, &value) == RTNORM || kvdbDisToF(text.GetString(), 3, &value) == RTNORM) &&
      std::isfinite(value)) {
    kept = value;
    SetDlgItemText(edit, numberText(value, 2).c_str());
    return;
  }
  // The last good value is restored before the message appears, so the edit holds readable text
  // when the focus returns to it and leaves again.
  SetDlgItemText(edit, numberText(kept, 2).c_str());
  message(load(kBadPoint).c_str());
  if (CWnd* control = GetDlgItem(edit)) control->SetFocus();
}

// Each handler passes its coordinate by reference, so a good entry goes straight into m_settings.
void CJwPointCloudSettingDlg::OnXKillFocus() { readCoordinate(kX, m_settings.insertionPoint.x); }
void CJwPointCloudSettingDlg::OnYKillFocus() { readCoordinate(kY, m_settings.insertionPoint.y); }
void CJwPointCloudSettingDlg::OnZKillFocus() { readCoordinate(kZ, m_settings.insertionPoint.z); }

// Works as readCoordinate does, but also requires a value above 1e-20, so 0 and -2 are refused and
// the previous scale returns.
void CJwPointCloudSettingDlg::OnScaleKillFocus() {
  CString text;
  GetDlgItemText(kScale, text);
  double value = 0.0;
  if ((kvdbDisToF(text.GetString(), -1, &value) == RTNORM || kvdbDisToF(text.GetString(), 3, &value) == RTNORM) &&
      value > 1e-20 && std::isfinite(value)) {
    m_settings.scale = value;
    SetDlgItemText(kScale, numberText(value, 2).c_str());
    return;
  }
  SetDlgItemText(kScale, numberText(m_settings.scale, 2).c_str());
  message(load(kBadScale).c_str());
  if (CWnd* control = GetDlgItem(kScale)) control->SetFocus();
}

// The leading minus is taken off before the conversion and applied to its result, so the sign does
// not depend on how kvdbAngToF treats it. "  -45" is converted as "  45" and then negated. An
// accepted entry keeps the text as typed; a refused one is replaced by the last good angle.
void CJwPointCloudSettingDlg::OnRotationKillFocus() {
  CString text;
  GetDlgItemText(kRotation, text);
  std::wstring typed = text.GetString();
  const size_t first = typed.find_first_not_of(L" \t");
  const bool negative = first != std::wstring::npos && typed[first] == L'-';
  if (negative) typed.erase(first, 1);
  double value = 0.0;
  if (kvdbAngToF(typed.c_str(), -1, &value) == RTNORM && std::isfinite(value)) {
    m_settings.rotation = negative ? -value : value;
    return;
  }
  wchar_t kept[64] = L"";
  kvdbAngToS(m_settings.rotation, -1, -1, kept);
  SetDlgItemText(kRotation, kept);
  message(load(kBadRotation).c_str());
  if (CWnd* control = GetDlgItem(kRotation)) control->SetFocus();
}

void CJwPointCloudSettingDlg::OnOK() {
  // The typed values as they stand: focus may not have left the last edit.
  const OdGePoint3d point = m_settings.insertionPoint;
  const double scale = m_settings.scale, rotation = m_settings.rotation;
  storeOptions();
  // The clicks since the last collection changed only the members, so m_settings needs this pass
  // to receive the final flags.
  collectSettings();
  m_settings.insertionPoint = point;
  m_settings.scale = scale;
  m_settings.rotation = rotation;
  CKvUiDialog::OnOK();
}
