#include "PrinterConfigDeviceSht.h"

#include "../PrintdeskResources.h"
#include "../plot/PageSetupSupport.h"

#include <printcore/publish/PlotUtility.h>

#include <host/ui/KvUiMessageBox.h>

#include <mfc/DataExchange.h>
#include <mfc/FileDialog.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>

#include <algorithm>
#include <vector>

using pagesetup::loadText;

#ifndef TVIS_OVERLAYMASK
#define TVIS_OVERLAYMASK 0x0F00
#endif

namespace {

// The state overlay image 1: the changed mark over a node's icon.
constexpr UINT kChangedMark = 1u << 8;

struct SettingsNode {
  int level;  // 0 the root
  unsigned textId;
  const wchar_t* text;
  int image;
  int code;
  bool expanded;
  bool (*condition)(const CKvDriverManager&);
};

bool always(const CKvDriverManager&) { return true; }

const SettingsNode kSettingsNodes[] = {
    {0, 20380, L"打印机名称", 0, 1, true, always},
    {1, 20372, L"介质", 1, 2, true, always},
    {2, 20278, L"源和尺寸 <大小: %s>", 2, 21, false, always},
    {2, 20382, L"介质类型 <xx>", 3, 22, false, [](const CKvDriverManager& d) { return d.isHasMediaType(); }},
    {2, 20268, L"双向打印 <无>", 4, 23, false, [](const CKvDriverManager& d) { return d.isHasBidirection(); }},
    {2, 20383, L"介质目标 <xx>", 5, 24, false, [](const CKvDriverManager& d) { return d.isHasMediaDest(); }},
    {3, 20384, L"逐份打印 <xx>", 6, 241, false,
     [](const CKvDriverManager& d) { return d.isHasMediaDest() && d.isHasPrintSequence(); }},
    {1, 20373, L"图形", 7, 3, false, always},
    {2, 20385, L"打印机内存 <xx>", 8, 31, false, [](const CKvDriverManager& d) { return d.isHasPrinterMemory(); }},
    {2, 20386, L"矢量图形 <颜色: xx><分辨率: xx><抖动: xx>", 9, 32, false,
     [](const CKvDriverManager& d) { return d.isHasVecterGraphics(); }},
    {2, 20387, L"光栅图形<颜色/分辨率: xx><光栅: xx><OLE: xx>", 10, 33, false,
     [](const CKvDriverManager& d) { return d.isHasRaterGraphics(); }},
    {2, 20388, L"TrueType 文字<xx>", 11, 34, false, [](const CKvDriverManager& d) { return d.isHasTrueType(); }},
    {2, 20389, L"合并控制<xx>", 12, 35, false, [](const CKvDriverManager& d) { return d.isHasMerge(); }},
    {1, 20374, L"自定义特性", 13, 4, false, always},
    {1, 20375, L"初始化字符串", 14, 5, false, [](const CKvDriverManager& d) { return d.isHasInitString(); }},
    {1, 20376, L"用户定义图纸尺寸与校准", 15, 6, true, always},
    {2, 20316, L"自定义图纸尺寸", 16, 61, false, always},
    {2, 20377, L"修改标准图纸尺寸 (可打印区域)", 17, 62, false, always},
    {2, 20378, L"过滤图纸尺寸", 18, 63, false, always},
    {2, 20379, L"绘图仪校准", 19, 64, false, always},
    {2, 20390, L"PMP 文件名<无>", 20, 65, false, always},
};

const unsigned kNodeIcons[] = {2027, 2030, 2034, 2082, 2083, 2032, 2048, 2035, 2035, 2036, 2037,
                               2038, 2040, 2041, 2084, 2042, 2043, 2043, 2044, 2046, 2042};

// Which note shows under a slot's panel.
enum NoteRule { kNoNote, kAlways, kUnlessPlotterDriver, kUnlessSystemPrinter };

struct PanelSlot {
  int code;
  unsigned noteId;
  NoteRule rule;
};

constexpr wchar_t kSomeValuesFixed[] = L"本设备无法配置部分或全部值";
constexpr wchar_t kSeeCustomProperties[] = L"有关无效控件的详细信息，请参见自定义特性";
constexpr wchar_t kCannotConfigure[] = L"本设备无法配置此项";

// In slot order (slot 1 first).
const PanelSlot kPanelSlots[CKvPrinterConfigDeviceSht::kSlots] = {
    {21, 20369, kAlways},  {24, 20370, kAlways},   {32, 20369, kAlways}, {33, 0, kNoNote},
    {34, 0, kNoNote},      {35, 0, kNoNote},       {4, 0, kNoNote},      {61, 20370, kUnlessPlotterDriver},
    {62, 0, kNoNote},      {63, 0, kNoNote},       {64, 20369, kUnlessSystemPrinter},
    {65, 0, kNoNote},      {241, 20370, kAlways},  {22, 20370, kAlways}, {23, 20370, kAlways},
    {31, 20371, kAlways},  {5, 20371, kAlways},
};

CString noteText(unsigned id) {
  switch (id) {
    case 20369: return loadText(id, kSomeValuesFixed);
    case 20370: return loadText(id, kSeeCustomProperties);
    case 20371: return loadText(id, kCannotConfigure);
    default: return CString();
  }
}

}  // namespace

