/*
 * Runs three panels of the plotter configuration: driver properties, duplex printing and printer
 * memory. The properties panel opens either the HDI driver's own dialog or the Windows one, writes
 * an accepted DEVMODE and paper size back to the shared PC3File, and then rebuilds the size label
 * from it. The duplex panel enables its choices by what the driver manager reports and stores the
 * chosen bit in the configuration, while the memory panel only mirrors its edit box in a label.
 * Labels go out through setNodeLabel, and most handlers check the configuration for null because a
 * panel can be built without one.
 */
#include "DevicePanels.h"

#include <printcore/devices/DriverManager.h>
#include <printcore/engine/DriverLibrary.h>

#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>
#include <win32/GlobalMemory.h>
#include <win32/Spooler.h>

#include <cstring>
#include <vector>

// -------------------------------------------------------- custom properties

BEGIN_MESSAGE_MAP(CKvCustom_Properties, CKvSettingsPanel)
  ON_BN_CLICKED(CKvCustom_Properties::kCustomProperties, &CKvCustom_Properties::editCustomProperties)
END_MESSAGE_MAP()

CKvCustom_Properties::CKvCustom_Properties(CWnd* tab, PC3File* config) : CKvSettingsPanel(IDD, tab, config) {
  // The baseline for isDevmodeChanged, taken before a dialog can replace the configuration's
  // DEVMODE. This panel owns it, and the destructor frees it.
  if (m_config) m_devmodeAtOpening = PC3File::CopyDevmode(m_config->getDevmode());
}

CKvCustom_Properties::~CKvCustom_Properties() { PC3File::freeDevmode(m_devmodeAtOpening); }

BOOL CKvCustom_Properties::OnInitDialog() {
  CKvSettingsPanel::OnInitDialog();
  addTip(kCustomProperties,
         panelText(204086, L"Modifies the device-specific properties for the plotter configuration. The settings for "
                           L"each plotter vary. If the plotter manufacturer has not included a Custom Properties "
                           L"dialog box for the device driver, the Custom Properties option is disabled. For some "
                           L"drivers, such as ePlot, this is the only tree view option that is displayed. For Windows "
                           L"system printers, most of the device-specific settings are made in this dialog box. For "
                           L"more information about the custom properties settings for your device, choose Help in "
                           L"the Custom Properties dialog box."));
  return TRUE;
}

// Without a DEVMODE at opening or now there is nothing to compare: a
// DEVMODE that came or went counts as a change, none at either time not.
bool CKvCustom_Properties::isDevmodeChanged() const {
  const DEVMODEW* now = m_config ? m_config->getDevmode() : nullptr;
  if (!m_devmodeAtOpening || !now) return (m_devmodeAtOpening == nullptr) != (now == nullptr);
  // A DEVMODE is its public part plus the driver's private bytes, so both lengths count: 220 and
  // 1000 make 1220 bytes to compare.
  const size_t size = static_cast<size_t>(m_devmodeAtOpening->dmSize) + m_devmodeAtOpening->dmDriverExtra;
  const size_t nowSize = static_cast<size_t>(now->dmSize) + now->dmDriverExtra;
  // The size test must come first, as it keeps memcmp from reading past the end of a shorter
  // current DEVMODE. A longer one still differs within the compared bytes, because the two length
  // fields lie there.
  return nowSize < size || std::memcmp(now, m_devmodeAtOpening, size) != 0;
}

