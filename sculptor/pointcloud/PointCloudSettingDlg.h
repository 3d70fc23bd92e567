#pragma once
// POINTCLOUDATTACH's settings: which definition of the drawing to attach
// (or another file, browsed for), whether the insertion point, scale and
// rotation are typed here or dragged afterwards, lock and zoom, and the
// definition's details. OK stores the options and fills the settings the
// command goes on with.
#include <sculptor/pointcloud/PointCloudAttach.h>

#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <host/ui/PxUiDialog.h>
#include <mfc/Controls.h>

#include <map>
#include <vector>

#pragma GCC visibility push(hidden)

class CJwPointCloudSettingDlg : public CKvUiDialog {
  DECLARE_DYNAMIC(CJwPointCloudSettingDlg)

 public:
  enum { IDD = 8401 };
  static constexpr int kDefinitions = 8402, kBrowse = 8403, kPreview = 8404, kPathType = 8405;
  static constexpr int kLocationOnScreen = 8406, kX = 8407, kY = 8408, kZ = 8409;
  static constexpr int kScaleOnScreen = 8410, kScale = 8411, kRotationOnScreen = 8412, kRotation = 8413;
  static constexpr int kGeographic = 8414, kLock = 8415, kZoom = 8416, kDetails = 8417;
  static constexpr int kPoints = 8420, kColor = 8423, kIntensity = 8425, kNormals = 8427, kClassification = 8429;
  static constexpr int kValid = 8431, kScanUnits = 8433, kFactor = 8435, kDrawingUnits = 8438;
  static constexpr int kWidth = 8440, kLength = 8442, kHeight = 8444, kFoundIn = 8446, kSavedPath = 8448;
  static constexpr const wchar_t* kRegistryKey = L"\\Dialogs\\CAcPointCloudAttachDlg";

  CJwPointCloudSettingDlg(const OdDbObjectId& definition, const wchar_t* path);
  ~CJwPointCloudSettingDlg() override;

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* exchange) override;

  const PointCloudAttachSettings& settings() const { return m_settings; }
  // The preview of the current definition; null when it is not valid.
  HBITMAP preview() const { return m_preview; }
  bool detailsShown() const { return m_detailsShown; }
  OdDbObjectId currentDefinition() const { return m_definition; }
  const CKvUiCmdToolTipCtrl& toolTips() const { return m_tooltip; }

 protected:
  afx_msg void OnDefinitionChange();
  afx_msg void OnPathTypeChange();
  afx_msg void OnBrowse();
  afx_msg void OnLocationClick();
  afx_msg void OnScaleClick();
  afx_msg void OnRotationClick();
  afx_msg void OnGeographicClick();
  afx_msg void OnLockClick();
  afx_msg void OnZoomClick();
  afx_msg void OnDetailsClick();
  afx_msg void OnXKillFocus();
  afx_msg void OnYKillFocus();
  afx_msg void OnZKillFocus();
  afx_msg void OnScaleKillFocus();
  afx_msg void OnRotationKillFocus();
  DECLARE_MESSAGE_MAP()

 private:
  bool fillDefinitionList();
  void showPaths();
  void collectSettings();
  void showDetails();
  void makePreview();
  void loadOptions();
  void storeOptions();
  void applyDetailsState();
  void enableTyped();
  void readCoordinate(int edit, double& kept);
  void message(const wchar_t* text);
  void addToolTips();

  CComboBox m_definitionList;
  CComboBox m_pathTypes;
  OdDbObjectId m_definition;
  bool m_detailsShown = false;
  std::vector<int> m_detailControls;
  struct Ordinal {
    bool operator()(const OdString& a, const OdString& b) const { return std::wstring(a.c_str()) < b.c_str(); }
  };
  std::map<OdString, OdDbObjectId, Ordinal> m_names;
  int m_locationOnScreen = 1;
  int m_scaleOnScreen = 0;
  int m_rotationOnScreen = 0;
  int m_geographic = 0;
  int m_lock = 0;
  int m_zoom = 1;
  PointCloudAttachSettings m_settings;
  HBITMAP m_preview = nullptr;
  CKvUiCmdToolTipCtrl m_tooltip;
};

// A message of the attach: on the command line when a script, LISP or
// another module runs the command, else in a task dialog.
void showPointCloudMessage(const wchar_t* text);

#pragma GCC visibility pop
