/*
 * Lets the user set how many divisions mesh primitives get, with a tree of seven kinds, a list of
 * rows for the chosen kind and a preview. OnInitDialog reads the DIVMESH* variables into
 * m_divisions; edits change that array and the sample drawn from it, and OnOK alone writes the
 * variables back. Picking a kind sets m_type, from which buildList makes the rows and buildPreview
 * the mesh. One set of indices ties the row tables, the variable names and m_divisions together,
 * and an edited row finds its range by its position in m_records.
 */
#include <sculptor/mesh/MeshSetDialog.h>

#include <sculptor/frame/dialogs/KvMessageDlg.h>
#include <sculptor/mesh/MeshTexts.h>

#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/utils/KvEdRegistry.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/HelpCalls.h>
#include <host/UiLibrary.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>

#include <drawing/DbHostAppServices.h>

#include <win32/Format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace meshtext;
using primitives::textOf;

namespace {

// Both limits are inclusive. The division index also selects the entry of kVariables, so a wrong
// one would edit another primitive's variable.
struct DivisionRow {
  Text name;
  Text description;
  int division;  // index into the dialog's divisions
  short low, high;
};

constexpr DivisionRow kBoxRows[] = {{kRowLength, kBoxLengthTip, 0, 1, 256},
                                    {kRowWidth, kBoxWidthTip, 1, 1, 256},
                                    {kRowHeight, kBoxHeightTip, 2, 1, 256}};
constexpr DivisionRow kConeRows[] = {{kRowAxis, kConeAxisTip, 3, 3, 256},
                                     {kRowHeight, kConeHeightTip, 4, 1, 256},
                                     {kRowBase, kConeBaseTip, 5, 1, 256}};
constexpr DivisionRow kCylinderRows[] = {{kRowAxis, kCylAxisTip, 6, 3, 256},
                                         {kRowHeight, kCylHeightTip, 7, 1, 256},
                                         {kRowBase, kCylBaseTip, 8, 1, 256}};
constexpr DivisionRow kPyramidRows[] = {{kRowLength, kPyrLengthTip, 9, 1, 256},
                                        {kRowHeight, kPyrHeightTip, 10, 1, 256},
                                        {kRowBase, kPyrBaseTip, 11, 1, 256}};
constexpr DivisionRow kSphereRows[] = {{kRowAxis, kSphereAxisTip, 12, 3, 512},
                                       {kRowHeight, kSphereHeightTip, 13, 2, 1024}};
constexpr DivisionRow kWedgeRows[] = {{kRowLength, kWedgeLengthTip, 14, 1, 64},
                                      {kRowWidth, kWedgeWidthTip, 15, 1, 64},
                                      {kRowHeight, kWedgeHeightTip, 16, 1, 64},
                                      {kRowSlope, kWedgeSlopeTip, 17, 1, 64},
                                      {kRowBase, kWedgeBaseTip, 18, 1, 64}};
// The row named radius holds the path divisions, sweep path the section's.
constexpr DivisionRow kTorusRows[] = {{kRowRadius, kTorusPathTip, 19, 3, 512},
                                      {kRowSweepPath, kTorusSectionTip, 20, 3, 512}};

// The count is written by hand beside each table in kTypeRows: a row added to a table is shown
// only once its count is raised too.
struct TypeRows {
  const DivisionRow* rows;
  int count;
};

// Indexed by the type number, which also picks the tree image and the m_collapsed entry;
// kTypeNames has to keep the same order.
const TypeRows kTypeRows[CKvMeshSetDilog::kTypeCount] = {
    {kBoxRows, 3}, {kConeRows, 3}, {kCylinderRows, 3}, {kPyramidRows, 3},
    {kSphereRows, 2}, {kWedgeRows, 5}, {kTorusRows, 2}};

constexpr Text kTypeNames[CKvMeshSetDilog::kTypeCount] = {kBox, kCone, kCylinder, kPyramid, kSphere, kWedge, kTorus};

constexpr wchar_t kCheckUpdate[] = L"CheckUpdate";
constexpr wchar_t kPromptIfInvalid[] = L"PromptIfInvalidMeshValue";

// The settings can be used only on true, when both the profile key and the dialog's own key have
// opened. On false dialogValue returns its fallback and setDialogValue stores nothing, without a
// message.
bool openSettings(CKvEdRegistry& settings) {
  CKvEdRegistry profile;
  return CKvEdRegistry::GetCurrentProfileKey(profile) == 0 &&
         profile.openSubKey(CKvMeshSetDilog::kSettingsKey, settings) == 0;
}

// A named value of the dialog; `fallback` when none is stored.
DWORD dialogValue(const wchar_t* name, DWORD fallback) {
  CKvEdRegistry settings;
  if (!openSettings(settings)) return fallback;
  return settings.GetValueDW(name, fallback, 0, 0xFFFFFFFF);
}

void setDialogValue(const wchar_t* name, DWORD value) {
  CKvEdRegistry settings;
  if (openSettings(settings)) settings.SetValueI(name, static_cast<int>(value));
}

// Unit mode 2 with no decimals writes 12 as "12"; OnPropertyChanged reads the text back in the
// same mode.
CString divisionText(short value) {
  wchar_t buffer[64] = {};
  kvdbRToS(value, 2, 0, buffer);
  return buffer;
}

}  // namespace

