/*
 * Shows the current drawing's lights in a palette and keeps the rows in step with the drawing.
 * CKvLightList receives the drawing events; changed and appended lights only leave their ids in
 * modifiedLightIds and lastLightId, and Refurbish later opens them and passes them to the dialog's
 * updateLightRow, while erased lights are handled at once. CKvlightListDlg holds the list control
 * and m_rows, the records behind the rows, and turns clicks into the drawing's pick-first
 * selection. While the dialog is hidden a refresh leaves the list empty with listPending set, and
 * a refresh after it is shown fills it.
 */
#include "palette/LightList.h"

#include "commands/LightTexts.h"

#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/SystemVariables.h>
#include <spacekit/ResourceHandle.h>
#include <spacekit/RxCmdManager.h>

#include <host/CommandDispatch.h>
#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/Documents.h>
#include <host/PlotDeskServices.h>
#include <host/Selection.h>
#include <host/System.h>
#include <host/UiLibrary.h>
#include <host/ui/MainFrame.h>
#include <host/ui/UiServices.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLight.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/ResBuf.h>

#include <mfc/ExtensionModule.h>
#include <mfc/ListViewDefs.h>
#include <host/ModelessOperations.h>
#include <mfc/Menu.h>
#include <mfc/MessageMap.h>

#include <new>

// Set by initModule, cleared at unload or by the set's destructor. Null means there is no palette:
// getLightListState then reports 0 and the LightList command returns RTERROR.
CKvLightList* lightListPalette = nullptr;

RX_DEFINE_COMMAND_DESC(CKvLightListCmd)
RX_DEFINE_COMMAND_DESC(CKvLightListCloseCmd)

namespace {

// Both widths serve twice: setupList creates the columns with them, and OnHeaderEndTrack takes
// them as the smallest width a column can be dragged to.
constexpr int kTypeColumnWidth = 50;
constexpr int kNameColumnWidth = 120;

// The sort of the list, one for the process.
int sortColumn = 1;
// The two directions are kept apart, so sorting by type leaves the direction of the names as it
// was, and compareRows uses it among lights of one type.
bool nameAscending = false;
bool typeAscending = false;

// sculptorres as MFC's resource handle while it lives.
class LightListResourceScope {
 public:
  LightListResourceScope() : m_former(AfxGetResourceHandle()) {
    // Without a library handle the former handle simply stays in force; the destructor restores it
    // in either case.
    if (HINSTANCE library = g_ResourceHandle()) AfxSetResourceHandle(library);
  }
  ~LightListResourceScope() { AfxSetResourceHandle(m_former); }
  // A copy would restore the former handle a second time, possibly in the middle of another scope.
  LightListResourceScope(const LightListResourceScope&) = delete;
  LightListResourceScope& operator=(const LightListResourceScope&) = delete;

 private:
  HINSTANCE m_former;
};

// The image of a light type: distant 0, point 1, spot 2, web 3; type t
// otherwise t - 1.
int imageOfType(int type) { return type == OdDbLight::kWebLight ? 3 : type - 1; }

// Null when there is no document manager or no current document; callers must test it.
OdDbDatabase* currentDatabase() {
  KvApDocumentManager* manager = kvDocManagerPtr();
  KvApDocument* document = manager ? manager->curDocument() : nullptr;
  return document ? document->database() : nullptr;
}

// A menu of sculptorres with its item texts in the user's language.
void translateMenu(CMenu& menu) {
  // One table serves the three menus 7524, 7525 and 7526. An id that the given menu lacks makes
  // ModifyMenu fail without any effect, so the table may name more items than a menu has.
  static const struct {
    UINT id;
    unsigned textId;
    const wchar_t* text;
  } kItems[] = {{7507, 7527, L"删除(&D)"},     {7508, 7528, L"特性(&P)"}, {7509, 7530, L"自动(&A)"},
                {7510, 7531, L"开(&O)"},       {7511, 7532, L"关(&F)"},   {7512, 7533, L"信息面板(&I)"},
                {7501, 7534, L"关闭(&C)"},     {7502, 7533, L"信息面板(&I)"}};
  for (const auto& item : kItems)
    menu.ModifyMenu(item.id, MF_BYCOMMAND | MF_STRING, item.id, lightText(item.textId, item.text).c_str());
  // An item that opens a submenu has no command id to find it by, so it is looked up by position.
  // Each submenu found gets the same text, which holds only while the popup has a single one.
  if (CMenu* popup = menu.GetSubMenu(0))
    for (int position = 0; position < static_cast<int>(popup->GetMenuItemCount()); ++position)
      if (popup->GetSubMenu(position))
        popup->ModifyMenu(position, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(popup->GetSubMenu(position)->m_hMenu),
                          lightText(7529, L"光线轮廓显示(&G)").c_str());
}

template <class Command>
RxCommand* newLightListCommand() {
  // The command is constructed in place only when odrxAlloc gave memory; otherwise the factory
  // returns null.
  void* memory = odrxAlloc(sizeof(Command));
  return memory ? new (memory) Command : nullptr;
}

}  // namespace

