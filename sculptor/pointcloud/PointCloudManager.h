#pragma once
// The point cloud manager: a docked palette listing the point clouds of the
// current drawing with the scans of projects, as a tree or as a list that
// sorts by a clicked column, with a search box that selects the first item
// whose name begins with the typed text. POINTCLOUDMANAGER shows it and
// POINTCLOUDMANAGERSTATE tells whether it shows.
#include <kitbase/ui/KvRxPaletteSet.h>
#include <kitbase/ui/KvUiCmdToolTipCtrl.h>
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <host/ui/PxUiDialog.h>
#include <host/ui/PxUiSearchBox.h>
#include <host/ui/UiEvent.h>

#include <drawing/DbObjectId.h>

#include <mfc/Controls.h>
#include <mfc/ImageList.h>
#include <mfc/ListCtrl.h>
#include <mfc/TreeCtrl.h>

#include <map>
#include <memory>
#include <vector>

class OdDbObject;

#pragma GCC visibility push(hidden)

// One row of the list or item of the tree.
struct PointCloudItem {
  OdDbObjectId id;  // the point cloud entity
  CString project;  // a scan's point cloud
  CString name;
  int kind = 0;  // 0 point cloud, 1 scan
};

struct PointCloudEntry {
  std::unique_ptr<PointCloudItem> main;
  std::map<int, std::unique_ptr<PointCloudItem>> scans;  // by the scan's place in the project
  bool blockEditor = false;                                // made while the block editor was open
};

// A bitmap of the library's pictures, white its transparent colour, added to
// the image list; the image's index, or -1 when the library lacks it.
int addLibraryBitmap(CImageList& images, HINSTANCE library, UINT id);

class CKvPanelListHeader : public CHeaderCtrl {
 public:
  // The image list of the sort arrows (DPI 14 x 14) with its images.
  void setUpImages();
  // The arrows come from another library (a theme's) from now on.
  void setResources(HINSTANCE library);
  void loadSortImages();
  const CImageList& sortImages() const { return m_images; }

  // The column's item shows the arrow of the direction; the others none.
  void markSorted(int column, bool ascending);
  int sortedColumn() const { return m_column; }
  bool ascending() const { return m_ascending; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  int m_column = -1;
  bool m_ascending = false;
  CImageList m_images;
  int m_upImage = -1;
  int m_downImage = -1;
  HINSTANCE m_resources = nullptr;  // sculptor's library unless set
};

class KvUiPanelListCtrl : public CListCtrl {
 public:
  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  // Sorts the rows by the sort column in the current direction (by name
  // without one).
  void sortRows();
  // A click on the column's header: the direction turns, the column becomes
  // the sort column, the rows are sorted.
  void clickColumn(int column);
  // The width the column needs for its header and every row (all columns
  // when negative); the list is hidden meanwhile and shown again after.
  void fitColumn(int column);

  static const PointCloudItem* itemOf(DWORD_PTR data) { return reinterpret_cast<const PointCloudItem*>(data); }
  // The row icons (and the header's arrows) come from the library from now on.
  void setResources(HINSTANCE library);

  CKvPanelListHeader header;
  int sortColumn = -1;
  bool ascending = false;

 protected:
  afx_msg void OnDividerDoubleClick(NMHDR* notify, LRESULT* result);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  static int CALLBACK compare(LPARAM a, LPARAM b, LPARAM self);
  CString cellText(const PointCloudItem& item, int column) const;
  void loadIcons();

  HINSTANCE m_resources = nullptr;  // sculptor's library unless set
  CImageList m_icons;               // 0 point cloud, 1 scan
};

// Tells its parent of every change of its text but the clear button's.
class CKvPanelSearchEdit : public CPxUiSearchBox {
 public:
  void EditChanged() override;
  // The clear button: the text goes, and no search follows.
  void clearText();

 private:
  bool m_suppress = false;
};

class CJwPointCloudManagerPanel;
class CJwPointCloudManagerDlg;

// Reloads the dialog's pictures when the host's theme changes.
class CJwPointCloudManagerDlgReactor : public CZarnUiReactor {
 public:
  explicit CJwPointCloudManagerDlgReactor(CJwPointCloudManagerDlg* dialog) : m_dialog(dialog) {}
  void notify() override;

