/*
 * Shows the point clouds of the current drawing's layouts in a palette, as a sortable list and as
 * a tree. CollectPointClouds and the database events feed AddPointCloud, which builds one model
 * entry per cloud, keyed by object id; FillListView and FillTreeView then hand raw pointers to the
 * entries' items to the two controls. Because rows keep those pointers, a replaced or removed
 * entry is retired, not freed, until both views have been refilled. Events change the model at
 * once but only set refreshPending, and Refurbish does the refill later. The command creates the
 * panel on first use and shows it.
 */
#include <sculptor/pointcloud/PointCloudManager.h>

#include <sculptor/frame/ModuleLifecycle.h>
#include <sculptor/frame/SculptorResources.h>
#include <sculptor/pointcloud/PointCloudTexts.h>

#include <kitbase/ui/KvRxPaletteSetManager.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/Documents.h>
#include <host/FileSearch.h>
#include <host/System.h>
#include <host/UiLibrary.h>
#include <host/ui/MainFrame.h>
#include <host/ui/ThemeProvider.h>
#include <host/ui/UiServices.h>

#include <mfc/DataExchange.h>
#include <mfc/Dc.h>
#include <mfc/ListViewDefs.h>
#include <mfc/MessageMap.h>
#include <win32/Resources.h>

#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbPointCloudEx.h>

#include <algorithm>
#include <cwctype>
#include <new>
#include <string>

RX_DEFINE_COMMAND_DESC(CJwPointCloudManagerCmd)

namespace {

using pointcloudtext::Text;

constexpr Text kBand = {8602, L"Regions and Scans"};
constexpr Text kName = {8605, L"Name"};
constexpr Text kType = {8607, L"Type"};
constexpr Text kProject = {8608, L"Project"};
constexpr Text kSearchCue = {8609, L"Search"};
constexpr Text kScans = {8613, L"Scans"};
constexpr Text kListViewTip = {8603, L"List View"};
constexpr Text kTreeViewTip = {8604, L"Tree View"};

std::wstring managerText(const Text& what) { return pointcloudtext::load(what); }

std::wstring managerLowered(const wchar_t* value) {
  std::wstring result = value ? value : L"";
  for (wchar_t& c : result) c = static_cast<wchar_t>(std::towlower(c));
  return result;
}

// The name begins with the text, without regard to case.
bool beginsWith(const CString& name, const CString& typed) {
  // Both sides are lowered first, so "scan" finds "Scan_01". The length test keeps a name shorter
  // than the typed text from matching. An empty text would match each name, which is why the
  // search returns early on one.
  const std::wstring whole = managerLowered(name.GetString());
  const std::wstring start = managerLowered(typed.GetString());
  return whole.size() >= start.size() && whole.compare(0, start.size(), start) == 0;
}

// The folder is cut before the dot is looked for, so a dot in a folder name does no harm. Just the
// last extension goes: "C:\scans\hall.v2.rcs" gives "hall.v2", and a name without a dot stays
// whole.
std::wstring fileNameOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  return name;
}

// The host's theme provider when it reports the dark theme; null in the light one.
const CJwThemeProvider* managerDarkTheme() {
  CJwSystem* host = CJwSystem::instance();
  CJwUiServices* services = host ? host->uiServices() : nullptr;
  const CJwThemeProvider* theme = services ? services->themeProvider() : nullptr;
  return theme && theme->isDarkTheme() ? theme : nullptr;
}

// The dark theme's colour by number, else the system colour.
COLORREF managerColour(int themeNumber, int systemColour) {
  // The theme is asked for on each call and not cached, so a switch between dark and light shows
  // with the next painting.
  const CJwThemeProvider* dark = managerDarkTheme();
  return dark ? dark->themeColor(themeNumber) : ::GetSysColor(systemColour);
}

// Null when no document is current; callers then leave their data as it is.
OdDbDatabase* managerDatabase() {
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* document = documents ? documents->curDocument() : nullptr;
  return document ? document->database() : nullptr;
}

}  // namespace

// ---- pictures ----

int addLibraryBitmap(CImageList& images, HINSTANCE library, UINT id) {
  // Returns the picture's index in the list, or -1 when it can't be loaded. White becomes the
  // transparent colour. The image list makes its own copy, so the CBitmap may delete the loaded
  // one when it goes out of scope.
  HBITMAP loaded = library ? ::LoadBitmapW(library, MAKEINTRESOURCEW(id)) : nullptr;
  if (!loaded) return -1;
  CBitmap bitmap;
  bitmap.Attach(loaded);
  return images.Add(&bitmap, RGB(255, 255, 255));
}

// ---- the list's header ----

void CKvPanelListHeader::setUpImages() {
  // The image list is created once; later calls, such as those after a theme change, just replace
  // the pictures in it.
  if (!m_images.GetSafeHandle())
    m_images.Create(PxUiGetCtrlDPISize(14), PxUiGetCtrlDPISize(14), ILC_COLOR24 | ILC_MASK, 2, 0);
  loadSortImages();
}

void CKvPanelListHeader::setResources(HINSTANCE library) {
  m_resources = library;
  setUpImages();
}

void CKvPanelListHeader::loadSortImages() {
  if (!m_images.GetSafeHandle()) return;
  // Remove(-1) empties the list, so the new pictures are numbered from 0 again. The indices are
  // kept as returned: if the first picture is missing, m_upImage is -1 and the second one gets
  // index 0.
  m_images.Remove(-1);
  HINSTANCE library = m_resources ? m_resources : getModuleResourceHandle();
  m_upImage = addLibraryBitmap(m_images, library, 8632);
  m_downImage = addLibraryBitmap(m_images, library, 8633);
}