// The filter of the event handlers: a light in the current drawing's model space and on the system
// light layer, whose name is compared without regard to case. refreshList does not use it and
// takes lights on other layers too. Null gives false, so callers may pass an event's object
// unchecked.
bool isListedLight(const OdDbObject* object) {
  if (!object || !object->isKindOf(OdDbLight::desc())) return false;
  // The model space comes from the current drawing, so a light belonging to another open drawing
  // fails the owner test below.
  OdDbDatabase* database = currentDatabase();
  if (!database) return false;
  // The list shows model space, also while paper space is current (a light
  // put into paper space was listed).
  const OdDbObjectId model = database->getModelSpaceId();
  // Events come also after the object was closed: it is read through an open of its own then.
  if (object->isReadEnabled()) {
    const OdDbEntity* entity = static_cast<const OdDbEntity*>(object);
    return entity->layer().iCompare(L"*ADSK_SYSTEM_LIGHTS") == 0 && entity->ownerId() == model;
  }
  OdDbEntity* entity = nullptr;
  // The last argument lets an erased object be opened as well, so that a light can still be judged
  // after its erase.
  if (oddbOpenObject(entity, object->objectId(), OdDb::kForRead, true) != eOk) return false;
  const bool listed = entity->layer().iCompare(L"*ADSK_SYSTEM_LIGHTS") == 0 && entity->ownerId() == model;
  entity->close();
  return listed;
}

// The info panel and the caption.

BEGIN_MESSAGE_MAP(CKvLightListButton, CButton)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKvLightListStatic, CStatic)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CKvLightListButton::OnEraseBkgnd(CDC* dc) {
  // The background is painted here in full; TRUE tells Windows not to erase it again.
  CJwSystem::instance()->uiServices()->themeProvider()->paintBackground(dc, this);
  return TRUE;
}

BOOL CKvLightListStatic::OnEraseBkgnd(CDC* dc) {
  CJwSystem::instance()->uiServices()->themeProvider()->paintBackground(dc, this);
  return TRUE;
}

// The dialog.

BEGIN_MESSAGE_MAP(CKvlightListDlg, CKvUiDialog)
  ON_NOTIFY(NM_CLICK, CKvlightListDlg::kList, &CKvlightListDlg::OnListClick)
  ON_NOTIFY(NM_RCLICK, CKvlightListDlg::kList, &CKvlightListDlg::OnListRightClick)
  ON_NOTIFY(NM_DBLCLK, CKvlightListDlg::kList, &CKvlightListDlg::OnListDoubleClick)
  ON_NOTIFY(LVN_COLUMNCLICK, CKvlightListDlg::kList, &CKvlightListDlg::OnColumnClick)
  ON_NOTIFY(LVN_BEGINLABELEDITW, CKvlightListDlg::kList, &CKvlightListDlg::OnBeginLabelEdit)
  ON_NOTIFY(HDN_ENDTRACKW, 0, &CKvlightListDlg::OnHeaderEndTrack)
  ON_WM_RBUTTONDOWN()
  ON_WM_CONTEXTMENU()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_COMMAND(7507, &CKvlightListDlg::OnErase)
  ON_COMMAND(7508, &CKvlightListDlg::OnProperties)
  ON_COMMAND(7509, &CKvlightListDlg::OnGlyphAuto)
  ON_COMMAND(7510, &CKvlightListDlg::OnGlyphOn)
  ON_COMMAND(7511, &CKvlightListDlg::OnGlyphOff)
  ON_COMMAND(7512, &CKvlightListDlg::OnInfoPanel)
END_MESSAGE_MAP()

CKvlightListDlg::CKvlightListDlg() : CKvUiDialog(IDD, nullptr, g_ResourceHandle()) {}

// The order matters: the base class must run before the controls can be subclassed, the columns
// must exist before refreshList adds rows, and layoutControls does nothing until the list has its
// window. The resource scope covers the bitmaps that setupList loads.
BOOL CKvlightListDlg::OnInitDialog() {
  LightListResourceScope resources;
  CKvUiDialog::OnInitDialog();
  list.SubclassDlgItem(kList, this);
  infoPanel.SubclassDlgItem(kInfoPanel, this);
  caption.SubclassDlgItem(kCaption, this);
  setupList();
  refreshList();
  layoutControls();
  if (tooltip.Create(this)) {
    const OdString tip = lightText(7517, L"单击列表上的光源以在模型中选择它。使用CTRL键进行多重选择。") +
                         lightText(7518, L"注意：平行光和阳光在模型中不作为界面对象显示。");
    tooltip.AddTool(&infoPanel, tip.c_str());
    // The list's tip starts empty; showRowTip puts in the name of the light under the pointer.
    tooltip.AddTool(&list, L"");
    tooltip.Activate(TRUE);
  }
  return TRUE;
}

