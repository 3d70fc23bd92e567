// The point cloud manager driven as a person drives it: POINTCLOUDMANAGER
// and its state variable, the tree and the list of clouds and scans, sorting
// by a clicked column, the search box and its clear, and the palette
// following erasures and another drawing.
#include "PointCloudTestSupport.h"

#include <sculptor/pointcloud/PointCloudManager.h>

#include <host/UiLibrary.h>
#include <host/ui/ThemeProvider.h>
#include <host/ui/UiEvent.h>
#include <host/ui/UiServices.h>
#include <mfc/Dc.h>
#include <mfc/Headless.h>
#include <mfc/ListViewDefs.h>
#include <mfc/UserInput.h>
#include <testing/TestLanguage.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>

#include <string>
#include <vector>

using namespace cloudtest;

namespace {

// Runs the manager palette by command lines and checks the widgets it fills. Each test starts from
// three attached clouds: a project with two readable scans, a cloud without a project, and a cloud
// from a pcd file, attached last so that ERASE L hits it. Commands change the model, while the
// tree and list generally catch up on the idle pass, so the helpers that show or act finish by
// running idle. Tests that examine the time between a change and its refresh call run directly
// instead. The helpers rows and tree turn the two views into plain strings for comparison.
class CloudManager : public PointCloudCommand {
 protected:
  void SetUp() override {
    PointCloudCommand::SetUp();
    // An ASSERT that fails in the base SetUp returns only from that function, so this check stops
    // the attaches from running on a broken setup.
    if (HasFatalFailure()) return;
    ASSERT_EQ(attach(cloudPath("site.rcp") + L"\nok\n0,0,0\n"), RTNORM) << transcript();
    ASSERT_EQ(attach(cloudPath("bare.rcs") + L"\nok\n0,50,0\n"), RTNORM) << transcript();
    ASSERT_EQ(attach(cloudPath("scan.pcd") + L"\nok\n0,90,0\n"), RTNORM) << transcript();
    // The palette set is found by its window id, which is what justifies the downcast; with no
    // match, panel stays null and the ASSERT below ends the setup.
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
  // Wraps the lines in one PALETTE session closed by end, then idles so that pending refreshes
  // land. Each line must bring its own newline, or it would run into end. An empty string only
  // opens and closes the session and idles.
  void act(const std::wstring& lines) {
    run((L"PALETTE 59692\n" + lines + L"end\n").c_str());
    zarnRunIdle();
  }
  static short state() { return readShort(L"POINTCLOUDMANAGERSTATE"); }

  CJwPointCloudManagerDlg& dialog() { return *panel->dialog; }
  // Reads the names through the item pointer kept in each row's data, not from the cell text, so
  // the item behind every row must still be alive when this is called.
  std::vector<std::wstring> rows() {
    std::vector<std::wstring> names;
    for (int row = 0; row < dialog().m_list.GetItemCount(); ++row)
      names.push_back(KvUiPanelListCtrl::itemOf(dialog().m_list.GetItemData(row))->name.GetString());
    return names;
  }
  // The tree's items depth first, children indented by two spaces.
  std::vector<std::wstring> tree() {
    // Two levels are enough here, projects holding scans; anything deeper would not be listed.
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
  // The text is copied into the returned string before the temporary CString goes. No selection
  // gives an empty string.
  std::wstring selectedTreeItem() {
    HTREEITEM item = dialog().m_tree.GetSelectedItem();
    return item ? dialog().m_tree.GetItemText(item).GetString() : L"";
  }

  // Borrowed from the registered palette sets; the fixture never deletes it.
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
  // The palette opens on the tree; the click on 8653 swaps the views, so just one of them is
  // visible at a time.
  EXPECT_TRUE(dialog().m_tree.IsWindowVisible());
  EXPECT_FALSE(dialog().m_list.IsWindowVisible());
  act(L"click 8653\n");
  EXPECT_TRUE(dialog().m_list.IsWindowVisible());
  EXPECT_FALSE(dialog().m_tree.IsWindowVisible());
}

TEST_F(CloudManager, AClickedColumnSortsAndTurnsTheDirection) {
  show();
  // The first fill ran from Z to A, so the first click on the name column turns it to A to Z. All
  // columns share one direction and each header click turns it, even when the column changes: up,
  // down, up, down over this test.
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
  // Reads column 0 again with the same mask: once the sort has moved to column 2, the name column
  // must have lost its arrow.
  dialog().m_list.GetHeaderCtrl()->GetItem(0, &item);
  EXPECT_FALSE(item.fmt & (HDF_SORTUP | HDF_SORTDOWN));
  // By type: clouds (0) and scans (1), each by name, from Z to A.
  act(L"header 8651 1\n");
  // Reversed, type 1 comes before type 0, and the names run backwards within each type: site,
  // bare, then scan.pcd, bare.rcs.
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"site", L"bare", L"scan.pcd", L"bare.rcs"}));
}

