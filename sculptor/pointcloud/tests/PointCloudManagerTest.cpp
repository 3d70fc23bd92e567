// The point cloud manager driven as a person drives it: POINTCLOUDMANAGER
// and its state variable, the tree and the list of clouds and scans, sorting
// by a clicked column, the search box and its clear, and the palette
// following erasures and another drawing.
#include "PointCloudTestSupport.h"

#include <sculptor/pointcloud/PointCloudManager.h>

#include <host/ui/UiServices.h>
#include <mfc/Headless.h>
#include <mfc/ListViewDefs.h>

#include <string>
#include <vector>

using namespace cloudtest;

namespace {

class CloudManager : public PointCloudCommand {
 protected:
  void SetUp() override {
    PointCloudCommand::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(attach(cloudPath("site.rcp") + L"\nok\n0,0,0\n"), RTNORM) << transcript();
    ASSERT_EQ(attach(cloudPath("bare.rcs") + L"\nok\n0,50,0\n"), RTNORM) << transcript();
    ASSERT_EQ(attach(cloudPath("scan.pcd") + L"\nok\n0,90,0\n"), RTNORM) << transcript();
    for (CPxUiPaletteSet* set : CJwUiServices::instance()->registeredPaletteSets())
      if (set->GetControlBarId() == CJwPointCloudManagerPanel::kWindowId) panel = static_cast<CJwPointCloudManagerPanel*>(set);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->dialog, nullptr);
  }
  // POINTCLOUDMANAGER, then a person's pause (the palette's idle refresh).
  void show() {
    run(L"POINTCLOUDMANAGER\n");
    zarnRunIdle();
  }
  void act(const std::wstring& lines) {
    run((L"PALETTE 59692\n" + lines + L"end\n").c_str());
    zarnRunIdle();
  }
  static short state() { return readShort(L"POINTCLOUDMANAGERSTATE"); }

  CJwPointCloudManagerDlg& dialog() { return *panel->dialog; }
  std::vector<std::wstring> rows() {
    std::vector<std::wstring> names;
    for (int row = 0; row < dialog().m_list.GetItemCount(); ++row)
      names.push_back(KvUiPanelListCtrl::itemOf(dialog().m_list.GetItemData(row))->name.GetString());
    return names;
  }
  // The tree's items depth first, children indented by two spaces.
  std::vector<std::wstring> tree() {
    std::vector<std::wstring> items;
    CTreeCtrl& view = dialog().m_tree;
    for (HTREEITEM top = view.GetRootItem(); top; top = view.GetNextSiblingItem(top)) {
      items.push_back(view.GetItemText(top).GetString());
      for (HTREEITEM child = view.GetChildItem(top); child; child = view.GetNextSiblingItem(child))
        items.push_back(L"  " + std::wstring(view.GetItemText(child).GetString()));
    }
    return items;
  }
  std::vector<int> selectedRows() {
    std::vector<int> selected;
    for (int row = 0; row < dialog().m_list.GetItemCount(); ++row)
      if (dialog().m_list.GetItemState(row, LVIS_SELECTED)) selected.push_back(row);
    return selected;
  }
  std::wstring selectedTreeItem() {
    HTREEITEM item = dialog().m_tree.GetSelectedItem();
    return item ? dialog().m_tree.GetItemText(item).GetString() : L"";
  }

  CJwPointCloudManagerPanel* panel = nullptr;
};

TEST_F(CloudManager, ShowsTheCloudsWithTheScansOfProjects) {
  EXPECT_EQ(state(), 0) << "hidden at start";
  show();
  EXPECT_EQ(state(), 1);
  // The project's scans that could be read (its missing one is not there).
  EXPECT_EQ(tree(), (std::vector<std::wstring>{L"bare.rcs", L"scan.pcd", L"site.rcp", L"  site", L"  bare"}));
  // The list: a row per scan of a project, else one for the cloud; the
  // first fill runs by name from Z to A.
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"site", L"scan.pcd", L"bare.rcs", L"bare"}));
  EXPECT_TRUE(dialog().m_tree.IsWindowVisible());
  EXPECT_FALSE(dialog().m_list.IsWindowVisible());
  act(L"click 8653\n");
  EXPECT_TRUE(dialog().m_list.IsWindowVisible());
  EXPECT_FALSE(dialog().m_tree.IsWindowVisible());
}

