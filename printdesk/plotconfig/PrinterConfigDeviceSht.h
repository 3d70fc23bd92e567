#pragma once
// The plotter configuration editor's device and document settings tab: the
// configuration's setting groups as a tree; selecting a node shows the panel
// that edits its group beside the tree. Panels relabel their nodes with the
// current value and mark changed ones. Template 586 of printdeskres.
#include "SettingsPanel.h"

#include <printcore/devices/DriverManager.h>

#include <host/ui/PxUiTab.h>

#include <mfc/ImageList.h>
#include <mfc/TreeCtrl.h>

#include <array>
#include <memory>

#pragma GCC visibility push(hidden)

class CKvPrinterConfigDeviceSht : public CKvUiTabChildDialog {
  DECLARE_DYNAMIC(CKvPrinterConfigDeviceSht)

 public:
  enum { IDD = 586 };
  enum Control { kTree = 1008, kPlaceholder = 1001, kNote = 1042, kSaveAs = 1129, kImport = 1018, kDefaults = 1013 };
  static constexpr int kSlots = 17;

  CKvPrinterConfigDeviceSht();
  ~CKvPrinterConfigDeviceSht() override;

  void setConfiguration(PC3File* config) { m_config = config; }
  void setNodeLabel(const CString& text, int nodeCode, bool changed);
  HTREEITEM findNodeByCode(int nodeCode) const;
  void showPanelForNode(int nodeCode);
  bool isSettingsModified();
  void saveConfigurationAs();

  // For tests: the panel of a slot (1 to 17), a node's label and mark.
  CKvSettingsPanel* panel(int slot) const;
  CString nodeLabel(int nodeCode) const;
  bool nodeMarked(int nodeCode) const;
  CTreeCtrl& tree() { return m_tree; }
  CString tooltipOf(int id) const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  afx_msg void onNodeSelected(NMHDR* header, LRESULT* result);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void onSaveAs();
  DECLARE_MESSAGE_MAP()

 private:
  void buildImageList();
  HTREEITEM buildSettingsTree();
  CString rootNodeLabel() const;
  void createPanels();
  void createPanelWindow(CKvSettingsPanel* panel);
  void placePanels();

  PC3File* m_config = nullptr;
  CImageList m_images;
  std::array<std::unique_ptr<CKvSettingsPanel>, kSlots> m_panels;
  bool m_scratch = false;
  CKvDriverManager* m_drivers = nullptr;
  CKvUiCmdToolTipCtrl m_toolTip;
  CTreeCtrl m_tree;
  CStatic m_placeholder;
};

#pragma GCC visibility pop
