#pragma once
// The progress dialog behind kvplCreatePlotProgressDialog and the
// user-interface thread it lives on, so that it stays live while the
// plotting thread is busy. The plotting thread calls the interface; what
// touches windows reaches the dialog's thread through window messages.
#include <printcore/engine/PlotProgress.h>

#include <host/ui/PxUiDialog.h>
#include <mfc/Controls.h>
#include <mfc/WinApp.h>

#include <atomic>

class KvPlPlotProgressImpDialog;

// What the creating call and the new thread share until the dialog exists.
struct PlotProgressHandoff {
  HANDLE ready = nullptr;  // signalled once the dialog exists, or could not be made
  KvPlPlotProgressImpDialog* dialog = nullptr;
};

class CDlgProgressThread : public CWinThread {
  DECLARE_DYNCREATE(CDlgProgressThread)

 public:
  HWND m_parent = nullptr;
  bool m_showCancel = true;
  KvPlPlotProgressImpDialog* m_dialog = nullptr;
  PlotProgressHandoff* m_handoff = nullptr;  // the creator's; not touched after it is signalled

  BOOL InitInstance() override;
  int ExitInstance() override;

  DECLARE_MESSAGE_MAP()
};

class KvPlPlotProgressImpDialog : public CKvUiDialog, public KvPlPlotProgressDialog {
 public:
  enum { IDD = 2102, kProgressBar = 2031, kStatusText = 2106, kMessage4 = 2107, kMessage1 = 2108 };
  static constexpr UINT_PTR kCreepTimer = 1;

  KvPlPlotProgressImpDialog(CWnd* parent, bool showCancel);

  // KvPlPlotProgress
  bool isPlotCancelled() const override;
  void setPlotCancelStatus(PlotCancelStatus status) override { m_cancelStatus = status; }
  PlotCancelStatus plotCancelStatus() const override { return m_cancelStatus; }
  void setPlotProgressRange(int low, int high) override;
  void getPlotProgressRange(int& low, int& high) const override;
  void setPlotProgressPos(int position) override;
  int plotProgressPos() const override { return m_position; }
  bool isSheetCancelled() const override { return false; }
  void setSheetCancelStatus(SheetCancelStatus) override {}
  SheetCancelStatus sheetCancelStatus() const override { return kSheetContinue; }
  void setSheetProgressRange(int, int) override {}
  void getSheetProgressRange(int&, int&) const override {}
  void setSheetProgressPos(int) override {}
  int sheetProgressPos() const override { return 0; }
  bool setIsVisible(bool visible) override;
  bool isVisible() const override;
  bool setStatusMsgString(const OdChar* text) override;
  bool getStatusMsgString(OdChar*& text) const override;
  void heartbeat() override {}

  // KvPlPlotProgressDialog
  bool onBeginPlot() override { return m_onBeginPlot; }
  bool onEndPlot() override { return m_onEndPlot; }
  bool onBeginSheet() override { return m_onBeginSheet; }
  bool onEndSheet() override { return m_onEndSheet; }
  bool setPlotMsgString(PlotMSGIndex index, const OdChar* text) override;
  bool getPlotMsgString(PlotMSGIndex index, OdChar*& text) const override;
  bool isSingleSheetPlot() const override { return m_singleSheet; }
  void destroy() override;

  // The publish job lets the bar creep with timer 1; with the flag set it
  // stops one short of the end.
  void setCreep(bool creep) { m_creep = creep; }
  bool creep() const { return m_creep; }

  // Set on the dialog's thread once the dialog exists.
  void attachThread(CDlgProgressThread* thread);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  afx_msg void OnTimer(UINT_PTR id);

 private:
  // The window of a message index, or null.
  HWND windowOfMessage(PlotMSGIndex index) const;

  bool m_showCancel;
  // Written and read by both threads, each access one whole 32-bit value.
  std::atomic<int> m_position{0};
  std::atomic<int> m_low{0};
  std::atomic<int> m_high{100};
  std::atomic<PlotCancelStatus> m_cancelStatus{kPlotContinue};
  std::atomic<bool> m_creep{false};
  bool m_onBeginPlot = false;
  bool m_onEndPlot = false;
  bool m_onBeginSheet = false;
  bool m_onEndSheet = false;
  bool m_singleSheet = false;
  CProgressCtrl m_progressBar;
  CDlgProgressThread* m_thread = nullptr;
  // Ours, so that destroy can wait for the thread after it deleted itself.
  HANDLE m_threadHandle = nullptr;
  DWORD m_threadId = 0;

  DECLARE_MESSAGE_MAP()
};