BEGIN_MESSAGE_MAP(CKvPanelListHeader, CHeaderCtrl)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CKvPanelListHeader::markSorted(int column, bool ascending) {
  m_column = column;
  m_ascending = ascending;
  for (int index = 0; index < GetItemCount(); ++index) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    GetItem(index, &item);
    // Keeping just the alignment bits clears an arrow left from an earlier sort. It also clears
    // HDF_STRING, which has to be set again for the label to count as text.
    item.fmt &= HDF_JUSTIFYMASK;
    item.fmt |= HDF_STRING;
    if (index == column) item.fmt |= HDF_BITMAP_ON_RIGHT | (ascending ? HDF_SORTUP : HDF_SORTDOWN);
    SetItem(index, &item);
  }
}

// Paints the header items completely, with background, separator, label and sort arrow, so that
// they follow the dark theme. The CPaintDC must be created even if there are no items, since it
// validates the window; otherwise WM_PAINT would keep coming.
void CKvPanelListHeader::OnPaint() {
  CPaintDC dc(this);
  const COLORREF background = managerColour(30, COLOR_WINDOW);
  const COLORREF textColour = managerColour(31, COLOR_WINDOWTEXT);
  const COLORREF separator = managerDarkTheme() ? RGB(101, 101, 101) : RGB(224, 224, 224);
  for (int index = 0; index < GetItemCount(); ++index) {
    CRect rect;
    GetItemRect(index, &rect);
    dc.FillSolidRect(&rect, background);
    dc.FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), separator);
    wchar_t label[256] = L"";
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.pszText = label;
    item.cchTextMax = 256;
    GetItem(index, &item);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(textColour);
    CRect textRect = rect;
    textRect.left += 5;
    dc.DrawText(label, -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_WORD_ELLIPSIS);
    // The direction is read back from the format bits that markSorted set. The result is -1, and
    // no arrow is drawn, for an unsorted column or when the picture failed to load.
    const int arrow = (item.fmt & HDF_SORTUP) ? m_upImage : (item.fmt & HDF_SORTDOWN) ? m_downImage : -1;
    if (arrow >= 0) {
      // The arrow, DPI 16 in from the right edge, centred on the item.
      const int size = PxUiGetCtrlDPISize(14);
      m_images.Draw(&dc, arrow, CPoint(rect.right - PxUiGetCtrlDPISize(16), rect.top + (rect.Height() - size) / 2),
                    ILD_TRANSPARENT);
    }
  }
}

// ---- the list ----

BEGIN_MESSAGE_MAP(KvUiPanelListCtrl, CListCtrl)
  ON_NOTIFY(HDN_DIVIDERDBLCLICKW, 0, &KvUiPanelListCtrl::OnDividerDoubleClick)
  ON_NOTIFY(HDN_DIVIDERDBLCLICKA, 0, &KvUiPanelListCtrl::OnDividerDoubleClick)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void KvUiPanelListCtrl::setResources(HINSTANCE library) {
  m_resources = library;
  loadIcons();
  // The header is a window of its own and may not be hooked yet; once it is, it gets its pictures
  // from the same module as the rows.
  if (header.GetSafeHwnd()) header.setResources(library);
}

void KvUiPanelListCtrl::loadIcons() {
  if (!m_icons.GetSafeHandle()) m_icons.Create(PxUiGetCtrlDPISize(16), PxUiGetCtrlDPISize(16), ILC_COLOR24 | ILC_MASK, 2, 0);
  m_icons.Remove(-1);
  HINSTANCE library = m_resources ? m_resources : getModuleResourceHandle();
  // The order matters: DrawItem uses picture 1 for an item of kind 1 and picture 0 for others.
  addLibraryBitmap(m_icons, library, 8637);
  addLibraryBitmap(m_icons, library, 8642);
}

void KvUiPanelListCtrl::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  // Hooks the list's header so that it paints itself through CKvPanelListHeader. The last test
  // prevents a second hooking, because OnInitDialog tries again in case no header was there yet.
  if (CHeaderCtrl* own = GetHeaderCtrl(); own && own->GetSafeHwnd() && !header.GetSafeHwnd())
    header.SubclassWindow(own->GetSafeHwnd());
}

// The text of a cell for both drawing and column fitting, since the rows themselves are inserted
// with empty text. The type column reads the same for each item, although compare orders it by
// kind.
CString KvUiPanelListCtrl::cellText(const PointCloudItem& item, int column) const {
  if (column == 0) return item.name;
  if (column == 1) return CString(managerText(kScans).c_str());
  return item.project;
}