// The order must match the division indices of the row tables and the arguments in buildPreview:
// entry 9 is the pyramid's length and is passed there as d[9].
const wchar_t* const CKvMeshSetDilog::kVariables[kDivisionCount] = {
    L"DIVMESHBOXLENGTH",   L"DIVMESHBOXWIDTH",    L"DIVMESHBOXHEIGHT",    L"DIVMESHCONEAXIS",
    L"DIVMESHCONEHEIGHT",  L"DIVMESHCONEBASE",    L"DIVMESHCYLAXIS",      L"DIVMESHCYLHEIGHT",
    L"DIVMESHCYLBASE",     L"DIVMESHPYRLENGTH",   L"DIVMESHPYRHEIGHT",    L"DIVMESHPYRBASE",
    L"DIVMESHSPHEREAXIS",  L"DIVMESHSPHEREHEIGHT", L"DIVMESHWEDGELENGTH", L"DIVMESHWEDGEWIDTH",
    L"DIVMESHWEDGEHEIGHT", L"DIVMESHWEDGESLOPE",  L"DIVMESHWEDGEBASE",    L"DIVMESHTORUSPATH",
    L"DIVMESHTORUSSECTION"};

const wchar_t* const CKvMeshSetDilog::kSettingsKey = L"Dialogs\\MeshPrimitiveOptions";

IMPLEMENT_DYNAMIC(CKvMeshSetDilog, CKvUiDialog)

BEGIN_MESSAGE_MAP(CKvMeshSetDilog, CKvUiDialog)
  ON_NOTIFY(TVN_SELCHANGED, CKvMeshSetDilog::kTree, &CKvMeshSetDilog::OnTreeSelectionChanged)
  ON_BN_CLICKED(CKvMeshSetDilog::kAutoUpdate, &CKvMeshSetDilog::OnAutoUpdate)
  ON_BN_CLICKED(CKvMeshSetDilog::kUpdateNow, &CKvMeshSetDilog::OnUpdateNow)
  ON_CBN_SELCHANGE(CKvMeshSetDilog::kLevelBox, &CKvMeshSetDilog::OnLevelChanged)
  ON_MESSAGE(kPropListChangeMessage, &CKvMeshSetDilog::OnPropertyChanged)
  ON_BN_CLICKED(CKvMeshSetDilog::kZoomExtentsButton, &CKvMeshSetDilog::OnZoomExtents)
  ON_BN_CLICKED(CKvMeshSetDilog::kZoomButton, &CKvMeshSetDilog::OnZoomMode)
  ON_BN_CLICKED(CKvMeshSetDilog::kPanButton, &CKvMeshSetDilog::OnPanMode)
  ON_BN_CLICKED(CKvMeshSetDilog::kOrbitButton, &CKvMeshSetDilog::OnOrbitMode)
  ON_BN_CLICKED(IDHELP, &CKvMeshSetDilog::OnHelp)
END_MESSAGE_MAP()

CKvMeshSetDilog::CKvMeshSetDilog(CWnd* parent, HINSTANCE resources)
    : CKvUiDialog(IDD, parent, resources), m_resources(resources) {
  // The preview opens in pan mode.
  m_preview.setPanMode(true);
}

