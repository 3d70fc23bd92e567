#pragma once
// CLayerManage: the modal layer properties manager that LAYER opens. The
// drawing's layer filters as a tree on the left of a splitter, the layers
// that pass the selected filter as a grid on the right; the user edits
// copies of the layers (LayerRow), which reach the drawing only when Apply
// or OK writes them. The dialog works inside transactions of the working
// drawing: one opens at construction and after every Apply, Apply and the
// destructor end it, Cancel aborts it.
#include "LayerSearchBox.h"
#include "../dialogs/LayerFilterDialogOwner.h"
#include "../list/LayerListHost.h"
#include "../list/ListCtrlBase.h"
#include "../panes/ColorSplitterWnd.h"

#include <host/ui/PxUiDialog.h>
#include <drawing/LyLayerFilter.h>
#include "../panes/LayerBitmapButton.h"
#include <kitbase/ui/KvUiCmdToolTipCtrl.h>
#include <mfc/Accelerators.h>
#include <mfc/Menu.h>
#include <mfc/Controls.h>
#include <mfc/ImageList.h>
#include <mfc/TreeCtrl.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

class OdDbTransactionManager;

#pragma GCC visibility push(hidden)

class CKvLayerListCtrl;
class CLeftView;
class CRightView;
class CPopTreeDialog;

// The manager's list sort state, kept from one opening to the next.
extern int layerListSortColumn;
extern int layerListSortAscending;
// 1 when the drawing uses named plot styles (PSTYLEMODE 0), set at every opening.
extern int namedPlotStyles;

class CLayerManage : public CKvUiDialog, public LayerListHost, public LayerRowsOwner, public LayerFilterDialogOwner {
  DECLARE_DYNAMIC(CLayerManage)

 public:
  // Tree item kinds, as their images.
  enum FilterKind { kAllKind = 0, kOverridesKind = 1, kPropertyKind = 2, kUnreconciledKind = 3, kXrefNodeKind = 4,
                    kXrefKind = 5, kGroupKind = 6 };
  struct PendingGroup {
    OdLyLayerFilterPtr group;
    std::vector<LayerRow*> rows;
  };

  CLayerManage(CWnd* parent, HINSTANCE resources);
  ~CLayerManage() override;

  // LayerRowsOwner / LayerListHost
  LayerRow* layerRows() const override { return rows; }
  void deleteLayers() override;
  void onListEnter() override;
  bool isNameTakenByOtherRow(const wchar_t* name, const LayerRow* row) override;
  bool isModalManager() const override { return true; }
  // Rows dragged over the tree mark a group filter under the pointer in
  // bold; dropped there they join it and the groups above it.
  bool dragOverTree(POINT screenPoint) override;
  void dropRowsOnTree(POINT screenPoint) override;

  // Commands and the shared small operations.
  void newLayer();
  void newVpFrozenLayer();
  void setCurrentLayer();
  bool makeRowCurrent(LayerRow* row);
  void updateCurrentLayerText();
  void updateStatusLine();
  void updateRowButtons();
  void enableApply(bool enable);
  void selectLine(int line);
  CString uniqueLayerName() const;
  bool isNameEditValid();
  bool isListEditing() const;
  int translateAccelerator(MSG* msg);
  int isUsageKnown() const override { return 1; }

