/*
 * Lets a user keep named precision presets for DWF output: look through the built-in ones, and
 * create, copy, rename, edit, delete or import their own. The tree is the hub. Each preset item
 * carries a pointer to its preset, and a change of selection first writes the fields into the user
 * preset being left, then fills them from the one entered. Edits therefore go straight into the
 * manager's objects, and savePrecision runs once the window is gone, after OK and Cancel alike.
 * Small flags keep the checks from running again inside their own messages, while closing, or
 * during a forced reselection.
 */
#include "PrecisionDlg.h"

#include <printcore/publish/DwfPrecision.h>
#include <printcore/publish/IniFileReader.h>

#include <host/ui/KvUiMessageBox.h>
#include <host/ui/NavDialog.h>
#include <moduleframe/ResText.h>

#include <mfc/DataExchange.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>
#include <win32/Strings.h>

#include <cmath>
#include <cwctype>

namespace {

// The characters no preset name may hold.
const wchar_t* const kBadNameCharacters = L"\\<>/\":;?*|,=`";
// The order is shared: gradient, colour, black and white is also the order of m_resolutions and of
// the arrays in showPreset and applyFields, which pair with this one by index. Reordering one
// alone would put values into the wrong preset fields.
const int kResolutionIds[] = {CKvPrecisionDialog::kGradientId, CKvPrecisionDialog::kColorId,
                              CKvPrecisionDialog::kBlackWhiteId};

CString presetText(unsigned id, const wchar_t* builtIn) { return ResText(id, builtIn).load(); }

// A null module makes LoadStringW read the string table of the running executable; it returns 0
// when string 1 is absent there, and the built-in title is used.
CString productTitle() {
  wchar_t name[260] = {};
  return ::LoadStringW(nullptr, 1, name, 260) > 0 ? CString(name) : CString(L"Tessarix");
}

// Finds an entry by its item data rather than its position, so the order of the list does not
// matter. When no entry matches, the selection stays as it was.
void selectPrecisionByData(CComboBox& combo, DWORD_PTR data) {
  for (int i = 0; i < combo.GetCount(); ++i)
    if (combo.GetItemData(i) == data) {
      combo.SetCurSel(i);
      return;
    }
}

}  // namespace

// ---------------------------------------------------------------- name dialog

IMPLEMENT_DYNAMIC(CKvEditPrecisionDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CKvEditPrecisionDlg, CKvUiDialog)
  ON_BN_CLICKED(IDOK, &CKvEditPrecisionDlg::OnBnClickedOk)
END_MESSAGE_MAP()

CKvEditPrecisionDlg::CKvEditPrecisionDlg(CWnd* parent, HINSTANCE resources, CKvDwfPrecisionManager* manager,
                                         int newMode)
    : CKvUiDialog(IDD, parent, resources), m_manager(manager), m_newMode(newMode) {}

CKvEditPrecisionDlg::~CKvEditPrecisionDlg() = default;

BOOL CKvEditPrecisionDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  SetWindowText(m_newMode ? presetText(20161, L"新精度预设") : presetText(20162, L"复制精度预设"));
  SetDlgItemText(kNameId, m_name);
  if (CWnd* edit = GetDlgItem(kNameId)) {
    edit->SetFocus();
    // Selects the whole suggested name, so that typing replaces it.
    edit->SendMessage(EM_SETSEL, 0, -1);
    edit->SendMessage(EM_SCROLLCARET);
  }
  return TRUE;
}

// The checks run in turn on the trimmed name: empty, forbidden characters, more than 255
// characters, already taken by a user preset. The first that fails shows its message and returns
// with the dialog still open. m_name and m_description change only when all have passed, so the
// caller may read them after IDOK.
void CKvEditPrecisionDlg::OnBnClickedOk() {
  CString name;
  GetDlgItemText(kNameId, name);
  name.Trim();
  ResText lengthCaption(20156, L"预设 - 文字长度");
  if (name.IsEmpty()) {
    KvUiMessageBox(presetText(20155, L"此名称的长度必须至少为一个字符"), lengthCaption.load(), 0);
    return;
  }
  if (name.FindOneOf(kBadNameCharacters) >= 0) {
    // The list in the message is built from the same constant FindOneOf has just tested, one
    // character and a space at a time, so the two cannot drift apart.
    CString builtIn = L"The name cannot contain any of the following characters:\n";
    for (const wchar_t* c = kBadNameCharacters; *c; ++c) {
      builtIn += *c;
      builtIn += L' ';
    }
    KvUiMessageBox(ResText(20157, builtIn).load(), lengthCaption.load(), 0);
    return;
  }
  if (name.GetLength() > 255) {
    KvUiMessageBox(presetText(20158, L"请输入不多于 255 个的字符。"), productTitle(), 0);
    return;
  }
  // A null manager is allowed here and merely skips the search for duplicates.
  if (m_manager && m_manager->findUserDefinePrecision(name.GetString())) {
    KvUiMessageBox(presetText(20159, L"相同的预设名称已在使用。\n\n您需要输入其他名称。"),
                   presetText(20160, L"预设 - 名称已存在"), 0);
    return;
  }
  m_name = name;
  GetDlgItemText(kDescriptionId, m_description);
  EndDialog(IDOK);
}