// Puts the scroll bar next to the list or hides it, and returns whether it is shown. The bar's
// position records whether the list has already been narrowed: a bar exactly 3 to the right of the
// list means that it has. Without that test repeated calls would go on taking width from the list
// or giving it back.
bool CKvPropListBox::ShowVertScroll() {
  CKvPropertiesScrollBar* bar = getScrollBar();
  CWnd* parent = GetParent();
  if (!bar || !bar->m_hWnd || !parent) return false;
  CRect list, placed;
  GetWindowRect(&list);
  parent->ScreenToClient(&list);
  bar->GetWindowRect(&placed);
  parent->ScreenToClient(&placed);
  // A bar never placed yet has no width: it takes the list's standard one.
  const int width = placed.Width() > 0 ? placed.Width() : GetScrollBarWidth();
  const bool beside = placed.left == list.right + 3;
  if (!bar->isShow(list.Height())) {
    if (beside) {
      bar->ShowWindow(SW_HIDE);
      // The list gets back what it gave up for the bar: 180 + 17 + 3 = 200.
      MoveWindow(list.left, list.top, list.Width() + width + 3, list.Height());
    }
    bar->ShowWindow(SW_HIDE);
    bar->InitScroll();
    return false;
  }
  if (beside) {
    bar->MoveWindow(list.right + 3, list.top, width, list.Height());
  } else {
    // With a list from 0 to 200 and a bar 17 wide, the bar goes to 183 and the list shrinks to
    // 180. The next call finds 180 + 3 = 183 and takes the bar as beside the list.
    bar->MoveWindow(list.right - width, list.top, width, list.Height());
    MoveWindow(list.left, list.top, list.Width() - width - 3, list.Height());
  }
  bar->InitScrollCore();
  bar->ShowWindow(SW_SHOW);
  bar->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  return true;
}

// The records belong to the dialog, not to the cells that show them; clearList frees them in the
// same way when the rows change.
CKvMeshSetDilog::~CKvMeshSetDilog() {
  for (_CKvDisplayProperty* record : m_records) delete record;
}

void CKvMeshSetDilog::loadIcons() {
  // The tree's pictures by image: box, cone, cylinder, pyramid, sphere,
  // wedge, torus.
  m_treeImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
  // The last two ids are out of numeric order because an image's position must equal the type
  // number given to InsertItem. The root shares image 0 with the box.
  for (int id : {3610, 3611, 3612, 3613, 3614, 3616, 3615}) {
    HICON icon = ::LoadIconW(m_resources, MAKEINTRESOURCEW(id));
    m_treeImages.Add(icon);
    if (icon) ::DestroyIcon(icon);
  }
  const int icons[4] = {3620, 3619, 3618, 3617};
  // The buttons own their icons; the three mode buttons stay check boxes,
  // so a click ticks them before the dialog hears of it.
  for (int i = 0; i < 4; ++i) {
    // Half the host's image size, but never larger than the button's face:
    // a larger picture would show only its middle.
    int cx = PxUiGetImageDPICx() / 2, cy = PxUiGetImageDPICy() / 2;
    if (CWnd* button = GetDlgItem(kViewButtons[i])) {
      CRect face;
      button->GetClientRect(&face);
      // A face of 20 by 18 leaves 14, so a 16 pixel icon is loaded at 14. A face without room
      // leaves the host's size.
      const int fits = std::min(face.Width(), face.Height()) - 4;
      if (fits > 0) {
        cx = std::min(cx, fits);
        cy = std::min(cy, fits);
      }
    }
    HICON icon = static_cast<HICON>(::LoadImageW(m_resources, MAKEINTRESOURCEW(icons[i]), IMAGE_ICON, cx, cy, 0));
    if (m_viewButtons[i].SubclassDlgItem(kViewButtons[i], this)) m_viewButtons[i].SetIcon(icon);
    else if (icon) ::DestroyIcon(icon);
  }
}