  // Filters and the list.
  bool loadFilters();
  bool rebuildFilterTree(CTreeCtrl* tree);
  void updateUnreconciledFilter();
  void updateViewportOverridesFilter();
  // The root's generated filter of that name and kind shown while `holds`
  // (its filter kept, or made with the expression), taken away otherwise.
  void showGeneratedFilter(bool holds, const CString& name, int kind, const wchar_t* expression,
                           bool selectRootWhenRemoved);
  HTREEITEM findFilterItem(HTREEITEM start, const wchar_t* name) const;
  bool filterNameExists(const wchar_t* name) const override;
  HTREEITEM kindInsertPosition(HTREEITEM parent, int kind) const;
  HTREEITEM sortedInsertPosition(int kind, const wchar_t* name) const;
  void insertFilterChildren(OdLyLayerFilter* filter, HTREEITEM parentItem);
  void refreshList();
  // Button 1009: the layer settings; the list shows the new settings after OK.
  void openLayerSettings();
  void onTreeSelectionChanged(NMHDR* header, LRESULT* result);
  void onInvertChanged();
  bool isTreeInverted() const;
  virtual bool matchesSearch(const LayerRow* row);
  void filterRows(OdLyLayerFilter* filter, std::vector<LayerRow*>& out);
  void groupRows(OdLyLayerFilter* group, std::vector<LayerRow*>& out);
  void narrowRows(OdLyLayerFilter* filter, std::vector<LayerRow*>& rowsFound, bool notFirst);
  bool showFilterRows(OdLyLayerFilter* filter);
  void showUnreconciledRows();
  void showXrefRows(bool all, const wchar_t* xrefName);
  bool insertRow(int index, LayerRow* row);
  int countRows() const;
  CString currentLayerName() const;

  // Writing and closing.
  bool rowDiffersFromDrawing(const LayerRow* row);
  bool writeRows();
  int purgeDeletedRows();
  void apply();
  void layerStates();
  // Each group's pending rows walked once, whatever the number of rows.
  void removeRowsFromPending(const std::unordered_set<const LayerRow*>& gone);
  void addRowToGroupChain(HTREEITEM groupItem, LayerRow* row);

  // Panes.
  void closePopTree();
  void togglePopTree();
  void shiftSplitterFollowers(int dx);
  void alignSplitterFollowers();
  void layoutStatusLine();
  void fitPaneFrame();
  void setTreeHidden(int hidden) { treeHidden = hidden; }
  int isTreeHidden() const { return treeHidden; }
  CColorSplitterWnd& splitterWindow() { return splitter; }
  CLeftView* leftView() const;
  CRightView* rightView() const;
  CKvLayerListCtrl* list() const { return layerList; }
  CTreeCtrl* tree() const { return filterTree; }
  CPxUiSearchBox& search() { return searchBox; }
  CPopTreeDialog* popTreeDialog() const { return popTree; }
  CToolTipCtrl& controlToolTip() { return toolTip; }
  int isPaperSpace() const { return paperSpace; }
  // A click on a line edits the clicked property (editCell).
  void onListClick(NMHDR* header, LRESULT* result);
  // A double click makes a layer current (status), or names or describes
  // it in place.
  void onListDoubleClick(NMHDR* header, LRESULT* result);
  // The list's context menu at the pointer, and its commands.
  void onListRightClick(NMHDR* header, LRESULT* result);
  // Menu 401's first popup made up for a right click on the line and
  // column type (-1 off the lines); null when it is not to be shown.
  CMenu* buildListMenu(CMenu& menu, int line, int type);
  afx_msg void onListCommand(UINT id);
  // The selected rows stay as they are, every other one goes off (locked,
  // or frozen in the current viewport) as readLayerIsolationMode says.
  void isolateSelection();
  // The selected lines leave the shown group filter.
  void removeSelectionFromGroup();
  // Every item of the filter tree from `item` on (null: the whole tree,
  // the list emptied first), depth first, into filterItems.
  void collectFilterItems(HTREEITEM item);
  void appendFilterMenuItems(CMenu* menu);
  // The filter tree's context menu on the item under the pointer, and
  // its commands.
  void onTreeRightClick(NMHDR* header, LRESULT* result);
  CMenu* buildTreeMenu(CMenu& menu);
  afx_msg void onTreeCommand(UINT id);
  // Every listed row's property (a ListedLayerProperty) set; nothing
  // while the filter is inverted.
  void setListedLayersState(int kind, bool flag);
  // A group filter below the root (button 1002) or the selected item,
  // named in place.
  afx_msg void OnNewGroupFilter();
  void newGroupFilter(bool underRoot);
  void convertToGroupFilter();
  void addRowsToGroup(HTREEITEM item, const OdDbObjectIdArray& layers);
  void addSelectedObjectsLayers();
  void replaceGroupWithPickedLayers();
  // The layers of objects the user picks in the drawing, each once; false
  // when the picking was cancelled.
  bool pickLayersOfObjects(const CString& prompt, OdDbObjectIdArray& layers);
  void deleteFilterItem(HTREEITEM item);
  void deleteSelectedFilters();
  void onBeginLabelEdit(NMHDR* header, LRESULT* result);
  void onEndLabelEdit(NMHDR* header, LRESULT* result);
  HTREEITEM treeMenuItem() const { return menuTreeItem; }

