#pragma once
// CPopTreeDialog: the pop-up copy of the filter tree that the modal layer
// manager shows below its button 1022 while the tree pane is collapsed.
// It holds the tree (1014) and the invert-filter check box (1016) and hands
// their notifications to the manager.
#include "LayerPanes.h"

#include <host/ui/PxUiDialog.h>
#include <mfc/ImageList.h>

class CLayerManage;

#pragma GCC visibility push(hidden)

class CPopTreeDialog : public CKvUiDialog {
  DECLARE_DYNAMIC(CPopTreeDialog)

 public:
  static constexpr UINT kTemplateId = 301;

  CPopTreeDialog();

  void setOwner(CLayerManage* owner) { m_pOwner = owner; }
  CLayerFilterTreeCtrl& tree() { return m_tree; }

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnCancel() override;
  void OnOK() override {}
  afx_msg void OnInvert();
  afx_msg void OnTreeSelectionChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnTreeRightClick(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  CButton m_chkInvert;
  CImageList m_images;
  CLayerFilterTreeCtrl m_tree;
  CLayerManage* m_pOwner = nullptr;
};

#pragma GCC visibility pop
