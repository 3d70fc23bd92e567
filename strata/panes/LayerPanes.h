#pragma once
// The two panes of the modal layer manager's splitter: CLeftView with the
// filter tree (1014), the invert-filter check box (1016) and the collapse
// toggle (1012, 1013), CRightView with the layer list (1019). They lay
// their controls out and hand every notification to the manager.
#include "KvUiFormView.h"
#include "../list/LayerListCtrl.h"

#include <mfc/Controls.h>
#include <mfc/TreeCtrl.h>

class CLayerManage;

#pragma GCC visibility push(hidden)

class CLayerFilterTreeCtrl : public CTreeCtrl {
  DECLARE_DYNAMIC(CLayerFilterTreeCtrl)
};

class CLeftView : public CKvUiFormView {
  DECLARE_DYNCREATE(CLeftView)

 public:
  CLeftView();

  void setOwner(CLayerManage* owner) { m_pOwner = owner; }
  bool isInvertChecked() const;
  void setInvertCheck(bool checked);
  void toggleInvert();
  void collapseUnlessShown(bool show);
  void toggleTreePane();
  BOOL isCollapsed() const { return m_bCollapsed; }
  CLayerFilterTreeCtrl& tree() { return m_tree; }

  void OnInitialUpdate() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnInvert();
  afx_msg void OnTreeSelectionChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnTreeRightClick(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  CButton m_chkInvert;
  BOOL m_bCollapsed = FALSE;
  int m_nExpandedWidth = 0;
  CLayerFilterTreeCtrl m_tree;
  CLayerManage* m_pOwner = nullptr;
};

class CRightView : public CKvUiFormView {
  DECLARE_DYNCREATE(CRightView)

 public:
  CRightView();

  void setOwner(CLayerManage* owner);
  CKvLayerListCtrl& list() { return m_list; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnListClick(NMHDR* header, LRESULT* result);
  afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);
  afx_msg void OnListRightClick(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  CKvLayerListCtrl m_list;
  CLayerManage* m_pOwner = nullptr;
};

#pragma GCC visibility pop