void KvUiPanelListCtrl::DrawItem(LPDRAWITEMSTRUCT draw) {
  const int row = static_cast<int>(draw->itemID);
  const PointCloudItem* item = itemOf(GetItemData(row));
  CDC* dc = CDC::FromHandle(draw->hDC);
  const UINT state = GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED | LVIS_DROPHILITED);
  // A selected row is highlighted when it also has the focus or the list has LVS_SHOWSELALWAYS; a
  // drop target is highlighted in either case.
  const bool highlighted =
      (state & LVIS_DROPHILITED) ||
      ((state & LVIS_SELECTED) && ((state & LVIS_FOCUSED) || (GetStyle() & LVS_SHOWSELALWAYS)));
  const COLORREF background =
      highlighted ? ::GetSysColor(COLOR_HIGHLIGHT) : managerColour(30, COLOR_WINDOW);
  const COLORREF foreground =
      highlighted ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : managerColour(31, COLOR_WINDOWTEXT);
  const int saved = dc->SaveDC();
  dc->FillSolidRect(&draw->rcItem, background);
  dc->SetTextColor(foreground);
  dc->SetBkMode(TRANSPARENT);
  // A row without an item keeps its plain background.
  if (item) {
    for (int column = 0; column < 3; ++column) {
      CRect cell;
      if (!GetSubItemRect(row, column, LVIR_LABEL, cell)) continue;
      cell.left += PxUiGetCtrlDPISize(column == 0 ? 2 : 4);
      if (column == 0) {
        if (!m_icons.GetSafeHandle()) loadIcons();
        const int icon = PxUiGetCtrlDPISize(16);
        // This inner save pairs with the RestoreDC after the icon. It removes the clipping to the
        // cell before the text is drawn, but leaves the colours set above in force.
        const int saved = dc->SaveDC();
        dc->IntersectClipRect(&cell);  // no wider than the cell
        m_icons.Draw(dc, item->kind == 1 ? 1 : 0, CPoint(cell.left, cell.top + (cell.Height() - icon) / 2),
                     ILD_TRANSPARENT);
        dc->RestoreDC(saved);
        // The text starts after the icon: at 100% DPI a cell that begins at 0 has its icon at 2
        // and its text at 2 + 16 + 2 = 20.
        cell.left += icon + PxUiGetCtrlDPISize(2);
      }
      const CString value = cellText(*item, column);
      dc->DrawText(value, -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_WORD_ELLIPSIS);
    }
  }
  dc->RestoreDC(saved);
}

// Orders two items by the sort column, then by name when they are equal there. The arguments are
// the item pointers stored as row data, and self is the list, since a static callback has no
// object of its own.
int CALLBACK KvUiPanelListCtrl::compare(LPARAM a, LPARAM b, LPARAM self) {
  const auto* list = reinterpret_cast<const KvUiPanelListCtrl*>(self);
  const PointCloudItem* first = itemOf(static_cast<DWORD_PTR>(a));
  const PointCloudItem* second = itemOf(static_cast<DWORD_PTR>(b));
  if (list->GetItemCount() == 1 || !first || !second) return 0;
  // Swapping the items for a descending sort reverses the tie-break as well: two scans A and B of
  // the same project then come out as B, A.
  if (!list->ascending) std::swap(first, second);
  int result = 0;
  if (list->sortColumn == 0) result = first->name.CompareNoCase(second->name);
  if (list->sortColumn == 2) result = first->project.CompareNoCase(second->project);
  if (list->sortColumn == 1) result = first->kind < second->kind ? -1 : first->kind > second->kind ? 1 : 0;
  if (result == 0) result = first->name.CompareNoCase(second->name);
  return result;
}

// SortItems passes each row's item data to compare, not its index, so the pointers in the rows
// must still be valid here.
void KvUiPanelListCtrl::sortRows() { SortItems(&KvUiPanelListCtrl::compare, reinterpret_cast<DWORD_PTR>(this)); }

void KvUiPanelListCtrl::clickColumn(int column) {
  // The direction flips on each click, also when the column changes: a click on the type column
  // while the names are ascending sorts the types descending.
  ascending = !ascending;
  if (column != sortColumn) sortColumn = column;
  if (header.GetSafeHwnd()) header.markSorted(sortColumn, ascending);
  sortRows();
}

// Widens or narrows one column to its longest text, or all columns when the number is negative.
// The list is hidden and its redraw switched off meanwhile, and a list that was hidden before
// stays hidden.
void KvUiPanelListCtrl::fitColumn(int column) {
  const int count = GetHeaderCtrl() ? GetHeaderCtrl()->GetItemCount() : 3;
  const bool wasVisible = IsWindowVisible() != FALSE;
  if (wasVisible) ShowWindow(SW_HIDE);
  SetRedraw(FALSE);
  // With -1 this runs over 0 to count - 1, with 2 over column 2 alone.
  for (int c = column < 0 ? 0 : column; c < (column < 0 ? count : column + 1); ++c) {
    CClientDC dc(this);
    CFont* font = GetFont();
    // Text must be measured in the list's own font; a new device context starts with the system
    // default, which would give other widths.
    CFont* previous = font ? dc.SelectObject(font) : nullptr;
    wchar_t label[256] = L"";
    LVCOLUMNW described{};
    described.mask = LVCF_TEXT;
    described.pszText = label;
    described.cchTextMax = 256;
    GetColumn(c, &described);
    int width = dc.GetTextExtent(label).cx + PxUiGetCtrlDPISize(10);
    for (int row = 0; row < GetItemCount(); ++row) {
      const PointCloudItem* item = itemOf(GetItemData(row));
      if (!item) continue;
      // The margins match the drawing, with room for the icon in column 0. At 100% DPI a header
      // text 30 wide needs 40 and a cell text 50 wide needs 50 + 8 + 16 = 74, so the column
      // becomes 74.
      int cell = dc.GetTextExtent(cellText(*item, c)).cx + PxUiGetCtrlDPISize(8);
      if (c == 0) cell += PxUiGetCtrlDPISize(16);
      width = std::max(width, cell);
    }
    if (previous) dc.SelectObject(previous);
    SetColumnWidth(c, width);
  }
  SetRedraw(TRUE);
  if (wasVisible) ShowWindow(SW_SHOW);
}