// ---------------------------------------------------------------- the manager

IMPLEMENT_DYNAMIC(CKvPrecisionDialog, CKvUiDialog)

BEGIN_MESSAGE_MAP(CKvPrecisionDialog, CKvUiDialog)
  ON_NOTIFY(TVN_SELCHANGED, CKvPrecisionDialog::kTreeId, &CKvPrecisionDialog::OnTreeSelChanged)
  ON_CBN_SELCHANGE(CKvPrecisionDialog::kUnitTypeId, &CKvPrecisionDialog::OnUnitTypeChanged)
  ON_CONTROL_RANGE(CBN_EDITCHANGE, CKvPrecisionDialog::kGradientId, CKvPrecisionDialog::kBlackWhiteId,
                   &CKvPrecisionDialog::OnResolutionEdited)
  ON_EN_KILLFOCUS(CKvPrecisionDialog::kNameId, &CKvPrecisionDialog::OnNameKillFocus)
  ON_BN_CLICKED(CKvPrecisionDialog::kSetCurrentId, &CKvPrecisionDialog::OnSetCurrent)
  ON_BN_CLICKED(CKvPrecisionDialog::kNewId, &CKvPrecisionDialog::OnNew)
  ON_BN_CLICKED(CKvPrecisionDialog::kCopyId, &CKvPrecisionDialog::OnCopy)
  ON_BN_CLICKED(CKvPrecisionDialog::kDeleteId, &CKvPrecisionDialog::OnDelete)
  ON_BN_CLICKED(CKvPrecisionDialog::kImportId, &CKvPrecisionDialog::OnImport)
END_MESSAGE_MAP()

CKvPrecisionDialog::CKvPrecisionDialog(CWnd* parent, HINSTANCE resources, CKvDwfPrecisionManager* manager,
                                       CKvDWFPrecision* current)
    : CKvUiDialog(IDD, parent, resources), m_manager(manager), m_current(current) {}

CKvPrecisionDialog::~CKvPrecisionDialog() = default;

// Binds the member controls to the window. combo() hands out these members, so nothing may use
// them before the base OnInitDialog has led here.
void CKvPrecisionDialog::DoDataExchange(CDataExchange* pDX) {
  CKvUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kTreeId, m_tree);
  DDX_Control(pDX, kUnitTypeId, m_unitType);
  DDX_Control(pDX, kMetricUnitId, m_metricUnits);
  DDX_Control(pDX, kMetricPrecisionId, m_metricPrecisions);
  DDX_Control(pDX, kImperialUnitId, m_imperialUnits);
  DDX_Control(pDX, kImperialPrecisionId, m_imperialPrecisions);
  for (int i = 0; i < 3; ++i) DDX_Control(pDX, kResolutionIds[i], m_resolutions[i]);
}

// Any id outside this list gives null. The callers use the result unchecked, so a new combo box
// needs its case here as well as its DDX_Control line.
CComboBox* CKvPrecisionDialog::combo(int id) {
  switch (id) {
    case kUnitTypeId: return &m_unitType;
    case kMetricUnitId: return &m_metricUnits;
    case kMetricPrecisionId: return &m_metricPrecisions;
    case kImperialUnitId: return &m_imperialUnits;
    case kImperialPrecisionId: return &m_imperialPrecisions;
    case kGradientId: return &m_resolutions[0];
    case kColorId: return &m_resolutions[1];
    case kBlackWhiteId: return &m_resolutions[2];
    default: return nullptr;
  }
}

// Null stands for no item, for the two group nodes, which are inserted without item data, and for
// an item whose data deleteSelected has cleared. Callers take null as "no preset to show or
// write".
CKvDWFPrecision* CKvPrecisionDialog::presetOf(HTREEITEM item) const {
  return item ? reinterpret_cast<CKvDWFPrecision*>(m_tree.GetItemData(item)) : nullptr;
}

// The angle brackets are part of a small format that selectCurrentItem reads back: it strips one
// character at each end. With no current preset the text is "<>".
void CKvPrecisionDialog::showCurrent() {
  CString text;
  text.Format(L"<%s>", m_current ? m_current->name.c_str() : L"");
  SetDlgItemText(kCurrentId, text);
}

