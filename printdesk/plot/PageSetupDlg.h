#pragma once
// The page setup dialog: one plot settings object of a drawing (a layout's
// own settings or a named page setup) edited on a working copy, written
// back only on OK. Template 592 of printdeskres. The base of the plot
// dialog and of the override dialog: their additions go through the
// virtual operations below.
#include "OutputDevices.h"
#include "PaperPreview.h"
#include "ShadePlotCombo.h"

#include <printcore/devices/PC3File.h>
#include <printcore/publish/PlotRecords.h>
#include <printcore/publish/PlotUtility.h>

#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <host/ui/PxUiDialog.h>
#include <mfc/Controls.h>
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

#include <memory>
#include <vector>

class OdDbDatabase;

#pragma GCC visibility push(hidden)

class CKvPageSetupDlg : public CKvUiDialog {
  DECLARE_DYNAMIC(CKvPageSetupDlg)

 public:
  enum { IDD = 592 };
  // Controls that derived dialogs and tests reach.
  enum Control {
    kOk = 609, kCancel = 613, kQuality = 614, kScale = 615, kUnits = 616, kPlotArea = 617, kDevice = 618,
    kStyleTable = 619, kView = 620, kPaper = 621, kPreviewPicture = 622, kOffsetX = 623, kOffsetY = 624,
    kPlotName = 625, kWhere = 626, kDescription = 627, kCustomDpi = 628, kEditStyleTable = 629,
    kProperties = 630, kPortrait = 631, kLandscape = 632, kUpsideDown = 633, kWindow = 634, kCentre = 635,
    kFit = 636, kLineweights = 638, kWithStyles = 639, kPaperSpaceLast = 640, kHidePaperSpace = 641,
    kPageSetupName = 642, kNumerator = 643, kDenominator = 644, kScaleLineweights = 645, kShowStyles = 646,
    kShadePlot = 647, kUnitsLabel1 = 648, kUnitsLabel2 = 649, kScaleLabel = 650, kTransparency = 945,
    kPreview = 1075, kOffsetGroup = 65536, kShadeLabel = 697, kQualityLabel = 698, kDpiLabel = 699,
  };
  // Item data of the device combo's entries that are no device.
  static constexpr DWORD_PTR kNoDevice = 0;
  static constexpr DWORD_PTR kAddPlotter = static_cast<DWORD_PTR>(-1);
  static constexpr DWORD_PTR kManagePlotters = static_cast<DWORD_PTR>(-2);

  explicit CKvPageSetupDlg(UINT templateId = IDD, CWnd* parent = nullptr);
  ~CKvPageSetupDlg() override;

  // Before DoModal: the mode (0 the current document, 1 a sheet-set
  // drawing), the title mode (1 for a page setup just made), the database
  // (null: the current document's) and the sheet set's name.
  void setMode(int mode) { m_mode = mode; }
  void setTitleMode(int titleMode) { m_titleMode = titleMode; }
  void setDatabase(OdDbDatabase* database) { m_database = database; }
  void setSheetSetName(const CString& name) { m_sheetSetName = name; }
  // Binds the dialog to a settings object and loads its three copies.
  bool setLayout(const OdDbObjectId& settingsId, const CString& pageSetupName);

  const PlotUtility::PlotLayout& workingCopy() const { return m_working; }
  OdDbObjectId settingsId() const { return m_settingsId; }
  // The 46 papers of the "None" device, in list order.
  static void builtInPapers(std::vector<PlotPaperInfor>& papers);

  // Whether the working copy differs from `other` in an aspect of `bits`.
  bool differsFrom(int bits, const PlotUtility::PlotLayout& other) const;
  void refreshControls(int bits);
  void reloadControls();
  // The tooltip of a control; empty when it has none.
  CString tooltipOf(int id) const;

  // The window picked in the drawing: 5100, -5001 too small, -5002 cancelled.
  int pickPlotWindow();