  BOOL PreTranslateMessage(MSG* msg) override;

  // Property filters in the filter dialog, and the cells of the list.
  // The first free "<stem><n>" name (stratares 189 property, 190 group).
  CString uniqueFilterName(bool propertyFilter) const;
  // A new property filter below the root (button 1001) or the selected item.
  void newPropertyFilter(bool underRoot);
  // A double click on a property filter of the tree edits it.
  void editPropertyFilter(NMHDR* header, LRESULT* result);
  // The property filter of the tree item the menu was opened on, in the
  // filter dialog (the tree menu's Properties, and the double click).
  void editFilterProperties();
  // The property of the clicked row by column type (2 to 17), copied to
  // every other selected row; the clicked row, or null.
  LayerRow* editCell(int item, int type);

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnApply();
  afx_msg void OnSearchChanged();
  afx_msg void OnNothing() {}
  afx_msg void OnNewPropertyFilter();
  afx_msg LRESULT OnCellEditEnd(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  void loadRows();
  void initListColumns();
  void initControlImages();
  void restoreColumnOrder();
  void storeClosingState();
  void clearListRows();
  PendingGroup* pendingEntry(const OdLyLayerFilter* group);
  OdLyLayerFilter* itemFilter(HTREEITEM item) const;
  int itemKind(HTREEITEM item) const;
  void startTransaction();
  // Copies the items of one tree into another from `item` on (null: the
  // whole tree, the target emptied first), with their texts, images, data
  // and expanded and selected states.
  void copyTreeItems(CTreeCtrl& source, CTreeCtrl& target, HTREEITEM item, HTREEITEM targetParent,
                     HTREEITEM targetAfter);

  OdDbTransactionManager* transactionManager = nullptr;
  OdLyLayerFilterManagerPtr filterManager;
  OdLyLayerFilterPtr rootFilter;
  OdLyLayerFilterPtr drawingCurrentFilter;
  OdLyLayerFilter* selectedFilter = nullptr;
  int paperSpace = 0;
  int enterAddsLayer = 1;
  CStringArray xrefNames;
  HTREEITEM menuTreeItem = nullptr;
  int selectedKind = 0;
  int newLayerCounter = 0;
  int reselectKey = 0;
  LayerRow* rows = nullptr;
  using ColumnRecord = LayerColumnRecord;
  ColumnRecord* columnTable = nullptr;
  std::vector<PendingGroup> pendingGroups;
  CLayerBitmapButton buttons[9];
  CButton placeholder;
  CEdit currentLayerEdit;
  CEdit statusEdit;
  CKvLayerSearchBox searchBox;
  CImageList treeImages;
  CKvLayerListCtrl* layerList = nullptr;
  CFrameWnd* paneFrame = nullptr;
  CPopTreeDialog* popTree = nullptr;
  HACCEL accelerators = nullptr;
  CLayerBitmapButton popTreeButton;
  CKvUiCmdToolTipCtrl toolTip;
  CColorSplitterWnd splitter;
  CTreeCtrl* filterTree = nullptr;
  int treeHidden = 0;
  CDWordArray splitterFollowers;
  std::vector<std::pair<CString, HTREEITEM>> filterItems;
  CString currentLayerText;
  CString allUsedLayersText;
  HTREEITEM dropTarget = nullptr;
  // While trees are copied their selection changes are no edits.
  bool copyingTree = false;
  // Rows by key, so that a refill finds the row to select again at once.
  std::unordered_map<int, LayerRow*> rowsByKey;
};

#pragma GCC visibility pop