BOOL CKvPrecisionDialog::OnInitDialog() {
  // Must come first, as it attaches the controls that everything below fills.
  CKvUiDialog::OnInitDialog();
  CRect area;
  CRect corner;
  // Two placeholder controls mark the area of the information strips, one giving its top left
  // corner and the other its bottom right. GetWindowRect answers in screen coordinates, hence the
  // conversion before use as a child window's rectangle. Both strips take the same area, and
  // OnTreeSelChanged shows at most one of them.
  if (CWnd* first = GetDlgItem(kAreaTopLeftId)) {
    first->GetWindowRect(&corner);
    ScreenToClient(&corner);
    area.left = corner.left;
    area.top = corner.top;
  }
  if (CWnd* last = GetDlgItem(kAreaBottomRightId)) {
    last->GetWindowRect(&corner);
    ScreenToClient(&corner);
    area.right = corner.right;
    area.bottom = corner.bottom;
  }
  const CString info = presetText(20166, L"信息");
  m_standardStrip.m_title = info;
  m_standardStrip.m_heading = presetText(20167, L"标准预设");
  m_standardStrip.m_description =
      presetText(20168, L"标准预设适用于常规领域(如制造业、建筑和土木工程)必需的精度。其中包含常用的分辨率配置。这些预设是只读的。");
  m_standardStrip.Create(area, this);
  m_customStrip.m_title = info;
  m_customStrip.m_heading = presetText(20169, L"自定义预设");
  m_customStrip.m_description = presetText(
      20170, L"自定义预设允许用户创建并保存专用的精度预设。精度预设包含比例相关的需求精度和非比列相关的分辨率配置。");
  m_customStrip.Create(area, this);
  showCurrent();

  auto* unitType = combo(kUnitTypeId);
  // The item data is what the rest of the dialog tests: 1 for metric, 0 for imperial.
  unitType->SetItemData(unitType->AddString(presetText(20171, L"公制")), 1);
  unitType->SetItemData(unitType->AddString(presetText(20172, L"英制")), 0);
  auto* metricUnits = combo(kMetricUnitId);
  // The data of the unit entries is cast straight to PrecisionUnit in applyFields, so it must
  // agree with that enumeration. Metric units are 0 to 2 and imperial ones 3 and 4, which is what
  // lets showPreset tell the systems apart by unit <= 2.
  metricUnits->SetItemData(metricUnits->AddString(presetText(20175, L"毫米")), 0);
  metricUnits->SetItemData(metricUnits->AddString(presetText(20176, L"厘米")), 1);
  metricUnits->SetItemData(metricUnits->AddString(presetText(20177, L"米")), 2);
  auto* metricPrecisions = combo(kMetricPrecisionId);
  // Each entry shows the precision and stores its reciprocal as a whole number. For k = 3 the
  // format becomes "%0.3f", the text "0.001" and the data 1000. Adding 0.5 before the cast rounds,
  // so that a power computed slightly low is not cut to the number below.
  for (int k = 0; k <= 7; ++k) {
    CString format;
    format.Format(L"%%0.%df", k);
    CString text;
    text.Format(format, std::pow(10.0, -k));
    metricPrecisions->SetItemData(metricPrecisions->AddString(text), static_cast<DWORD_PTR>(std::pow(10.0, k) + 0.5));
  }
  auto* imperialUnits = combo(kImperialUnitId);
  imperialUnits->SetItemData(imperialUnits->AddString(presetText(20173, L"英寸")), 3);
  imperialUnits->SetItemData(imperialUnits->AddString(presetText(20174, L"英尺")), 4);
  auto* imperialPrecisions = combo(kImperialPrecisionId);
  imperialPrecisions->SetItemData(imperialPrecisions->AddString(L"1"), 1);
  // The reciprocal again: k = 3 gives the text "1/8" and the data 8, which applyFields turns back
  // into 0.125.
  for (int k = 1; k <= 7; ++k) {
    CString text;
    text.Format(L"1/%d", 1 << k);
    imperialPrecisions->SetItemData(imperialPrecisions->AddString(text), static_cast<DWORD_PTR>(1 << k));
  }
  // These entries carry no item data, because a resolution is read back as text. The user may
  // therefore type a value the list lacks, and resolutionCheck tests what was typed.
  for (int id : kResolutionIds) {
    CComboBox* resolution = combo(id);
    for (const wchar_t* dpi : {L"150", L"200", L"300", L"400", L"600", L"720", L"1200", L"2400", L"4800"})
      resolution->AddString(dpi);
  }
  // Selecting from code sends no CBN_SELCHANGE, so setUnitType has to be called directly to show
  // the matching pair of boxes.
  unitType->SetCurSel(0);
  setUnitType(true);

  m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 2);
  m_tree.SetImageList(&m_images, TVSIL_NORMAL);
  m_standardGroup = m_tree.InsertItem(presetText(20167, L"标准预设"), 0, 0);
  // These items point at members of the manager itself, so it must be non-null and outlive the
  // dialog, and these three must never be deleted through the tree.
  for (CKvDWFPrecision* preset : {&m_manager->manufacturing, &m_manager->architecture, &m_manager->civilEngineering}) {
    HTREEITEM item = m_tree.InsertItem(preset->name.c_str(), 0, 0, m_standardGroup);
    m_tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(preset));
  }
  m_tree.Expand(m_standardGroup, TVE_EXPAND);
  m_customGroup = m_tree.InsertItem(presetText(20169, L"自定义预设"), 1, 1);
  const auto& user = m_manager->UserDefinePrecisions();
  for (unsigned i = 0; i < user.size(); ++i) addUserItem(user[i]);
  m_tree.Expand(m_customGroup, TVE_EXPAND);
  // Comes last because the selection runs OnTreeSelChanged, which needs the filled lists, both
  // strips and the tree items in place. Nothing is written back on this first change, as there is
  // no earlier item to leave.
  selectCurrentItem();
  return TRUE;
}

