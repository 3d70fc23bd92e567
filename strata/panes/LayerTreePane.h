#pragma once
// CLayerTreePane: the filter tree pane shared by both layer managers (the
// modal manager's CLeftView, the palette's LayerPaletteLeftView): the
// filter tree (1014), the invert-filter check box (1016), the filter icon
// (1010) and the collapse toggle (1012, 1013) that narrows the pane to a
// strip. It lays its controls out, shows tooltips, filters mouse and keys,
// and hands every notification to its owner.
#include "KvUiFormView.h"
#include "LayerBitmapButton.h"
#include "LayerPaneOwner.h"
#include "LayerTheme.h"

#include <kitbase/ui/KvUiCmdToolTipCtrl.h>
#include <mfc/Controls.h>
#include <mfc/TreeCtrl.h>

#include <memory>

#pragma GCC visibility push(hidden)

// The tree of every filter pane and pop-up: items carry the node kind as
// image index and the filter as item data; several items can be selected.
class CLayerFilterTreeCtrl : public CTreeCtrl {
  DECLARE_DYNAMIC(CLayerFilterTreeCtrl)
};

class CLayerTreePane : public CKvUiFormView {
  DECLARE_DYNAMIC(CLayerTreePane)

 public:
  static constexpr UINT kTemplateId = 302;
  static constexpr int kCollapseTop = 1012;
  static constexpr int kCollapseBottom = 1013;
  static constexpr int kFilterIcon = 1010;
  static constexpr int kTree = 1014;
  static constexpr int kInvert = 1016;
  static constexpr int kExpandedBitmap = 524;
  static constexpr int kCollapsedBitmap = 525;
  static constexpr int kFilterIconBitmap = 521;
  static constexpr int kTreeMinimum = 153;

  ~CLayerTreePane() override;

  // The owner, given once after the splitter is made; not owned.
  void setPaneOwner(LayerPaneOwner* owner) { m_pOwner = owner; }
  LayerPaneOwner* paneOwner() const { return m_pOwner; }

  bool isInvertChecked() const;
  void setInvertCheck(bool checked);
  // Flips the check box and sends its command to the view itself.
  void toggleInvert();
  void collapseUnlessShown(bool show);
  // Commands 1012 and 1013.
  void toggleTreePane();
  BOOL isCollapsed() const { return m_bCollapsed; }
  int expandedWidth() const { return m_nExpandedWidth; }
  CLayerFilterTreeCtrl& tree() { return m_tree; }
  CLayerBitmapButton& collapseButton(int which) { return which ? m_btnCollapse2 : m_btnCollapse; }
  CLayerBitmapButton& filterIconButton() { return m_btnFilterIcon; }
  CKvUiCmdToolTipCtrl& toolTip() { return m_toolTip; }
  HINSTANCE bitmapModule() const { return m_hResources; }
  // Every visible item but the given one loses its selected state.
  void reduceSelectionTo(HTREEITEM item);

  void OnInitialUpdate() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  explicit CLayerTreePane(bool palette);

  void DoDataExchange(CDataExchange* exchange) override;
  CButton& invertBox() { return m_bPalette ? static_cast<CButton&>(m_themeInvert) : m_plainInvert; }
  const CButton& invertBox() const {
    return m_bPalette ? static_cast<const CButton&>(m_themeInvert) : m_plainInvert;
  }
  bool hasOwnerWindow() const;
  // The tooltip of the tree at the client point of the tree.
  CString treeTipText(CPoint point);

  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnInvert();
  afx_msg void OnBeginRename(NMHDR* header, LRESULT* result);
  afx_msg void OnEndRename(NMHDR* header, LRESULT* result);
  afx_msg void OnTreeDoubleClick(NMHDR* header, LRESULT* result);
  afx_msg void OnTreeRightClick(NMHDR* header, LRESULT* result);
  afx_msg void OnTreeSelectionChanged(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

  CKvUiCmdToolTipCtrl m_toolTip;
  CLayerBitmapButton m_btnCollapse;
  CLayerBitmapButton m_btnCollapse2;
  CLayerBitmapButton m_btnFilterIcon;
  CButton m_plainInvert;
  ThemeCheckButton m_themeInvert;
  BOOL m_bCollapsed = FALSE;
  int m_nExpandedWidth = 0;
  // Where the collapse toggle takes its bitmaps: stratares, or the host's
  // themed module once the palette's view has loaded themed bitmaps.
  HINSTANCE m_hResources = nullptr;
  CLayerFilterTreeCtrl m_tree;
  LayerPaneOwner* m_pOwner = nullptr;
  bool m_bPalette;
};

#pragma GCC visibility pop