void KvUiPanelListCtrl::OnDividerDoubleClick(NMHDR* notify, LRESULT* result) {
  // The control's own fitting would measure the empty texts that the rows were inserted with, so
  // the width is worked out from the items instead.
  fitColumn(reinterpret_cast<NMHEADERW*>(notify)->iItem);
  *result = 0;
}

BOOL KvUiPanelListCtrl::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, managerColour(44, COLOR_WINDOW));
  SetBkColor(managerColour(30, COLOR_WINDOW));
  return TRUE;
}

// ---- the search box ----

void CKvPanelSearchEdit::EditChanged() {
  // A change made by clearText is swallowed. Otherwise EN_CHANGE is sent on to the parent by hand,
  // and that message is what runs the dialog's OnSearchTextChanged.
  if (!m_suppress) {
    CPxUiSearchBox::EditChanged();
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE), reinterpret_cast<LPARAM>(m_hWnd));
  }
  m_suppress = false;
}

void CKvPanelSearchEdit::clearText() {
  m_suppress = true;
  Clear();
  // Reset here too, because the clearing may raise no change at all; a flag left standing would
  // swallow the next character typed.
  m_suppress = false;
}

// ---- the content dialog ----

BEGIN_MESSAGE_MAP(CJwPointCloudManagerDlg, CKvUiDialog)
  ON_BN_CLICKED(CJwPointCloudManagerDlg::kListButton, &CJwPointCloudManagerDlg::OnListViewButton)
  ON_BN_CLICKED(CJwPointCloudManagerDlg::kTreeButton, &CJwPointCloudManagerDlg::OnTreeViewButton)
  ON_EN_CHANGE(CJwPointCloudManagerDlg::kSearch, &CJwPointCloudManagerDlg::OnSearchTextChanged)
  ON_NOTIFY(LVN_COLUMNCLICK, CJwPointCloudManagerDlg::kList, &CJwPointCloudManagerDlg::OnColumnClick)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

void CJwPointCloudManagerDlgReactor::notify() {
  if (m_dialog) m_dialog->ReloadThemeImages();
}

CJwPointCloudManagerDlg::CJwPointCloudManagerDlg(CJwPointCloudManagerPanel* owner)
    : CKvUiDialog(IDD, owner, getModuleResourceHandle()), m_resources(getModuleResourceHandle()) {}

CJwPointCloudManagerDlg::~CJwPointCloudManagerDlg() { dropThemeReactor(); }

// The reactor holds a pointer to this dialog, so it is unregistered before it is freed. Both
// OnDestroy and the destructor come here, and the second call finds nothing left to do.
void CJwPointCloudManagerDlg::dropThemeReactor() {
  if (!m_reactor) return;
  if (CZarnUiEvent* events = kvrxUiEvent()) events->removeReactor(m_reactor.get());
  m_reactor.reset();
}

void CJwPointCloudManagerDlg::OnDestroy() {
  dropThemeReactor();
  CKvUiDialog::OnDestroy();
}

void CJwPointCloudManagerDlg::DoDataExchange(CDataExchange* exchange) {
  CKvUiDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kList, m_list);
  DDX_Control(exchange, kTree, m_tree);
  DDX_Control(exchange, kListButton, m_listButton);
  DDX_Control(exchange, kTreeButton, m_treeButton);
  DDX_Control(exchange, kSearch, m_search);
}

BOOL CJwPointCloudManagerDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which binds the control members; nothing below may touch
  // them earlier.
  CKvUiDialog::OnInitDialog();
  if (CZarnUiEvent* events = kvrxUiEvent(); events && !m_reactor) {
    m_reactor = std::make_unique<CJwPointCloudManagerDlgReactor>(this);
    events->addReactor(m_reactor.get());
  }
  // The tree is the view shown first; the two are stacked in the same place and the buttons swap
  // them.
  m_list.ShowWindow(SW_HIDE);
  if (m_tooltip.Create(this, TTS_NOPREFIX)) {
    m_tooltip.AddTool(&m_listButton, managerText(kListViewTip).c_str());
    m_tooltip.AddTool(&m_treeButton, managerText(kTreeViewTip).c_str());
    m_tooltip.AddTool(&m_list, L"");
    m_tooltip.Activate(TRUE);
  }
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(0, managerText(kName).c_str(), LVCFMT_LEFT, PxUiGetCtrlDPISize(80));
  m_list.InsertColumn(1, managerText(kType).c_str(), LVCFMT_LEFT, PxUiGetCtrlDPISize(60));
  m_list.InsertColumn(2, managerText(kProject).c_str(), LVCFMT_LEFT, PxUiGetCtrlDPISize(60));
  if (!m_list.header.GetSafeHwnd() && m_list.GetHeaderCtrl())
    m_list.header.SubclassWindow(m_list.GetHeaderCtrl()->GetSafeHwnd());
  // The image list has to exist before ReloadThemeImages, since loadTreeImages returns without
  // doing anything when there is no handle.
  m_treeImages.Create(PxUiGetCtrlDPISize(16), PxUiGetCtrlDPISize(16), ILC_COLOR24 | ILC_MASK, 3, 3);
  m_tree.SetImageList(&m_treeImages, TVSIL_NORMAL);
  ReloadThemeImages();
  m_search.SetCueText(managerText(kSearchCue).c_str());
  // The model is built before the views are filled, because both fill methods read nothing but the
  // model.
  CollectPointClouds();
  if (viewsExist()) {
    UpdateBlockEditorState();
    FillListView();
    FillTreeView();
  }
  layout();
  return TRUE;
}

