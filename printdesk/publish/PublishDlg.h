#pragma once
// The PUBLISH dialog: the sheet list of one publish job (drawings, their
// sheets and the page setup each is plotted with), where it goes and the
// job's options; its Publish button runs the job. The sheet list and the
// DSD files are printcore's PublishManager; this dialog edits them.
// Template 2031 of printdeskres. Callers build it on the stack, may set one
// of the opening modes below, run DoModal and read nothing back.
#include "DrawingListCtrl.h"
#include "PublishCombos.h"
#include "printdesk/plot/PlotStampEdits.h"

#include <printcore/publish/DwfPrecision.h>
#include <printcore/publish/PublishManager.h>

#include <kitbase/propgrid/PropListBox.h>
#include <kitbase/ui/KvUiCmdDialog.h>
#include <kitbase/ui/KvUiCmdToolTipCtrl.h>
#include <kitbase/utils/KvEdRegistry.h>

#include <drawing/OdArray.h>
#include <drawing/OdString.h>
#include <mfc/Controls.h>

#include <utility>
#include <vector>

class CPropListItem;
class CPropListSubItem;
struct _CKvDisplayProperty;

#pragma GCC visibility push(hidden)

// The copies field: a whole number 1 to 99.
class CKvCopyEdit : public CKvPlotStampEdit {
 public:
  bool validateText(const CString& text) override;
};

class CKvPublishDlg : public CKvUiCmdDialog {
  DECLARE_DYNAMIC(CKvPublishDlg)

 public:
  enum { IDD = 2031 };
  static constexpr int kListId = 870;
  static constexpr int kPageSetupId = 871;
  static constexpr int kListNameId = 872;
  static constexpr int kAllOpenId = 873;
  static constexpr int kPublishToId = 874;
  static constexpr int kPrecisionId = 875;
  static constexpr int kCopiesSpinId = 876;
  static constexpr int kCopiesId = 897;
  static constexpr int kLoadListId = 879;
  static constexpr int kSaveListId = 880;
  static constexpr int kAddSheetsId = 881;
  static constexpr int kRemoveSheetsId = 883;
  static constexpr int kMoveUpId = 884;
  static constexpr int kMoveDownId = 893;
  static constexpr int kPreviewId = 908;
  static constexpr int kPlotStampSettingsId = 766;
  static constexpr int kOrderId = 896;
  static constexpr int kOptionsId = 886;
  static constexpr int kPublishId = 894;
  static constexpr int kDetailsId = 895;
  static constexpr int kGridId = 903;
  static constexpr int kGridPlaceId = 909;
  static constexpr int kStampId = 912;
  static constexpr int kBackgroundId = 913;
  static constexpr int kViewerId = 914;
  static constexpr int kFolderId = 900;
  static constexpr int kPageTypeId = 734;
  static constexpr int kNamingId = 610;
  static constexpr int kLayerInfoId = 905;
  static constexpr int kMergeId = 902;
  static constexpr int kDetailsFrameId = 915;
  static constexpr int kHelpId = 9;
  // The sheet list's context menu and its commands.
  static constexpr int kMenuId = 2036;
  static constexpr int kRemoveAllCmd = 887;
  static constexpr int kRenameCmd = 888;
  static constexpr int kChangePageSetupCmd = 889;
  static constexpr int kCopyCmd = 890;
  static constexpr int kIncludeLayoutsCmd = 891;
  static constexpr int kIncludeModelCmd = 892;
  static constexpr int kNamePrefixCmd = 1101;

  CKvPublishDlg(CWnd* parent, HINSTANCE resources);
  ~CKvPublishDlg() override;

  // ---- opening modes, set before DoModal (at most one) ----
  // +PUBLISH: the dialog opens with this sheet list loaded.
  void openWithList(const OdString& path) {
    m_openWithList = 1;
    m_listPath = path;
  }
  // The hook: only these layouts of the current drawing are listed.
  OdArray<OdString> m_layoutNames;
  // The plot service: the caller filled sheetList() itself.
  unsigned char m_sheetSetMode = 0;

  PublishManager& sheetList() { return m_sheetList; }
  CKvUiDrawingListCtrl& list() { return m_list; }
  // For tests: what the details grid shows (row 0 to 6) and the image of
  // the order button.
  CString detailText(int row) const;
  const wchar_t* orderImage() const;
  int ownOptions() const { return m_ownOptions; }