HTREEITEM CKvPrecisionDialog::addUserItem(CKvDWFPrecision* preset) {
  HTREEITEM item = m_tree.InsertItem(preset->name.c_str(), 1, 1, m_customGroup);
  m_tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(preset));
  return item;
}

// The first item, depth first, whose text is the current preset's name as shown.
void CKvPrecisionDialog::selectCurrentItem() {
  // Works from the shown text: "<Fine>" has 6 characters, and Mid(1, 4) gives "Fine". If nothing
  // matches, the selection stays where it is.
  CString shown;
  GetDlgItemText(kCurrentId, shown);
  const CString name = shown.GetLength() >= 2 ? shown.Mid(1, shown.GetLength() - 2) : CString();
  for (HTREEITEM group = m_tree.GetRootItem(); group; group = m_tree.GetNextSiblingItem(group)) {
    if (m_tree.GetItemText(group) == name) {
      m_tree.SelectItem(group);
      return;
    }
    for (HTREEITEM item = m_tree.GetChildItem(group); item; item = m_tree.GetNextSiblingItem(item))
      if (m_tree.GetItemText(item) == name) {
        m_tree.SelectItem(item);
        return;
      }
  }
}

// Besides swapping the visible pair, this enables it and puts both of its boxes back on their
// first entry. A caller that wants particular values, or a disabled pair, must set them
// afterwards, as showPreset does.
void CKvPrecisionDialog::setUnitType(bool metric) {
  for (int id : {kImperialUnitId, kImperialPrecisionId}) GetDlgItem(id)->ShowWindow(metric ? SW_HIDE : SW_SHOW);
  for (int id : {kMetricUnitId, kMetricPrecisionId}) GetDlgItem(id)->ShowWindow(metric ? SW_SHOW : SW_HIDE);
  const int shown[2][2] = {{kImperialUnitId, kImperialPrecisionId}, {kMetricUnitId, kMetricPrecisionId}};
  for (int id : shown[metric ? 1 : 0]) {
    GetDlgItem(id)->EnableWindow(TRUE);
    combo(id)->SetCurSel(0);
  }
}

void CKvPrecisionDialog::OnUnitTypeChanged() {
  auto* unitType = combo(kUnitTypeId);
  const int selected = unitType->GetCurSel();
  if (selected >= 0) setUnitType(unitType->GetItemData(selected) == 1);
}

// The unit boxes cannot simply all be shown: only the pair of the selected system may appear, the
// other one lying hidden. No selection counts as metric, the same reading applyFields uses.
void CKvPrecisionDialog::showEditFields(bool show) {
  for (int id : {kNameId, kDescriptionId, kUnitTypeId, kGradientId, kColorId, kBlackWhiteId})
    GetDlgItem(id)->ShowWindow(show ? SW_SHOW : SW_HIDE);
  auto* unitType = combo(kUnitTypeId);
  const bool metric = unitType->GetCurSel() < 0 || unitType->GetItemData(unitType->GetCurSel()) == 1;
  for (int id : {kMetricUnitId, kMetricPrecisionId}) GetDlgItem(id)->ShowWindow(show && metric ? SW_SHOW : SW_HIDE);
  for (int id : {kImperialUnitId, kImperialPrecisionId})
    GetDlgItem(id)->ShowWindow(show && !metric ? SW_SHOW : SW_HIDE);
}