IMPLEMENT_DYNAMIC(CKvPrinterConfigDeviceSht, CKvUiTabChildDialog)

BEGIN_MESSAGE_MAP(CKvPrinterConfigDeviceSht, CKvUiTabChildDialog)
  ON_NOTIFY(TVN_SELCHANGED, CKvPrinterConfigDeviceSht::kTree, &CKvPrinterConfigDeviceSht::onNodeSelected)
  ON_WM_SIZE()
  ON_BN_CLICKED(CKvPrinterConfigDeviceSht::kSaveAs, &CKvPrinterConfigDeviceSht::onSaveAs)
END_MESSAGE_MAP()

CKvPrinterConfigDeviceSht::CKvPrinterConfigDeviceSht()
    : CKvUiTabChildDialog(nullptr, printdesk::getPrintdeskresHandle()) {}

CKvPrinterConfigDeviceSht::~CKvPrinterConfigDeviceSht() {
  for (auto& panel : m_panels)
    if (panel && panel->GetSafeHwnd()) panel->DestroyWindow();
}

void CKvPrinterConfigDeviceSht::DoDataExchange(CDataExchange* pDX) {
  CKvUiTabChildDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kTree, m_tree);
  DDX_Control(pDX, kPlaceholder, m_placeholder);
}

BOOL CKvPrinterConfigDeviceSht::OnInitDialog() {
  CKvUiTabChildDialog::OnInitDialog();
  for (int id : {kImport, kDefaults})
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(FALSE);
  m_toolTip.Create(this, 2);
  m_toolTip.Activate(TRUE);
  m_toolTip.AddTool(&m_tree,
                    loadText(204077,
                             L"Controls many of the settings in the PC3 file. Click the icon for any of the nodes to view "
                             L"and change the specific settings. When you change a setting, your changes appear in angle "
                             L"brackets (< >) next to the setting name. A check mark is also displayed over the icon of "
                             L"the node with a changed value."));
  m_drivers = CKvDriverManager::getInstancePtr();
  buildImageList();
  HTREEITEM customProperties = buildSettingsTree();
  createPanels();
  placePanels();
  m_tree.SelectItem(customProperties);
  showPanelForNode(4);
  return TRUE;
}

void CKvPrinterConfigDeviceSht::buildImageList() {
  m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 10, 30);
  // Icons the resource library does not carry leave their images out; the
  // list keeps copies, so the loaded icons go.
  auto addIcon = [this](unsigned id) {
    if (HICON icon = LoadIconW(printdesk::getPrintdeskresHandle(), MAKEINTRESOURCEW(id))) {
      m_images.Add(icon);
      DestroyIcon(icon);
    }
  };
  for (unsigned id : kNodeIcons) addIcon(id);
  addIcon(2047);
  m_tree.SetImageList(&m_images, TVSIL_NORMAL);
  m_tree.SetImageList(&m_images, TVSIL_STATE);
}

