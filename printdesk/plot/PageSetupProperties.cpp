// The page setup dialog's Properties: the plotter configuration editor on
// the current configuration, and what the dialog takes back from it.
#include "PageSetupDlg.h"

#include "PageSetupSupport.h"
#include "PlotScaleOffset.h"
#include "../plotconfig/PrinterConfigDlg.h"

#include <printcore/devices/DriverManager.h>

#include <host/System.h>
#include <host/ui/KvUiMessageBox.h>

#include <mfc/WinStyles.h>

#include <algorithm>

using pagesetup::loadText;

// The editor works directly on m_configuration. A cancel returns before anything is copied into
// m_working, so the dialog's record, lists and captions stay as they were.
void CKvPageSetupDlg::editConfiguration() {
  m_configuration.importPMP(m_configuration.get_pmpfile());
  CKvDriverManager* drivers = CKvDriverManager::getInstancePtr();
  const bool hpDriver = m_configuration.isSystemDriver() && drivers &&
                        drivers->isHPDriver(m_configuration.get_driverstring());
  // In a DEVMODE, 1 is portrait and 2 landscape. Paper 297 high and 210 wide gives 1, 210 high and
  // 297 wide gives 2, and square paper counts as portrait.
  if (hpDriver && m_configuration.getDevmode())
    m_configuration.getDevmode()->dmOrientation = m_working.paperHeight >= m_working.paperWidth ? 1 : 2;
  if (m_configuration.isDefaultSystemDriver()) {
    CString caption;
    caption.Format(loadText(205936, L"%s Warning"), CJwSystem::instance()->productInfo().productTitle());
    KvUiMessageBox(loadText(20791, L"Any changes made to the Default Windows system printer will not be saved. "
                                   L"Modifications will work for this plot only.\r\n\r\nProperties for this "
                                   L"printer can be modified in your Windows control panel."),
                   caption, MB_ICONEXCLAMATION);
  }
  CKvPrinterConfigDlg editor(&m_configuration);
  editor.offerApplyToPlotOnly = allowsPlotOnlyChanges();
  if (editor.DoModal() != IDOK) return;
  // hpDriver still holds the answer from before the editor ran, while the DEVMODE is fetched
  // again, since the edit may have replaced or dropped it.
  if (hpDriver && m_configuration.getDevmode()) m_configuration.getDevmode()->dmOrientation = 1;
  if (editor.savedToNewFile) {
    CString full = m_configuration.get_pc3_path();
    // The separator is added only to a path that has none, and an empty path stays empty, so the
    // bare file name is then listed. The search before push_back keeps each full path in the list
    // once.
    if (!full.IsEmpty() && full.Right(1) != L"\\") full += L"\\";
    full += m_configuration.get_pc3_filename();
    if (std::find(m_temporaryConfigurations.begin(), m_temporaryConfigurations.end(), full) ==
        m_temporaryConfigurations.end())
      m_temporaryConfigurations.push_back(full);
  }
  takeConfigurationPaper();
  const CString name = m_configuration.get_pc3_filename();
  m_working.deviceName = name.GetString();
  m_working.deviceCaption = name;
  m_working.paperCaption = m_configuration.get_driverstring();
  m_working.notApplicableCaption = m_configuration.get_port();
  m_working.messageCaption = m_configuration.get_description();
  fillDeviceList(true);
  fillPaperList(true, false);
  showOrientation();
  // Scale and orientation are added to whatever bits the recalculation returns, so both are
  // refreshed even when it reports no change.
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangePaper) | kChangeScale | kChangeOrientation);
  noteChange(kChangeDevice | kChangePaper | kChangeOrientation);
}
