#pragma once
// CLayerPaletteDlg: the dialog inside the layer palette. The drawing's layer
// filters as a tree on the left, the layers the selected filter lets
// through as a grid on the right. The dialog keeps one LayerRecord per
// layer in a singly linked list, shows and edits those records, and writes
// every change back at once (applyChanges) in one transaction.
#include "LayerRecord.h"
#include "ThemeStatic.h"
#include "../dialogs/LayerFilterDialog.h"
#include "../list/LayerListHost.h"
#include "../list/ListCtrlBase.h"
#include "../manager/LayerSearchBox.h"
#include "../panes/ColorSplitterWnd.h"
#include "../panes/LayerBitmapButton.h"
#include "../panes/LayerPaneOwner.h"

#include <host/ui/PxUiDialog.h>
#include <kitbase/ui/KvUiCmdToolTipCtrl.h>
#include <drawing/LyLayerFilter.h>
#include <mfc/Accelerators.h>
#include <mfc/Controls.h>
#include <mfc/ImageList.h>
#include <mfc/Menu.h>
#include <mfc/TreeCtrl.h>

#include <memory>
#include <unordered_set>
#include <vector>

class OdDbLayerTableRecord;
class OdDbTransactionManager;

#pragma GCC visibility push(hidden)

class CKvLayerListCtrl;
class CLayerPaletteDlgReactor;
class CLayerTreePane;

// The drawing uses named plot styles (PSTYLEMODE 0); read at every refresh.
extern BOOL g_bNamedPlotStyles;
// The palette list's sort column and direction, kept between openings.
extern int layerPaletteSortColumn;
extern int layerPaletteSortAscending;

// Loads the bitmap from the module and adds it to the list with the mask
// colour, scaled to the screen's DPI when the host scales.
void addBitmapToImageList(HINSTANCE module, CImageList& list, UINT bitmapId, COLORREF mask);

class CLayerPaletteDlg : public CKvUiDialog, public LayerListHost, public LayerRowsOwner, public LayerFilterDialogOwner {
  DECLARE_DYNAMIC(CLayerPaletteDlg)

 public:
  // Filter tree node kinds, as their images.
  enum NodeKind { kAllNode = 0, kVpOverridesNode = 1, kPropertyNode = 2, kUnreconciledNode = 3, kXrefNode = 4,
                  kXrefNode2 = 5, kGroupNode = 6 };
  static constexpr UINT kTemplateId = 21023;
  static constexpr int kColumnCount = 19;

  struct ColumnEntry {
    int width = 0;
    wchar_t title[48] = {};
  };
  // The palette's members of a group filter shown in the tree.
  struct GroupMembers {
    OdLyLayerGroup* group = nullptr;
    std::vector<LayerRecord*> members;
  };
  struct FilterName {
    CString name;
    HTREEITEM item = nullptr;
  };
  using LayerSet = std::vector<LayerRecord*>;

  explicit CLayerPaletteDlg(CWnd* parent = nullptr);
  ~CLayerPaletteDlg() override;

  // LayerRowsOwner / LayerListHost; Delete and Enter in the list are the
  // palette's commands, not built here.
  LayerRow* layerRows() const override { return m_pLayers; }
  void deleteLayers() override { deleteSelectedLayers(); }
  void onListEnter() override { listEnterKey(); }
  bool isNameTakenByOtherRow(const wchar_t* name, const LayerRow* row) override { return isDuplicateName(name, row); }
  bool isModalManager() const override { return false; }
  bool dragOverTree(POINT screenPoint) override { return trackDropTarget(screenPoint); }
  void dropRowsOnTree(POINT) override { dropRowsOnGroup(); }

