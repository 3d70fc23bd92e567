/*
 * Declares a dialog that edits its own copy of the loft options and pushes each accepted change to
 * the command that opened it, which owns the preview.
 */
#pragma once
// LOFT's settings dialog: how the surface runs through the sections
// (ruled, smooth, normal to sections, draft angles), the draft angles and
// magnitudes and the closed option. Every change rebuilds the command's
// preview loft; OK takes it as the result.
#include <kitbase/ui/KvUiCmdDialog.h>
#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <drawing/DbLoftOptions.h>
#include <mfc/Controls.h>

#pragma GCC visibility push(hidden)

class CKvLoftCmd;

class CKvLoftParamSetDlg : public CKvUiCmdDialog {
  DECLARE_DYNAMIC(CKvLoftParamSetDlg)

 public:
  // The constructor takes the template id as an argument and doesn't read this value itself.
  enum { IDD = 2500 };
  static constexpr int kNormalList = 2501;
  static constexpr int kDraftAngles = 2502;
  static constexpr int kStartAngleField = 2503;
  static constexpr int kEndAngleField = 2504;
  static constexpr int kStartMagnitude = 2505;
  static constexpr int kEndMagnitude = 2506;
  static constexpr int kPreview = 2507;
  static constexpr int kClosed = 2508;
  static constexpr int kRuled = 2509;
  static constexpr int kSmoothFit = 2510;
  static constexpr int kNormalTo = 2511;

  // The command may be null: settings can then still be edited, but no preview is built or shown.
  CKvLoftParamSetDlg(UINT templateId, CWnd* parent, HINSTANCE resources, CKvLoftCmd* command);
  ~CKvLoftParamSetDlg() override;

  BOOL PreTranslateMessage(MSG* message) override;
  // The reference is valid only as long as the dialog object.
  const OdDbLoftOptions& workingOptions() const { return m_options; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void onRuled();
  afx_msg void onSmoothFit();
  afx_msg void onNormalTo();
  afx_msg void onDraftAngles();
  afx_msg void onClosed();
  // Click handlers return void, so this wraps onPreviewToggled, which returns a status.
  afx_msg void onPreviewToggledClicked();
  afx_msg void onStartAngleLeft();
  afx_msg void onEndAngleLeft();
  afx_msg void onStartMagnitudeLeft();
  afx_msg void onEndMagnitudeLeft();
  afx_msg void OnClose();

 private:
  int onPreviewToggled();
  void applyOptionsToPreview();
  void enableControls(std::initializer_list<int> enabled, std::initializer_list<int> disabled);
  void angleLeft(int control);
  void magnitudeLeft(int control);
  void refuse(int control, unsigned textId, const wchar_t* builtIn);

  CComboBox m_normalList;
  CEdit m_startAngle;
  CEdit m_endAngle;
  CEdit m_startMagnitude;
  CEdit m_endMagnitude;
  CButton m_closed;
  CButton m_preview;
  // Not owned: the dialog never deletes it, so it must outlive the dialog.
  CKvLoftCmd* m_command = nullptr;
  // While true, leaving a field skips its check.
  bool m_cancelling = false;
  // The working copy, copied whole to the command by applyOptionsToPreview.
  OdDbLoftOptions m_options;
  CKvUiCmdToolTipCtrl m_toolTip;

  DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