// The order matters: the divisions are read before a row or a preview uses them, and the list and
// the information pane exist before the box is selected, as the selection handler works on both.
BOOL CKvMeshSetDilog::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  for (int i = 0; i < kDivisionCount; ++i) jwutads::getVar(kVariables[i], m_divisions[i], true);

  loadIcons();
  CheckDlgButton(kAutoUpdate, dialogValue(kCheckUpdate, 1) == 0 ? BST_UNCHECKED : BST_CHECKED);

  if (m_preview.SubclassDlgItem(kPreview, this)) {
    OdDbDatabasePtr database = oddbHostApplicationServices()->createDatabase(true);
    m_previewBound = m_preview.bind(m_resources, database.get(), m_eye) == 0;
    if (OdGsView* view = m_preview.view()) {
      view->setMode(OdGsView::k2DOptimized);
      redrawPreview();
    }
    const int ticked = m_preview.panMode() ? kPanButton : m_preview.orbitMode() ? kOrbitButton
                       : m_preview.zoomWindowMode()  ? kZoomButton
                                                     : 0;
    // The mode handlers take the mode from their button's tick, so the button is ticked first;
    // otherwise the call would switch the mode off.
    tickViewButton(ticked);
    if (ticked == kPanButton) OnPanMode();
    if (ticked == kOrbitButton) OnOrbitMode();
    if (ticked == kZoomButton) OnZoomMode();
  }
  m_tree.SubclassDlgItem(kTree, this);
  m_tree.SetImageList(&m_treeImages, TVSIL_NORMAL);
  m_tree.DeleteAllItems();
  HTREEITEM root = m_tree.InsertItem(textOf(kPrimitivesRoot).c_str(), 0, 0);
  HTREEITEM box = nullptr;
  for (int type = 0; type < kTypeCount; ++type) {
    HTREEITEM item = m_tree.InsertItem(textOf(kTypeNames[type]).c_str(), type, type, root);
    if (type == kBox) box = item;
  }
  m_tree.Expand(root, TVE_EXPAND);

  if (CWnd* levels = GetDlgItem(kLevelBox)) {
    // buildPreview takes the position in the box as the level, so the levels are added from 0
    // upwards without gaps.
    for (int level = 0; level <= 4; ++level) {
      const std::wstring text = zarnFormat(textOf(kLevelItem).c_str(), level);
      const int at = static_cast<int>(levels->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
      levels->SendMessage(CB_SETITEMDATA, at, level);
    }
    levels->SendMessage(CB_SETCURSEL, 0, 0);
  }

  CRect place;
  if (CWnd* holder = GetDlgItem(kListPlace)) {
    holder->GetWindowRect(&place);
    ScreenToClient(&place);
  }
  m_list.Create(WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY,
                place, this, kList);
  m_info.m_title = textOf(kInformation).c_str();
  m_info.m_heading.Empty();
  m_info.m_description.Empty();
  m_info.Create(place, this);
  m_info.ShowWindow(SW_SHOW);
  for (int id : {kListPlace, kInfoShown})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_SHOW);
  if (CWnd* hidden = GetDlgItem(kInfoHidden)) hidden->ShowWindow(SW_HIDE);
  m_list.setBackGrdColor(0xE1E1E1);
  enableViewControls(true);
  if (CWnd* now = GetDlgItem(kUpdateNow)) now->EnableWindow(FALSE);

  // Selecting the box makes the tree send its selection notice, so OnTreeSelectionChanged runs
  // here and fills the list for the first time.
  m_tree.SelectItem(box);
  buildPreview();

  m_tips.Create(this, 2);
  if (CWnd* autoUpdate = GetDlgItem(kAutoUpdate)) m_tips.AddTool(autoUpdate, textOf(kAutoUpdateTip).c_str());
  if (CWnd* levels = GetDlgItem(kLevelBox)) m_tips.AddTool(levels, textOf(kLevelTip).c_str());
  // The whole list is one tool; PreTranslateMessage changes its text as the pointer moves between
  // cells.
  m_tips.AddTool(&m_list, L"");
  m_tips.Activate(TRUE);

  setResizeLayout();
  for (int id : {kListPlace, kInfoShown, kInfoHidden})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
  return TRUE;
}