// Runs on each mouse move over the list. The tip is popped and rewritten only when the name
// differs from the one it holds, so it does not flicker while the pointer stays on one row.
// Outside the rows the old text remains.
void CKvlightListDlg::showRowTip(CPoint point) {
  const int row = rowAtPoint(point);
  if (row < 0 || !tooltip.GetSafeHwnd()) return;
  wchar_t name[256] = {};
  list.GetItemText(row, 1, name, 256);
  CStringW current;
  tooltip.GetText(current, &list);
  if (!*name || current == name) return;
  tooltip.Pop();
  tooltip.UpdateTipText(name, &list);
}

void CKvlightListDlg::setupList() {
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  list.InsertColumn(0, lightText(7519, L"类型").c_str(), LVCFMT_LEFT, PxUiGetCtrlDPISize(kTypeColumnWidth));
  list.InsertColumn(1, lightText(7520, L"光源名称").c_str(), LVCFMT_LEFT, kNameColumnWidth);
  m_images.Create(21, 21, ILC_COLOR8 | ILC_MASK, 4, 2);
  // The loading order fixes the image indices that imageOfType returns: 7514 becomes 0 (distant),
  // 7513 becomes 1 (point), 7515 becomes 2 (spot) and 7516 becomes 3 (web). Black is the mask
  // colour, so black pixels are transparent.
  for (UINT bitmapId : {7514u, 7513u, 7515u, 7516u}) {
    CBitmap bitmap;
    if (bitmap.LoadBitmap(bitmapId)) m_images.Add(&bitmap, RGB(0, 0, 0));
  }
  list.SetImageList(&m_images, LVSIL_SMALL);
  const OdString text = lightText(7517, L"单击列表上的光源以在模型中选择它。使用CTRL键进行多重选择。") + L"\n" +
                        lightText(7518, L"注意：平行光和阳光在模型中不作为界面对象显示。");
  infoPanel.SetWindowText(text.c_str());
}

// The row's item data holds a key into m_rows, not an index, because sorting moves rows while the
// key travels with them. Keys keep counting up across refreshes. The new row goes to the end and
// the callers sort afterwards, so the returned index is good only until then.
int CKvlightListDlg::appendRow(const OdDbObjectId& id, const CString& name, int image) {
  const DWORD_PTR key = m_nextKey++;
  m_rows[key] = Row{id, name, image};
  const int row = list.InsertItem(list.GetItemCount(), L"", image);
  list.SetItemText(row, 1, name);
  list.SetItemData(row, key);
  return row;
}

// Rebuilds the list from nothing. The listed database is cleared first, so a list left pending
// belongs to no drawing and forgetDrawing has nothing to drop.
void CKvlightListDlg::refreshList() {
  list.DeleteAllItems();
  m_rows.clear();
  m_listedDatabase = nullptr;
  // A walk of all model space for a list nobody sees: it waits until the
  // palette is shown, and lists the drawing as it is then.
  listPending = !IsWindowVisible();
  if (listPending) return;
  m_listedDatabase = currentDatabase();
  if (OdDbDatabase* database = currentDatabase()) {
    OdDbBlockTableRecordPtr model = database->getModelSpaceId().openObject();
    if (!model.isNull())
      for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
        // While a reference is being edited, only lights in its working set are listed.
        if (jwutads::isRefEditting() && !jwutads::isObjInWorkset(it->objectId(), 1)) continue;
        OdDbEntityPtr entity = it->entity();
        // isA takes exact OdDbLight objects only, unlike the isKindOf test in isListedLight, and
        // the layer is not asked about.
        if (entity.isNull() || entity->isA() != OdDbLight::desc() || entity->isErased()) continue;
        const OdDbLight* light = static_cast<const OdDbLight*>(entity.get());
        appendRow(it->objectId(), light->name().c_str(), imageOfType(light->lightType()));
      }
  }
  // This prepares the call of sortRows: column 1 is already the sort column, so sortRows flips
  // nameAscending from false to true, and a fresh list always runs upwards by name.
  sortColumn = 1;
  nameAscending = false;
  typeAscending = false;
  sortRows(1);
}

// The list control passes the item data of two rows, which are keys into m_rows, and the dialog as
// the third argument. By type the image numbers are compared, so ascending order is distant,
// point, spot, web. Equal types fall through to the names in their own direction. wcscmp compares
// character codes, so "Zeta" comes before "alpha". A key without a record counts as equal.
int CALLBACK CKvlightListDlg::compareRows(LPARAM a, LPARAM b, LPARAM self) {
  const auto& rows = reinterpret_cast<CKvlightListDlg*>(self)->m_rows;
  const auto first = rows.find(static_cast<DWORD_PTR>(a));
  const auto second = rows.find(static_cast<DWORD_PTR>(b));
  if (first == rows.end() || second == rows.end()) return 0;
  if (sortColumn == 0 && first->second.image != second->second.image) {
    const int order = first->second.image > second->second.image ? 1 : -1;
    return typeAscending ? order : -order;
  }
  const int names = std::wcscmp(first->second.name, second->second.name);
  return nameAscending ? names : -names;
}