  // ---- sheet operations ----
  // Rows for the records of `first` in its order, then for the others
  // drawing by drawing.
  int fillSheetList(bool append, const std::vector<PublishLayoutRecord*>* first = nullptr);
  int loadSheetList(const OdString& path);
  int saveSheetList();
  int askSaveSheetList();
  bool addSheets();
  void rememberSheetListName(const OdString& path);
  void updateCaption();
  void updateSheetButtons();
  void updatePublishButtons();
  void updateSheetDetails(bool typeChanged);
  void showSheetDetails(PublishLayoutRecord* record, bool typeChanged);
  void placePageSetupCombo();
  void fillPageSetupCombo(PublishLayoutRecord* record);
  bool importPageSetups();
  void collectCheckBoxes();
  void placeCheckBoxes();
  void saveColumnWidths();
  void showOptionSummary();
  void showListedCopiesAndViewer();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnCancel() override;

  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnLoadSheetList();
  afx_msg void OnSaveSheetList();
  afx_msg void OnAddSheets();
  // Every dropped file is added as a drawing, as the add button adds those chosen.
  afx_msg void OnDropFiles(HDROP drop);
  afx_msg void OnRemoveSheets();
  afx_msg void OnRemoveAllSheets();
  afx_msg void OnMoveUp();
  afx_msg void OnMoveDown();
  afx_msg void OnRenameSheet();
  afx_msg void OnChangePageSetup();
  afx_msg void OnCopySheets();
  afx_msg void OnIncludeLayouts();
  afx_msg void OnIncludeModel();
  afx_msg void OnDrawingNamePrefix();
  afx_msg void OnSheetListNameChanged();
  afx_msg void OnPageSetupChanged();
  afx_msg void OnPublishToChanged();
  afx_msg void OnPrecisionChanged();
  afx_msg void OnPublishOptions();
  afx_msg void OnPlotStampSettings();
  afx_msg void OnPublishOrder();
  afx_msg void OnBackground();
  afx_msg void OnShowDetails();
  afx_msg void OnPreview();
  afx_msg void OnPublish();
  afx_msg void OnSheetListItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnBeginRename(NMHDR* header, LRESULT* result);
  afx_msg void OnEndRename(NMHDR* header, LRESULT* result);
  afx_msg void OnSheetListRClick(NMHDR* header, LRESULT* result);
  afx_msg void OnSheetListDblClk(NMHDR* header, LRESULT* result);
  afx_msg void OnSheetListEndScroll(NMHDR* header, LRESULT* result);
  afx_msg void OnHeaderBeginTrack(NMHDR* header, LRESULT* result);
  afx_msg void OnHeaderEndTrack(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void loadSettings();
  void collectJobValues();
  // True when a box showed other than its record held (the list changed).
  bool syncThreeDFlags();
  // The job options as the sheet list file would hold them, the dialog's
  // controls collected first.
  CString listedJobOptions();
  // Taken when the list is saved or loaded: a later difference is a change.
  void rememberListedJobOptions() { m_listedJobOptions = listedJobOptions(); }
  void applyPublishType(int type);
  void followPageSetupCombo(bool stay);
  void buildDetailsGrid();
  void createColumns();
  void setLayouts();
  void setDetailText(int row, const CString& text);
  int publishTypeSelection() const;
  CString jobOutputFolder() const;
  bool confirmOutputFile();
  std::vector<int> selectedRows() const;
  // The rows' records, top to bottom.
  std::vector<PublishLayoutRecord*> rowRecords() const;
  bool selectionConsecutive(const std::vector<int>& rows) const;
  void selectRows(int from);

  PublishManager m_sheetList;
  PublishManager m_snapshot;
  HINSTANCE m_resources;
  unsigned char m_openWithList = 0;
  OdString m_listPath;
  unsigned char m_ownOptions = 1;

  CButton m_allOpen;
  CKvUiDrawingListCtrl m_list;
  CKvUiPrecisionComboBox m_precision;
  CComboBox m_publishTo;
  CKvPlotSettingCombox m_pageSetup;
  CComboBoxEx m_listName;
  const CString* m_namedList = nullptr;  // 872's item of the list loaded or saved last
  CKvUiCmdToolTipCtrl m_toolTip;
  CKvDwfPrecisionManager m_precisionManager;
  int m_publishOrder = 1;  // 1 list order, 0 reverse
  int m_detailsHeight = 0;
  int m_detailsShown = 1;
  CSpinButtonCtrl m_copiesSpin;
  int m_comboRow = -1;
  int m_seenReorders = 0;  // the list's reorders when last looked at
  CString m_listedJobOptions;  // empty until a list is saved or loaded
  CPropListBox m_grid;
  _CKvDisplayProperty* m_detailValues[7] = {};
  CRect m_initialWindow;
  CKvCopyEdit m_copies;
  CButton m_buttons[9];
  std::vector<std::pair<int, CWnd*>> m_checkBoxes;
  int m_lastPrecision = 0;
  // The dialog's settings key ("publish_dialog").
  CKvEdRegistry m_key;
};

#pragma GCC visibility pop