TEST_F(CloudManager, TheSearchSelectsTheFirstNameItBegins) {
  show();
  // Capital letters find scan.pcd, so the comparison ignores case.
  act(L"click 8653\ntype 8655 SC\n");
  // Has to be an ASSERT, as the next line indexes the first selected row.
  ASSERT_EQ(selectedRows().size(), 1u);
  EXPECT_EQ(rows()[selectedRows()[0]], L"scan.pcd");
  // The name must begin with the typed text, not the other way round; a text longer than the name
  // matches nothing and also clears the earlier selection.
  act(L"type 8655 scan.pcd and more\n");
  EXPECT_TRUE(selectedRows().empty());
  // Back in the tree, both bare.rcs and the scan bare begin with bar; the cloud is the one
  // selected.
  act(L"click 8654\ntype 8655 bar\n");
  EXPECT_EQ(selectedTreeItem(), L"bare.rcs");
  // The project site.rcp also begins with si and stands above its scan in the tree, yet the scan
  // is selected, so the search does not simply take the first match in tree order.
  act(L"type 8655 si\n");
  EXPECT_EQ(selectedTreeItem(), L"site") << "a project's scan";
}

TEST_F(CloudManager, EscapeEmptiesTheSearchAndKeepsTheSelection) {
  show();
  act(L"type 8655 bar\n");
  ASSERT_EQ(selectedTreeItem(), L"bare.rcs");
  // Escape means Cancel in an ordinary MFC dialog; here it may only empty the search box.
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
  // No idle follows this command, so the next two checks see the model already one item shorter
  // while the refresh is still waiting.
  run(L"ERASE L\n\n");
  EXPECT_EQ(dialog().model().size(), before - 1);
  EXPECT_TRUE(panel->refreshPending);
  show();
  EXPECT_EQ(tree(), (std::vector<std::wstring>{L"bare.rcs", L"site.rcp", L"  site", L"  bare"}));
  // A line is no point cloud: nothing to refresh.
  run(L"LINE 0,0 1,1\n\n");
  // The preceding show had idled and so cleared the flag; with no idle since, false means that
  // LINE never set it.
  EXPECT_FALSE(panel->refreshPending);
}

TEST_F(CloudManager, UndoAndRedoBringCloudsBackAndTakeThemAway) {
  show();
  const std::vector<std::wstring> three = tree();
  // A second attachment of the same file is told apart by a number after its name.
  const std::vector<std::wstring> four{L"bare.rcs", L"scan.pcd", L"scan.pcd(1)", L"site.rcp", L"  site", L"  bare"};
  run((L"POINTCLOUDATTACH\n" + cloudPath("scan.pcd") + L"\nok\n0,120,0\n").c_str());
  zarnRunIdle();
  ASSERT_EQ(tree(), four) << transcript();
  run(L"ERASE L\n\n");
  zarnRunIdle();
  ASSERT_EQ(tree(), three);
  // The history holds an attach (three to four clouds) and an erase (back to three). U takes back
  // the erase, REDO repeats it, two U then take back both, and the last REDO repeats only the
  // attach. The references stay valid because three and four outlive the array.
  const struct {
    const wchar_t* command;
    const std::vector<std::wstring>& shown;
  } steps[] = {{L"U\n", four}, {L"REDO\n", three}, {L"U\n", four}, {L"U\n", three}, {L"REDO\n", four}};
  for (const auto& step : steps) {
    run(step.command);
    zarnRunIdle();
    EXPECT_EQ(tree(), step.shown) << "after " << step.command;
  }
}

TEST_F(CloudManager, ViewsFilledBeforeAChangeStayUsableUntilTheNextIdle) {
  show();
  act(L"click 8653\n");
  // One cloud erased, the others restyled: the model lets go of their old
  // items at once, while the views still show them until the next idle.
  run(L"ERASE L\n\n");
  run(L"POINTCLOUDSTYLIZE ALL\n\nO\n");
  ASSERT_TRUE(panel->refreshPending);
  // Still four rows although one cloud is erased; rows reads each name through its old item, so
  // those items must have been kept for the views.
  ASSERT_EQ(rows().size(), 4u);
  // RDW_UPDATENOW paints before the call returns, which makes the list draw from the old items
  // now.
  dialog().m_list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  // Sorting and searching come before the palette's pause.
  run(L"PALETTE 59692\nheader 8651 0\ntype 8655 si\nend\n");
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"bare", L"bare.rcs", L"site"}));
  ASSERT_EQ(selectedRows().size(), 1u);
  EXPECT_EQ(rows()[selectedRows()[0]], L"site");
  act(L"click 8654\n");
  dialog().m_tree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(tree(), (std::vector<std::wstring>{L"bare.rcs", L"site.rcp", L"  site", L"  bare"}));
}