// The current column is reversed, another column starts ascending. After a refresh, for example, a
// first click on the type column sorts it ascending, a second click descending, and a click on the
// name column then gives ascending names again. Because of the flip, call this only for a user's
// choice or a prepared state; to keep the order, call SortItems directly.
void CKvlightListDlg::sortRows(int column) {
  if (column == sortColumn) {
    if (column == 1) nameAscending = !nameAscending;
    else typeAscending = !typeAscending;
  } else {
    sortColumn = column;
    (column == 1 ? nameAscending : typeAscending) = true;
  }
  list.SortItems(&CKvlightListDlg::compareRows, reinterpret_cast<DWORD_PTR>(this));
}

// Gives a null id for a row out of range, -1 included, and for a row without a record. Callers
// rely on this instead of checking the row themselves.
OdDbObjectId CKvlightListDlg::rowLight(int row) const {
  if (row < 0 || row >= list.GetItemCount()) return OdDbObjectId();
  const auto found = m_rows.find(list.GetItemData(row));
  return found == m_rows.end() ? OdDbObjectId() : found->second.id;
}

// The null test comes first because rowLight also answers with a null id for a row without a
// record, which would otherwise count as a match.
bool CKvlightListDlg::listsLight(const OdDbObjectId& id) const { return !id.isNull() && rowOfLight(id) >= 0; }

int CKvlightListDlg::rowOfLight(const OdDbObjectId& id) const {
  for (int row = 0; row < list.GetItemCount(); ++row)
    if (rowLight(row) == id) return row;
  return -1;
}

// Brings one row in line with its light: a missing row is added, an erased light loses its row,
// and an existing row gets the new name and image. Since it goes by isErased, a light whose erase
// was undone comes back as a new row. The light must be open for reading.
void CKvlightListDlg::updateLightRow(const OdDbLight* light) {
  if (!light) return;
  const int row = rowOfLight(light->objectId());
  if (row < 0) {
    if (light->isErased()) return;
    appendRow(light->objectId(), light->name().c_str(), imageOfType(light->lightType()));
    // Sorts directly, since sortRows with the current column would reverse the order each time a
    // light is added.
    list.SortItems(&CKvlightListDlg::compareRows, reinterpret_cast<DWORD_PTR>(this));
    return;
  }
  if (light->isErased()) {
    removeLightRow(light->objectId());
    return;
  }
  // rowOfLight found this row through its record, so the key is present and the lookup adds
  // nothing to m_rows. The row keeps its place; a changed name moves only with the next sort.
  const DWORD_PTR key = list.GetItemData(row);
  Row& record = m_rows[key];
  record.name = light->name().c_str();
  record.image = imageOfType(light->lightType());
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  item.iImage = record.image;
  list.SetItem(&item);
  list.SetItemText(row, 1, record.name);
}

void CKvlightListDlg::removeLightRow(const OdDbObjectId& id) {
  const int row = rowOfLight(id);
  if (row < 0) return;
  // The record goes first, because its key can be read only while the row exists.
  m_rows.erase(list.GetItemData(row));
  list.DeleteItem(row);
}

// Empties the list only when the closing drawing is the listed one, and returns whether it did.
// The mark goes back to -1, for which rowLight gives a null id, so a glyph command finds no light.
bool CKvlightListDlg::forgetDrawing(const OdDbDatabase* database) {
  if (!database || database != m_listedDatabase) return false;
  list.DeleteAllItems();
  m_rows.clear();
  m_mark = -1;
  m_listedDatabase = nullptr;
  return true;
}

// The ids come by value because each match is taken out of the copy, which shortens the later
// searches. Rows without a match lose their selection, so an empty array deselects the whole list.
// The mark ends on the last matching row.
void CKvlightListDlg::selectRows(OdArray<OdDbObjectId> ids) {
  for (int row = 0; row < list.GetItemCount(); ++row) {
    const OdDbObjectId id = rowLight(row);
    unsigned found = 0;
    if (!id.isNull() && ids.find(id, found)) {
      ids.removeAt(found);
      m_mark = row;
      list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    } else {
      // The mask of all bits clears the focus along with the selection.
      list.SetItemState(row, 0, static_cast<UINT>(-1));
    }
  }
}

// With unscaled sizes and an area 300 high, the caption takes 4 to 24 and the list starts at 25.
// With the info panel the list ends at 300 - 10 - 8 - 90 = 192 and the panel takes 200 to 290;
// without it the list reaches 290. In a very low window the list height becomes 0 rather than
// negative. A size message can arrive before the list is subclassed, hence the first test.
void CKvlightListDlg::layoutControls() {
  if (!list.GetSafeHwnd()) return;
  CRect area;
  GetWindowRect(&area);
  ScreenToClient(&area);
  const int left = area.left + PxUiGetCtrlDPISize(10), right = area.right - PxUiGetCtrlDPISize(10);
  caption.MoveWindow(left, area.top + PxUiGetCtrlDPISize(4), right - left, PxUiGetCtrlDPISize(20));
  const int top = area.top + PxUiGetCtrlDPISize(25);
  const int bottom = infoPanelVisible
                         ? area.bottom - PxUiGetCtrlDPISize(10) - PxUiGetCtrlDPISize(8) - PxUiGetCtrlDPISize(90)
                         : area.bottom - PxUiGetCtrlDPISize(10);
  list.MoveWindow(left, top, right - left, bottom > top ? bottom - top : 0);
  infoPanel.MoveWindow(left, bottom + PxUiGetCtrlDPISize(8), right - left, PxUiGetCtrlDPISize(90));
}