void CJwPointCloudManagerDlg::loadTreeImages() {
  if (!m_treeImages.GetSafeHandle()) return;
  m_treeImages.Remove(-1);
  // FillTreeView relies on this order: picture 0 for a cloud, picture 1 for a scan below it.
  addLibraryBitmap(m_treeImages, m_resources, 8637);
  addLibraryBitmap(m_treeImages, m_resources, 8642);
}

void CJwPointCloudManagerDlg::loadButtonBitmaps() {
  // At other DPI than 100% the host would scale them; the stand-in host runs at 100%.
  const std::pair<CBitmap*, CButton*> buttons[] = {{&m_listBitmap, &m_listButton}, {&m_treeBitmap, &m_treeButton}};
  const UINT ids[] = {8630, 8631};
  for (int i = 0; i < 2; ++i) {
    HBITMAP loaded = m_resources ? ::LoadBitmapW(m_resources, MAKEINTRESOURCEW(ids[i])) : nullptr;
    // A picture missing from the module leaves the button with the one it has. Otherwise the old
    // bitmap is deleted first, because Attach needs an empty CBitmap. The member keeps owning the
    // bitmap while the button shows it.
    if (!loaded) continue;
    buttons[i].first->DeleteObject();
    buttons[i].first->Attach(loaded);
    if (buttons[i].second->GetSafeHwnd()) buttons[i].second->SetBitmap(loaded);
  }
}

void CJwPointCloudManagerDlg::ReloadThemeImages() {
  // The current theme's pictures when the host has them; else they stay
  // the library's.
  if (CZarnUiEvent* events = kvrxUiEvent()) {
    const int kind = 4;
    if (HINSTANCE themed = events->themedResourceModule(&kind)) m_resources = themed;
  }
  // m_resources must be settled by now: the list passes it on to its header, and the buttons and
  // the tree load from it next.
  m_list.setResources(m_resources);
  loadButtonBitmaps();
  loadTreeImages();
  if (m_tree.GetSafeHwnd()) m_tree.Invalidate();
}

BOOL CJwPointCloudManagerDlg::PreTranslateMessage(MSG* msg) {
  // The tooltip sees mouse moves over the controls just through this relay; the message still
  // takes its normal way afterwards.
  if (msg && msg->message == WM_MOUSEMOVE && m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(msg);
  return CKvUiDialog::PreTranslateMessage(msg);
}

// Escape does not close the dialog, as the base method is not called. It empties the search box
// without starting a search and returns the focus to the view in sight.
void CJwPointCloudManagerDlg::OnCancel() {
  m_search.clearText();
  if (m_list.IsWindowVisible())
    m_list.SetFocus();
  else if (m_tree.IsWindowVisible())
    m_tree.SetFocus();
}

// Exactly one view is meant to be visible, and the search and OnCancel use that visibility to tell
// which one is in use.
void CJwPointCloudManagerDlg::OnListViewButton() {
  m_list.ShowWindow(SW_SHOW);
  m_tree.ShowWindow(SW_HIDE);
}

void CJwPointCloudManagerDlg::OnTreeViewButton() {
  m_list.ShowWindow(SW_HIDE);
  m_tree.ShowWindow(SW_SHOW);
}

void CJwPointCloudManagerDlg::OnColumnClick(NMHDR* notify, LRESULT* result) {
  m_list.clickColumn(reinterpret_cast<NMLISTVIEW*>(notify)->iSubItem);
  *result = 0;
}

// Rebuilds the model from the drawing. Without a current database the old entries stay; otherwise
// they are all retired first, since the rows still point at their items. The views are not touched
// here, so a refill has to follow.
void CJwPointCloudManagerDlg::CollectPointClouds() {
  OdDbDatabase* database = managerDatabase();
  if (!database) return;
  while (!m_model.empty()) retire(m_model.begin());
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(database->getBlockTableId().openObject(OdDb::kForRead).get());
  if (blocks.isNull()) return;
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().openObject(OdDb::kForRead).get());
    // Clouds are looked for in layout blocks, that is in model space and the paper spaces, not
    // inside ordinary block definitions.
    if (block.isNull() || !block->isLayout()) continue;
    for (OdDbObjectIteratorPtr entities = block->newIterator(); !entities->done(); entities->step()) {
      OdDbPointCloudExPtr cloud = OdDbPointCloudEx::cast(entities->objectId().openObject(OdDb::kForRead).get());
      if (!cloud.isNull()) AddPointCloud(cloud.get());
    }
  }
}

void CJwPointCloudManagerDlg::retire(std::map<OdDbObjectId, PointCloudEntry>::iterator entry) {
  // Moving the entry moves the owning pointers, not the items, so the addresses held by the rows
  // stay valid. The move must come before the erase, which destroys what is left in the map.
  m_retired.push_back(std::move(entry->second));
  m_model.erase(entry);
  m_listShowsRetired = m_treeShowsRetired = true;
}

void CJwPointCloudManagerDlg::dropRetiredOnceUnshown() {
  // One flag alone is not enough: after FillListView the tree may still point at retired items, so
  // they are freed by whichever fill comes second.
  if (!m_listShowsRetired && !m_treeShowsRetired) m_retired.clear();
}

