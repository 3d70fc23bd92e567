#pragma once
// The plot service the host reaches publishing through ("CJwPlotSvr"): its
// sheet set manager publishing sheets or opening the publish dialog on
// them, its export of the current drawing to DWF, DWFx or PDF with the
// plot area of the layout's publish override page setup, the option
// dialogs and remembered settings, and the plotter and plot style folders.
// Records, dialogs and keys live for one call; the plot-area choices and
// the override flag live in the object.
#include <host/PlotService.h>

#include <drawing/DbObjectId.h>

#include <cstdint>

class PublishManager;

#pragma GCC visibility push(hidden)

class CKvPlPlotSeviceImp : public CJwPlotSvr, public CJwUnknown {
 public:
  CKvPlPlotSeviceImp();
  ~CKvPlPlotSeviceImp() override;

  int publishSheets(int hostType, const PlotSvrSheetRequest& request) override;
  int publishToFile(const PlotSvrFileRequest& request) override;
  int plotStampDialog() override;
  int manageSheetPageSetups(const PlotSvrPageSetupRequest& request) override;
  int sheetSetPublishOptionsDialog(const PlotSvrSheetRequest& request) override;
  int publishDialog(const PlotSvrSheetRequest& request) override;
  bool getPublishOrder() override;
  void setPublishOrder(bool reverse) override;
  bool getAddPlotstamp() override;
  void setAddPlotstamp(bool on) override;
  void getSheetSetPublishType(int& hostType) override;
  int quickPublishOptionsDialog() override;
  void getQuickPublishPrecision(PlotSvrQuickOptions& options) override;
  void setQuickPublishType(int hostType, bool multiSheet) override;
  void setOpenInViewer(bool on) override;
  bool getOpenInViewer() override;
  void setQuickPublishOpenInViewer(bool on) override;
  bool getQuickPublishOpenInViewer() override;
  void setQuickPublishAddPlotstamp(bool on) override;
  bool getQuickPublishAddPlotstamp() override;
  void setSheetScope(bool scope) override;
  void setPlotAreaChoice(int choice, bool scope) override;
  int getPlotAreaChoice(bool scope) override;
  bool needsPlotWindow() override;
  int pickPlotWindow() override;
  void editOverridePageSetup(const OdDbObjectId& settingsId, int kind) override;
  void editCurrentOverridePageSetup() override;
  int quickPublish(int hostType, const OdString& outputPath) override;
  void setBusy(bool busy) override;
  bool isBusy() override;
  int autoPublishOptionsDialog() override;
  int openPlotterFolder() override;
  int openPlotStyleFolder() override;
  int autoPublishOnSave(const OdString& drawingPath) override;
  int autoPublishOnClose(const OdString& drawingPath) override;

  // The layout's publish override page setup ("AcPublish_PlotSettingsOverride"
  // of its extension dictionary); null in every other case. Never made here.
  static OdDbObjectId publishOverrideSettingsId(const OdDbObjectId& layoutId);

  // Which plot-area choice is in force: true display, extents or window
  // (scopeChoice 0, 1, 2), false the layout choice (3 the current layout,
  // 4 every paper-space layout).
  bool scopeFlag = true;
  int32_t scopeChoice = 0;
  int32_t layoutChoice = 3;
  // While set, quick publish takes each layout's override page setup whole.
  bool useOverrideSetups = false;

 private:
  int plotTypeForChoice() const;
  void loadSheetSetOptions(PublishManager& record);
  void prepareSheetSetPublish(PublishManager& record, const PlotSvrSheetRequest& request);
  // False when the user cancelled the output file's name.
  bool chooseOutput(int hostType, const OdString& startName, PublishManager& record);
  // False when the job failed.
  bool runPublish(PublishManager& record);
  int openFolderOf(const wchar_t* setting);
};

// Module start and unload: one service object registered under
// "CJwPlotSvr", and taken out again.
void registerPlotService();
void unregisterPlotService();

#pragma GCC visibility pop
