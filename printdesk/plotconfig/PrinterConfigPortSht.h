#pragma once
// The plotter configuration editor's ports tab: where the output goes (a
// port or a printer of this computer, a file, or background plotting).
// Template 5447 of printdeskres.
#include <printcore/devices/PC3File.h>

#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <host/ui/PxUiTab.h>

#include <mfc/CString.h>
#include <mfc/ListCtrl.h>

#include <vector>

#pragma GCC visibility push(hidden)

class CKvPrinterConfigPortSht : public CKvUiTabChildDialog {
 public:
  enum { IDD = 5447 };
  enum Control {
    kToPort = 1077, kPortList = 1033, kShowAll = 1075, kToFile = 1078, kBackground = 1079, kFileName = 1034,
    kNetwork = 1026, kConfigurePort = 1053, kPortChoice = 1040,
  };
  enum PortMode { kPortMode = 0, kFileMode = 1, kBackgroundMode = 2 };

  CKvPrinterConfigPortSht();

  void setConfiguration(PC3File* config) { m_config = config; }
  PC3File* configuration() const { return m_config; }
  const CString& portAtOpening() const { return m_portAtOpening; }
  const CString& currentPort() const { return m_currentPort; }
  // The entries ticked, by their ports (tests).
  std::vector<CString> tickedPorts() const;
  int portMode() const { return m_portMode; }
  // The serial port settings the editor's OK stores in port mode; they
  // start as the configuration's own, so that OK leaves them unchanged.
  const CString& protocol() const { return m_protocol; }
  const CString& flowControl() const { return m_flowControl; }
  uint32_t rate() const { return m_rate; }
  uint32_t inputTimeout() const { return m_inputTimeout; }
  uint32_t outputTimeout() const { return m_outputTimeout; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  afx_msg void selectPlotToPort();
  afx_msg void selectPlotToFile();
  afx_msg void selectBackgroundPlot();
  afx_msg void toggleShowAllPorts();
  afx_msg void onPortListClick(NMHDR* header, LRESULT* result);
  afx_msg void configurePort();
  afx_msg void browseNetwork();
  afx_msg void onPortListRightClick(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void fillPortList();
  void selectPortEntry();
  void disablePortChoice();
  // Selects the entry whose port is `port` (any case); false when none is.
  bool selectEntryOf(const CString& port);
  void selectEntry(int index);
  int selectedEntry() const;
  void storePort();
  static bool isSerialPort(const CString& port);

  PC3File* m_config = nullptr;
  CString m_portAtOpening;
  CKvUiCmdToolTipCtrl m_toolTip;
  CListCtrl m_portList;
  CString m_currentPort;
  CString m_protocol;
  CString m_flowControl;
  uint32_t m_rate = 0;
  uint32_t m_inputTimeout = 0;
  uint32_t m_outputTimeout = 0;
  int m_portMode = kPortMode;
  bool m_systemPrinter = true;
};

#pragma GCC visibility pop