void CKvPrecisionDialog::showPreset(const CKvDWFPrecision& preset) {
  SetDlgItemText(kNameId, preset.name.c_str());
  SetDlgItemText(kDescriptionId, preset.description.c_str());
  auto* unitType = combo(kUnitTypeId);
  const bool metric = preset.unit <= 2;
  const bool isMetricNow = unitType->GetCurSel() >= 0 && unitType->GetItemData(unitType->GetCurSel()) == 1;
  // The pairs are swapped only when the system really changes. The type box is set first, since
  // showEditFields and applyFields go by it to tell which pair is in use.
  if (metric != isMetricNow) {
    selectPrecisionByData(*unitType, metric ? 1 : 0);
    setUnitType(metric);
  }
  auto* units = combo(metric ? kMetricUnitId : kImperialUnitId);
  auto* precisions = combo(metric ? kMetricPrecisionId : kImperialPrecisionId);
  selectPrecisionByData(*units, static_cast<DWORD_PTR>(preset.unit));
  // A precision the list lacks (read from a file) leaves it without a
  // selection, so that Apply keeps the preset's own until the user picks one.
  precisions->SetCurSel(-1);
  // The list holds reciprocals, so both sides are compared as fractions with a small tolerance
  // instead of exactly. A desired precision of 0.1 finds the entry with data 10, and 0.05 finds
  // none in the metric list.
  for (int i = 0; i < precisions->GetCount(); ++i)
    if (std::fabs(1.0 / static_cast<double>(precisions->GetItemData(i)) - preset.desiredPrecision) < 1e-12) {
      precisions->SetCurSel(i);
      break;
    }
  const int resolutions[] = {preset.gradientResolution, preset.colorAndGrayscaleResolution,
                             preset.blackAndWhiteResolution};
  for (int i = 0; i < 3; ++i) {
    CString text;
    text.Format(L"%d", resolutions[i]);
    SetDlgItemText(kResolutionIds[i], text);
  }
  // Built-in presets can be looked at but not changed: their text fields become read-only and
  // their combo boxes are disabled, just those of the visible unit pair being touched.
  const bool editable = !preset.builtIn;
  for (int id : {kNameId, kDescriptionId}) GetDlgItem(id)->SendMessage(EM_SETREADONLY, editable ? FALSE : TRUE);
  for (int id : {static_cast<int>(kUnitTypeId), static_cast<int>(units->GetDlgCtrlID()),
                 static_cast<int>(precisions->GetDlgCtrlID()), static_cast<int>(kGradientId), static_cast<int>(kColorId),
                 static_cast<int>(kBlackWhiteId)})
    GetDlgItem(id)->EnableWindow(editable);
  // The resolutions now shown came from the preset and not from the user, so no check is pending
  // for them.
  m_lastResolution = 0;
}

// A null preset means a group node is selected. The current preset can be neither set again nor
// deleted, a built-in one can be copied but not deleted, and New and Import are always available.
// The Delete key relies on this state too.
void CKvPrecisionDialog::updateButtons(const CKvDWFPrecision* preset) {
  const bool isCurrent = preset && preset == m_current;
  GetDlgItem(kSetCurrentId)->EnableWindow(preset && !isCurrent);
  GetDlgItem(kNewId)->EnableWindow(TRUE);
  GetDlgItem(kImportId)->EnableWindow(TRUE);
  GetDlgItem(kCopyId)->EnableWindow(preset != nullptr);
  GetDlgItem(kDeleteId)->EnableWindow(preset && !preset->builtIn && !isCurrent);
}

void CKvPrecisionDialog::refuse(unsigned textId, const wchar_t* text, unsigned captionId, const wchar_t* caption,
                                int focusId) {
  // The message box takes the focus away from the field, which would start OnNameKillFocus and a
  // second message inside the first. The flag holds that check and the one in PreTranslateMessage
  // back until the box has closed.
  m_checking = true;
  KvUiMessageBox(presetText(textId, text), presetText(captionId, caption), 0);
  m_checking = false;
  if (CWnd* field = GetDlgItem(focusId)) field->SetFocus();
}

// Tests the resolution box last typed in, and passes at once if there is none. "abc" or "-5" fails
// as not a whole number, "149" and an empty box fail the range, "150" passes. After a failure the
// box is set to 200 and false tells the caller to stop what it was doing.
bool CKvPrecisionDialog::resolutionCheck() {
  if (!m_lastResolution) return true;
  const int id = m_lastResolution;
  CString typed;
  GetDlgItemText(id, typed);
  bool digits = true;
  for (int i = 0; i < typed.GetLength(); ++i) digits = digits && std::iswdigit(typed[i]);
  // Read as a double so that a long run of digits still compares properly with the upper limit,
  // where an int could overflow. Empty text becomes -1 and so falls to the range message.
  const double value = digits && !typed.IsEmpty() ? _wtof(typed) : -1.0;
  const wchar_t* caption = L"精度预设管理器 - 自定义分辨率";
  if (!digits) {
    refuse(20179, L"请输入一个整数。 ", 20180, caption, id);
  } else if (!(value >= 150 && value <= 100100000)) {
    refuse(20181, L"请输入一个 150 到 100,100,000 之间的整数。 ", 20180, caption, id);
  } else {
    return true;
  }
  SetDlgItemText(id, L"200");
  m_lastResolution = 0;
  return false;
}

