#pragma once
// The add-plotter wizard: page by page it fills one new configuration (a
// plotter driver's model with its port, or a Windows printer), names it,
// and Finish writes it as a PC3 file in the first plotter configuration
// folder. From its last page the configuration can be edited or
// calibrated first. Templates 2085 to 2096 and 2100 of printdeskres.
#include "PortSettingDlgs.h"

#include <printcore/devices/PC3File.h>
#include <printcore/devices/PC3Template.h>

#include <mfc/Dialog.h>
#include <mfc/ListCtrl.h>
#include <mfc/PropertySheet.h>

#pragma GCC visibility push(hidden)

class CKvGuide_AddPlot_Main;

// What every page shares: the wizard's configuration, the step mask it was
// added with and the column of step captions.
class CKvAddPlotPage : public CPropertyPage {
 public:
  explicit CKvAddPlotPage(UINT templateId);
  void takeOver(PC3File* config, int steps);
  // Disables every step caption, then enables those of the mask's bits.
  void enableGuideSteps(int mask);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  virtual DWORD wizardButtons() const { return PSWIZB_BACK | PSWIZB_NEXT; }
  void setButtons() const;
  CString boxText(int id) const;
  void selectBox(int id);
  CKvGuide_AddPlot_Main* wizard() const;

  PC3File* m_config = nullptr;
  int m_steps = 0;
};

class CKvGuide_AddPlot_Introduction : public CKvAddPlotPage {
 public:
  enum { IDD = 2096 };
  enum Control { kText = 1042, kImportNote = 1044 };
  CKvGuide_AddPlot_Introduction() : CKvAddPlotPage(IDD) {}

 protected:
  BOOL OnInitDialog() override;
  DWORD wizardButtons() const override { return PSWIZB_NEXT; }
};

class CKvGuide_AddPlot_Begin : public CKvAddPlotPage {
 public:
  enum { IDD = 2085 };
  enum Control { kSystemPrinter = 1001, kMyComputer = 1013, kServer = 1014, kFirstNote = 1100 };
  // The pages after Begin of each choice.
  enum Path { kMyComputerPath = 976, kServerPath = 852, kSystemPrinterPath = 840 };
  CKvGuide_AddPlot_Begin() : CKvAddPlotPage(IDD) {}

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  afx_msg void chooseMyComputer();
  afx_msg void chooseSystemPrinter();
  DECLARE_MESSAGE_MAP()

 private:
  void choose(int radio, int path);
};

class CKvGuide_AddPlot_SystemPrinter : public CKvAddPlotPage {
 public:
  enum { IDD = 2087 };
  enum Control { kPrinters = 1028 };
  CKvGuide_AddPlot_SystemPrinter() : CKvAddPlotPage(IDD) {}

 protected:
  BOOL OnInitDialog() override;
  LRESULT OnWizardNext() override;
};

class CKvGuide_AddPlot_PlotType : public CKvAddPlotPage {
 public:
  enum { IDD = 2093 };
  enum Control { kModels = 1020, kManufacturers = 1022, kHaveDisk = 1023, kFormat = 1035 };
  CKvGuide_AddPlot_PlotType() : CKvAddPlotPage(IDD) {}

 protected:
  BOOL OnInitDialog() override;
  LRESULT OnWizardNext() override;
  afx_msg void onManufacturerChanged();
  afx_msg void onModelChanged();
  afx_msg void haveDisk();
  DECLARE_MESSAGE_MAP()

 private:
  void fillModels();
  void showFormat();
  // The selected company and model of the template; null when either is missing.
  const CompanyDriver* selectedCompany() const;
  const DriverData* selectedModel() const;
  CString listText(int id) const;

  CPC3Template m_template;
};

class CKvGuide_AddPlot_PCP : public CKvAddPlotPage {
 public:
  enum { IDD = 2090 };
  enum Control { kImport = 1025, kText = 1044 };
  CKvGuide_AddPlot_PCP() : CKvAddPlotPage(IDD) {}
  const CString& importedFile() const { return m_path; }

