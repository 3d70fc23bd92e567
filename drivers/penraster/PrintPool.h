#pragma once
// The print pool of a whole page: a user-interface thread showing the
// progress of the page's rip in a small dialog with a Cancel button, and
// the rip's progress callback (IDrawCallback) the worker reports to.
#include "RtlRip.h"

#include <mfc/SyncObjects.h>
#include <mfc/WinApp.h>
#include <plotbay/HdiDialog.h>

namespace penraster {

inline constexpr UINT kPrintPoolTemplate = 104;
inline constexpr int kPrintPoolProgress = 1017;
inline constexpr UINT_PTR kPrintPoolTimer = 1;
inline constexpr UINT kPrintPoolTick = 100;  // milliseconds

class CPrintPoolThread;

// "Plot transaction": the progress bar and Cancel. Cancel asks the rip to
// stop and hides the dialog, which stays until the rip is done.
class CPrintMemProcess : public CHDIDialog {
 public:
  explicit CPrintMemProcess(CPrintPoolThread* pool);

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnOK() override {}
  afx_msg void OnTimer(UINT_PTR id);

 private:
  CPrintPoolThread* pool_;
  DECLARE_MESSAGE_MAP()
};

class CPrintPoolThread : public CWinThread, public IDrawCallback {
  DECLARE_DYNCREATE(CPrintPoolThread)

 public:
  CPrintPoolThread();
  ~CPrintPoolThread() override;

  // A pool thread running its dialog; null when it cannot start. Whoever
  // starts it ends it: markDone, then finish.
  static CPrintPoolThread* start();
  // Bit 0: the rip is done; the dialog closes on its next tick.
  void markDone();
  // Waits for the thread to end (also when it ended long ago) and deletes it.
  static void finish(CPrintPoolThread* pool);

  int IsCancelled() override;
  void SetPos(int position) override;
  void SetRange(int range) override;

  // For the dialog and for tests: what the lock guards.
  int state();
  int position();
  int range();
  void requestCancel();
  // The dialog's window while it lives (null before and after), and the
  // range it last gave its progress bar.
  HWND dialogWindow();
  int rangeShown();
  void noteShown(HWND window, int range);
  // Whether Cancel hid the dialog.
  bool dialogHidden();
  void noteHidden();

  BOOL InitInstance() override;
  int ExitInstance() override;

 private:
  CPrintMemProcess dialog_;
  CCriticalSection lock_;
  int state_ = 0;  // bit 0 rip done, bit 1 cancel requested
  int position_ = 0;
  int range_ = 0;
  HWND window_ = nullptr;
  int rangeShown_ = -1;
  bool hidden_ = false;
};

}  // namespace penraster