// Handles HDI drivers here and passes the rest on to the system printer dialog. A null
// configuration also takes that way out, and the other method returns at once on it.
void CKvCustom_Properties::editCustomProperties() {
  if (!m_config || m_config->get_printerType() != PC3File::HdiDriver) {
    editSystemPrinterProperties();
    return;
  }
  // Leaves before the two global handles are obtained, so there is nothing to free yet.
  if (!m_config->getDevmode()) return;
  HGLOBAL devmode = static_cast<HGLOBAL>(m_config->get_DevmodeHandle());
  HGLOBAL names = static_cast<HGLOBAL>(
      PC3File::AllocDevname(m_config->get_driverinner(), m_config->get_plot_name(), m_config->get_port()));
  const DoZarnCustomPrinterDlgFunc dialog =
      loadZarnPlotorDriver() ? zarnPlotorDriverEntries().customPrinterDialog : nullptr;
  CWnd* tab = GetParent();
  // The dialog edits the DEVMODE in the global block, so the result is read back from the same
  // handle. If either handle or the driver's entry is missing, or the dialog returns zero, the
  // configuration stays as it was.
  if (devmode && names && dialog && dialog(devmode, names, tab ? tab->m_hWnd : m_hWnd)) {
    const auto* edited = static_cast<const DEVMODEW*>(GlobalLock(devmode));
    if (edited && m_config->replaceDevmode(edited)) {
      if (CKvDriverManager* drivers = CKvDriverManager::getInstancePtr())
        drivers->getCustomDeviceCapabilities_PAPERSIZES(m_config->getDevmode());
      // The paper fields count only when the DEVMODE flags them as set; otherwise the
      // configuration keeps its present size.
      if (edited->dmFields & DM_PAPERSIZE)
        m_config->set_paper_size(edited->dmPaperSize, edited->dmPaperWidth, edited->dmPaperLength);
      updateSourceAndSizeLabel();
    }
    // The edited pointer is valid only up to here, so every use of it comes before the unlock.
    GlobalUnlock(devmode);
  }
  if (devmode) GlobalFree(devmode);
  if (names) GlobalFree(names);
}

void CKvCustom_Properties::editSystemPrinterProperties() {
  if (!m_config) return;
  CString name = m_config->get_plot_name().Left(255);
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(name.GetString()), &printer, nullptr) || !printer) return;
  // With mode 0 and no buffers, this call shows nothing and returns the bytes a full DEVMODE needs
  // for this printer.
  const LONG needed = DocumentPropertiesW(m_hWnd, printer, const_cast<LPWSTR>(name.GetString()), nullptr, nullptr, 0);
  DEVMODEW* own = m_config->getDevmode();
  const size_t ownSize = own ? static_cast<size_t>(own->dmSize) + own->dmDriverExtra : 0;
  std::vector<BYTE> buffer;
  // Stays at -1 when the size query fails, so the IDOK test below skips the empty buffer.
  LONG result = -1;
  // The configuration's DEVMODE seeds the dialog only if it is at least as long as the driver
  // asks. With 1500 needed and 1600 held, the output buffer gets 3648 bytes.
  if (needed > 0 && own && ownSize >= static_cast<size_t>(needed)) {
    buffer.assign(ownSize + 2048, 0);
    result = DocumentPropertiesW(m_hWnd, printer, const_cast<LPWSTR>(name.GetString()),
                                 reinterpret_cast<DEVMODEW*>(buffer.data()), own,
                                 DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER);
  } else if (needed > 0) {
    // Here the dialog opens without the configuration's settings. With 1500 needed, the buffer is
    // 1720 bytes if a shorter DEVMODE exists and 3220 if there is none.
    buffer.assign((own ? needed : 2 * needed) + 220, 0);
    CWnd* tab = GetParent();
    result = DocumentPropertiesW(tab ? tab->m_hWnd : m_hWnd, printer, const_cast<LPWSTR>(name.GetString()),
                                 reinterpret_cast<DEVMODEW*>(buffer.data()), nullptr, DM_IN_PROMPT | DM_OUT_BUFFER);
  }
  if (result == IDOK) {
    const auto* edited = reinterpret_cast<const DEVMODEW*>(buffer.data());
    if (CKvDriverManager* drivers = CKvDriverManager::getInstancePtr())
      drivers->getSystemDeviceCapabilities_PAPERSIZES(edited);
    if (edited->dmFields & DM_PAPERSIZE)
      m_config->set_paper_size(edited->dmPaperSize, edited->dmPaperWidth, edited->dmPaperLength);
    updateSourceAndSizeLabel();
    m_config->replaceDevmode(edited);
  }
  ClosePrinter(printer);
}