TEST_F(CloudManager, ACloudWhoseFileLeftTheSearchPathGoesWhenItChanges) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(zarnTestTempDir()) / "moved clouds";
  fs::create_directories(folder);
  const fs::path scan = folder / "wander.rcs";
  // Overwriting lets the test start even if an earlier run left its copy behind.
  fs::copy_file(fs::path(cloudFolder()) / "bare.rcs", scan, fs::copy_options::overwrite_existing);
  ASSERT_EQ(attach(zarnWidePath(scan) + L"\nok\n0,200,0\n"), RTNORM) << transcript();
  show();
  // The usual five items and the new wander.rcs.
  ASSERT_EQ(tree().size(), 6u);
  // The file still exists but no longer under the name the cloud refers to.
  fs::rename(scan, folder / "elsewhere.rcs");
  // Restyling is the change that makes the manager look at the cloud again; the cloud stays in the
  // drawing and only leaves the palette.
  run(L"POINTCLOUDSTYLIZE L\n\nO\n");
  show();
  EXPECT_EQ(tree(), (std::vector<std::wstring>{L"bare.rcs", L"scan.pcd", L"site.rcp", L"  site", L"  bare"}));
  fs::remove_all(folder);
}

TEST_F(CloudManager, AnotherDrawingShowsItsOwnClouds) {
  show();
  KvApDocument* other = kvDocManagerPtr()->newDocument(L"Other.dwg");
  ASSERT_TRUE(other);
  // Sends no input; it is there for the idle pass that lets the palette follow the current
  // drawing.
  act(L"");
  EXPECT_TRUE(tree().empty());
  kvDocManagerPtr()->closeDocument(other);
  act(L"");
  EXPECT_EQ(tree().size(), 5u);
}

// The composed picture of a window: its pixel at a point of its client area.
COLORREF managerPixel(CWnd& window, CPoint at) {
  HBITMAP shot = zarnCompositeWindow(window.GetSafeHwnd());
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ before = ::SelectObject(dc, shot);
  const COLORREF colour = ::GetPixel(dc, at.x, at.y);
  ::SelectObject(dc, before);
  ::DeleteDC(dc);
  ::DeleteObject(shot);
  return colour;
}

// The width of a text in the list's font.
int listTextWidth(CListCtrl& list, const CString& text) {
  CClientDC dc(&list);
  CFont* font = list.GetFont();
  CFont* previous = font ? dc.SelectObject(font) : nullptr;
  const int width = dc.GetTextExtent(text).cx;
  if (previous) dc.SelectObject(previous);
  return width;
}

TEST_F(CloudManager, ADividerDoubleClickFitsTheColumnToItsWidestText) {
  show();
  act(L"click 8653\n");
  KvUiPanelListCtrl& list = dialog().m_list;
  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  // The expected width is the larger of the label plus 10 and the widest cell plus its extra, all
  // padding scaled for DPI. Unscaled, a label of 30 and a cell of 40 in column 1 give max(40, 48)
  // = 48.
  const struct {
    const char* name;
    int column;
    std::vector<CString> cells;  // what the rows show in the column
    int cellExtra;
  } cases[] = {
      // The icon takes DPI 16 more in the first column.
      {"names", 0, {L"site", L"scan.pcd", L"bare.rcs", L"bare"}, PxUiGetCtrlDPISize(24)},
      {"types", 1, {L"Scans"}, PxUiGetCtrlDPISize(8)},
      {"projects", 2, {L"", L"site.rcp"}, PxUiGetCtrlDPISize(8)},
  };
  const ScopedLanguage english("en");
  auto labelWidth = [&](int column) {
    wchar_t label[64] = L"";
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = label;
    item.cchTextMax = 64;
    header->GetItem(column, &item);
    return listTextWidth(list, label);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Shrinks the column first, so that a double click that did nothing could not pass on the old
    // width.
    list.SetColumnWidth(c.column, 3);
    int expected = labelWidth(c.column) + PxUiGetCtrlDPISize(10);
    for (const CString& cell : c.cells) expected = std::max(expected, listTextWidth(list, cell) + c.cellExtra);
    // Taken after the shrinking, because the divider moves with the column's right edge.
    CRect rect;
    header->GetItemRect(c.column, rect);
    ASSERT_TRUE(zarnMouse(header->GetSafeHwnd(), WM_LBUTTONDBLCLK, POINT{rect.right, rect.top + 5}));
    EXPECT_EQ(list.GetColumnWidth(c.column), expected);
    EXPECT_TRUE(list.IsWindowVisible()) << "shown again";
  }
  // With no rows the header's text alone counts.
  run(L"ERASE ALL\n\n");
  show();
  ASSERT_EQ(list.GetItemCount(), 0);
  list.SetColumnWidth(0, 3);
  CRect rect;
  header->GetItemRect(0, rect);
  ASSERT_TRUE(zarnMouse(header->GetSafeHwnd(), WM_LBUTTONDBLCLK, POINT{rect.right, rect.top + 5}));
  EXPECT_EQ(list.GetColumnWidth(0), labelWidth(0) + PxUiGetCtrlDPISize(10));
}