  // Set-up and refresh.
  void setupButtons();
  bool setupColumns();
  void restoreColumnOrder();
  void layoutPaneFrame();
  void shiftMovableControls(int dx);
  void alignMovableControls();
  bool refresh();
  bool initFilterManager();
  CString currentLayerName() const;
  CString layerPlotStyleName(OdDbLayerTableRecord* layer) const;
  virtual bool matchesSearch(const LayerRecord* record);
  bool validatePendingName();
  bool isDuplicateName(CString name, const LayerRecord* except) const;
  bool endListEdit();
  bool isListEditOpen() const;
  int savedWidth();
  bool isModalLayerDialogMode() const;

  // The filter tree.
  bool buildFilterTree(CTreeCtrl* tree);
  void updateVpOverridesNode();
  void updateUnreconciledNode();
  HTREEITEM findFilterItem(HTREEITEM first, CString name) const;
  bool hasFilterNamed(CString name) const;
  bool isAllUsedItem(HTREEITEM item) const;
  bool isUnreconciledName(CString name) const;
  bool isVpOverridesName(CString name) const;
  bool isUnreconciledItem(HTREEITEM item) const;
  bool isVpOverridesItem(HTREEITEM item) const;
  HTREEITEM insertionPointByKind(HTREEITEM parent, int kind) const;
  HTREEITEM sortedInsertionPoint(int kind, CString name) const;
  void makeUniqueFilterName(CString& out, bool propertyFilter) const;
  void newPropertyFilter(bool underRoot);
  void newGroupFilter(bool underRoot);
  void convertToGroupFilter();
  void deleteSelectedFilterItems();
  void deleteFilterItemTree(HTREEITEM item);
  void copyTreeItems(CTreeCtrl* from, CTreeCtrl* to, HTREEITEM item, HTREEITEM parent, HTREEITEM after);
  void closePopTree();
  void collectFilterNames(CTreeCtrl* tree, HTREEITEM item);
  GroupMembers* findGroupMembers(OdLyLayerGroup* group);
  void addRecordToGroupBranch(HTREEITEM item, LayerRecord* record);
  void addRecordsToGroupBranch(HTREEITEM item, const LayerSet& records);
  void addIdsToGroupBranch(HTREEITEM item, OdDbObjectIdArray& ids);
  // Each group's member list walked once, whatever the number of keys.
  void removeKeysFromAllGroups(const std::unordered_set<OdInt32>& keys);
  void syncFiltersFromTree(CTreeCtrl* tree, HTREEITEM item);
  // The same with the layers the records stand for (`layersOfRows`).
  void syncFiltersFromTree(CTreeCtrl* tree, HTREEITEM item, const std::unordered_set<OdIntPtr>& listedLayers);
  bool trackDropTarget(POINT screenPoint);
  void addSelectedObjectsToGroup();
  void addNestedFilters(CTreeCtrl& tree, OdLyLayerFilter* filter, HTREEITEM parent);

  // Filter evaluation and the list.
  void collectFilterLayers(OdLyLayerFilter* filter, LayerSet& out);
  void collectGroupLayers(OdLyLayerGroup* group, LayerSet& out);
  void applyPropertyFilter(OdLyLayerFilter* filter, LayerSet& out, bool narrowOnly);
  bool showFilterLayers(OdLyLayerFilter* filter);
  void showUnreconciledLayers();
  void showXrefLayers(bool allXrefs, CString xrefName);
  bool insertListRow(int row, LayerRecord* record);
  bool applyNodeKindFilter(OdDbObjectIdArray& ids);
  bool retainXrefLayers(OdDbObjectIdArray& ids, bool allXrefs, CString xrefName);

  // Property edits and change detection.
  LayerRecord* editLayerProperty(int row, int column);
  bool isLayerRecordChanged(const LayerRecord* record) const;
  bool dropDeletedRecords();
  bool makeUniqueLayerName(CString& out) const;

  // Records and the drawing.
  int loadLayerRecords(LayerRecord* tail);
  bool writeLayerRecords();
  void startLayerTransaction();
  void setGenerateUsageData(int value);
  // The records join the group and the groups that hold it, each once,
  // by name; false when the group has no member list.
  bool addRecordsToGroupMembers(OdLyLayerFilter* group, const LayerSet& records);