// Reads the paper name from the configuration, so callers set the paper size first.
void CKvCustom_Properties::updateSourceAndSizeLabel() {
  if (!m_config) return;
  CString label;
  label.Format(panelText(20278, L"源和尺寸 <大小: %s>"), m_config->getCur_Paper().GetString());
  setNodeLabel(label, 21, isChanged());
}

// ------------------------------------------------------------------ duplex

BEGIN_MESSAGE_MAP(CKvBidirectionalPrinting, CKvSettingsPanel)
  ON_BN_CLICKED(CKvBidirectionalPrinting::kNone, &CKvBidirectionalPrinting::selectNone)
  ON_BN_CLICKED(CKvBidirectionalPrinting::kShortEdge, &CKvBidirectionalPrinting::selectShortEdge)
  ON_BN_CLICKED(CKvBidirectionalPrinting::kLongEdge, &CKvBidirectionalPrinting::selectLongEdge)
END_MESSAGE_MAP()

namespace {
CString duplexNone() { return panelText(20268, L"双向打印 <无>"); }
CString duplexShortEdge() { return panelText(20269, L"双向打印 <短边>"); }
CString duplexLongEdge() { return panelText(20270, L"双向打印 <长边>"); }
}  // namespace

BOOL CKvBidirectionalPrinting::OnInitDialog() {
  CKvSettingsPanel::OnInitDialog();
  CKvDriverManager* drivers = CKvDriverManager::getInstancePtr();
  const int kinds = isPlotterDriver() && drivers ? drivers->get_BidirectionType() : 0;
  // Each bit enables one button: a value of 5 allows none and long edge but not short edge.
  // Without a plotter driver or a driver manager the value is 0 and all three are disabled.
  enable(kNone, kinds & 1);
  enable(kShortEdge, kinds & 2);
  enable(kLongEdge, kinds & 4);
  // The label reads the configuration's value by the same bits.
  const int value = m_config ? m_config->get_paper_orientation() : 0;
  // The lowest set bit wins, so 6 shows the short edge. A value with none of the three bits, or no
  // configuration, shows duplex as unavailable.
  if (value & 1)
    updateDuplexLabel(duplexNone());
  else if (value & 2)
    updateDuplexLabel(duplexShortEdge());
  else if (value & 4)
    updateDuplexLabel(duplexLongEdge());
  else
    updateDuplexLabel(panelText(20267, L"双向打印 <不可用>"));
  return TRUE;
}

void CKvBidirectionalPrinting::updateDuplexLabel(const CString& text) { setNodeLabel(text, 23, false); }

// The values stored are the same bits OnInitDialog tests, so a choice made here shows the same
// label when the panel is opened on it again.
void CKvBidirectionalPrinting::store(const CString& label, int value) {
  updateDuplexLabel(label);
  if (m_config) m_config->set_paper_orientation(value);
}

void CKvBidirectionalPrinting::selectNone() { store(duplexNone(), 1); }
void CKvBidirectionalPrinting::selectShortEdge() { store(duplexShortEdge(), 2); }
void CKvBidirectionalPrinting::selectLongEdge() { store(duplexLongEdge(), 4); }

// ------------------------------------------------------------------ memory

BEGIN_MESSAGE_MAP(CKvFixMemory, CKvSettingsPanel)
  ON_EN_CHANGE(CKvFixMemory::kMemory, &CKvFixMemory::updateMemoryLabel)
END_MESSAGE_MAP()

void CKvFixMemory::updateMemoryLabel() {
  CString memory, label;
  GetDlgItemText(kMemory, memory);
  label.Format(panelText(20282, L"打印机内存 <%s M>"), memory.GetString());
  setNodeLabel(label, 31, false);
}