// Runs for typing, not for a pick from the list, whose entries all lie in the valid range. The id
// is kept so that the check can wait until the user has left the box.
void CKvPrecisionDialog::OnResolutionEdited(UINT id) { m_lastResolution = static_cast<int>(id); }

// Writes the fields into the preset and the name into its tree item. It returns false, with
// nothing written, when another user preset has the name; the preset finding itself is no clash.
// Resolutions are converted without a range test, so the callers run resolutionCheck first.
bool CKvPrecisionDialog::applyFields(CKvDWFPrecision& preset, HTREEITEM item) {
  CString name;
  GetDlgItemText(kNameId, name);
  if (CKvDWFPrecision* other = m_manager->findUserDefinePrecision(name.GetString()); other && other != &preset) {
    refuse(20159, L"相同的预设名称已在使用。\n\n您需要输入其他名称。", 20160, L"预设 - 名称已存在", kNameId);
    return false;
  }
  // A name the rename check refuses (left empty after its message, when the
  // user went on to another preset) is no name: the preset keeps its own.
  if (!name.IsEmpty() && name.FindOneOf(kBadNameCharacters) < 0) {
    preset.name = name.GetString();
    preset.keyName = preset.name;
    if (item) m_tree.SetItemText(item, name);
  }
  CString description;
  GetDlgItemText(kDescriptionId, description);
  preset.description = description.GetString();
  auto* unitType = combo(kUnitTypeId);
  const bool metric = unitType->GetCurSel() < 0 || unitType->GetItemData(unitType->GetCurSel()) == 1;
  auto* units = combo(metric ? kMetricUnitId : kImperialUnitId);
  auto* precisions = combo(metric ? kMetricPrecisionId : kImperialPrecisionId);
  // With no selection in a box the preset keeps its own value, which saves a precision read from a
  // file that the list cannot show. Otherwise the stored reciprocal is turned back: data 1000
  // becomes 0.001.
  if (units->GetCurSel() >= 0)
    preset.unit = static_cast<CKvDWFPrecision::PrecisionUnit>(units->GetItemData(units->GetCurSel()));
  if (precisions->GetCurSel() >= 0)
    preset.desiredPrecision = 1.0 / static_cast<double>(precisions->GetItemData(precisions->GetCurSel()));
  int* resolutions[] = {&preset.gradientResolution, &preset.colorAndGrayscaleResolution,
                        &preset.blackAndWhiteResolution};
  for (int i = 0; i < 3; ++i) {
    CString text;
    GetDlgItemText(kResolutionIds[i], text);
    *resolutions[i] = _wtoi(text);
  }
  return true;
}

// Group nodes and built-in presets pass, having no name to change. An accepted name goes into the
// preset, its key and the tree at once. A forbidden or taken name is replaced in the field by the
// preset's old one, while an empty field stays empty, a case applyFields allows for.
bool CKvPrecisionDialog::renameCheck() {
  HTREEITEM item = m_tree.GetSelectedItem();
  CKvDWFPrecision* preset = presetOf(item);
  if (!preset || preset->builtIn) return true;
  CString name;
  GetDlgItemText(kNameId, name);
  const wchar_t* lengthCaption = L"预设 - 文字长度";
  if (name.IsEmpty()) {
    refuse(20155, L"此名称的长度必须至少为一个字符", 20156, lengthCaption, kNameId);
    return false;
  }
  if (name.FindOneOf(kBadNameCharacters) >= 0) {
    refuse(20157, L"名称不能包含以下任意字符:\n\\<>/?”;*|,=’", 20156, lengthCaption, kNameId);
    SetDlgItemText(kNameId, preset->name.c_str());
    return false;
  }
  if (CKvDWFPrecision* other = m_manager->findUserDefinePrecision(name.GetString()); other && other != preset) {
    refuse(20159, L"相同的预设名称已在使用。\n\n您需要输入其他名称。", 20160, L"预设 - 名称已存在", kNameId);
    SetDlgItemText(kNameId, preset->name.c_str());
    return false;
  }
  preset->name = name.GetString();
  preset->keyName = preset->name;
  m_tree.SetItemText(item, name);
  return true;
}

// OnOK and OnCancel run the rename check themselves, so losing the focus while closing must not
// run it a second time.
void CKvPrecisionDialog::OnNameKillFocus() {
  if (m_closing || m_checking) return;
  renameCheck();
}

