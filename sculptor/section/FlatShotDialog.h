#pragma once
// FLATSHOT's dialog: the destination (a new block, a block to replace,
// picked in the drawing, or a drawing file, whose recent names the
// registry keeps), the colour and linetype of the visible and of the
// obscured lines, whether obscured lines are made, tangent edges and
// smoothing. OK checks the destination, then stores the settings in the
// drawing and FSSMOOTH; Cancel changes nothing.
#include <sculptor/section/FlatShotControls.h>

#include <kitbase/ui/KvUiCmdDialog.h>
#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <host/ui/TrueColorComboBox.h>
#include <mfc/Controls.h>

#pragma GCC visibility push(hidden)

class FlatShotSettings;

class CFlatShotDlg : public CKvUiCmdDialog {
  DECLARE_DYNAMIC(CFlatShotDlg)

 public:
  enum { IDD = 2800 };
  static constexpr int kNewBlock = 2801;
  static constexpr int kReplaceBlock = 2802;
  static constexpr int kExportFile = 2803;
  static constexpr int kPickBlock = 2804;
  static constexpr int kAlert = 2805;
  static constexpr int kBlockLabel = 2806;
  static constexpr int kBlockStatus = 2807;
  static constexpr int kFileName = 2809;
  static constexpr int kBrowse = 2810;
  static constexpr int kShowObscured = 2811;
  static constexpr int kTangentEdges = 2812;
  static constexpr int kForegroundColor = 2813;
  static constexpr int kForegroundLinetype = 2814;
  static constexpr int kObscuredColor = 2815;
  static constexpr int kObscuredLinetype = 2816;
  static constexpr int kSmooth = 2817;

  CFlatShotDlg(FlatShotSettings& settings, HINSTANCE resources);
  ~CFlatShotDlg() override;

  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void onDestination();
  afx_msg void onSelectBlock();
  afx_msg void onBrowse();
  afx_msg void onForegroundLinetype();
  afx_msg void onObscuredLinetype();

 private:
  void updateControls();
  void rememberFileName(const CString& name);

  FlatShotSettings& m_settings;
  CKvUiTrueColorComboBox m_foregroundColor;
  CKvUiTrueColorComboBox m_obscuredColor;
  CKvUiFSLineTypeComboBox m_foregroundLinetype;
  CKvUiFSLineTypeComboBox m_obscuredLinetype;
  CKvFSSelectButton m_selectBlock;
  CComboBox m_fileName;
  CKvUiCmdToolTipCtrl m_toolTip;

  DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
