#pragma once
// The host's plot service interface: what its sheet set manager, its export
// to DWF, DWFx or PDF, its automatic publishing and its options pages call
// of the module that registers itself as "CJwPlotSvr" in the system
// object's named services. Operations answer the host's status codes where
// they answer one. The host binds them in this order.
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>
#include <drawing/RxObject.h>

#include <cstdint>

// The host's base of reference-counted objects it hands around.
class CJwUnknown : public OdRxObject {
 public:
  ~CJwUnknown() override;
};

// One sheet: the drawing, its layout and the label the host shows for it.
struct PlotSvrSheetEntry {
  OdString drawingPath;
  OdString layoutName;
  OdString labelText;
  OdString labelPrefix;
};

// Publishing sheets, the sheet set options, the publish dialog.
struct PlotSvrSheetRequest {
  OdArray<PlotSvrSheetEntry> sheets;
  OdString sheetSetName;
};

// Publishing sheets to a file with a page setup of another drawing.
struct PlotSvrFileRequest {
  OdArray<PlotSvrSheetEntry> sheets;
  OdString outputName;      // the starting name when the user is asked
  OdString settingsDrawing; // the drawing whose page setups serve as input
  OdString pageSetupName;   // applied to every sheet
};

// The page setups of a sheet set's storage drawing.
struct PlotSvrPageSetupRequest {
  OdString reserved;
  OdString managerName;
  OdString storageDrawing;
};

// The quick publish options as the host's options page shows them.
struct PlotSvrQuickOptions {
  OdString outputFolder;
  int32_t outputType = 0;       // 0 DWF, 2 page setup plotter, 3 DWFx, 5 PDF
  int32_t pageType = 0;         // 1 one multi-sheet file, 0 one file per sheet
  int32_t precisionIndex = 0;   // 0 none, 1 to 3 built-in, 4 + i user preset i
  OdString precisionName;
  int32_t promptForName = 0;
  OdString multiSheetName;
  int32_t includeLayer = 0;
  int32_t mergeLines = 0;
  int32_t passwordProtect = 0;
  int32_t promptForPassword = 0;
  OdString password;
  int32_t includeBlockInfo = 0;
};

class CJwPlotSvr {
 public:
  virtual ~CJwPlotSvr();

  // hostType: 0 PDF, 1 DWF, 2 DWFx, other the page setup's plotter.
  virtual int publishSheets(int hostType, const PlotSvrSheetRequest& request) = 0;
  virtual int publishToFile(const PlotSvrFileRequest& request) = 0;
  virtual int plotStampDialog() = 0;
  virtual int manageSheetPageSetups(const PlotSvrPageSetupRequest& request) = 0;
  virtual int sheetSetPublishOptionsDialog(const PlotSvrSheetRequest& request) = 0;
  virtual int publishDialog(const PlotSvrSheetRequest& request) = 0;
  virtual bool getPublishOrder() = 0;
  virtual void setPublishOrder(bool reverse) = 0;
  virtual bool getAddPlotstamp() = 0;
  virtual void setAddPlotstamp(bool on) = 0;
  virtual void getSheetSetPublishType(int& hostType) = 0;
  virtual int quickPublishOptionsDialog() = 0;
  virtual void getQuickPublishPrecision(PlotSvrQuickOptions& options) = 0;
  // hostType: 0 DWF, 1 DWFx, 2 PDF.
  virtual void setQuickPublishType(int hostType, bool multiSheet) = 0;
  virtual void setOpenInViewer(bool on) = 0;
  virtual bool getOpenInViewer() = 0;
  virtual void setQuickPublishOpenInViewer(bool on) = 0;
  virtual bool getQuickPublishOpenInViewer() = 0;
  virtual void setQuickPublishAddPlotstamp(bool on) = 0;
  virtual bool getQuickPublishAddPlotstamp() = 0;
  virtual void setSheetScope(bool scope) = 0;
  virtual void setPlotAreaChoice(int choice, bool scope) = 0;
  virtual int getPlotAreaChoice(bool scope) = 0;
  virtual bool needsPlotWindow() = 0;
  virtual int pickPlotWindow() = 0;
  // kind: 0 PDF, 1 DWF, 2 DWFx.
  virtual void editOverridePageSetup(const OdDbObjectId& settingsId, int kind) = 0;
  virtual void editCurrentOverridePageSetup() = 0;
  // hostType: 0 PDF, 1 DWF, 2 DWFx, other the stored type.
  virtual int quickPublish(int hostType, const OdString& outputPath) = 0;
  virtual void setBusy(bool busy) = 0;
  virtual bool isBusy() = 0;
  virtual int autoPublishOptionsDialog() = 0;
  virtual int openPlotterFolder() = 0;
  virtual int openPlotStyleFolder() = 0;
  virtual int autoPublishOnSave(const OdString& drawingPath) = 0;
  virtual int autoPublishOnClose(const OdString& drawingPath) = 0;
};

// The name the service is registered under.
constexpr const wchar_t* kPlotServiceName = L"CJwPlotSvr";

// The registered plot service as the host calls it; null when no module
// registered one or the object registered does not offer the interface.
CJwPlotSvr* kvPlotService();
