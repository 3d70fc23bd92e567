#pragma once
// CPopTreeDialog: the pop-up copy of the filter tree that a layer manager
// shows below its pop-up tree button while the tree pane is collapsed. It
// holds the tree (1014) and the invert-filter check box (1016), whose
// state stays the owner's left view's, and hands the tree's notifications
// to the owner. CLayerPalettePopTreeDialog is the palette's, in the theme.
#include "LayerPanes.h"

#include <host/ui/PxUiDialog.h>
#include <mfc/ImageList.h>

#pragma GCC visibility push(hidden)

class CLayerManage;

class CPopTreeDialog : public CKvUiDialog {
  DECLARE_DYNAMIC(CPopTreeDialog)

 public:
  static constexpr UINT kTemplateId = 301;

  CPopTreeDialog() : CPopTreeDialog(false) {}

  void setOwner(CLayerManage* owner);
  void setPaneOwner(LayerPaneOwner* owner) { m_pOwner = owner; }
  CLayerFilterTreeCtrl& tree() { return m_tree; }
  CImageList& images() { return m_images; }
  CKvUiCmdToolTipCtrl& toolTip() { return m_toolTip; }
  bool isInvertChecked() const { return invertBox().m_hWnd && invertBox().GetCheck() == BST_CHECKED; }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  explicit CPopTreeDialog(bool palette);

  void DoDataExchange(CDataExchange* exchange) override;
  void OnCancel() override;
  void OnOK() override {}
  CButton& invertBox() { return m_bPalette ? static_cast<CButton&>(m_themeInvert) : m_plainInvert; }
  const CButton& invertBox() const {
    return m_bPalette ? static_cast<const CButton&>(m_themeInvert) : m_plainInvert;
  }
  bool hasOwnerWindow() const;
  afx_msg void OnInvert();
  afx_msg void OnBeginRename(NMHDR* header, LRESULT* result);
  afx_msg void OnEndRename(NMHDR* header, LRESULT* result);
  afx_msg void OnTreeDoubleClick(NMHDR* header, LRESULT* result);
  afx_msg void OnTreeSelectionChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnTreeRightClick(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

  CButton m_plainInvert;
  ThemeCheckButton m_themeInvert;
  CKvUiCmdToolTipCtrl m_toolTip;
  CImageList m_images;
  CLayerFilterTreeCtrl m_tree;
  LayerPaneOwner* m_pOwner = nullptr;
  bool m_bPalette;

 private:
  std::unique_ptr<LayerPaneOwner> m_adapter;
};

// The palette's pop-up: its tree images come from the host's themed module,
// and it paints its background and tree in the theme's colours.
class CLayerPalettePopTreeDialog : public CPopTreeDialog {
  DECLARE_DYNAMIC(CLayerPalettePopTreeDialog)

 public:
  CLayerPalettePopTreeDialog() : CPopTreeDialog(true) {}

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()
};

// The background of the palette's tree panes: the pane in colour 44, the
// tree in 50 on 51 while a theme is active, else the window colours.
void paintThemedTreeBackground(CWnd* pane, CTreeCtrl& tree, CDC* dc);

#pragma GCC visibility pop
