#pragma once
// The page "view of this drawing": a layout or named view of the current
// drawing, picked in a tree, becomes the link's named location.
#include "dialog/LocationTree.h"

#include <host/ui/PxUiDialog.h>
#include <mfc/TreeCtrl.h>

class CHyperLinkFrameBaseDlg;

class CHypLnkDwgViewDlg : public CKvUiDialog {
 public:
  explicit CHypLnkDwgViewDlg(CHyperLinkFrameBaseDlg* frame);

  // Shown by the dialog: a layout matching the dialog's location (when it
  // has no address) is selected.
  void showInFrame();
  CTreeCtrl& tree() { return m_tree; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  afx_msg void OnSelectionChanged(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  CHyperLinkFrameBaseDlg* m_frame;
  hyperlinks::LocationEntries m_entries;
  CTreeCtrl m_tree;
  HTREEITEM m_root = nullptr;
  HTREEITEM m_selected = nullptr;
  bool m_initialising = false;
};
