#pragma once
// The DWF precision preset manager: the three standard presets and the
// user's own in a tree, the fields of the selected preset, and buttons to
// make a preset current, create, copy, delete and import presets. Changes
// go to the manager as they are made; the presets file is rewritten when
// the dialog closes, whichever way. Templates 2032 and 2033 of printdeskres.
#include <kitbase/ui/KvInforCtrl.h>

#include <host/ui/PxUiDialog.h>
#include <mfc/ImageList.h>
#include <mfc/TreeCtrl.h>

class CKvDWFPrecision;
class CKvDwfPrecisionManager;

#pragma GCC visibility push(hidden)

// The name and description of a new or copied preset.
class CKvEditPrecisionDlg : public CKvUiDialog {
  DECLARE_DYNAMIC(CKvEditPrecisionDlg)

 public:
  enum { IDD = 2033 };
  static constexpr int kNameId = 828;
  static constexpr int kDescriptionId = 827;

  CKvEditPrecisionDlg(CWnd* parent, HINSTANCE resources, CKvDwfPrecisionManager* manager, int newMode);
  ~CKvEditPrecisionDlg() override;

  CString m_name;
  CString m_description;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnBnClickedOk();
  DECLARE_MESSAGE_MAP()

 private:
  CKvDwfPrecisionManager* m_manager;
  int m_newMode;
};

class CKvPrecisionDialog : public CKvUiDialog {
  DECLARE_DYNAMIC(CKvPrecisionDialog)

 public:
  enum { IDD = 2032 };
  enum : int {
    kTreeId = 830,
    kUnitTypeId = 831,
    kMetricUnitId = 853,
    kMetricPrecisionId = 859,
    kImperialUnitId = 846,
    kImperialPrecisionId = 850,
    kGradientId = 837,
    kColorId = 840,
    kBlackWhiteId = 841,
    kNameId = 839,
    kDescriptionId = 848,
    kCurrentId = 851,
    kSetCurrentId = 833,
    kNewId = 834,
    kCopyId = 835,
    kDeleteId = 838,
    kImportId = 867,
    kAreaTopLeftId = 842,
    kAreaBottomRightId = 843,
  };

  // The current preset goes in and, possibly changed, comes out.
  CKvPrecisionDialog(CWnd* parent, HINSTANCE resources, CKvDwfPrecisionManager* manager, CKvDWFPrecision* current);
  ~CKvPrecisionDialog() override;

  CKvDWFPrecision* currentPreset() const { return m_current; }
  CTreeCtrl& tree() { return m_tree; }
  HTREEITEM customGroup() const { return m_customGroup; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void PostNcDestroy() override;

  afx_msg void OnTreeSelChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnUnitTypeChanged();
  afx_msg void OnResolutionEdited(UINT id);
  afx_msg void OnNameKillFocus();
  afx_msg void OnSetCurrent();
  afx_msg void OnNew();
  afx_msg void OnCopy();
  afx_msg void OnDelete();
  afx_msg void OnImport();
  DECLARE_MESSAGE_MAP()

 private:
  // The dialog's own drop-down of that id (null for another id).
  CComboBox* combo(int id);
  CKvDWFPrecision* presetOf(HTREEITEM item) const;
  CKvDWFPrecision* selectedPreset() const { return presetOf(m_tree.GetSelectedItem()); }
  void showCurrent();
  void setUnitType(bool metric);
  void showPreset(const CKvDWFPrecision& preset);
  void showEditFields(bool show);
  void updateButtons(const CKvDWFPrecision* preset);
  bool applyFields(CKvDWFPrecision& preset, HTREEITEM item);
  bool renameCheck();
  bool resolutionCheck();
  void selectCurrentItem();
  HTREEITEM addUserItem(CKvDWFPrecision* preset);
  void deleteSelected();
  void refuse(unsigned textId, const wchar_t* text, unsigned captionId, const wchar_t* caption, int focusId);

  CKvDwfPrecisionManager* m_manager;
  CKvDWFPrecision* m_current;
  CTreeCtrl m_tree;
  CComboBox m_unitType, m_metricUnits, m_metricPrecisions, m_imperialUnits, m_imperialPrecisions;
  CComboBox m_resolutions[3];
  CImageList m_images;
  HTREEITEM m_standardGroup = nullptr;
  HTREEITEM m_customGroup = nullptr;
  CKvInforCtrl m_standardStrip;
  CKvInforCtrl m_customStrip;
  int m_lastResolution = 0;  // the resolution field edited last, 0 for none
  bool m_closing = false;
  bool m_checking = false;  // no nested checks while a message of one is up
  bool m_reselecting = false;  // the tree is put back on the preset its fields show
};

#pragma GCC visibility pop