  // The dialog's operations its commands, panes and palette set call.
  int applyChanges();
  short layerEvalMode() const;
  void rebuildViewportColumns();
  void selectCurrentLayerRow();
  void markCurrentLayer(LayerRecord* record);
  void updateSelectionButtons();
  void updateCurrentLayerLine(const CString& name);
  int updateInfoLine();
  bool showSelectedFilterLayers();
  bool isInvertChecked() const;
  void setInvertCheck(bool checked);
  void setBusy(bool busy) { m_bPicking = busy; }
  // The buttons, the tree images and the list take the host's themed bitmaps.
  void reloadThemeBitmaps();

  // Tree item helpers.
  OdLyLayerFilter* itemFilter(HTREEITEM item) const;
  int itemKind(HTREEITEM item) const;

  // The dialog as a window (LayerPaletteWindow.cpp) and the operations that
  // keep the palette and the drawing in step (LayerPaletteOps.cpp).
  static constexpr int kPaneMinimum = 153;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnCancel() override;
  void OnOK() override;
  void saveColumnOrder() override;
  bool translatePaletteAccelerator(MSG* msg);
  void layoutInfoLine();
  void saveWidth();
  void clearPalette(bool clearSearch);
  // Sort, invert and the tree pane's state, kept for the next opening.
  void rememberLayoutState();
  CLayerTreePane* treePane() const;
  void newLayer(bool frozenInAllViewports);
  bool refuseWhileBusy();
  bool reloadLayerData();
  int refreshIfChanged();
  void makeCurrentLayerEffective();
  void redrawControls();
  void focusListEdit();

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnSetFocus(CWnd* previous);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
  afx_msg LRESULT OnHelpMessage(WPARAM, LPARAM);
  // End of the window's and the operations' block.

  // Members, as the palette's panes and commands read them.
  CLayerPaletteDlgReactor* m_pUiReactor = nullptr;
  OdDbTransactionManager* m_pTransactionManager = nullptr;
  OdLyLayerFilterManagerPtr m_pFilterManager;
  OdLyLayerFilterPtr m_pRootFilter;
  OdLyLayerFilterPtr m_pCurrentFilter;
  OdLyLayerFilter* m_pShownFilter = nullptr;
  BOOL m_bPaperSpace = FALSE;
  BOOL m_bAutoSelect = TRUE;
  HTREEITEM m_hCurrentItem = nullptr;
  HACCEL m_hAccel = nullptr;
  int m_nCurrentItemKind = 0;
  long m_nNextNewId = 0;
  long m_nSelectIdAfterFill = 0;
  LayerRecord* m_pLayers = nullptr;
  ColumnEntry* m_pColumns = nullptr;
  std::vector<GroupMembers> m_groupMembers;
  CLayerBitmapButton m_btn[9];
  CButton m_btnPaneFrame;
  ThemeStatic m_stCurrentLayer;
  ThemeStatic m_stInfo;
  CKvLayerSearchBox m_searchBox;
  CKvUiCmdToolTipCtrl m_toolTip;
  CImageList m_treeImages;
  CKvLayerListCtrl* m_pLayerList = nullptr;
  CFrameWnd* m_pPaneFrame = nullptr;
  // The pop-up filter tree (its tree is control 1014), made by the panes.
  CDialog* m_popTreeDlg = nullptr;
  CLayerBitmapButton m_btnPopTree;
  CColorSplitterWnd m_splitter;
  CTreeCtrl* m_pFilterTree = nullptr;
  BOOL m_bTreeCollapsed = FALSE;
  CDWordArray m_movableCtrlIds;
  std::vector<FilterName> m_filterNames;
  CString m_strCurrentLayer;
  CString m_strAllUsed;
  HTREEITEM m_hDropItem = nullptr;
  BOOL m_bPicking = FALSE;
  BOOL m_bRefreshing = FALSE;
  // How many full rebuilds (refresh) ran: the palette tells whether
  // showing it rebuilt it already.
  int m_nRefreshes = 0;
  int m_nEditItem = -1;
  BOOL m_bTrackCurrent = TRUE;