 protected:
  BOOL OnInitDialog() override;
  LRESULT OnWizardNext() override;
  afx_msg void importFile();
  DECLARE_MESSAGE_MAP()

 private:
  CString m_path;
};

class CKvGuide_AddPlot_Port : public CKvAddPlotPage {
 public:
  enum { IDD = 2088 };
  enum Control {
    kHint = 1018, kPortList = 1024, kConfigure = 1031, kShowAll = 1040, kListCaption = 1049, kToPort = 1077,
    kToFile = 1078, kBackground = 1079,
  };
  enum Choice { kPortChoice = 0, kFileChoice = 1, kBackgroundChoice = 2 };
  CKvGuide_AddPlot_Port() : CKvAddPlotPage(IDD) {}

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  afx_msg void choosePort();
  afx_msg void chooseFile();
  afx_msg void chooseBackground();
  afx_msg void toggleShowAll();
  afx_msg void configurePort();
  afx_msg void explainBackground();
  DECLARE_MESSAGE_MAP()

 private:
  void enablePortControls(bool on);
  void fillPortList();
  void selectConfiguredPort();
  void resetRecords();
  int selectedRow() const;

  CListCtrl m_list;
  int m_choice = kFileChoice;
  PortSettings m_portSettings;
  ComAdvancedSettings m_advanced;
  int m_parallelTimeout = 3000;
};

class CKvGuide_AddPlot_PlotName : public CKvAddPlotPage {
 public:
  enum { IDD = 2091 };
  enum Control { kName = 1010, kServerName = 1047, kNote = 1075 };
  CKvGuide_AddPlot_PlotName() : CKvAddPlotPage(IDD) {}
  // Whether the typed name can be a new configuration file; the refusal's
  // message is shown.
  bool checkPlotterName();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  DWORD wizardButtons() const override;
  LRESULT OnWizardNext() override;
  afx_msg void onNameEdited();
  DECLARE_MESSAGE_MAP()
};

class CKvGuide_AddPlot_End : public CKvAddPlotPage {
 public:
  enum { IDD = 2092 };
  enum Control { kText = 1014, kCalibrate = 1017, kEdit = 1021 };
  CKvGuide_AddPlot_End() : CKvAddPlotPage(IDD) {}

 protected:
  BOOL OnInitDialog() override;
  DWORD wizardButtons() const override { return PSWIZB_BACK | PSWIZB_FINISH; }
  BOOL OnWizardFinish() override;
  afx_msg void editConfiguration();
  afx_msg void calibrate();
  DECLARE_MESSAGE_MAP()
};

// What background plotting does (1018 of the ports page).
class CKvGuide_AddPlot_Introduce_Backgroud : public CDialog {
 public:
  enum { IDD = 2100 };
  enum Control { kWhat = 1046, kMore = 1081 };
  CKvGuide_AddPlot_Introduce_Backgroud();

 protected:
  BOOL OnInitDialog() override;
};

class CKvGuide_AddPlot_Main : public CPropertySheet {
 public:
  explicit CKvGuide_AddPlot_Main(const wchar_t* caption);
  // Keeps Introduction and Begin and adds the pages of the mask's bits
  // after them, in order; removed pages are made afresh when shown again.
  void setGuidePages(int mask);
  int pageMask() const { return m_mask; }
  PC3File& configuration() { return m_config; }

 private:
  PC3File m_config;
  CKvGuide_AddPlot_Introduction m_introduction;
  CKvGuide_AddPlot_Begin m_begin;
  CKvGuide_AddPlot_SystemPrinter m_systemPrinter;
  CKvGuide_AddPlot_PlotType m_model;
  CKvGuide_AddPlot_PCP m_import;
  CKvGuide_AddPlot_Port m_port;
  CKvGuide_AddPlot_PlotName m_name;
  CKvGuide_AddPlot_End m_end;
  int m_mask = 979;
};

// The wizard run modally; 5100 whatever the user did.
int showAddPlotterWizard();

// Makes the folders of a file path that are missing; whether the file can
// then be made there.
bool createFileFolders(const CString& path);

#pragma GCC visibility pop