// Extra width goes to the preview, while the list grows in height only. This has to run after
// m_list and m_info are created, because both are passed as windows and not by a control id.
void CKvMeshSetDilog::setResizeLayout() {
  for (int id : {3601, kListPlace}) StretchControlXY(id, 0, 100);
  StretchControlXY(&m_list, 0, 100);
  for (int id : {3634, kPreview}) StretchControlXY(id, 100, 100);
  StretchControlXY(3605, 100, 0);
  MoveControlY(3605, 100);
  MoveControlY(&m_info, 100);
  for (int id : {kInfoShown, kInfoHidden}) MoveControlY(id, 100);
  for (int id : {kZoomButton, kPanButton, kOrbitButton}) MoveControlX(id, 100);
  for (int id : {3608, kLevelBox, kAutoUpdate, kUpdateNow, IDOK, IDCANCEL, IDHELP}) MoveControlXY(id, 100, 100);
}

void CKvMeshSetDilog::redrawPreview() {
  if (OdGsView* view = m_preview.view()) {
    view->invalidate();
    view->update();
  }
}

// A value that is no button's id unticks them all.
void CKvMeshSetDilog::tickViewButton(int ticked) {
  for (int id : kViewButtons) CheckDlgButton(id, id == ticked ? BST_CHECKED : BST_UNCHECKED);
}

// Unlike the other three this is a single action and not a mode, so its button is unticked again
// at once.
void CKvMeshSetDilog::OnZoomExtents() {
  m_preview.setHomeView();
  m_preview.setPanMode(false);
  m_preview.setOrbitMode(false);
  CheckDlgButton(kZoomExtentsButton, BST_UNCHECKED);
}

// The click has already toggled the check box, so its tick is the wanted state, and a click on a
// ticked button ends the mode. Unticking the others leaves at most one mode shown.
void CKvMeshSetDilog::OnZoomMode() {
  m_preview.setZoomWindowMode(IsDlgButtonChecked(kZoomButton) == BST_CHECKED);
  m_preview.setPanMode(false);
  m_preview.setOrbitMode(false);
  if (m_preview.m_hWnd) m_preview.SetFocus();
  for (int id : {kZoomExtentsButton, kPanButton, kOrbitButton}) CheckDlgButton(id, BST_UNCHECKED);
}

void CKvMeshSetDilog::OnPanMode() {
  m_preview.setPanMode(IsDlgButtonChecked(kPanButton) == BST_CHECKED);
  m_preview.setZoomWindowMode(false);
  m_preview.setOrbitMode(false);
  if (m_preview.m_hWnd) m_preview.SetFocus();
  for (int id : {kZoomButton, kZoomExtentsButton, kOrbitButton}) CheckDlgButton(id, BST_UNCHECKED);
}

void CKvMeshSetDilog::OnOrbitMode() {
  m_preview.setOrbitMode(IsDlgButtonChecked(kOrbitButton) == BST_CHECKED);
  m_preview.setZoomWindowMode(false);
  m_preview.setPanMode(false);
  if (m_preview.m_hWnd) m_preview.SetFocus();
  for (int id : {kZoomButton, kPanButton, kZoomExtentsButton}) CheckDlgButton(id, BST_UNCHECKED);
}

BOOL CKvMeshSetDilog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int command = LOWORD(wParam);
  // A nonzero lParam means that a control sent the message. Only commands without one, such as a
  // menu's, and within the preview's range of numbers are handled here.
  if (lParam != 0 || command < CGsPreviewCtrl::kZoomExtents || command > CGsPreviewCtrl::kRealistic)
    return CKvUiDialog::OnCommand(wParam, lParam);
  switch (command) {
    case CGsPreviewCtrl::kZoomExtents: OnZoomExtents(); break;
    case CGsPreviewCtrl::kPanCommand:
      // A menu choice does not toggle the button, so it is ticked before the handler reads it; the
      // menu therefore turns a mode on and never off.
      CheckDlgButton(kPanButton, BST_CHECKED);
      OnPanMode();
      break;
    case CGsPreviewCtrl::kZoomCommand:
      CheckDlgButton(kZoomButton, BST_CHECKED);
      OnZoomMode();
      break;
    case CGsPreviewCtrl::kOrbitCommand:
      CheckDlgButton(kOrbitButton, BST_CHECKED);
      OnOrbitMode();
      break;
    default: redrawPreview(); break;  // a visual style: the control keeps which
  }
  return TRUE;
}

