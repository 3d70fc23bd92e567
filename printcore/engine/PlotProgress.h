#pragma once
// The plot progress receiver and printcore's progress dialog: what an
// engine reports progress to and learns cancellation from.
#include <printcore/PrintcoreApi.h>

#include <drawing/OdTypes.h>
#include <win32/Types.h>

class PRINTCORE_API KvPlPlotProgress {
 public:
  enum PlotCancelStatus {
    kPlotContinue = 0,
    kPlotCanceledByCaller = 1,
    kPlotCanceledByCancelAllButton = 2,
    kPlotCancelStatusCount = 3
  };
  enum SheetCancelStatus {
    kSheetContinue = 0,
    kSheetCanceledByCancelButton = 1,
    kSheetCanceledByCancelAllButton = 2,
    kSheetCanceledByCaller = 3
  };

  virtual bool isPlotCancelled() const = 0;
  virtual void setPlotCancelStatus(PlotCancelStatus status) = 0;
  virtual PlotCancelStatus plotCancelStatus() const = 0;
  virtual void setPlotProgressRange(int low, int high) = 0;
  virtual void getPlotProgressRange(int& low, int& high) const = 0;
  virtual void setPlotProgressPos(int position) = 0;
  virtual int plotProgressPos() const = 0;
  virtual bool isSheetCancelled() const = 0;
  virtual void setSheetCancelStatus(SheetCancelStatus status) = 0;
  virtual SheetCancelStatus sheetCancelStatus() const = 0;
  virtual void setSheetProgressRange(int low, int high) = 0;
  virtual void getSheetProgressRange(int& low, int& high) const = 0;
  virtual void setSheetProgressPos(int position) = 0;
  virtual int sheetProgressPos() const = 0;
  virtual bool setIsVisible(bool visible) = 0;
  virtual bool isVisible() const = 0;
  virtual bool setStatusMsgString(const OdChar* text) = 0;
  // A new copy (odutNewString) that the caller frees.
  virtual bool getStatusMsgString(OdChar*& text) const = 0;
  virtual void heartbeat() = 0;

 protected:
  virtual ~KvPlPlotProgress() = default;
};

class PRINTCORE_API KvPlPlotProgressDialog : public KvPlPlotProgress {
 public:
  enum PlotMSGIndex {
    kDialogTitle = 0,
    kSheetName = 1,
    kSheetNameToolTip = 2,
    kStatus = 3,
    kSheetProgressCaption = 4,
    kSheetSetProgressCaption = 5,
    kMsgCancelling = 6,
    kMsgCancellingCurrent = 7,
    kCancelSheetBtnMsg = 8,
    kCancelJobBtnMsg = 9,
    kMsgCount = 10
  };

  virtual bool onBeginPlot() = 0;
  virtual bool onEndPlot() = 0;
  virtual bool onBeginSheet() = 0;
  virtual bool onEndSheet() = 0;
  virtual bool setPlotMsgString(PlotMSGIndex index, const OdChar* text) = 0;
  // A new copy (odutNewString) that the caller frees; unwritten for other indexes.
  virtual bool getPlotMsgString(PlotMSGIndex index, OdChar*& text) const = 0;
  virtual bool isSingleSheetPlot() const = 0;
  // Ends the dialog and its thread; the pointer is invalid afterwards.
  virtual void destroy() = 0;
};

typedef void (*KvPlPlotProgressHelpFunc)(KvPlPlotProgressDialog* dialog);

// Starts the dialog's own user-interface thread and answers the dialog once
// it exists; null when the thread or the dialog cannot be made. isPreview
// and sheetCount are accepted and not used, the help callback is not kept.
PRINTCORE_API KvPlPlotProgressDialog* kvplCreatePlotProgressDialog(HWND parent, bool isPreview, int sheetCount,
                                                                   KvPlPlotProgressHelpFunc help,
                                                                   bool showCancelButton);