  virtual bool canValidateEdits();
  virtual void onDeviceChanged() {}
  virtual bool updateTitle();
  virtual bool applySettings();
  virtual bool allowsPlotOnlyChanges() { return false; }
  virtual void onDeviceInfoUpdated(int) {}
  virtual void updateDeviceInfo(int flag);
  virtual void onDeviceUnavailable() {}
  virtual bool noteChangeAgainstReference(int bits);
  virtual bool noteChangeAgainstPrevious(int) { return false; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  afx_msg void OnOkButton();
  afx_msg void OnCancelButton();
  afx_msg void OnDeviceSelected();
  afx_msg void OnPaperSelected();
  afx_msg void OnUnitsSelected();
  afx_msg void OnPlotAreaSelected();
  afx_msg void OnViewSelected();
  afx_msg void OnScaleSelected();
  afx_msg void OnQualitySelected();
  afx_msg void OnShadeSelected();
  afx_msg void OnCustomDpiKillFocus();
  afx_msg void OnStyleTableSelected();
  afx_msg void OnFitClicked();
  afx_msg void OnCentreClicked();
  afx_msg void OnScaleLineweightsClicked();
  afx_msg void OnOrientationClicked();
  afx_msg void OnOptionClicked();
  afx_msg void OnWindowClicked();
  afx_msg void OnPropertiesClicked();
  afx_msg void OnPreviewClicked();
  afx_msg void OnEditStyleTableClicked();
  afx_msg void OnNumeratorKillFocus();
  afx_msg void OnDenominatorKillFocus();
  afx_msg void OnOffsetXKillFocus();
  afx_msg void OnOffsetYKillFocus();

  DECLARE_MESSAGE_MAP()

  // The change pattern every handler ends with.
  void noteChange(int bits);
  OdDbDatabase* targetDatabase() const;
  bool modelSpaceSettings() const;
  // The offsets and the custom scale can be read (else the message, the
  // focus on the edit).
  bool validateEdits();
  // The device combo shows "None".
  bool noneSelected() const;

  PlotUtility::PlotLayout m_working;
  PlotUtility::PlotLayout m_reference;
  PlotUtility::PlotLayout m_previous;
  PC3File m_configuration;
  PC3File m_pristine;
  OdDbObjectId m_settingsId;
  CString m_pageSetupName;
  int m_mode = 0;
  int m_titleMode = 0;
  OdDbDatabase* m_database = nullptr;
  CString m_sheetSetName;
  bool m_updating = false;
  bool m_cancelling = false;
  CKvUiCmdToolTipCtrl m_toolTip;

 private:
  void checkDeviceAtLoad();
  void checkPlotAreaAtLoad();
  void fillDeviceList(bool reload);
  void applyDevice(bool reload);
  void fillPaperList(bool reloadPapers, bool keepUnits);
  // A position of `papers` (+ kTurned when it fits turned), -1 none, -2 the
  // previous paper entry.
  int matchPaper(const std::vector<PlotPaperInfor*>& papers);
  void makePreviousPaper();
  void applySelectedPaper(bool keepUnits);
  void takeConfigurationPaper();
  void fillUnitsList();
  void convertScaleUnits(int fromUnits, int toUnits);
  void showOrientation();
  void fillPlotAreaList();
  void fillViewList();
  void fillScaleList();
  void fillQualityList();
  void fillShadeList();
  void showShadePlot();
  // Quality and custom DPI follow the device and the shade plot.
  void updateQualityControls();
  int maximumDpi() const;
  int m_shadeRow = 0;
  void fillStyleTableList();
  // "Open...": a .pcp file chosen and copied into the plot style folder;
  // its name, or empty when nothing was taken.
  CString openPlotConfigurationParameters();
  void setOptionChecks();
  void applyEnableRules();
  bool drawingHasExtents() const;
  bool viewMatches(const OdString& name) const;
  std::vector<OdString> matchingViews() const;
  // The edit's text read as a real: positive for the scale, any for the
  // offsets; false (and the message, the focus back) when it cannot be.
  bool readEdit(int id, bool positive, double& value, bool report);
  // The number in the edit when its text is not what was shown and it
  // reads (else said, the edit selected again); false to change nothing.
  bool editedValue(int id, const CString& shown, bool positive, double& value);
  // The custom scale just typed takes over from the standard one.
  void takeCustomScale();
  // An offset typed in the X or the Y edit, in the paper's units.
  void takeOffset(bool xEdit, double value);
  void showText(int id, const CString& text);
  const OutputDevice* selectedDevice() const;
  void setTooltips();
  // Properties: the plotter configuration editor on the current configuration.
  void editConfiguration();

  std::vector<std::unique_ptr<PlotPaperInfor>> m_builtInPapers;
  PlotPaperInfor m_previousPaper;
  CString m_missingStyleTable;
  OdArray<PlotUtility::SCALETYPE> m_scales;
  CString m_shownNumerator, m_shownDenominator, m_shownOffsetX, m_shownOffsetY;
  CComboBox m_deviceCombo, m_paperCombo, m_unitsCombo, m_plotAreaCombo, m_viewCombo, m_scaleCombo,
      m_qualityCombo, m_styleTableCombo;
  CPreviewDlg m_preview;
  CKvTableStyleDDYCombox m_shadeCombo;
  // Configuration files written for this plot only; deleted with the dialog.
  std::vector<CString> m_temporaryConfigurations;
};

// The render settings of the render preset of a plot quality (0 draft to
// 4 highest: "DRAFT" ... "HIGH") in the drawing's "ACAD_RENDER_PLOT_SETTINGS"
// dictionary, added under a new key when none has that name.
void ensureRenderPresetSettings(OdDbDatabase* database, int quality);

#pragma GCC visibility pop
