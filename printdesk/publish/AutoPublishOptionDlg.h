#pragma once
// The automatic publish settings: when a drawing is published on its own
// (on save, on close, or after asking), where to, what (model, layouts or
// both) and the general DWF and PDF options. It edits the record in memory;
// its caller loads and stores it. The grid, cells and change callbacks are
// the publish options dialog's; the rows and the OK step are its own.
#include "PublishOptionDlg.h"

class AutoPublishManager;

#pragma GCC visibility push(hidden)

class CKvAutoPublishOptionDialog : public CKvPublishOptionDialog {
  DECLARE_DYNAMIC(CKvAutoPublishOptionDialog)

 public:
  CKvAutoPublishOptionDialog(CWnd* parent, HINSTANCE resources, AutoPublishManager* record);
  ~CKvAutoPublishOptionDialog() override;

  // The "Publish on" and "Include" rows; null before the grid is built.
  _CKvDisplayProperty* m_publishOnProperty = nullptr;
  CKvPublishOptionComboobx* m_publishOnCombo = nullptr;
  _CKvDisplayProperty* m_includeProperty = nullptr;
  CKvPublishOptionComboobx* m_includeCombo = nullptr;

 protected:
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  afx_msg void OnBnClickedOk();
  DECLARE_MESSAGE_MAP()

 private:
  // A drop-down row of this dialog's own: its record and cell in the group.
  CKvPublishOptionComboobx* addOwnCombo(_CKvDisplayProperty*& property, const CString& label, int value,
                                        std::initializer_list<std::pair<CString, DWORD_PTR>> items, int selection);

  AutoPublishManager* m_autoRecord;
};

#pragma GCC visibility pop
