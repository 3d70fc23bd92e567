#pragma once
// SECTIONPLANETOBLOCK's dialog: the section object, 2D section/elevation
// or 3D section, the sources (all 3D objects or a selection, remembered per
// kind in the section's settings), the destination (a new block, a block to
// replace, a drawing file with its recent names) and the details part
// shown or hidden. Create (OK) checks the choices, closes the dialog and
// generates: the section geometry of copies of the sources, each kind on
// its layer, into the destination.
#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <host/ui/PxUiDialog.h>
#include <drawing/DbFlatShot.h>
#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <mfc/Controls.h>

#include <vector>

class OdDbBlockReference;
class OdDbBlockTableRecord;

#pragma GCC visibility push(hidden)

class CKvSectionPlaneToBlockDlg : public CKvUiDialog {
  DECLARE_DYNAMIC(CKvSectionPlaneToBlockDlg)

 public:
  enum { IDD = 4510 };
  static constexpr int kSectionButton = 4512;
  static constexpr int kSectionAlert = 4513;
  static constexpr int kSectionStatus = 4514;
  static constexpr int kLayoutReference = 4515;
  static constexpr int k2d = 4516;
  static constexpr int k3d = 4517;
  static constexpr int kSourceGroup = 4518;
  static constexpr int kAllObjects = 4519;
  static constexpr int kSelectedObjects = 4520;
  static constexpr int kSourcesButton = 4521;
  static constexpr int kSelectObjectsLabel = 4522;
  static constexpr int kSourcesAlert = 4523;
  static constexpr int kSourcesCount = 4524;
  static constexpr int kNewBlock = 4526;
  static constexpr int kReplaceBlock = 4527;
  static constexpr int kExportFile = 4544;
  static constexpr int kBlockButton = 4528;
  static constexpr int kSelectBlockLabel = 4529;
  static constexpr int kBlockAlert = 4530;
  static constexpr int kBlockStatus = 4531;
  static constexpr int kFileLabel = 4532;
  static constexpr int kFileName = 4533;
  static constexpr int kBrowse = 4545;
  static constexpr int kSettings = 4534;
  static constexpr int kDetails = 4535;
  static constexpr int kHelp = 9;

  // A set of exactly one section object chooses it.
  CKvSectionPlaneToBlockDlg(const OdDbObjectIdArray& preselected, HINSTANCE resources);
  ~CKvSectionPlaneToBlockDlg() override;

  BOOL PreTranslateMessage(MSG* message) override;

  // The output path check: messages only while showPathMessages is set
  // (every call clears it again).
  bool validateOutputPath(const CString& path);
  // The details button's tooltip: show or hide, as the state is.
  CString detailsTip() const;

  // The generator's steps (Create runs them after the dialog has closed).
  void generate(const std::vector<CString>& recentFiles);
  void makeWorkCopies();
  // A reference to a block that is being expanded already (a damaged
  // drawing's block holding itself) adds nothing.
  void expandBlockReference(const OdDbBlockReference& reference, const OdGeMatrix3d* parent);
  // The layer of a setting ("*" stands for the source layer), made as a
  // copy of the source layer when missing; the source layer for an empty
  // setting or a layer that cannot be made.
  OdDbObjectId resolveSectionLayer(const OdString& setting, const OdString& sourceLayer);
  void takeResults(OdDbEntityPtrArray& list, const OdDbObjectId& layer, const OdGeMatrix3d& matrix);
  void appendResults(OdDbBlockTableRecord& record, bool translate);
  void insertNewBlock();
  void replaceBlockContents();
  void exportToFile(CString path);

  OdDbObjectId sectionId;
  OdDbObjectId blockId;
  OdDbObjectIdArray sourceIds;
  OdDbObjectIdArray sources2d;
  OdDbObjectIdArray sources3d;
  OdDbObjectIdArray linetypeIds;
  OdDbEntityPtrArray results;
  OdDbEntityPtrArray workCopies;
  OdGePoint3d basePoint;
  bool initializing = true;
  bool expanded = true;
  bool is3d = false;
  bool selectSources = false;
  int destination = 0;
  bool showPathMessages = false;
  // The drawing file Create checked and the export writes.
  CString outputFile;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  // Create.
  void OnOK() override;

  afx_msg void onSelectSection();
  afx_msg void onKind();
  afx_msg void onSources();
  afx_msg void onSelectObjects();
  afx_msg void onDestination();
  afx_msg void onSelectBlock();
  afx_msg void onBrowse();
  afx_msg void onSettings();
  afx_msg void onDetails();
  afx_msg void onFileNameLeft();
  afx_msg void onFileNameList();

 private:
  void sectionChosen();
  void updateSourceControls();
  void updateDestinationControls();
  void applyDetails();
  bool checkOutputFile(CString& candidate);
  void writeLastView();

  CComboBox m_fileName;
  CKvUiCmdToolTipCtrl m_toolTip;
  // The blocks on the way down to the reference being expanded.
  OdDbObjectIdArray m_expandingBlocks;

  DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
