#pragma once
// The Mesh Primitive Options dialog: the tessellation divisions of the
// seven mesh primitives in a property list, one primitive at a time. It
// edits its own copy of the 21 DIVMESH* variables and writes them all on
// OK only.
#include <sculptor/mesh/MeshPreviewCtrl.h>

#include <kitbase/propgrid/PropGrid.h>

#include <host/ui/PxUiDialog.h>

#include <mfc/Controls.h>
#include <mfc/TreeCtrl.h>

#include <vector>

#pragma GCC visibility push(hidden)

// The dialog's property list; the base's scroll bar handling serves it.
class CKvPropListBox : public CPropListBox {
 public:
  ~CKvPropListBox() override {}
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

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnTreeSelectionChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnAutoUpdate();
  afx_msg void OnUpdateNow();
  afx_msg void OnLevelChanged();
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

  CTreeCtrl m_tree;
  CKvPropListBox m_list;
  CGsPreviewCtrl m_preview;
  CString m_itemText;
  std::vector<_CKvDisplayProperty*> m_records;
  int m_type = kBox;
  bool m_refused = false;  // the last value typed was out of its range
  int m_collapsed[kTypeCount] = {};
  short m_divisions[kDivisionCount] = {};
};

#pragma GCC visibility pop