void CKvlightListDlg::toggleInfoPanel() {
  // The new state comes from the window itself, not from the flag. The flag must be set before
  // layoutControls, which reads it to place the list's lower edge.
  infoPanelVisible = !infoPanel.IsWindowVisible();
  infoPanel.ShowWindow(infoPanelVisible ? SW_SHOW : SW_HIDE);
  layoutControls();
}

// Makes the lights of the selected rows the drawing's pick-first set, replacing what was picked
// before. The first kvedSSAdd creates an empty set, and each light with a valid name is added to
// it. With no row selected the empty set is still passed on, which clears the pick. The set is
// freed here once it has been handed over.
void CKvlightListDlg::selectRowLights() {
  AdsName set = {0, 0};
  if (kvedSSAdd(nullptr, nullptr, set) != RTNORM) return;
  for (POSITION position = list.GetFirstSelectedItemPosition(); position;) {
    const OdDbObjectId id = rowLight(list.GetNextSelectedItem(position));
    AdsName name = {0, 0};
    if (!id.isNull() && oddbGetAdsName(name, id) == eOk) kvedSSAdd(name, set, set);
  }
  kvedSSSetFirst(set, nullptr);
  kvedSSFree(set);
  kvedUpdateDisplay();
}

void CKvlightListDlg::OnListClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  // A click beside the rows arrives with item -1 and leaves the drawing's selection alone.
  if (reinterpret_cast<NMITEMACTIVATE*>(header)->iItem < 0) return;
  selectRowLights();
}

void CKvlightListDlg::OnListRightClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const int row = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
  if (row < 0) return;
  LightListResourceScope resources;
  CMenu menu;
  if (!menu.LoadMenu(7524)) return;
  translateMenu(menu);
  // The mark must be set before markedLightGlyphDisplay reads it. It also stays behind for the
  // glyph commands of this menu, which act on the marked light alone.
  m_mark = row;
  const int glyph = markedLightGlyphDisplay();
  // The three glyph items have consecutive ids in the order of the values: 0 checks 7509 (auto), 1
  // checks 7510 (on) and 2 checks 7511 (off).
  menu.CheckMenuItem(7509 + glyph, MF_BYCOMMAND | MF_CHECKED);
  CMenu* popup = menu.GetSubMenu(0);
  bool distant = false;
  if (list.GetSelectedCount() == 1) {
    OdDbLightPtr light = OdDbLight::cast(rowLight(row).openObject().get());
    distant = !light.isNull() && light->lightType() == OdDbLight::kDistantLight;
  }
  // The third entry is removed by its position, for a single selected distant light or for two and
  // more selected rows. A change to the menu's order in the resource needs a change here.
  if (popup && (distant || list.GetSelectedCount() >= 2)) popup->RemoveMenu(2, MF_BYPOSITION);
  selectRowLights();
  POINT at{};
  ::GetCursorPos(&at);
  if (popup) popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CKvlightListDlg::OnListDoubleClick(NMHDR*, LRESULT* result) {
  *result = 0;
  // The first click of the pair has already made the row's light the pick-first set through
  // OnListClick.
  kvedMenuMacro(L"_properties", false);
}

void CKvlightListDlg::OnColumnClick(NMHDR* header, LRESULT* result) {
  sortRows(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
  *result = 0;
}

void CKvlightListDlg::OnHeaderEndTrack(NMHDR* header, LRESULT* result) {
  *result = 0;
  NMHEADERW* track = reinterpret_cast<NMHEADERW*>(header);
  if (!track->pitem || !(track->pitem->mask & HDI_WIDTH)) return;
  // A column dragged too narrow springs back to its minimum: a name column pulled to 80 becomes
  // 120. The corrected width goes into the notification and to the list, so that the two agree.
  const int minimum = track->iItem == 0 ? PxUiGetCtrlDPISize(kTypeColumnWidth) : kNameColumnWidth;
  if (track->pitem->cxy < minimum) track->pitem->cxy = minimum;
  list.SetColumnWidth(track->iItem, track->pitem->cxy);
  list.Invalidate();
}

// TRUE cancels the edit, so a light cannot be renamed in the list.
void CKvlightListDlg::OnBeginLabelEdit(NMHDR*, LRESULT* result) { *result = TRUE; }

void CKvlightListDlg::OnRButtonDown(UINT flags, CPoint point) {
  CRect panel;
  infoPanel.GetWindowRect(&panel);
  ScreenToClient(&panel);
  // The panel's rectangle was turned into client coordinates because the click point is in them.
  // Inside the panel this menu does not appear.
  if (!panel.PtInRect(point)) {
    LightListResourceScope resources;
    CMenu menu;
    if (menu.LoadMenu(7525)) {
      translateMenu(menu);
      if (infoPanelVisible) menu.CheckMenuItem(7512, MF_BYCOMMAND | MF_CHECKED);
      POINT at{};
      ::GetCursorPos(&at);
      if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
    }
  }
  CKvUiDialog::OnRButtonDown(flags, point);
}

void CKvlightListDlg::OnSize(UINT type, int cx, int cy) {
  CKvUiDialog::OnSize(type, cx, cy);
  layoutControls();
}

BOOL CKvlightListDlg::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, ::GetSysColor(COLOR_MENU));
  return TRUE;
}