// Adds a cloud to the model or replaces its entry, and drops it when it no longer qualifies: it
// needs a name, an owner that is a layout if it can be opened, and a source file that the host can
// find. The views are left for a later refill.
void CJwPointCloudManagerDlg::AddPointCloud(const OdDbObject* object) {
  if (!object) return;
  // An object told of while it closes is read again by its id.
  if (!object->isReadEnabled()) {
    OdDbObject* opened = nullptr;
    if (oddbOpenObject(opened, object->objectId(), OdDb::kForRead, true) != eOk) return;
    // The second call finds the object readable and goes on below, so this nests once. The object
    // opened here must also be closed here.
    AddPointCloud(opened);
    opened->close();
    return;
  }
  const OdDbPointCloudEx* cloud = OdDbPointCloudEx::cast(object).get();
  if (!cloud) return;
  // A cloud that is not listed (any more) leaves the model: one whose file
  // went off the search path disappears when it next changes.
  const auto unlisted = [this, cloud] {
    const auto listed = m_model.find(cloud->objectId());
    if (listed != m_model.end()) retire(listed);
  };
  const OdString name = cloud->getPointCloudName();
  if (name.isEmpty()) return unlisted();
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(cloud->ownerId().openObject(OdDb::kForRead).get());
  if (!owner.isNull() && !owner->isLayout()) return unlisted();
  // Closes the block before the definition is opened; it is not needed any further.
  owner.release();
  OdString file;
  {
    OdDbPointCloudDefExPtr definition =
        OdDbPointCloudDefEx::cast(cloud->pointCloudDefExId().openObject(OdDb::kForRead).get());
    if (!definition.isNull()) file = definition->sourceFileName();
  }
  wchar_t found[4096] = L"";
  if (file.isEmpty() || kvedFindFile(file.c_str(), found, 4096) != RTNORM) return unlisted();
  // The entry is stamped with the block editor state at this moment, and the fill methods show it
  // just while that state is the current one.
  UpdateBlockEditorState();
  PointCloudEntry entry;
  entry.blockEditor = m_blockEditor;
  entry.main.reset(new PointCloudItem{cloud->objectId(), CString(), CString(name.c_str()), 0});
  const std::wstring path = file.c_str();
  // The size test keeps path.size() - 4 from wrapping round on a short path. For "hall.rcp", 8
  // characters long, the comparison starts at 4.
  if (path.size() >= 4 && path.compare(path.size() - 4, 4, L".rcp") == 0) {
    OdDbPointCloudDefExPtr definition =
        OdDbPointCloudDefEx::cast(cloud->pointCloudDefExId().openObject(OdDb::kForRead).get());
    if (!definition.isNull()) {
      OdArray<OdString> scans;
      definition->getAllRcsFilePaths(scans);
      // One item of kind 1 per scan, carrying the cloud's name and the scan file's bare name. The
      // running number as key keeps the scans in the order the definition gives them.
      for (unsigned i = 0; i < scans.size(); ++i)
        entry.scans[static_cast<int>(i)].reset(new PointCloudItem{
            cloud->objectId(), CString(name.c_str()), CString(fileNameOf(scans[i].c_str()).c_str()), 1});
    }
  }
  const auto listed = m_model.find(cloud->objectId());
  // emplace leaves an existing key untouched, so the old entry has to go before the new one can
  // take its place.
  if (listed != m_model.end()) retire(listed);
  m_model.emplace(cloud->objectId(), std::move(entry));
}

void CJwPointCloudManagerDlg::RemovePointCloud(const OdDbObject* object) {
  if (!object) return;
  // The id alone is enough, so this also works for an object that is already erased.
  const auto listed = m_model.find(object->objectId());
  if (listed != m_model.end()) retire(listed);
}

void CJwPointCloudManagerDlg::UpdateBlockEditorState() {
  // The drawing's block being edited shows as BLOCKEDITOR.
  if (!managerDatabase()) return;
  // If the variable can't be read, m_blockEditor keeps its last value.
  short editing = 0;
  if (jwutads::getVar(L"BLOCKEDITOR", editing, true) == 5100) m_blockEditor = editing == 1;
}

void CJwPointCloudManagerDlg::FillListView() {
  // The rows go first: from here on the list holds no pointer to a retired item, which is what
  // clearing m_listShowsRetired below states.
  m_list.DeleteAllItems();
  int row = 0;
  for (const auto& [id, entry] : m_model) {
    if (entry.blockEditor != m_blockEditor) continue;
    // The row text stays empty because DrawItem takes the texts from the item. A cloud with scans
    // is represented by its scans alone; one without gets a row itself.
    auto add = [&](const PointCloudItem* item) {
      const int at = m_list.InsertItem(row++, L"");
      m_list.SetItemData(at, reinterpret_cast<DWORD_PTR>(item));
    };
    if (entry.scans.empty())
      add(entry.main.get());
    else
      for (const auto& [key, scan] : entry.scans) add(scan.get());
  }
  // Sorting comes after all rows have their item data, since compare works on nothing else.
  m_list.sortRows();
  m_listShowsRetired = false;
  dropRetiredOnceUnshown();
}