 private:
  CJwPointCloudManagerDlg* m_dialog;
};

class CJwPointCloudManagerDlg : public CKvUiDialog {
 public:
  enum { IDD = 8650, kList = 8651, kTree = 8652, kListButton = 8653, kTreeButton = 8654, kSearch = 8655 };

  explicit CJwPointCloudManagerDlg(CJwPointCloudManagerPanel* owner);
  ~CJwPointCloudManagerDlg() override;

  void CollectPointClouds();
  void AddPointCloud(const OdDbObject* object);
  void RemovePointCloud(const OdDbObject* object);
  void UpdateBlockEditorState();
  void FillListView();
  void FillTreeView();
  // The bitmaps of the buttons, the tree, the rows and the arrows, loaded
  // again from the dialog's resource library.
  void ReloadThemeImages();

  const std::map<OdDbObjectId, PointCloudEntry>& model() const { return m_model; }
  bool viewsExist() const { return m_list.GetSafeHwnd() && m_tree.GetSafeHwnd(); }
  const CZarnUiReactor* themeReactor() const { return m_reactor.get(); }
  HINSTANCE resources() const { return m_resources; }

  KvUiPanelListCtrl m_list;
  CTreeCtrl m_tree;
  CButton m_listButton;
  CButton m_treeButton;
  CKvPanelSearchEdit m_search;
  CKvUiCmdToolTipCtrl m_tooltip;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override {}
  void OnCancel() override;
  afx_msg void OnListViewButton();
  afx_msg void OnTreeViewButton();
  afx_msg void OnSearchTextChanged();
  afx_msg void OnColumnClick(NMHDR* notify, LRESULT* result);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void layout();
  void dropThemeReactor();
  // The views carry pointers to the model's items: an entry the model lets
  // go of is kept until both views have been filled again without it.
  void retire(std::map<OdDbObjectId, PointCloudEntry>::iterator entry);
  void dropRetiredOnceUnshown();

  void loadTreeImages();
  void loadButtonBitmaps();

  std::map<OdDbObjectId, PointCloudEntry> m_model;
  std::vector<PointCloudEntry> m_retired;
  bool m_listShowsRetired = false;
  bool m_treeShowsRetired = false;
  CImageList m_treeImages;
  HINSTANCE m_resources = nullptr;
  CBitmap m_listBitmap;
  CBitmap m_treeBitmap;
  std::unique_ptr<CJwPointCloudManagerDlgReactor> m_reactor;
  bool m_blockEditor = false;
};

class CJwPointCloudManagerPanel : public CKvRxPaletteSet {
 public:
  static constexpr UINT kWindowId = 59692;

  CJwPointCloudManagerPanel();
  ~CJwPointCloudManagerPanel() override;

  void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectErased(const OdDbDatabase* database, const OdDbObject* object, int erased) override;
  void objectAppended(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectUnAppended(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectReAppended(const OdDbDatabase* database, const OdDbObject* object) override;
  void documentActivated(KvApDocument* document) override;
  void documentDestroyed(const wchar_t* fileName) override;
  void documentToBeDestroyed(KvApDocument* document) override;
  void Refurbish() override;
  // Drawing events and idle refreshes reach it also while it is hidden.
  bool IsWindowVisibleEx() override { return true; }

  // Whether the pane shows (what POINTCLOUDMANAGERSTATE reads).
  bool shown() { return isVisible(); }
  void showPalette();

  CJwPointCloudManagerDlg* dialog = nullptr;
  bool refreshPending = false;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};

// The palette the palette manager keeps for sculptor: null before sculptor's
// start made it and after unload; ensure makes it when missing (null when
// the manager will not take it); forget drops the pointer after release.
CJwPointCloudManagerPanel* pointCloudManagerPanel();
CJwPointCloudManagerPanel* ensurePointCloudManagerPanel();
void forgetPointCloudManagerPanel();

class CJwPointCloudManagerCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  long commandFlags() const override { return 2; }
  const wchar_t* className() const override { return L"POINTCLOUDMANAGER"; }
  int execute() override;
};

#pragma GCC visibility pop