CString CKvPrinterConfigDeviceSht::rootNodeLabel() const {
  return m_config ? m_config->get_pc3_filename() : loadText(20380, L"打印机名称");
}

HTREEITEM CKvPrinterConfigDeviceSht::buildSettingsTree() {
  m_tree.ModifyStyle(0, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
  HTREEITEM parents[4] = {TVI_ROOT, nullptr, nullptr, nullptr};
  HTREEITEM customProperties = nullptr;
  std::vector<std::pair<HTREEITEM, bool>> expansions;
  for (const SettingsNode& node : kSettingsNodes) {
    if (m_drivers && !node.condition(*m_drivers)) continue;
    if (!m_drivers && node.condition != always) continue;
    CString label;
    if (node.code == 1)
      label = rootNodeLabel();
    else if (node.code == 21)
      label.Format(loadText(node.textId, node.text), L"");
    else
      label = loadText(node.textId, node.text);
    HTREEITEM item = m_tree.InsertItem(label, node.image, node.image, parents[node.level]);
    m_tree.SetItemData(item, static_cast<DWORD_PTR>(node.code));
    expansions.emplace_back(item, node.expanded);
    if (node.level < 3) parents[node.level + 1] = item;
    if (node.code == 4) customProperties = item;
  }
  for (const auto& [item, open] : expansions)
    if (open) m_tree.Expand(item, TVE_EXPAND);
  return customProperties;
}

void CKvPrinterConfigDeviceSht::createPanels() {
  for (int slot = 1; slot <= kSlots; ++slot) {
    m_panels[slot - 1] = makeSettingsPanel(slot, this, m_config);
    if (m_panels[slot - 1]) createPanelWindow(m_panels[slot - 1].get());
  }
}

void CKvPrinterConfigDeviceSht::createPanelWindow(CKvSettingsPanel* panel) {
  if (!panel->Create(panel->templateId(), this)) return;
  panel->ShowWindow(SW_HIDE);
  panel->EnableWindow(TRUE);
  if (!m_placeholder.GetSafeHwnd()) return;
  CRect place, own;
  m_placeholder.GetWindowRect(&place);
  ScreenToClient(&place);
  panel->GetClientRect(&own);
  panel->MoveWindow(place.left, place.top, own.Width(), own.Height(), FALSE);
}

void CKvPrinterConfigDeviceSht::placePanels() {
  if (!m_placeholder.GetSafeHwnd()) return;
  CRect place;
  m_placeholder.GetWindowRect(&place);
  ScreenToClient(&place);
  for (auto& panel : m_panels)
    if (panel && panel->GetSafeHwnd()) panel->MoveWindow(place, TRUE);
}

void CKvPrinterConfigDeviceSht::OnSize(UINT type, int cx, int cy) {
  CKvUiTabChildDialog::OnSize(type, cx, cy);
  placePanels();
}

HTREEITEM CKvPrinterConfigDeviceSht::findNodeByCode(int nodeCode) const {
  if (!m_tree.GetSafeHwnd()) return nullptr;
  std::vector<HTREEITEM> pending;
  for (HTREEITEM item = m_tree.GetRootItem(); item; item = m_tree.GetNextSiblingItem(item)) pending.push_back(item);
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    HTREEITEM item = pending.back();
    pending.pop_back();
    if (static_cast<int>(m_tree.GetItemData(item)) == nodeCode) return item;
    std::vector<HTREEITEM> children;
    for (HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child))
      children.push_back(child);
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return nullptr;
}

void CKvPrinterConfigDeviceSht::setNodeLabel(const CString& text, int nodeCode, bool changed) {
  HTREEITEM item = findNodeByCode(nodeCode);
  if (!item) return;
  m_tree.SetItemText(item, text);
  if (!changed) return;
  TVITEMW mark{};
  mark.mask = TVIF_HANDLE | TVIF_STATE;
  mark.hItem = item;
  mark.state = kChangedMark;
  mark.stateMask = TVIS_OVERLAYMASK;
  m_tree.SetItem(&mark);
}