void CJwPointCloudManagerDlg::FillTreeView() {
  m_tree.DeleteAllItems();
  for (const auto& [id, entry] : m_model) {
    if (entry.blockEditor != m_blockEditor || !entry.main) continue;
    HTREEITEM top = m_tree.InsertItem(entry.main->name, 0, 0);
    m_tree.SetItemData(top, reinterpret_cast<DWORD_PTR>(entry.main.get()));
    for (const auto& [key, scan] : entry.scans) {
      HTREEITEM child = m_tree.InsertItem(scan->name, 1, 1, top);
      m_tree.SetItemData(child, reinterpret_cast<DWORD_PTR>(scan.get()));
    }
    // Expanding needs the children in place, so it comes after they are inserted.
    m_tree.Expand(top, TVE_EXPAND);
  }
  // Sorts the top level alone; the scans below a cloud keep the order of their keys.
  m_tree.SortChildren(TVI_ROOT);
  m_treeShowsRetired = false;
  dropRetiredOnceUnshown();
}

void CJwPointCloudManagerDlg::OnSearchTextChanged() {
  CString typed;
  m_search.GetWindowText(typed);
  if (typed.IsEmpty()) return;
  if (m_list.IsWindowVisible()) {
    // The old selection is cleared in all rows before the first match is selected, so a text that
    // matches nothing leaves nothing selected.
    for (int row = 0; row < m_list.GetItemCount(); ++row) m_list.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
      const PointCloudItem* item = KvUiPanelListCtrl::itemOf(m_list.GetItemData(row));
      if (item && beginsWith(item->name, typed)) {
        // The focus state is set too, because DrawItem may show a selected row without it as not
        // selected.
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(row, FALSE);
        return;
      }
    }
    return;
  }
  if (!m_tree.IsWindowVisible()) return;
  m_tree.SelectItem(nullptr);
  for (HTREEITEM top = m_tree.GetRootItem(); top; top = m_tree.GetNextSiblingItem(top)) {
    // As in the list, a cloud that has scans is not matched by its own name; its scans are tested
    // instead.
    if (!m_tree.ItemHasChildren(top)) {
      if (beginsWith(m_tree.GetItemText(top), typed)) {
        m_tree.SelectItem(top);
        return;
      }
      continue;
    }
    for (HTREEITEM child = m_tree.GetChildItem(top); child; child = m_tree.GetNextSiblingItem(child)) {
      if (!m_tree.ItemHasChildren(child) && beginsWith(m_tree.GetItemText(child), typed)) {
        m_tree.Expand(top, TVE_EXPAND);
        m_tree.SelectItem(child);
        return;
      }
    }
  }
}

void CJwPointCloudManagerDlg::layout() {
  // A size message can arrive while the dialog is being created, before the controls are bound.
  if (!m_list.GetSafeHwnd() || !m_tree.GetSafeHwnd() || !m_listButton.GetSafeHwnd() ||
      !m_treeButton.GetSafeHwnd() || !m_search.GetSafeHwnd())
    return;
  CRect client;
  GetClientRect(&client);
  const int band = PxUiGetCtrlDPISize(20);
  // The views fill the space between the title band and the search box. At 100% DPI, a client area
  // of 200 by 300 gives them y from 20 to 280, the search box 280 to 300, and the buttons x = 158
  // and x = 179.
  const CRect views(client.left, client.top + band, client.right, client.bottom - band);
  m_list.MoveWindow(&views);
  m_tree.MoveWindow(&views);
  m_search.MoveWindow(client.left, client.bottom - band, client.Width(), band);
  const int size = PxUiGetCtrlDPISize(16);
  const int x = client.Width() - PxUiGetCtrlDPISize(42);
  m_listButton.MoveWindow(x, client.top + PxUiGetCtrlDPISize(2), size, size);
  m_treeButton.MoveWindow(x + PxUiGetCtrlDPISize(21), client.top + PxUiGetCtrlDPISize(2), size, size);
}

void CJwPointCloudManagerDlg::OnSize(UINT type, int cx, int cy) {
  CKvUiDialog::OnSize(type, cx, cy);
  layout();
}

BOOL CJwPointCloudManagerDlg::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  // The whole area is filled first, then the band over its top 20 units, and the title is written
  // on the band last.
  dc->FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
  CRect band(client.left, client.top, client.right, client.top + PxUiGetCtrlDPISize(20));
  dc->FillSolidRect(&band, managerColour(28, COLOR_BTNFACE));
  const COLORREF text = managerColour(29, COLOR_WINDOWTEXT);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(text);
  dc->TextOut(4, 3, CString(managerText(kBand).c_str()));
  // The views take the band's theme: the window colour (dark: 28) and its text.
  if (m_tree.GetSafeHwnd() && (m_tree.GetBkColor() != managerColour(28, COLOR_WINDOW) || m_tree.GetTextColor() != text)) {
    m_tree.SetBkColor(managerColour(28, COLOR_WINDOW));
    m_tree.SetTextColor(text);
  }
  if (m_list.GetSafeHwnd()) {
    m_list.SetBkColor(managerColour(28, COLOR_WINDOW));
    m_list.SetTextColor(text);
    m_list.Invalidate();
  }
  return TRUE;
}

// ---- the palette ----

BEGIN_MESSAGE_MAP(CJwPointCloudManagerPanel, CKvRxPaletteSet)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CJwPointCloudManagerPanel::CJwPointCloudManagerPanel() { SetControlBarId(kWindowId); }

CJwPointCloudManagerPanel::~CJwPointCloudManagerPanel() {
  if (dialog) {
    // The window goes before the object. This covers a panel whose OnDestroy did not run; after
    // OnDestroy the pointer is null and nothing is deleted twice.
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    delete dialog;
    dialog = nullptr;
  }
}

int CJwPointCloudManagerPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKvRxPaletteSet::OnCreate(cs) == -1) return -1;
  dialog = new (std::nothrow) CJwPointCloudManagerDlg(this);
  // Returning -1 makes the creation of the palette window fail.
  if (!dialog) return -1;
  dialog->Create(CJwPointCloudManagerDlg::IDD, this);
  dialog->ShowWindow(SW_SHOW);
  return 0;
}

void CJwPointCloudManagerPanel::OnSize(UINT type, int cx, int cy) {
  CKvRxPaletteSet::OnSize(type, cx, cy);
  // The first size messages may come before OnCreate has made the dialog.
  if (!dialog || !dialog->GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  dialog->MoveWindow(&client);
}

void CJwPointCloudManagerPanel::OnDestroy() {
  CKvRxPaletteSet::OnDestroy();
  if (dialog) {
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    delete dialog;
    dialog = nullptr;
  }
}

namespace {

bool isPointCloud(const OdDbDatabase* database, const OdDbObject* object) {
  return database && object && object->isKindOf(OdDbPointCloudEx::desc());
}

}  // namespace

void CJwPointCloudManagerPanel::objectModified(const OdDbDatabase* database, const OdDbObject* object) {
  // An erasure also closes the object modified: it is not listed again.
  if (!isPointCloud(database, object) || !object->isModified() || object->isErased()) return;
  // The model is updated at once, the views later in Refurbish, so many changes in a row cost a
  // single refill.
  refreshPending = true;
  if (dialog) dialog->AddPointCloud(object);
}

void CJwPointCloudManagerPanel::objectErased(const OdDbDatabase* database, const OdDbObject* object, int erased) {
  if (!isPointCloud(database, object)) return;
  refreshPending = true;
  if (!dialog) return;
  // A zero means the erasure was undone, so the cloud is listed again.
  if (erased)
    dialog->RemovePointCloud(object);
  else
    dialog->AddPointCloud(object);
}

void CJwPointCloudManagerPanel::objectAppended(const OdDbDatabase* database, const OdDbObject* object) {
  if (!isPointCloud(database, object)) return;
  refreshPending = true;
  if (dialog) dialog->AddPointCloud(object);
}

// Comes when the adding of a cloud is undone; objectReAppended is its counterpart on redo.
void CJwPointCloudManagerPanel::objectUnAppended(const OdDbDatabase* database, const OdDbObject* object) {
  if (!isPointCloud(database, object)) return;
  refreshPending = true;
  if (dialog) dialog->RemovePointCloud(object);
}

void CJwPointCloudManagerPanel::objectReAppended(const OdDbDatabase* database, const OdDbObject* object) {
  if (!isPointCloud(database, object)) return;
  refreshPending = true;
  if (dialog) dialog->AddPointCloud(object);
}

void CJwPointCloudManagerPanel::documentActivated(KvApDocument* document) {
  if (!document) return;
  refreshPending = true;
  // CollectPointClouds reads the host's current document, not the one passed in.
  if (dialog) dialog->CollectPointClouds();
}

void CJwPointCloudManagerPanel::documentDestroyed(const wchar_t*) { refreshPending = true; }

void CJwPointCloudManagerPanel::documentToBeDestroyed(KvApDocument* document) {
  if (document) refreshPending = true;
}

// Refills both views if something changed since the last time, and otherwise returns at once, so
// frequent calls cost little. The block editor state is read before the fills because both filter
// by it.
void CJwPointCloudManagerPanel::Refurbish() {
  if (!refreshPending) return;
  refreshPending = false;
  if (!dialog || !dialog->viewsExist()) return;
  dialog->UpdateBlockEditorState();
  dialog->FillListView();
  dialog->FillTreeView();
}

void CJwPointCloudManagerPanel::showPalette() {
  ShowPane(TRUE, TRUE, TRUE);
  setVisible(true);
  if (CMDIFrameWndEx* frame = kvedGetZarnFrame()) frame->RecalcLayout();
}

// ---- the module's palette ----

namespace {
CJwPointCloudManagerPanel* g_pointCloudPanel = nullptr;
}

CJwPointCloudManagerPanel* pointCloudManagerPanel() { return g_pointCloudPanel; }

CJwPointCloudManagerPanel* ensurePointCloudManagerPanel() {
  // One panel serves the module, so later calls return the one already made.
  if (g_pointCloudPanel) return g_pointCloudPanel;
  CKvRxPaletteSetManager* palettes = CKvRxPaletteSetManager::instancePtr(true);
  if (!palettes) return nullptr;
  // The manager owns the panel from here on, and may hand back another.
  CKvRxPaletteSet* kept = palettes->Append(new CJwPointCloudManagerPanel, ResText(8601, L"POINT CLOUD MANAGER").load());
  // If Append gives back null, null is stored and the next call tries again.
  g_pointCloudPanel = static_cast<CJwPointCloudManagerPanel*>(kept);
  return g_pointCloudPanel;
}

// Clears the pointer without deleting the panel, which belongs to the palette manager.
void forgetPointCloudManagerPanel() { g_pointCloudPanel = nullptr; }

// ---- POINTCLOUDMANAGER ----

int CJwPointCloudManagerCmd::execute() {
  CJwPointCloudManagerPanel* panel = ensurePointCloudManagerPanel();
  if (!panel) return 5100;
  // A hidden panel is marked for a refill at the next Refurbish. This has to be asked before
  // showPalette, after which the panel would count as shown.
  if (!panel->shown()) panel->refreshPending = true;
  panel->showPalette();
  return 5100;
}
