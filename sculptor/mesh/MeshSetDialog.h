#pragma once
// The Mesh Primitive Options dialog: the tessellation divisions of the
// seven mesh primitives in a property list, one primitive at a time. It
// edits its own copy of the 21 DIVMESH* variables and writes them all on
// OK only.
#include <sculptor/mesh/MeshPreviewCtrl.h>

#include <drawing/DbSubDMesh.h>

#include <kitbase/propgrid/PropGrid.h>
#include <kitbase/ui/ButtonST.h>
#include <kitbase/ui/KvInforCtrl.h>
#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <host/ui/PxUiDialog.h>

#include <mfc/Controls.h>
#include <mfc/ImageList.h>
#include <mfc/TreeCtrl.h>

#include <vector>

#pragma GCC visibility push(hidden)

// The dialog's property list, with its own rule for its scroll bar: the
// bar stands 3 pixels right of the list while it is needed, the list
// narrowed to make room when the bar stood over it.
class CKvPropListBox : public CPropListBox {
 public:
  ~CKvPropListBox() override {}
  bool ShowVertScroll() override;
};

class CKvMeshSetDilog : public CKvUiDialog {
  DECLARE_DYNAMIC(CKvMeshSetDilog)

 public:
  enum { IDD = 3600 };
  static constexpr int kTree = 3602;
  static constexpr int kListPlace = 3603;
  static constexpr int kLevelBox = 3604;
  static constexpr int kAutoUpdate = 3606;
  static constexpr int kUpdateNow = 3607;
  static constexpr int kPreview = 3621;
  static constexpr int kList = 255;
  static constexpr int kInfoShown = 3635;
  static constexpr int kInfoHidden = 3636;
  static constexpr int kViewButtons[4] = {3630, 3631, 3632, 3633};
  static constexpr int kZoomExtentsButton = 3630;
  static constexpr int kZoomButton = 3631;
  static constexpr int kPanButton = 3632;
  static constexpr int kOrbitButton = 3633;

  enum Type { kBox = 0, kCone, kCylinder, kPyramid, kSphere, kWedge, kTorus, kTypeCount };
  static constexpr int kDivisionCount = 21;

  // The variable each division mirrors, in the dialog's order.
  static const wchar_t* const kVariables[kDivisionCount];
  // Where the dialog keeps its named values below the profile.
  static const wchar_t* const kSettingsKey;

  CKvMeshSetDilog(CWnd* parent, HINSTANCE resources);
  ~CKvMeshSetDilog() override;

  short division(int index) const { return m_divisions[index]; }
  int currentType() const { return m_type; }
  CKvPropListBox& propertyList() { return m_list; }
  CGsPreviewCtrl& preview() { return m_preview; }
  CKvInforCtrl& informationStrip() { return m_info; }
  CImageList& treeImages() { return m_treeImages; }
  CKvUiCmdToolTipCtrl& toolTips() { return m_tips; }
  // 3630 to 3633 in order.
  CButtonST& viewButton(int index) { return m_viewButtons[index]; }
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnTreeSelectionChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnAutoUpdate();
  afx_msg void OnUpdateNow();
  afx_msg void OnLevelChanged();
  afx_msg void OnZoomExtents();
  afx_msg void OnZoomMode();
  afx_msg void OnPanMode();
  afx_msg void OnOrbitMode();
  afx_msg void OnHelp();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnPropertyChanged(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  void clearList();
  void buildList(int type);
  // Shows the range message unless the user turned it off.
  void refuse(int low, int high);
  // The row's range for the current type; false for a row without one.
  bool rangeOf(int row, int& low, int& high) const;
  void enableViewControls(bool enable);
  // The current primitive's sample mesh at the level box's level.
  void buildPreview();
  void redrawPreview();
  // Ticks the view button `ticked` (0 for none) and unticks the others.
  void tickViewButton(int ticked);
  void setResizeLayout();

  void loadIcons();

  CImageList m_treeImages;
  CButtonST m_viewButtons[4];
  CTreeCtrl m_tree;
  CKvPropListBox m_list;
  CGsPreviewCtrl m_preview;
  bool m_previewBound = false;
  OdDbSubDMeshPtr m_sample;  // what the preview shows, kept while shown
  OdGeMatrix3d m_eye;
  HINSTANCE m_resources = nullptr;
  CKvInforCtrl m_info;
  CKvUiCmdToolTipCtrl m_tips;
  CString m_itemText;
  std::vector<_CKvDisplayProperty*> m_records;
  int m_type = kBox;
  bool m_refused = false;  // the last value typed was out of its range
  int m_collapsed[kTypeCount] = {};
  short m_divisions[kDivisionCount] = {};
};

#pragma GCC visibility pop