BOOL CKvPrecisionDialog::PreTranslateMessage(MSG* msg) {
  // A resolution edited last is checked once the focus has gone elsewhere.
  if (m_lastResolution && !m_checking && !m_closing) {
    CWnd* field = GetDlgItem(m_lastResolution);
    HWND focus = ::GetFocus();
    // The focus sits in the edit control inside the combo box while the user types, so child
    // windows count as the box itself. Without IsChild the check would strike at the first
    // character.
    if (field && focus != field->m_hWnd && !::IsChild(field->m_hWnd, focus)) resolutionCheck();
  }
  // The Delete key removes a preset only while the tree has the focus, so it still erases
  // characters in the text fields. Asking the button's state applies the rule of updateButtons
  // without repeating it.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE && ::GetFocus() == m_tree.m_hWnd &&
      GetDlgItem(kDeleteId)->IsWindowEnabled()) {
    deleteSelected();
    return TRUE;
  }
  return CKvUiDialog::PreTranslateMessage(msg);
}

void CKvPrecisionDialog::OnTreeSelChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
  // Set while the code below moves the selection back. That move sends this notification again,
  // and without the flag it would reload the fields.
  if (m_reselecting) return;
  if (!resolutionCheck()) {
    // The fields still show the preset left: the tree goes back to it, so
    // that they are not taken for the one clicked at the next Apply.
    m_reselecting = true;
    m_tree.SelectItem(change->itemOld.hItem);
    m_reselecting = false;
    return;
  }
  // The fields still hold the edits to the preset being left, so they must be stored before
  // showPreset overwrites them. An item being deleted gives null here and is passed over.
  if (CKvDWFPrecision* left = presetOf(change->itemOld.hItem); left && !left->builtIn)
    applyFields(*left, change->itemOld.hItem);
  HTREEITEM item = change->itemNew.hItem;
  if (CKvDWFPrecision* preset = presetOf(item)) {
    m_standardStrip.ShowWindow(SW_HIDE);
    m_customStrip.ShowWindow(SW_HIDE);
    showEditFields(true);
    showPreset(*preset);
    updateButtons(preset);
    return;
  }
  // A group node has nothing to edit, so the fields give way to the strip that describes the
  // group.
  showEditFields(false);
  updateButtons(nullptr);
  GetDlgItem(kCopyId)->EnableWindow(FALSE);
  const bool custom = item == m_customGroup;
  m_customStrip.ShowWindow(custom ? SW_SHOW : SW_HIDE);
  m_standardStrip.ShowWindow(custom ? SW_HIDE : SW_SHOW);
}

void CKvPrecisionDialog::OnSetCurrent() {
  if (CKvDWFPrecision* preset = selectedPreset()) {
    m_current = preset;
    showCurrent();
    GetDlgItem(kSetCurrentId)->EnableWindow(FALSE);
    GetDlgItem(kDeleteId)->EnableWindow(FALSE);
  }
}

void CKvPrecisionDialog::OnNew() {
  // No rename check or write-back is needed here: selecting the new item at the end makes
  // OnTreeSelChanged store the fields of the preset being left.
  if (!resolutionCheck()) return;
  CKvEditPrecisionDlg ask(this, AfxGetResourceHandle(), m_manager, 1);
  ask.m_name = presetText(20182, L"预设");
  if (ask.DoModal() != IDOK) return;
  auto* preset = new CKvDWFPrecision;
  preset->unit = CKvDWFPrecision::Unit_mm;
  preset->desiredPrecision = 0.1;
  preset->gradientResolution = 200;
  preset->colorAndGrayscaleResolution = 200;
  preset->blackAndWhiteResolution = 400;
  preset->name = ask.m_name.GetString();
  preset->keyName = preset->name;
  preset->description = ask.m_description.GetString();
  // From here on the manager and the tree item refer to the same object, and it must stay alive
  // until deleteSelected has dealt with both.
  m_manager->addPrecision(preset);
  m_tree.SelectItem(addUserItem(preset));
}

void CKvPrecisionDialog::OnCopy() {
  // Pending edits are checked and stored before the copy is made, so that it holds what the fields
  // show and not the older values.
  if (!renameCheck() || !resolutionCheck()) return;
  HTREEITEM item = m_tree.GetSelectedItem();
  CKvDWFPrecision* source = presetOf(item);
  if (!source) return;
  if (!source->builtIn && !applyFields(*source, item)) return;
  CKvEditPrecisionDlg ask(this, AfxGetResourceHandle(), m_manager, 0);
  ask.m_name = CString(source->name.c_str()) + presetText(20178, L" 副本");
  if (ask.DoModal() != IDOK) return;
  auto* preset = new CKvDWFPrecision(*source);
  // A copy of a built-in preset would carry its flag along; clearing it is what makes the copy
  // editable and deletable.
  preset->builtIn = 0;
  preset->name = ask.m_name.GetString();
  preset->keyName = preset->name;
  preset->description = ask.m_description.GetString();
  m_manager->addPrecision(preset);
  m_tree.SelectItem(addUserItem(preset));
}