// Sees messages before the controls do. The tooltip control needs the mouse messages relayed to
// it, and a move over the list then updates the row's tip; the point is already in the list's
// client coordinates, as rowAtPoint expects.
BOOL CKvlightListDlg::PreTranslateMessage(MSG* msg) {
  if (msg && tooltip.GetSafeHwnd() &&
      (msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONUP || msg->message == WM_MOUSEMOVE)) {
    tooltip.RelayEvent(msg);
    if (msg->message == WM_MOUSEMOVE && msg->hwnd == list.GetSafeHwnd())
      showRowTip(CPoint(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)));
  }
  // The five keys stop here. Return and Escape would reach the dialog's default OK and Cancel
  // handling, and Up and Down would move the selection in the list without selectRowLights passing
  // it to the drawing.
  if (msg && msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_DELETE) eraseSelectedLights();
    if (msg->wParam == VK_DELETE || msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || msg->wParam == VK_UP ||
        msg->wParam == VK_DOWN)
      return TRUE;
  }
  return CKvUiDialog::PreTranslateMessage(msg);
}

void CKvlightListDlg::OnErase() { eraseSelectedLights(); }

void CKvlightListDlg::eraseSelectedLights() {
  // ERASE takes the drawing's pick-first set: it holds the selected rows'
  // lights alone, or the objects picked in the drawing went along.
  if (list.GetSelectedCount() == 0) return;
  selectRowLights();
  kvedMenuMacro(L"_.ERASE", false);
}
void CKvlightListDlg::OnProperties() { kvedMenuMacro(L"_properties", false); }
void CKvlightListDlg::OnGlyphAuto() { setMarkedLightGlyph(0); }
void CKvlightListDlg::OnGlyphOn() { setMarkedLightGlyph(1); }
void CKvlightListDlg::OnGlyphOff() { setMarkedLightGlyph(2); }
void CKvlightListDlg::OnInfoPanel() { toggleInfoPanel(); }

// Falls back to 0, the automatic display, when there is no document, the read lock is refused or
// the marked row has no light that opens. Once taken, the lock is released whether or not the
// light opened.
int CKvlightListDlg::markedLightGlyphDisplay() {
  KvApDocument* document = kvDocManagerPtr() ? kvDocManagerPtr()->curDocument() : nullptr;
  if (!document || zarnLockDocument(document, KvApDocLockMode::kRead) != 0) return 0;
  int display = 0;
  OdDbLight* light = nullptr;
  if (oddbOpenObject(light, rowLight(m_mark), OdDb::kForRead) == eOk) {
    display = light->glyphDisplay();
    light->close();
  }
  zarnUnlockDocument(document);
  return display;
}

void CKvlightListDlg::setMarkedLightGlyph(int value) {
  KvApDocument* document = kvDocManagerPtr() ? kvDocManagerPtr()->curDocument() : nullptr;
  if (!document) return;
  // The change is one undo step of its own; every start gets its end.
  kvedSendModelessOperationStart(L"");
  // The palette works outside any command: it changes the drawing only under a write lock.
  if (zarnLockDocument(document, KvApDocLockMode::kWrite) == 0) {
    OdDbLight* light = nullptr;
    // A light that does not open is left unchanged, and only a locked layer is reported. The light
    // is closed before the lock is given back.
    const OdResult opened = oddbOpenObject(light, rowLight(m_mark), OdDb::kForWrite);
    if (opened == eOk) {
      light->setGlyphDisplay(static_cast<OdDbLight::GlyphDisplayType>(value));
      light->close();
    } else if (opened == eOnLockedLayer) {
      // The glyph stays as it was: said, or the menu would seem to do nothing.
      kvutPrintf(L"%s", lightText(4029, L"\n该对象在锁定的图层上。").c_str());
    }
    zarnUnlockDocument(document);
    kvedUpdateDisplay();
  }
  kvedSendModelessOperationEnded(L"");
}

// Takes a point in the list's client coordinates and returns -1 when no row is there. LVIR_BOUNDS
// covers the whole row, so the type column counts as well as the name.
int CKvlightListDlg::rowAtPoint(CPoint point) {
  for (int row = 0; row < list.GetItemCount(); ++row) {
    CRect bounds;
    if (list.GetItemRect(row, &bounds, LVIR_BOUNDS) && bounds.PtInRect(point)) return row;
  }
  return -1;
}

// The palette set.

BEGIN_MESSAGE_MAP(CKvLightList, CKvRxPaletteSet)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CONTEXTMENU()
  ON_WM_RBUTTONDOWN()
  ON_COMMAND(7501, &CKvLightList::OnHidePalette)
  ON_COMMAND(7502, &CKvLightList::OnToggleInfoPanel)