// How many pixels of the colour the window's picture holds inside the rectangle.
int managerPixelsOf(CWnd& window, const CRect& inside, COLORREF colour) {
  HBITMAP shot = zarnCompositeWindow(window.GetSafeHwnd());
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ before = ::SelectObject(dc, shot);
  int count = 0;
  for (int x = inside.left; x < inside.right; ++x)
    for (int y = inside.top; y < inside.bottom; ++y)
      if (::GetPixel(dc, x, y) == colour) ++count;
  ::SelectObject(dc, before);
  ::DeleteDC(dc);
  ::DeleteObject(shot);
  return count;
}

TEST_F(CloudManager, RowsButtonsTreeAndSortedColumnShowTheLibrarysPictures) {
  show();
  act(L"click 8653\n");
  KvUiPanelListCtrl& list = dialog().m_list;
  // The row icons: a blue point cloud, a green scan, left in the name cell.
  const struct {
    const wchar_t* row;
    COLORREF icon, other;
  } rowCases[] = {
      {L"bare.rcs", RGB(0, 84, 166), RGB(0, 128, 64)},
      {L"site", RGB(0, 128, 64), RGB(0, 84, 166)},
  };
  for (const auto& c : rowCases) {
    SCOPED_TRACE(std::string(c.row, c.row + std::wcslen(c.row)));
    const std::vector<std::wstring> names = rows();
    // A name that is not found gives the row count as its index, which the ASSERT below catches.
    const int row = static_cast<int>(std::find(names.begin(), names.end(), c.row) - names.begin());
    ASSERT_LT(row, static_cast<int>(names.size()));
    CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(row, 0, LVIR_LABEL, cell));
    // Keeps only the strip at the left where the icon sits.
    cell.right = cell.left + PxUiGetCtrlDPISize(20);
    EXPECT_GT(managerPixelsOf(list, cell, c.icon), 10);
    EXPECT_EQ(managerPixelsOf(list, cell, c.other), 0);
  }
  // The tree's images: point cloud and scan.
  ASSERT_NE(dialog().m_tree.GetImageList(TVSIL_NORMAL), nullptr);
  EXPECT_EQ(dialog().m_tree.GetImageList(TVSIL_NORMAL)->GetImageCount(), 2);
  EXPECT_NE(dialog().m_listButton.GetBitmap(), nullptr);
  EXPECT_NE(dialog().m_treeButton.GetBitmap(), nullptr);
  EXPECT_NE(dialog().m_listButton.GetBitmap(), dialog().m_treeButton.GetBitmap());
  // The sorted column shows its arrow; the others none.
  act(L"header 8651 1\n");
  CHeaderCtrl& header = *list.GetHeaderCtrl();
  const COLORREF arrow = RGB(64, 64, 64);
  for (int column = 0; column < 3; ++column) {
    CRect item;
    header.GetItemRect(column, item);
    // Looks only at the right end of each header item, where the arrow is drawn.
    item.left = item.right - PxUiGetCtrlDPISize(16);
    EXPECT_EQ(managerPixelsOf(header, item, arrow) > 0, column == 1) << "column " << column;
  }
}

