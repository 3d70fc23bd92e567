#pragma once
// The page setup manager: the layouts and named page setups of a drawing,
// one made current for the current layout, new ones made, edited, and
// deleted. Every action writes to the drawing at once. Template 590 of
// printdeskres; docs/printdesk.md lists its control ids.
#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <host/ui/PxUiDialog.h>
#include <mfc/ListCtrl.h>
#include <drawing/DbObjectId.h>
#include <drawing/DbObject.h>

class OdDbDatabase;

#pragma GCC visibility push(hidden)

class CKvPageSetupMgrDlg : public CKvUiDialog {
  DECLARE_DYNAMIC(CKvPageSetupMgrDlg)

 public:
  enum { IDD = 590 };
  enum Control {
    kList = 5801, kSetCurrent = 5802, kNew = 5803, kModify = 5804, kImport = 5805, kLayoutOption = 5806,
    kClose = 1, kLayoutName = 5810, kLayoutPageSetup = 5811, kDetailDevice = 5812, kDetailPlotter = 5813,
    kDetailSize = 5814, kDetailWhere = 5815, kDetailDescription = 5816, kSheetSetCaption = 5817, kSpare = 5818,
    // Commands of the list's context menu (Set Current is the button's).
    kRenameCommand = 5820, kDeleteCommand = 5821,
  };

  CKvPageSetupMgrDlg();
  ~CKvPageSetupMgrDlg() override;

  void setMode(int mode) { m_mode = mode; }
  int mode() const { return m_mode; }
  void setDatabase(OdDbDatabase* database) { m_database = database; }
  void setSheetSetName(const CString& name) { m_sheetSetName = name; }

  // The tooltip of a control; empty when it has none.
  CString tooltipOf(int id) const;
  // Whether the views were regenerated on closing.
  bool regenerated() const { return m_regenerated; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  afx_msg void OnSetCurrent();
  afx_msg void OnNew();
  afx_msg void OnModify();
  afx_msg void OnImport();
  afx_msg void OnLayoutOption();
  afx_msg void OnListItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnListClick(NMHDR* header, LRESULT* result);
  afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);
  afx_msg void OnListRightClick(NMHDR* header, LRESULT* result);
  afx_msg void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
  afx_msg void OnEndLabelEdit(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  OdDbDatabase* targetDatabase() const;
  OdDbObjectId currentLayoutId() const;
  void refreshEverything();
  void refreshLayoutInfo();
  // The current layout's row in mode 0 (-1 when not listed), 0 in mode 1.
  int fillList();
  void updateButtons();
  void showDetails();
  OdDbObjectId selectedId() const;
  int selectedRow() const;
  void selectRow(int row);
  void selectId(const OdDbObjectId& id);
  void deleteSelected();
  void startRename();
  void rename(int row, const CString& typed);
  void setTooltips();
  void setDetailTooltips();
  // Opens the page setup dialog on a named page setup or the current layout.
  INT_PTR editSettings(const OdDbObjectId& id, const CString& name, int titleMode);
  void applyToLayouts(const OdDbObjectIdArray& layouts, const OdDbObjectId& pageSetupId, bool update);
  // Layouts of the current kind naming the page setup, and the question
  // whether to update them (true: update).
  bool collectReferringLayouts(const CString& name, OdDbObjectIdArray& layouts, bool& update);

  CListCtrl m_list;
  CKvUiCmdToolTipCtrl m_toolTip;
  int m_mode = 0;
  OdDbDatabase* m_database = nullptr;
  CString m_sheetSetName;
  bool m_showStylesAtOpening = false;
  bool m_showStylesShown = false;
  bool m_regenerated = false;
  int m_lastSelected = -1;
};

#pragma GCC visibility pop