BOOL CKvMeshSetDilog::PreTranslateMessage(MSG* msg) {
  // The tip must be that of the cell under the pointer, so its text is brought up to date before
  // the message is relayed. The text is compared first, as otherwise the tip would be popped at
  // every mouse move within a cell.
  if (msg->message == WM_MOUSEMOVE && m_tips.m_hWnd) {
    if (m_list.m_hWnd && msg->hwnd == m_list.m_hWnd) {
      CPoint at(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
      if (CPropListSubItem* cell = m_list.getSubItem(at)) {
        const CString tip = cell->getItemTipText();
        CStringW shown;
        m_tips.GetText(shown, &m_list);
        if (shown != tip) {
          m_tips.Pop();
          m_tips.UpdateTipText(tip, &m_list);
        }
        m_tips.RelayEvent(msg);
      } else {
        m_tips.Pop();
      }
    } else {
      m_tips.RelayEvent(msg);
    }
  }
  // While a view mode is on, Escape ends that mode and goes no further, so the dialog stays open.
  // With no mode on, the key goes to the base class.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    bool inMode = false;
    for (int id : {kZoomButton, kPanButton, kOrbitButton}) inMode = inMode || IsDlgButtonChecked(id) == BST_CHECKED;
    if (inMode) {
      m_preview.setZoomWindowMode(false);
      m_preview.setPanMode(false);
      m_preview.setOrbitMode(false);
      for (int id : {kZoomButton, kPanButton, kOrbitButton}) CheckDlgButton(id, BST_UNCHECKED);
      SetFocus();
      return TRUE;
    }
  }
  return CKvUiDialog::PreTranslateMessage(msg);
}

void CKvMeshSetDilog::OnHelp() {
  const std::wstring topic = zarnFormat(L"%s %s", L"MESH", textOf(kHelpCommand).c_str());
  kvedHelp(nullptr, topic.c_str(), 0);
}

void CKvMeshSetDilog::enableViewControls(bool enable) {
  for (int id : kViewButtons)
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
  for (int id : {kAutoUpdate, kLevelBox})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
  if (CWnd* now = GetDlgItem(kUpdateNow))
    now->EnableWindow(enable && IsDlgButtonChecked(kAutoUpdate) != BST_CHECKED);
}

void CKvMeshSetDilog::clearList() {
  // The cells' editors die with the rows: the focus must not stay on one.
  const HWND focus = ::GetFocus();
  if (focus && m_list.m_hWnd && focus != m_list.m_hWnd && ::IsChild(m_list.m_hWnd, focus)) m_list.SetFocus();
  // The rows go before the records: the cells hold pointers to the records and would otherwise be
  // left pointing at freed memory. Redrawing is off meanwhile, so that a half-emptied list is not
  // painted.
  m_list.SetRedraw(FALSE);
  m_list.SendMessage(LB_RESETCONTENT, 0, 0);
  m_list.deleteAllItems();
  m_list.SetRedraw(TRUE);
  for (_CKvDisplayProperty* record : m_records) delete record;
  m_records.clear();
}

// Expects clearList to have run. Records left from other rows would stay at the front of
// m_records, and positions there would no longer match the rows of the table.
void CKvMeshSetDilog::buildList(int type) {
  m_type = type;
  auto* head = new CPropListItem(1);
  head->setParent(&m_list);
  OdArray<CPropListSubItem*> cells;
  const TypeRows& rows = kTypeRows[type];
  for (int row = 0; row < rows.count; ++row) {
    const DivisionRow& division = rows.rows[row];
    auto* cell = new CKvPropertyEditPButton(&m_list);
    auto* record = new _CKvDisplayProperty;
    record->addValue(textOf(division.name).c_str(),
                     OdGiVariant(OdString(divisionText(m_divisions[division.division]).GetString())));
    cell->setPropertyValueIndex(0);
    cell->setPropertyValue(record);
    cell->setItemDesc(textOf(division.description).c_str());
    // The position in m_records equals the row in the kind's table, which is how OnPropertyChanged
    // finds the division.
    m_records.push_back(record);
    cells.push_back(cell);
  }
  head->generateSubItem(textOf(kDivisionsTitle).c_str(), cells);
  head->setCollapsed(m_collapsed[type]);
  m_list.addItem(head);
}