  // The commands: buttons, keys, cell edits and the invert check box
  // (LayerPaletteCommands.cpp); the filter tree's notifications and menu
  // (LayerPaletteTreeMenu.cpp); the layer list's clicks and menu
  // (LayerPaletteListClicks.cpp).
  static constexpr UINT kDeferredMenuCommand = WM_USER + 51;
  void newPropertyFilterCommand();
  void newGroupFilterCommand();
  void layerStatesCommand();
  void newLayerCommand();
  void newFrozenLayerCommand();
  void deleteSelectedLayers();
  void makeSelectedCurrent();
  void refreshCommand();
  void layerSettingsCommand();
  void applyCommand();
  void togglePopTree();
  void invertCommand();
  void searchChanged();
  void listEnterKey();
  LRESULT onCellEdited(WPARAM listId, LPARAM editRecord);
  void selectOnlyRow(int row);
  // A system variable of type short; the fallback when it cannot be read.
  static short shortSystemVariable(const wchar_t* name, short fallback);
  void onTreeSelChanged(NMHDR* header, LRESULT* result);
  void onTreeDblClk(NMHDR* header, LRESULT* result);
  void onTreeBeginLabelEdit(NMHDR* header, LRESULT* result);
  void onTreeEndLabelEdit(NMHDR* header, LRESULT* result);
  void onTreeRClick(NMHDR* header, LRESULT* result);
  void onTreeMenuCommand(UINT id);
  // The property filter dialog on the item's filter; false when cancelled.
  bool editPropertyFilter(HTREEITEM item);
  // The layer filter dialog for a filter below the parent's (the edited
  // one, or null for a new one): the name in and out, the definition out;
  // false when cancelled.
  bool runLayerFilterDialog(HTREEITEM parent, OdLyLayerFilter* edited, CString& name, CStringArray& definition);
  bool filterNameExists(const wchar_t* name) const override { return hasFilterNamed(name); }
  int isUsageKnown() const override { return 1; }
  void editFilterOfItem();
  void replaceGroupLayersBySelection();
  bool dropRowsOnGroup();
  bool setAllListedLayers(int property, bool value);
  void onListClick(NMHDR* header, LRESULT* result);
  void onListDblClk(NMHDR* header, LRESULT* result);
  void onListRClick(NMHDR* header, LRESULT* result);
  void onListMenuCommand(UINT id);
  // The context menus as they are shown: loaded into `menu`, adapted to
  // the click (the list's row and column; the tree's m_hCurrentItem) and
  // the palette's state; null when none is shown.
  CMenu* buildListMenu(CMenu& menu, int row, int column);
  CMenu* buildTreeMenu(CMenu& menu);
  LRESULT onDeferredMenuCommand(WPARAM id, LPARAM);
  void isolateSelection();
  void removeSelectionFromGroup();
  void setViewportFreezeOfSelection(bool frozen);
  // The pop-up tree the palette makes at its first showing, and what it
  // asks of the palette.
  std::unique_ptr<CDialog> m_popTreeOwned;
  std::unique_ptr<LayerPaneOwner> m_popTreeAdapter;
  // End of the commands' block.

 protected:
  void DoDataExchange(CDataExchange* exchange) override;

  DECLARE_MESSAGE_MAP()

 private:
  bool isPopTreeShown() const;
  CWnd* invertCheckBox() const;
  void fillRowsKeepingSelection(const LayerSet& shown, long remembered);
  long firstSelectedKey() const;
};

#pragma GCC visibility pop
