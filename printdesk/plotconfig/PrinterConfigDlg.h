#pragma once
// The plotter configuration editor: one plotter configuration (a PC3 file)
// in a modal tabbed dialog. The editor always works on a configuration of
// its own; OK decides whether anything changed and where the result goes.
// Template 585 of printdeskres; docs/printdesk.md lists its control ids.
#include "ModifyConfigFileDlg.h"
#include "PrinterConfigDeviceSht.h"
#include "PrinterConfigPortSht.h"

#include <printcore/devices/PC3File.h>

#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <host/ui/PxUiTab.h>

#include <mfc/CString.h>

#include <memory>

#pragma GCC visibility push(hidden)

// The general tab: description, file, driver and port of the configuration.
class CKvPrinterConfigNormalSht : public CKvUiTabChildDialog {
 public:
  enum { IDD = 5448 };
  enum Control {
    kDescription = 1023, kFileName = 1034, kDriverKind = 1061, kDriverPath = 1064, kDriverVersion = 1067,
    kPortLine = 1069, kDriverGroup = 1031, kWindowsFilesLabel = 1029, kWindowsFilesGroup = 1021,
    kWindowsFiles = 1019,
  };

  CKvPrinterConfigNormalSht();

  void setConfiguration(PC3File* config) { m_config = config; }
  bool descriptionChanged() const { return m_descriptionChanged; }
  // The port line as the configuration's port reads.
  void refreshPortLine();
  CString tooltipOf(int id) const;

  void OnTabActivation(BOOL activated) override;

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  afx_msg void updateDescription();
  DECLARE_MESSAGE_MAP()

 private:
  bool m_systemPrinter = true;
  PC3File* m_config = nullptr;
  CString m_descriptionAtOpening;
  bool m_descriptionChanged = false;
  CKvUiCmdToolTipCtrl m_toolTip;
};

class CKvPrinterConfigDlg : public CKvUiTabMainDialog {
 public:
  enum { IDD = 585 };
  enum Control { kTab = 5440 };

  // Standalone: on a configuration the editor read itself and owns.
  static std::unique_ptr<CKvPrinterConfigDlg> onFile(std::unique_ptr<PC3File> config);
  // On a copy of the caller's configuration (page setup, plot, add-plotter
  // wizard); after a changed OK the caller's configuration takes the copy.
  explicit CKvPrinterConfigDlg(PC3File* callersConfiguration);
  ~CKvPrinterConfigDlg() override;

  PC3File* workingConfiguration() const { return m_config; }
  CKvPrinterConfigNormalSht& generalTab() { return m_normal; }
  CKvPrinterConfigPortSht& portsTab() { return m_ports; }
  CKvPrinterConfigDeviceSht& deviceTab() { return m_device; }

  bool askWhereToSave = true;
  bool offerApplyToPlotOnly = true;
  bool savedToNewFile = false;
  bool standalone = true;
  // Whether the last write tried could not write the pair.
  bool lastWriteFailed() const { return m_lastWriteFailed; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void editorOK();
  DECLARE_MESSAGE_MAP()

 private:
  CKvPrinterConfigDlg();
  bool isChanged();
  // Writes the configuration and its PMP file to `target` as one pair;
  // on failure says which file could not be written.
  bool writePair(const CString& target);
  // Where a changed configuration goes: false when the user declined.
  bool chooseTarget(CString& target);

  CPxUiTab m_tab;
  CKvPrinterConfigNormalSht m_normal;
  CKvPrinterConfigPortSht m_ports;
  CKvPrinterConfigDeviceSht m_device;
  PC3File* m_config = nullptr;  // owned
  PC3File* m_callers = nullptr;  // not owned
  bool m_lastWriteFailed = false;
};

// The export of the same name: the editor on a PC3 file, run modally. 1
// after OK; 2 after Cancel, for an empty name and for a file refused with
// its message (then `refused` is set, as it is when the editor closed
// after a save that could not write the file).
int callPlotterEdit(CWnd** mainWindow, const CString& fileName, bool* refused = nullptr);

#pragma GCC visibility pop