END_MESSAGE_MAP()

CKvLightList::CKvLightList() { SetControlBarId(kSetId); }

// The dialog's window is destroyed before its object, which the window still refers to. Clearing
// the global keeps the commands and getLightListState from using a deleted set, whoever deletes
// it.
CKvLightList::~CKvLightList() {
  if (dialog) {
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    delete dialog;
    dialog = nullptr;
  }
  if (lightListPalette == this) lightListPalette = nullptr;
}

int CKvLightList::OnCreate(LPCREATESTRUCT cs) {
  // Returning -1 makes Windows give up creating the palette's window.
  if (CKvRxPaletteSet::OnCreate(cs) == -1) return -1;
  dialog = new (std::nothrow) CKvlightListDlg;
  if (!dialog) return -1;
  // The dialog template is looked up in the current resource library, so the scope must be open
  // before Create.
  LightListResourceScope resources;
  dialog->Create(CKvlightListDlg::IDD, this);
  dialog->ShowWindow(SW_SHOW);
  return 0;
}

void CKvLightList::OnSize(UINT type, int cx, int cy) {
  CKvRxPaletteSet::OnSize(type, cx, cy);
  // The palette may be sized before its dialog exists. Moving the dialog sends it a size message
  // of its own, which lays out its controls.
  if (!dialog || !dialog->GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  dialog->MoveWindow(&client);
}

void CKvLightList::OnRButtonDown(UINT flags, CPoint point) {
  LightListResourceScope resources;
  CMenu menu;
  // The menu comes up only while the info panel is shown, which is why its item is checked without
  // a further test.
  if (dialog && dialog->infoPanelVisible && menu.LoadMenu(7526)) {
    translateMenu(menu);
    menu.CheckMenuItem(7502, MF_BYCOMMAND | MF_CHECKED);
    POINT at{};
    ::GetCursorPos(&at);
    if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
  }
  CKvRxPaletteSet::OnRButtonDown(flags, point);
}

void CKvLightList::OnToggleInfoPanel() {
  if (dialog) dialog->toggleInfoPanel();
}

void CKvLightList::GetMinSize(CSize& size) const {
  size = CSize(PxUiGetCtrlDPISize(150), PxUiGetCtrlDPISize(100));
}

// Hiding keeps the dialog and its rows. The frame is laid out again at the end so that the other
// panes take up the freed space.
void CKvLightList::hidePalette() {
  ShowPane(FALSE, TRUE, FALSE);
  setVisible(false);
  if (CMDIFrameWndEx* frame = kvedGetZarnFrame()) frame->RecalcLayout();
}

void CKvLightList::showPalette() {
  ShowPane(TRUE, TRUE, TRUE);
  setVisible(true);
  if (CMDIFrameWndEx* frame = kvedGetZarnFrame()) frame->RecalcLayout();
}

// Carries the drawing's pick-first selection over to the rows. Objects other than lights are
// skipped, and when nothing is picked the empty array clears the selection in the list.
void CKvLightList::pickfirstModified() {
  if (!dialog) return;
  OdArray<OdDbObjectId> ids;
  AdsName implied = {0, 0};
  if (kvedSSGet(L"I", nullptr, nullptr, nullptr, implied) == RTNORM) {
    long count = 0;
    kvedSSLength(implied, &count);
    for (long i = 0; i < count; ++i) {
      AdsName name = {0, 0};
      OdDbObjectId id;
      if (kvedSSName(implied, i, name) != RTNORM || oddbGetObjectId(id, name) != eOk) continue;
      OdDbObjectPtr object = id.openObject();
      if (!object.isNull() && object->isA() == OdDbLight::desc()) ids.append(id);
    }
    kvedSSFree(implied);
  }
  dialog->selectRows(ids);
}

// Only notes the id; the row is updated in Refurbish. One light may be queued several times, which
// merely repeats the same update. Erased lights are left to objectErased.
void CKvLightList::objectModified(const OdDbDatabase*, const OdDbObject* object) {
  if (!object || !object->isModified() || !isListedLight(object) || object->isErased()) return;
  lastLightId = object->objectId();
  modifiedLightIds.append(object->objectId());
}

void CKvLightList::objectErased(const OdDbDatabase*, const OdDbObject* object, int) {
  // A refresh lists the lights off the light layer too: a row follows its
  // light's erase whatever the layer.
  if (!dialog || !object || !object->isKindOf(OdDbLight::desc())) return;
  if (!isListedLight(object) && !dialog->listsLight(object->objectId())) return;
  // An object still open for reading is used as it is; otherwise it is opened here, erased or not.
  // updateLightRow then decides by isErased whether the row goes or comes back.
  if (object->isReadEnabled()) {
    dialog->updateLightRow(static_cast<const OdDbLight*>(object));
    return;
  }
  OdDbLight* light = nullptr;
  if (oddbOpenObject(light, object->objectId(), OdDb::kForRead, true) != eOk) return;
  dialog->updateLightRow(light);
  light->close();
}

// Lights appended in one go (a copy, a paste, an explode) each wait for the
// idle refresh: with the last one alone, the others had no rows.
void CKvLightList::objectAppended(const OdDbDatabase*, const OdDbObject* object) {
  if (!isListedLight(object) || object->isErased()) return;
  lastLightId = object->objectId();
  modifiedLightIds.append(object->objectId());
}

void CKvLightList::objectUnAppended(const OdDbDatabase*, const OdDbObject* object) {
  if (!isListedLight(object)) return;
  lastLightId = object->objectId();
  // The light leaves the drawing (its creation undone) and cannot be opened
  // at idle time: its row goes now.
  if (dialog && dialog->GetSafeHwnd()) dialog->removeLightRow(object->objectId());
}

// A redone creation brings the light back after objectUnAppended removed its row, so it is queued
// like a new one.
void CKvLightList::objectReAppended(const OdDbDatabase*, const OdDbObject* object) {
  if (!isListedLight(object)) return;
  lastLightId = object->objectId();
  modifiedLightIds.append(object->objectId());
}

void CKvLightList::documentActivated(KvApDocument*) {
  // The refresh lists the drawing made current as it is: what the former
  // one had waiting for the idle refresh would become rows of this one.
  modifiedLightIds.clear();
  lastLightId = OdDbObjectId();
  if (dialog && dialog->GetSafeHwnd()) dialog->refreshList();
}

// Rows and waiting ids of a drawing that closes would name freed lights:
// they go with it, also when another drawing is listed (the idle refresh
// opened them), and the next activation lists the next drawing.
void CKvLightList::documentToBeDestroyed(KvApDocument* document) {
  if (!document) return;
  const OdDbDatabase* closing = document->database();
  // Runs from the end so that removeAt does not shift ids still to be looked at. With three ids
  // the index goes 2, 1, 0; with none the loop is not entered.
  for (unsigned i = modifiedLightIds.size(); i-- > 0;)
    if (modifiedLightIds[i].database() == closing) modifiedLightIds.removeAt(i);
  if (!lastLightId.isNull() && lastLightId.database() == closing) lastLightId = OdDbObjectId();
  if (dialog && dialog->GetSafeHwnd()) dialog->forgetDrawing(closing);
}

// Works through what the events left behind, in one of three ways: fill a pending list, update the
// queued lights, or update the last light alone. With three lights queued, the first call updates
// all three, the next one the last light again, and after that nothing is left until a new event.
// While the dialog is still hidden, refreshList only marks the list as pending again.
void CKvLightList::Refurbish() {
  if (!dialog || !dialog->GetSafeHwnd()) return;
  // Shown by the host's docking: the list left empty while hidden is
  // filled; it holds every change the waiting ids would bring.
  if (dialog->listPending) {
    modifiedLightIds.clear();
    lastLightId = OdDbObjectId();
    dialog->refreshList();
    return;
  }
  if (!modifiedLightIds.isEmpty()) {
    for (const OdDbObjectId& id : modifiedLightIds) {
      OdDbLight* light = nullptr;
      // Erased lights must open too, so that updateLightRow can take their rows away. Ids that no
      // longer open are passed over.
      if (id.isNull() || oddbOpenObject(light, id, OdDb::kForRead, true) != eOk) continue;
      dialog->updateLightRow(light);
      light->close();
    }
    modifiedLightIds.clear();
    return;
  }
  if (lastLightId.isNull()) return;
  OdDbLight* light = nullptr;
  if (oddbOpenObject(light, lastLightId, OdDb::kForRead, true) == eOk) {
    dialog->updateLightRow(light);
    light->close();
  }
  lastLightId = OdDbObjectId();
}

void CKvLightList::SetSysState(bool shown) { jwutads::setVar(L"LIGHTLISTSTATE", short(shown ? 1 : 0), true); }

// The host's getter for LIGHTLISTSTATE: the value is worked out at each call from the palette's
// visibility, not stored. The new buffer is handed to the caller and is null when it could not be
// allocated.
resbuf* getLightListState() {
  resbuf* value = odutNewRb(RTSHORT);
  if (value) value->resval.rint = lightListPalette && lightListPalette->IsWindowVisibleEx() ? 1 : 0;
  return value;
}

int CKvLightListCmd::execute() {
  if (!lightListPalette) return RTERROR;
  // The palette is shown before the refresh, because refreshList on a hidden dialog lists nothing
  // and only sets listPending.
  lightListPalette->showPalette();
  if (!lightListPalette->dialog) return RTERROR;
  lightListPalette->dialog->refreshList();
  return RTCAN;
}

int CKvLightListCloseCmd::execute() {
  if (lightListPalette) lightListPalette->hidePalette();
  return RTCAN;
}

RxCommand* lightListCmdFactory() { return newLightListCommand<CKvLightListCmd>(); }
RxCommand* lightListCloseCmdFactory() { return newLightListCommand<CKvLightListCloseCmd>(); }
void lightListCmdEntry() { RxCmdManager::cmdEntryPoint(&lightListCmdFactory); }
void lightListCloseCmdEntry() { RxCmdManager::cmdEntryPoint(&lightListCloseCmdFactory); }
