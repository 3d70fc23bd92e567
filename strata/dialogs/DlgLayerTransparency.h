#pragma once
// CDlgLayerTransparency: the small modal dialog that asks for a layer
// transparency in percent (template 234 of stratares). An editable combo
// box offers the tens from 0 to 90 and takes any whole number from 0 to 90
// typed into it. The layer managers' transparency cells, the filter
// dialog's transparency buttons and modules outside strata (through the
// export getDlgLayerTransparency) open it.
#include <host/ui/PxUiDialog.h>
#include <mfc/Controls.h>

#pragma GCC visibility push(hidden)

class CDlgLayerTransparency : public CKvUiDialog {
  DECLARE_DYNAMIC(CDlgLayerTransparency)

 public:
  static constexpr UINT kTemplateId = 234;
  enum : int { kValueCombo = 235, kHelp = 9 };

  CDlgLayerTransparency(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

  // The value's low 8 bits as "%d".
  void setValue(int value);
  // The whole number the text holds (as _wtoi).
  int value() const;

  CComboBox valueCombo;
  // "0" at construction; set before the dialog runs, read after it closed.
  CString valueText;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnHelpClicked();

  DECLARE_MESSAGE_MAP()
};

// What the export does: the dialog opened on the whole number of `value`
// (its low 8 bits) with stratares as the current resource module; true
// with the confirmed value as "%d" in `out`, false on cancel with `out`
// untouched.
bool runLayerTransparencyExchange(const CString& value, CString* out);

#pragma GCC visibility pop
