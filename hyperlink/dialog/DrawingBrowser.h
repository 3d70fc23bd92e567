#pragma once
// The drawing browser: the layouts and named views of a target drawing (or
// of the current one) in a tree; the location picked is handed back.
#include "dialog/LocationTree.h"

#include <host/ui/PxUiDialog.h>
#include <mfc/TreeCtrl.h>

class CHyplnkBrowerDwgDlg : public CKvUiDialog {
 public:
  CHyplnkBrowerDwgDlg();

  // The entries of the drawing file; false when it cannot be read.
  bool readDrawingEntries(const CString& path);
  // The entries of the working drawing.
  bool readCurrentDrawingEntries();

  const CString& chosenLocation() const { return m_chosenLocation; }
  CTreeCtrl& tree() { return m_tree; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  afx_msg void OnSelectionChanged(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  hyperlinks::LocationEntries m_entries;
  CTreeCtrl m_tree;
  HTREEITEM m_root = nullptr;
  CString m_chosenLocation;
};