void CKvMeshSetDilog::OnTreeSelectionChanged(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  HTREEITEM selected = m_tree.GetSelectedItem();
  m_itemText = selected ? m_tree.GetItemText(selected) : CString();
  // m_type is still the kind being left, so its folded state is saved under it before buildList
  // sets the new kind and restores that one's state.
  if (CPropListItem* head = m_list.getItem(0)) m_collapsed[m_type] = head->isCollapsed();
  clearList();
  m_list.ShowWindow(SW_SHOW);
  // The selection is recognised by its displayed text, so the names of the kinds must differ from
  // each other and from the root's.
  if (m_itemText == textOf(kPrimitivesRoot).c_str()) {
    if (m_info.m_hWnd) m_info.ShowWindow(SW_SHOW);
    m_list.ShowWindow(SW_HIDE);
    if (CWnd* shown = GetDlgItem(kInfoShown)) shown->ShowWindow(SW_SHOW);
    if (CWnd* hidden = GetDlgItem(kInfoHidden)) hidden->ShowWindow(SW_HIDE);
    enableViewControls(false);
    if (CWnd* now = GetDlgItem(kUpdateNow)) now->EnableWindow(FALSE);
    if (OdGsView* view = m_preview.view()) view->eraseAll();
    m_sample.release();
    redrawPreview();
    return;
  }
  for (int type = 0; type < kTypeCount; ++type) {
    if (m_itemText != textOf(kTypeNames[type]).c_str()) continue;
    buildList(type);
    buildPreview();
    for (int id : {kListPlace, kInfoShown, kInfoHidden})
      if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
    if (m_info.m_hWnd) m_info.ShowWindow(SW_HIDE);
    enableViewControls(true);
    UpdateData(TRUE);
    return;
  }
}

void CKvMeshSetDilog::OnAutoUpdate() {
  if (CWnd* now = GetDlgItem(kUpdateNow)) now->EnableWindow(IsDlgButtonChecked(kAutoUpdate) != BST_CHECKED);
}

void CKvMeshSetDilog::OnUpdateNow() { buildPreview(); }

void CKvMeshSetDilog::OnLevelChanged() {
  if (IsDlgButtonChecked(kAutoUpdate) == BST_CHECKED) buildPreview();
}

// Replaces the sample with a new mesh of fixed size, so within a kind only the divisions and the
// level change its look. A refused level or a failed build leaves the view empty, as the old
// sample is already gone.
void CKvMeshSetDilog::buildPreview() {
  OdGsView* view = m_preview.view();
  if (view) view->eraseAll();
  m_sample.release();
  CWnd* levels = GetDlgItem(kLevelBox);
  const int picked = levels ? static_cast<int>(levels->SendMessage(CB_GETCURSEL, 0, 0)) : 0;
  // With nothing selected the box answers -1, which counts as level 0.
  const short level = static_cast<short>(picked < 0 ? 0 : picked);
  if (!CJwThrDimenComnFun::isRightMeshSmoothLevel(level, true)) {
    redrawPreview();
    return;
  }
  const short* d = m_divisions;
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  OdResult made = eInvalidInput;
  switch (m_type) {
    case kBox: made = mesh->setBox(100, 100, 200, d[0], d[1], d[2], level); break;
    case kCone: made = mesh->setCone(70, 70, 150, d[3], d[4], d[5], 0.0, level); break;
    case kCylinder: made = mesh->setCylinder(70, 70, 150, d[6], d[7], d[8], level); break;
    case kPyramid: made = mesh->setPyramid(70, 150, d[9], d[10], d[11], 6, 0.0, level); break;
    case kSphere: made = mesh->setSphere(70, d[12], d[13], level); break;
    case kWedge: made = mesh->setWedge(100, 100, 200, d[14], d[15], d[16], d[17], d[18], level); break;
    case kTorus: made = mesh->setTorus(50, d[19], d[20], 0.5, 0.0, level); break;
    default: break;
  }
  if (made == eOk && view) {
    // The member keeps the mesh alive after the local pointer goes, for as long as the view draws
    // it.
    m_sample = mesh;
    view->add(m_sample.get(), m_preview.model());
  }
  redrawPreview();
}

// Returns false, with low and high untouched, for a row outside the current kind's table.
bool CKvMeshSetDilog::rangeOf(int row, int& low, int& high) const {
  const TypeRows& rows = kTypeRows[m_type];
  if (row < 0 || row >= rows.count) return false;
  low = rows.rows[row].low;
  high = rows.rows[row].high;
  return true;
}