void CKvPrecisionDialog::deleteSelected() {
  HTREEITEM item = m_tree.GetSelectedItem();
  CKvDWFPrecision* preset = presetOf(item);
  // Guards the deletion itself, whichever way it was asked for: group nodes, built-in presets and
  // the current preset are left alone.
  if (!preset || preset->builtIn || preset == m_current) return;
  // The item's data goes first, so that the selection moving on applies nothing to it.
  m_tree.SetItemData(item, 0);
  m_tree.DeleteItem(item);
  // The object is freed last, after the tree item is gone and removePrecision has had the pointer
  // while it was still valid.
  m_manager->removePrecision(preset);
  delete preset;
}

void CKvPrecisionDialog::OnDelete() {
  deleteSelected();
  // Going to the first group before the search leaves a definite selection even if no item bears
  // the current preset's name.
  m_tree.SelectItem(m_tree.GetRootItem());
  selectCurrentItem();
}

void CKvPrecisionDialog::OnImport() {
  CNavDataArray chosen;
  CNavFilterArray filters;
  filters.AddFilter(L"*.dsd", presetText(20264, L"图形集说明"));
  CKvUiNavDialog dialog(chosen, filters);
  dialog.SetDialogCaption(presetText(20845, L"选择图纸列表"));
  dialog.SetOpenFile(true);
  dialog.SetReadOnlyCheckboxVisible(false);
  // Goes on only with exactly one chosen file; cancelling changes nothing.
  if (dialog.DoModal() != IDOK || chosen.GetCount() != 1) return;
  const CString file = chosen.GetAt(0)->GetText();
  CKvIniFileReader reader;
  CStringArray sections;
  // A file without sections (empty, or a file of another kind) holds no
  // preset either: it is told so alike rather than ignored.
  const bool listed = reader.getInIFileSections(file, sections) == 5100;
  int imported = 0;
  for (int i = 0; listed && i < sections.GetSize(); ++i) {
    const CString section = sections[i];
    // "Precision:" is 10 characters long, so a longer section name is needed for a preset name to
    // follow. "Precision:Fine" passes in any letter case and hands "Fine" to parseString.
    if (section.GetLength() <= 10 || section.Left(10).CompareNoCase(L"Precision:") != 0) continue;
    const CString name = reader.parseString(section.Mid(section.Find(L':') + 1));
    // The first name already in use ends the import. Presets added before it stay in the manager
    // and the tree.
    if (m_manager->findUserDefinePrecision(name.GetString())) {
      refuse(20159, L"相同的预设名称已在使用。\n\n您需要输入其他名称。", 20160, L"预设 - 名称已存在", kTreeId);
      return;
    }
    auto* preset = new CKvDWFPrecision;
    preset->name = name.GetString();
    preset->keyName = preset->name;
    preset->loadPrecision(file.GetString(), section.GetString());
    m_manager->addPrecision(preset);
    addUserItem(preset);
    ++imported;
  }
  if (imported == 0)
    refuse(202620,
           L"There is no custom precision preset defined in selected DSD file.\nYou will need to select another DSD file.",
           202619, L"Publish - Import Precision Preset", kTreeId);
}

void CKvPrecisionDialog::OnOK() {
  // Set before the checks, so that focus changes on the way out do not start them again. The chain
  // stops at the first refusal, so one message appears, and the flag is then cleared because the
  // dialog stays open and needs its checks back.
  m_closing = true;
  HTREEITEM item = m_tree.GetSelectedItem();
  CKvDWFPrecision* preset = presetOf(item);
  const bool ok = renameCheck() && resolutionCheck() && (!preset || preset->builtIn || applyFields(*preset, item));
  if (!ok) {
    m_closing = false;
    return;
  }
  EndDialog(IDOK);
}

void CKvPrecisionDialog::OnCancel() {
  m_closing = true;
  HTREEITEM item = m_tree.GetSelectedItem();
  CKvDWFPrecision* preset = presetOf(item);
  // Cancel also stores the fields of the selected user preset, provided the checks pass. Unlike OK
  // it closes whatever their result, so a refused value cannot hold the dialog open.
  if (renameCheck() && resolutionCheck() && preset && !preset->builtIn) applyFields(*preset, item);
  EndDialog(IDCANCEL);
}

void CKvPrecisionDialog::PostNcDestroy() {
  // Reached after OK and Cancel alike, by which time both handlers have already put the last edits
  // into the presets.
  m_manager->savePrecision();
  CKvUiDialog::PostNcDestroy();
}
