#pragma once
// CLayerListPane: the layer list pane shared by both layer managers (the
// modal manager's CRightView, the palette's CLayerPaletteRightView): it owns
// the layer list (1019), fills itself with it, shows the cells' tooltips,
// filters mouse and keys, and hands the list's notifications to its owner.
#include "KvUiFormView.h"
#include "LayerPaneOwner.h"
#include "../list/LayerListCtrl.h"

#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#pragma GCC visibility push(hidden)

class CLayerListPane : public CKvUiFormView {
  DECLARE_DYNAMIC(CLayerListPane)

 public:
  static constexpr UINT kTemplateId = 303;
  static constexpr int kList = 1019;
  // Posted by the list after its columns were dragged to a new order.
  static constexpr int kColumnOrderChanged = 1036;

  // The owner, given once after the splitter is made; not owned. The list
  // takes the owner's dialog as the root of its registry values.
  void setPaneOwner(LayerPaneOwner* owner);
  LayerPaneOwner* paneOwner() const { return m_pOwner; }
  CKvLayerListCtrl& list() { return m_list; }
  CKvUiCmdToolTipCtrl& toolTip() { return m_toolTip; }

  void OnInitialUpdate() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  explicit CLayerListPane(bool palette);

  void DoDataExchange(CDataExchange* exchange) override;
  // The palette forwards nothing without an owner; the modal view forwards always.
  bool canForward() const { return m_pOwner && (!m_bPalette || m_pOwner->ownerWindow()); }

  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnListClick(NMHDR* header, LRESULT* result);
  afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);
  afx_msg void OnListRightClick(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

  CKvLayerListCtrl m_list;
  CKvUiCmdToolTipCtrl m_toolTip;
  LayerPaneOwner* m_pOwner = nullptr;
  bool m_bPalette;
};

#pragma GCC visibility pop