TEST_F(CloudManager, AThemeChangeReloadsThePicturesWhileTheDialogLives) {
  show();
  CZarnUiEvent* events = kvrxUiEvent();
  ASSERT_TRUE(dialog().themeReactor());
  EXPECT_TRUE(events->hasReactor(dialog().themeReactor()));
  CImageList* treeImages = dialog().m_tree.GetImageList(TVSIL_NORMAL);
  ASSERT_NE(treeImages, nullptr);
  // Removing index -1 empties the image list, so two images afterwards prove a reload. Reading
  // them through the old pointer also shows that the same list is refilled.
  treeImages->Remove(-1);
  events->fireThemeChanged();
  EXPECT_EQ(treeImages->GetImageCount(), 2);
  EXPECT_EQ(dialog().m_list.header.sortImages().GetImageCount(), 2);
  // A dialog that goes takes its reactor with it.
  const CZarnUiReactor* gone = nullptr;
  {
    CJwPointCloudManagerDlg fresh(panel);
    ASSERT_TRUE(fresh.Create(CJwPointCloudManagerDlg::IDD, panel));
    gone = fresh.themeReactor();
    ASSERT_TRUE(gone);
    EXPECT_TRUE(events->hasReactor(gone));
    // The reactor must be gone once the window is destroyed, even though the C++ object lives to
    // the end of the block.
    fresh.DestroyWindow();
    EXPECT_FALSE(events->hasReactor(gone));
  }
  // A reactor left registered would be called here after its dialog is gone.
  events->fireThemeChanged();
}

TEST_F(CloudManager, TheBandRowsAndHeaderTakeTheThemesColours) {
  CJwThemeProvider* theme = CJwUiServices::instance()->themeProvider();
  // Each theme colour carries its own number in the red channel, so a painted pixel tells which
  // one was used: RGB(28, 0, 0) is colour 28. The light case sets the same colours but expects the
  // system ones, so they must be ignored there.
  const struct {
    const char* name;
    bool dark;
    COLORREF band, rows, header, views, viewText;
  } cases[] = {
      {"light", false, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_WINDOW),
       ::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_WINDOWTEXT)},
      {"dark", true, RGB(28, 0, 0), RGB(30, 0, 0), RGB(30, 0, 0), RGB(28, 0, 0), RGB(29, 0, 0)},
  };
  show();
  act(L"click 8653\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    theme->reset();
    theme->setDarkTheme(c.dark);
    for (int number : {28, 29, 30, 31, 44}) theme->setThemeColor(number, RGB(number, 0, 0));
    // A theme switch repaints the whole palette.
    dialog().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(managerPixel(dialog(), CPoint(1, 1)), c.band);
    // The tree is hidden while the list shows, so its colours are asked for instead of read from
    // the picture.
    EXPECT_EQ(dialog().m_tree.GetBkColor(), c.views);
    EXPECT_EQ(dialog().m_tree.GetTextColor(), c.viewText);
    KvUiPanelListCtrl& list = dialog().m_list;
    // A selected or focused row could be painted in other colours than the plain row background
    // tested here.
    for (int row = 0; row < list.GetItemCount(); ++row) list.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(0, 2, LVIR_LABEL, cell));
    // A corner of the last column's cell, to keep clear of the text.
    EXPECT_EQ(managerPixel(list, CPoint(cell.right - 2, cell.top + 1)), c.rows);
    CRect item;
    list.GetHeaderCtrl()->GetItemRect(1, item);
    EXPECT_EQ(managerPixel(*list.GetHeaderCtrl(), CPoint(item.left + 1, item.top + 1)), c.header);
  }
  // The provider is shared through the UI services, so the dark theme would otherwise reach later
  // tests.
  theme->reset();
}

TEST_F(CloudManager, TheViewButtonsTellTheirViewOnHover) {
  const struct {
    const char* language;
    const wchar_t* list;
    const wchar_t* tree;
  } cases[] = {{"en", L"List View", L"Tree View"}, {"zh-CN", L"列表视图", L"树状视图"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // Declared before the dialog, so the language stays in force until the dialog has been
    // destroyed.
    const ScopedLanguage language(c.language);
    // A fresh palette reads its texts in the language now in force.
    CJwPointCloudManagerDlg fresh(panel);
    ASSERT_TRUE(fresh.Create(CJwPointCloudManagerDlg::IDD, panel));
    CStringW listTip, treeTip;
    fresh.m_tooltip.GetText(listTip, &fresh.m_listButton);
    fresh.m_tooltip.GetText(treeTip, &fresh.m_treeButton);
    EXPECT_EQ(std::wstring(listTip.GetString()), c.list);
    EXPECT_EQ(std::wstring(treeTip.GetString()), c.tree);
    fresh.DestroyWindow();
  }
}

}  // namespace
