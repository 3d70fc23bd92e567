#pragma once
// The export to DWF/PDF options: the publish options dialog with a smaller
// grid (a folder, a read-only type, no sheet set or 3D rows) and a row that
// chooses a DWF precision preset, with the preset manager behind its last
// item. It edits the record in memory; its caller loads and stores it.
#include "PublishOptionDlg.h"

#include <printcore/publish/DwfPrecision.h>

class QuickPublishManager;

#pragma GCC visibility push(hidden)

class CKvQuickPublishOptionDialog : public CKvPublishOptionDialog {
  DECLARE_DYNAMIC(CKvQuickPublishOptionDialog)

 public:
  CKvQuickPublishOptionDialog(CWnd* parent, HINSTANCE resources, QuickPublishManager* record);
  ~CKvQuickPublishOptionDialog() override;

  CKvPublishOptionPrecisionCombobox* precisionCell() const { return m_precisionCell; }
  CKvDwfPrecisionManager& precisions() { return m_precisions; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnBnClickedOk();
  DECLARE_MESSAGE_MAP()

 private:
  static void onPrecisionChanged(void* dialog);
  // The first drawing's name when the record has no name and asks for none.
  void defaultName();

  QuickPublishManager* m_quickRecord;
  CKvDwfPrecisionManager m_precisions;
  _CKvDisplayProperty* m_precisionProperty = nullptr;
  CKvPublishOptionPrecisionCombobox* m_precisionCell = nullptr;
};

#pragma GCC visibility pop