TEST_F(CloudManager, AClickedColumnSortsAndTurnsTheDirection) {
  show();
  act(L"click 8653\nheader 8651 0\n");
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"bare", L"bare.rcs", L"scan.pcd", L"site"}));
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  dialog().m_list.GetHeaderCtrl()->GetItem(0, &item);
  EXPECT_TRUE(item.fmt & HDF_SORTUP);
  act(L"header 8651 0\n");
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"site", L"scan.pcd", L"bare.rcs", L"bare"}));
  // By project, the direction turned again (A to Z): clouds (no project)
  // first, by name; then the project's scans.
  act(L"header 8651 2\n");
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"bare.rcs", L"scan.pcd", L"bare", L"site"}));
  dialog().m_list.GetHeaderCtrl()->GetItem(0, &item);
  EXPECT_FALSE(item.fmt & (HDF_SORTUP | HDF_SORTDOWN));
  // By type: clouds (0) and scans (1), each by name, from Z to A.
  act(L"header 8651 1\n");
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"site", L"bare", L"scan.pcd", L"bare.rcs"}));
}

TEST_F(CloudManager, TheSearchSelectsTheFirstNameItBegins) {
  show();
  act(L"click 8653\ntype 8655 SC\n");
  ASSERT_EQ(selectedRows().size(), 1u);
  EXPECT_EQ(rows()[selectedRows()[0]], L"scan.pcd");
  act(L"type 8655 scan.pcd and more\n");
  EXPECT_TRUE(selectedRows().empty());
  act(L"click 8654\ntype 8655 bar\n");
  EXPECT_EQ(selectedTreeItem(), L"bare.rcs");
  act(L"type 8655 si\n");
  EXPECT_EQ(selectedTreeItem(), L"site") << "a project's scan";
}

TEST_F(CloudManager, EscapeEmptiesTheSearchAndKeepsTheSelection) {
  show();
  act(L"type 8655 bar\n");
  ASSERT_EQ(selectedTreeItem(), L"bare.rcs");
  act(L"key Escape\n");
  CString text;
  dialog().m_search.GetWindowText(text);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(selectedTreeItem(), L"bare.rcs");
  EXPECT_NE(panel->GetSafeHwnd(), nullptr) << "the palette stays";
}

TEST_F(CloudManager, AnErasedCloudLeavesTheModelAtOnceAndTheViewsAtTheNextIdle) {
  show();
  panel->ShowPane(FALSE, FALSE, FALSE);
  panel->setVisible(false);
  EXPECT_EQ(state(), 0);
  const size_t before = dialog().model().size();
  run(L"ERASE L\n\n");
  EXPECT_EQ(dialog().model().size(), before - 1);
  EXPECT_TRUE(panel->refreshPending);
  show();
  EXPECT_EQ(tree(), (std::vector<std::wstring>{L"bare.rcs", L"site.rcp", L"  site", L"  bare"}));
  // A line is no point cloud: nothing to refresh.
  run(L"LINE 0,0 1,1\n\n");
  EXPECT_FALSE(panel->refreshPending);
}

TEST_F(CloudManager, AnotherDrawingShowsItsOwnClouds) {
  show();
  KvApDocument* other = kvDocManagerPtr()->newDocument(L"Other.dwg");
  ASSERT_TRUE(other);
  act(L"");
  EXPECT_TRUE(tree().empty());
  kvDocManagerPtr()->closeDocument(other);
  act(L"");
  EXPECT_EQ(tree().size(), 5u);
}

}  // namespace
