#pragma once
// INTERFERE: -INTERFERE's check with the Settings keyword at the set
// prompts and the pairs reviewed in a dialog. Started by a program or a
// script without a request for its dialog, it runs -INTERFERE instead.
#include <sculptor/solidedit/SubInterfereCommand.h>

#include <host/ui/PxUiDialog.h>
#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#pragma GCC visibility push(hidden)

class CKvInterfereCmd : public CKvSubInterfereCmd {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"INTERFERECMD"; }
  int execute() override;
  // The check dialog; 5100.
  int presentResults() override;
  void setupPrompts() override;
};

// The review of INTERFERE: counts, Previous and Next with a zoom box, and
// an erase box that OK (Close) follows; Escape always erases.
class CInterfereCheckDlg : public CKvUiDialog {
  DECLARE_DYNAMIC(CInterfereCheckDlg)

 public:
  enum { IDD = 7200 };
  static constexpr int kComparison = 7211;
  static constexpr int kFirstCount = 7212;
  static constexpr int kSecondCount = 7213;
  static constexpr int kPairCount = 7214;
  static constexpr int kPosition = 7215;
  static constexpr int kPrevious = 7202;
  static constexpr int kNext = 7203;
  static constexpr int kZoomBox = 7204;
  static constexpr int kZoomCommand = 7205;
  static constexpr int kPanCommand = 7206;
  static constexpr int kOrbitCommand = 7207;
  static constexpr int kEraseBox = 7201;

  CInterfereCheckDlg();

  int comparedFirst = 0;
  int comparedSecond = 0;
  int interferingFirst = 0;
  int interferingSecond = 0;
  bool highlightPairs = true;
  bool zoomToPairs = true;
  CKvInterferenceChecker* checker = nullptr;  // not owned
  bool eraseOnClose = true;

 protected:
  BOOL PreTranslateMessage(MSG* message) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnPrevious();
  afx_msg void OnNext();
  afx_msg void OnViewCommand();
  afx_msg void OnZoomBox();
  afx_msg void OnEraseBox();

  DECLARE_MESSAGE_MAP()

 private:
  void step(int direction);
  void showPosition();

  CKvUiCmdToolTipCtrl m_toolTip;
};

#pragma GCC visibility pop
