/*
 * Gives the settings panels their shared base behaviour and makes the panel for each tree slot.
 * makeSettingsPanel turns a slot number into a panel that works on the caller's configuration; the
 * panel then reports label changes upward through setNodeLabel and shows tips through one tooltip
 * control that is created on first use. The free functions serve the panels with localised text,
 * margin arithmetic and save paths. Tips and control lookups need the dialog window to exist, so
 * they belong in or after its initialisation.
 */
#include "SettingsPanel.h"

#include "DevicePanels.h"
#include "GraphicsPanels.h"
#include "MediaPanels.h"
#include "PaperPanels.h"
#include "PrinterConfigDeviceSht.h"

#include "../PrintdeskResources.h"
#include "../plot/PageSetupSupport.h"

#include <host/ui/KvUiMessageBox.h>

#include <mfc/WinMessages.h>
#include <win32/Files.h>

#include <algorithm>
#include <climits>
#include <cwchar>

CString panelText(unsigned id, const wchar_t* fallback) { return pagesetup::loadText(id, fallback); }

// Subtracting in 64 bits keeps the steps from overflowing before the clamp. A size of 2147483647
// with margins -1 and 0 gives 2147483648, which is returned as 2147483647.
int sizeLessMargins(int32_t size, int32_t first, int32_t second) {
  const long long value = static_cast<long long>(size) - first - second;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The caller's path is changed in place and keeps the extension even when false is returned: "a"
// with ".pc3" becomes "a.pc3", while "A.PC3" already matches and is left alone.
bool withExtensionNotReplacingUnasked(CString& path, const wchar_t* extension) {
  const int length = static_cast<int>(std::wcslen(extension));
  if (path.GetLength() >= length && path.Right(length).CompareNoCase(extension) == 0) return true;
  path += extension;
  // A folder of that name has attributes too, so it refuses the path just as a file does.
  if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return true;
  KvUiMessageBox(panelText(20315, L"文件已经存在。"), panelText(20280, L"文件错误"), MB_OK | 64);
  return false;
}

IMPLEMENT_DYNAMIC(CKvSettingsPanel, CKvUiDialog)

CKvSettingsPanel::CKvSettingsPanel(UINT templateId, CWnd* tab, PC3File* config)
    : CKvUiDialog(templateId, tab, printdesk::getPrintdeskresHandle()), m_config(config), m_templateId(templateId) {}

void CKvSettingsPanel::setNodeLabel(const CString& text, int nodeCode, bool changed) {
  CWnd* parent = GetParent();
  // The run-time class test must come before the cast, since a panel may sit in another kind of
  // parent; the label is then dropped.
  if (parent && parent->IsKindOf(RUNTIME_CLASS(CKvPrinterConfigDeviceSht)))
    static_cast<CKvPrinterConfigDeviceSht*>(parent)->setNodeLabel(text, nodeCode, changed);
}

void CKvSettingsPanel::addTip(int id, const CString& text) {
  if (!m_toolTip.GetSafeHwnd()) {
    m_toolTip.Create(this, 2);
    m_toolTip.Activate(TRUE);
  }
  if (CWnd* control = GetDlgItem(id)) m_toolTip.AddTool(control, text);
}

void CKvSettingsPanel::addTips(std::initializer_list<int> ids, const CString& text) {
  for (int id : ids) addTip(id, text);
}

CString CKvSettingsPanel::tooltipOf(int id) const {
  CString text;
  CWnd* control = GetDlgItem(id);
  if (control && m_toolTip.GetSafeHwnd()) m_toolTip.GetText(text, control);
  return text;
}

BOOL CKvSettingsPanel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_MOUSEMOVE && m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  return CKvUiDialog::PreTranslateMessage(msg);
}

void CKvSettingsPanel::enable(int id, bool on) {
  if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
}

// ------------------------------------------------------------- the panels

std::unique_ptr<CKvSettingsPanel> makeSettingsPanel(int slot, CWnd* tab, PC3File* config) {
  // The caller owns the panel, which keeps the bare configuration pointer, so the configuration
  // must outlive it.
  switch (slot) {
    case 1: return std::make_unique<CKvMedia_Source_And_Size>(tab, config);
    case 2: return std::make_unique<CKvMedia_Destination>(tab, config);
    case 3: return std::make_unique<CKvGraphics_Vector>(tab, config);
    case 4: return std::make_unique<CKvGraphics_Raster>(tab, config);
    case 5: return std::make_unique<CKvgraphics_TTF>(tab, config);
    case 6: return std::make_unique<CKvGraphics_Merge>(tab, config);
    case 7: return std::make_unique<CKvCustom_Properties>(tab, config);
    case 8: return std::make_unique<CKvCustom_PaperSize>(tab, config);
    case 9: return std::make_unique<CKvModifyPaperSize>(tab, config);
    case 10: return std::make_unique<CKvFilter_PaperSize>(tab, config);
    case 11: return std::make_unique<CKvPlot_Adjust>(tab, config);
    case 12: return std::make_unique<CKvUserdef_PMP>(tab, config);
    case 13: return std::make_unique<CKvPrinter_Sequence>(tab, config);
    case 14: return std::make_unique<CKvMediaType>(tab, config);
    case 15: return std::make_unique<CKvBidirectionalPrinting>(tab, config);
    case 16: return std::make_unique<CKvFixMemory>(tab, config);
    case 17: return std::make_unique<CKvPrinterString>(tab, config);
    default: return nullptr;
  }
}