void CKvMeshSetDilog::refuse(int low, int high) {
  // The check box silences the message for later refusals too, but the value is refused either
  // way. That choice is stored at once, so it outlasts a Cancel of the dialog.
  if (dialogValue(kPromptIfInvalid, 1) != 1) return;
  CKvMessageDlg message;
  message.setTitle(textOf(kInvalidInputTitle).c_str());
  message.addMessageLine(zarnFormat(textOf(kRangeMessage).c_str(), low, high).c_str());
  message.setPlainLayout();
  message.hideOkButton();
  message.setCancelText(textOf(kClose).c_str());
  message.showCheckBox();
  message.setCheckText(textOf(kDontShowAgain).c_str());
  message.DoModal();
  if (message.isChecked()) setDialogValue(kPromptIfInvalid, 0);
}

LRESULT CKvMeshSetDilog::OnPropertyChanged(WPARAM wParam, LPARAM) {
  auto* record = reinterpret_cast<_CKvDisplayProperty*>(wParam);
  int row = -1;
  for (size_t i = 0; i < m_records.size(); ++i)
    if (m_records[i] == record) row = static_cast<int>(i);
  if (!m_list.m_hWnd) return 0;
  // The row is tested first, so a record not found in m_records is never read; the list is merely
  // refreshed.
  if (row < 0 || !record->hasEntry(0) || record->newValues[0]->type() != OdGiVariant::kString) {
    m_list.RefurbishItem();
    return 0;
  }
  double typed = 0.0;
  short value = 0;
  bool accepted = false;
  int low = 0, high = 0;
  const bool hasRange = rangeOf(row, low, high);
  // Text that does not parse as a number brings no message and leaves m_refused alone; the row
  // simply shows its old value again.
  if (kvdbDisToF(record->newValues[0]->asString().c_str(), 2, &typed) == RTNORM && std::isfinite(typed)) {
    // A number far outside a short's range is no division either.
    const double whole = std::trunc(typed);
    // The fraction is cut off before the limits are tested: with 1 to 256, 256.9 becomes 256 and
    // is taken, while 0.5 becomes 0 and is refused. The cast to short waits for the test, as a
    // double outside the short's range has no defined result.
    accepted = !hasRange || (whole >= low && whole <= high);
    if (accepted) value = static_cast<short>(whole);
    if (!accepted) {
      m_refused = true;
      refuse(low, high);
    }
  }
  const int focused = m_list.getFocusednIndex();
  // This deletes the record as well, so nothing may be read from it afterwards, and the focused
  // index had to be taken earlier. The rebuilt rows show the stored divisions, which after a
  // refusal means the old value.
  clearList();
  if (accepted && hasRange) m_divisions[kTypeRows[m_type].rows[row].division] = value;
  buildList(m_type);
  if (IsDlgButtonChecked(kAutoUpdate) == BST_CHECKED) buildPreview();
  // Back to the row only while the user stays in the list: a click on
  // another control keeps its focus.
  const HWND focus = ::GetFocus();
  if (focused >= 0 && (!focus || focus == m_list.m_hWnd || ::IsChild(m_list.m_hWnd, focus)))
    m_list.setFocused(focused, 1);
  return 0;
}

void CKvMeshSetDilog::OnOK() {
  // A value typed but not yet taken (the focus left its cell for OK) is
  // taken before the divisions are written.
  // A value refused there keeps the dialog open, as the click on OK
  // would have been lost to the range message.
  if (CPropListSubItem* cell = m_list.m_hWnd ? m_list.getFocusedSubItem() : nullptr) {
    if (cell->isTextCell() && cell->GetValue()) {
      // The flag is cleared first, so that afterwards it speaks for this value alone. The return
      // below comes before anything is stored, so a refused value leaves the variables unchanged.
      m_refused = false;
      OnPropertyChanged(reinterpret_cast<WPARAM>(cell->getPropertyValue()), 0);
      if (m_refused) return;
    }
  }
  UpdateData(TRUE);
  setDialogValue(kCheckUpdate, IsDlgButtonChecked(kAutoUpdate) == BST_CHECKED ? 1 : 0);
  for (int i = 0; i < kDivisionCount; ++i) jwutads::setVar(kVariables[i], m_divisions[i], true);
  CKvUiDialog::OnOK();
}