CString CKvPrinterConfigDeviceSht::nodeLabel(int nodeCode) const {
  HTREEITEM item = findNodeByCode(nodeCode);
  return item ? m_tree.GetItemText(item) : CString();
}

bool CKvPrinterConfigDeviceSht::nodeMarked(int nodeCode) const {
  HTREEITEM item = findNodeByCode(nodeCode);
  return item && (m_tree.GetItemState(item, TVIS_OVERLAYMASK) & TVIS_OVERLAYMASK) == kChangedMark;
}

CKvSettingsPanel* CKvPrinterConfigDeviceSht::panel(int slot) const {
  return slot >= 1 && slot <= kSlots ? m_panels[slot - 1].get() : nullptr;
}

void CKvPrinterConfigDeviceSht::showPanelForNode(int nodeCode) {
  for (auto& panel : m_panels)
    if (panel && panel->GetSafeHwnd()) panel->ShowWindow(SW_HIDE);
  CString note;
  for (int slot = 0; slot < kSlots; ++slot) {
    const PanelSlot& entry = kPanelSlots[slot];
    if (entry.code != nodeCode) continue;
    bool withNote = entry.rule == kAlways;
    if (entry.rule == kUnlessPlotterDriver) withNote = !(m_config && m_config->get_printerType() == PC3File::HdiDriver);
    if (entry.rule == kUnlessSystemPrinter) withNote = !(m_config && m_config->isSystemDriver());
    if (withNote) note = noteText(entry.noteId);
    CKvSettingsPanel* panel = m_panels[slot].get();
    if (panel && panel->GetSafeHwnd()) {
      panel->ShowWindow(SW_SHOW);
      panel->refresh();
    }
    break;
  }
  SetDlgItemText(kNote, note);
}

void CKvPrinterConfigDeviceSht::onNodeSelected(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
  if (change->itemNew.hItem) showPanelForNode(static_cast<int>(m_tree.GetItemData(change->itemNew.hItem)));
  *result = 0;
}

bool CKvPrinterConfigDeviceSht::isSettingsModified() {
  m_scratch = false;
  for (auto& panel : m_panels)
    if (panel && panel->isChanged()) return m_scratch = true;
  return false;
}

void CKvPrinterConfigDeviceSht::onSaveAs() { saveConfigurationAs(); }

void CKvPrinterConfigDeviceSht::saveConfigurationAs() {
  if (!m_config) return;
  CString proposed = m_config->get_pc3_filename();
  if (proposed.Find(L'.') < 0) proposed += L".pc3";
  // A file that must exist would refuse every new name of a save dialog.
  CFileDialog dialog(FALSE, nullptr, proposed, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                     loadText(20391, L"PC3 文件 (*.pc3)|*.pc3||"), this);
  OdArray<OdString> folders;
  CString start;
  if (PlotUtility::getenv(L"PrinterConfigDir", folders) == 5100 && !folders.isEmpty()) {
    start = folders[0].c_str();
    dialog.m_ofn.lpstrInitialDir = start.GetString();
  }
  if (dialog.DoModal() != IDOK) return;
  CString path = dialog.GetPathName();
  if (!withExtensionNotReplacingUnasked(path, L".pc3")) return;
  PC3File copy;
  copy.copyFrom(m_config);
  // The edited configuration stays as it is either way; a copy that could
  // not be written must not pass for saved.
  CString failed;
  if (copy.exportPC3AndPMP(path, failed, !copy.keepsUnreadPmpFile())) return;
  CString message;
  message.Format(loadText(29530, L"无法写入 %s。绘图仪配置和它的 PMP 文件保持原样。"), failed.GetString());
  KvUiMessageBox(message, nullptr, MB_OK | 16);
}

CString CKvPrinterConfigDeviceSht::tooltipOf(int id) const {
  CString text;
  CWnd* control = GetDlgItem(id);
  if (control && m_toolTip.GetSafeHwnd()) m_toolTip.GetText(text, control);
  return text;
}

BOOL CKvPrinterConfigDeviceSht::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_MOUSEMOVE && m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  return CKvUiTabChildDialog::PreTranslateMessage(msg);
}
