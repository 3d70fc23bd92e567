#pragma once
// CLayerSetting: the layer settings dialog of both layer managers (template
// 305 of stratares). It edits how new layers are evaluated and reported,
// how layer isolation hides the other layers, whether the layer toolbar's
// list applies the current filter, whether usage icons show, and the
// background colour of viewport overrides. Every opening reads the values
// again; nothing is written before OK.
#include <host/ui/PxUiDialog.h>
#include <host/ui/TrueColorComboBox.h>
#include <kitbase/ui/KvUiCmdToolTipCtrl.h>
#include <mfc/Controls.h>

#pragma GCC visibility push(hidden)

class CLayerSetting : public CKvUiDialog {
  DECLARE_DYNAMIC(CLayerSetting)

 public:
  static constexpr UINT kTemplateId = 305;

  CLayerSetting(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

  int fadeValue() const { return m_fadeValue; }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnOK() override;

  afx_msg void OnEvaluateClicked();
  afx_msg void OnCheckClicked();
  afx_msg void OnNotifyClicked();
  afx_msg void OnIsolationClicked();
  afx_msg void OnHelpClicked();
  afx_msg void OnFadeEditKillFocus();
  afx_msg void OnFadeCustomDraw(NMHDR* header, LRESULT* result);
  afx_msg LRESULT OnSliderScroll(WPARAM code, LPARAM slider);

  DECLARE_MESSAGE_MAP()

 private:
  bool checked(int id) const;
  void check(int id, bool on);
  void enable(int id, bool on);
  void applyEvaluationRule();
  void applyNotificationRule();
  void copySliderToEdit();

  CKvUiCmdToolTipCtrl m_toolTip;
  CSliderCtrl m_fadeSlider;
  CKvUiTrueColorComboBox m_bgColorCombo;
  int m_fadeValue = 0;
};

#pragma GCC visibility pop
