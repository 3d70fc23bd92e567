// The manager's window: its first opening, its columns in model and paper
// space, and what it keeps from one opening to the next.
#include "LayerManagerSupport.h"

#include <strata/frame/ModuleValues.h>
#include <strata/panes/PopTreeDialog.h>

#include <host/ui/MainFrame.h>

namespace {

// Each test opens the manager through run() and works on it inside a lambda that ends by closing
// the dialog with "cancel" or "ok". A second run() is a fresh opening, so what it still shows was
// kept outside the dialog.
class LayerManagerWindowTest : public LayerManagerTest {
 protected:
  void SetUp() override {
    LayerManagerTest::SetUp();
    layerListSortColumn = 1;
    layerListSortAscending = 1;
  }
  static int columnCount(CLayerManage& manager) { return manager.list()->GetHeaderCtrl()->GetItemCount(); }
  // The result is indexed by screen position and holds column numbers: {0, 1, 3, 2} shows column 3
  // in the third place. The vector needs its full length before the call, since the control writes
  // into the caller's buffer.
  static std::vector<int> order(CLayerManage& manager) {
    std::vector<int> columns(static_cast<size_t>(columnCount(manager)));
    manager.list()->GetColumnOrderArray(columns.data(), static_cast<int>(columns.size()));
    return columns;
  }
};

TEST_F(LayerManagerWindowTest, TheFirstOpeningIsCentredWithTheFilterPaneCollapsed) {
  run([&](CLayerManage& manager) {
    CRect window;
    manager.GetWindowRect(&window);
    EXPECT_EQ(window.Width(), 910);
    EXPECT_EQ(window.Height(), 383);
    // Without a frame there is nothing to compare with and the position goes unchecked. The
    // tolerance of 1 covers halving an odd difference: 910 in a parent 1001 wide leaves 91, which
    // cannot be split evenly.
    if (CWnd* frame = kvedGetZarnFrame()) {
      CRect parent;
      frame->GetWindowRect(&parent);
      EXPECT_NEAR(window.CenterPoint().x, parent.CenterPoint().x, 1);
      EXPECT_NEAR(window.CenterPoint().y, parent.CenterPoint().y, 1);
    }
    EXPECT_FALSE(::IsWindowVisible(zarnFindDescendant(manager.m_hWnd, 1014))) << "the tree is collapsed";
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(manager.m_hWnd, 1022))) << "the pop-up tree's button";
    EXPECT_EQ(columnCount(manager), 13) << "model space";
    act(manager, L"cancel");
  });
}

// Cancelling is enough to keep the placement. MoveWindow takes a width and height while CRect
// takes far edges, so the expected corner is 50 + 1000 = 1050 and 60 + 450 = 510.
TEST_F(LayerManagerWindowTest, TheNextOpeningIsWhereAndAsLargeAsTheLastClosing) {
  run([&](CLayerManage& manager) {
    manager.MoveWindow(50, 60, 1000, 450);
    act(manager, L"cancel");
  });
  run([&](CLayerManage& manager) {
    CRect window;
    manager.GetWindowRect(&window);
    EXPECT_EQ(window, CRect(50, 60, 1050, 510));
    act(manager, L"cancel");
  });
}

// How each control follows the dialog when it grows by (dx, dy), in percent.
struct Anchor {
  int control;
  // A move shifts both edges of an axis, a growth only the right or bottom one. So 100 in move
  // keeps the distance to the far side, and 100 in grow stretches the control.
  int moveX, moveY, growX, growY;
};

TEST_F(LayerManagerWindowTest, ControlsFollowTheirAnchorsWhenTheDialogIsResized) {
  const Anchor anchors[] = {
      {1000, 0, 0, 100, 0},     {1017, 0, 100, 100, 0},  {1018, 100, 0, 0, 0},     {1008, 100, 0, 0, 0},
      {1009, 100, 0, 0, 0},     {1022, 0, 100, 0, 0},    {IDOK, 100, 100, 0, 0},   {IDCANCEL, 100, 100, 0, 0},
      {1020, 100, 100, 0, 0},   {1015, 0, 0, 100, 100},  {1001, 0, 0, 0, 0},
  };
  const int dx = 120, dy = 80;
  run([&](CLayerManage& manager) {
    auto rectOf = [&](int id) {
      CRect rect;
      manager.GetDlgItem(id)->GetWindowRect(&rect);
      manager.ScreenToClient(&rect);
      return rect;
    };
    std::vector<CRect> before;
    for (const Anchor& anchor : anchors) before.push_back(rectOf(anchor.control));
    CRect list;
    manager.list()->GetWindowRect(&list);
    CRect window;
    manager.GetWindowRect(&window);
    manager.MoveWindow(window.left, window.top, window.Width() + dx, window.Height() + dy);
    for (size_t index = 0; index < std::size(anchors); ++index) {
      const Anchor& a = anchors[index];
      // For control 1017, {0, 100, 100, 0} turns (10, 300)-(210, 320) into (10, 380)-(330, 400):
      // down by 80, wider by 120. The division is integral, so a percentage such as 33 would give
      // 39 for dx, not 39.6.
      CRect expected = before[index];
      expected.OffsetRect(dx * a.moveX / 100, dy * a.moveY / 100);
      expected.right += dx * a.growX / 100;
      expected.bottom += dy * a.growY / 100;
      const CRect now = rectOf(a.control);
      EXPECT_EQ(now.TopLeft(), expected.TopLeft()) << a.control;
      EXPECT_EQ(now.Size(), expected.Size()) << a.control;
    }
    CRect grown;
    manager.list()->GetWindowRect(&grown);
    EXPECT_EQ(grown.Height(), list.Height() + dy) << "the list fills the placeholder";
    act(manager, L"cancel");
  });
}

TEST_F(LayerManagerWindowTest, PaperSpaceShowsNineteenColumns) {
  database()->setTILEMODE(false);
  run([&](CLayerManage& manager) {
    EXPECT_EQ(columnCount(manager), 19);
    act(manager, L"cancel");
  });
}

TEST_F(LayerManagerWindowTest, SortStateFilterPaneAndColumnOrderComeBackAtTheNextOpening) {
  run([&](CLayerManage& manager) {
    acts(manager, {L"header 1019 5", L"click 1012"});
    EXPECT_TRUE(::IsWindowVisible(zarnFindDescendant(manager.m_hWnd, 1014))) << "expanded";
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(manager.m_hWnd, 1022)));
    // Swapping positions 2 and 3 turns 0, 1, 2, 3 into 0, 1, 3, 2, hence the 3 expected at
    // position 2 later. This relies on the columns starting in their natural order.
    std::vector<int> columns = order(manager);
    std::swap(columns[2], columns[3]);
    manager.list()->SetColumnOrderArray(static_cast<int>(columns.size()), columns.data());
    act(manager, L"ok");
  });
  run([&](CLayerManage& manager) {
    EXPECT_EQ(manager.list()->SortColumn(), 5);
    EXPECT_FALSE(manager.list()->SortAscending());
    EXPECT_TRUE(::IsWindowVisible(zarnFindDescendant(manager.m_hWnd, 1014))) << "the pane stays open";
    const std::vector<int> columns = order(manager);
    EXPECT_EQ(columns[2], 3);
    EXPECT_EQ(columns[3], 2);
    act(manager, L"cancel");
  });
  database()->setTILEMODE(false);
  run([&](CLayerManage& manager) {
    const std::vector<int> columns = order(manager);
    EXPECT_EQ(columns[2], 2) << "paper space keeps its own order";
    act(manager, L"cancel");
  });
}

TEST_F(LayerManagerWindowTest, AnIncompleteStoredOrderIsIgnored) {
  run([&](CLayerManage& manager) {
    std::vector<int> columns = order(manager);
    std::swap(columns[2], columns[3]);
    manager.list()->SetColumnOrderArray(static_cast<int>(columns.size()), columns.data());
    act(manager, L"ok");
  });
  // One entry gone.
  CPxUiDialog named;
  named.SetDialogName(L"LAYERMANAGER");
  int entry = 0;
  // Proves that the order was really stored; otherwise the last check would also pass if nothing
  // had ever been written.
  ASSERT_TRUE(named.GetDialogData(L"MSpace_ListOreder7", entry));
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, named.GetDialogKey(), 0, KEY_WRITE, &key), ERROR_SUCCESS);
  RegDeleteValueW(key, L"MSpace_ListOreder7");
  RegCloseKey(key);
  run([&](CLayerManage& manager) {
    // The swapped positions still have their entries; the gap is at 7. Column 2 back at position 2
    // shows that one missing entry makes the others count for nothing, rather than costing just
    // its own place.
    EXPECT_EQ(order(manager)[2], 2);
    act(manager, L"cancel");
  });
}

// The ticked box is read back as 1 from the document's data after "ok". Another document is made
// before the second opening, which must then find the box clear.
TEST_F(LayerManagerWindowTest, TheInvertStateIsKeptPerDocument) {
  run([&](CLayerManage& manager) {
    acts(manager, {L"click 1012", L"check 1016 1", L"ok"});
  });
  EXPECT_EQ(docData().docData(), 1);
  kvDocManagerPtr()->newDocument(L"Other.dwg");
  run([&](CLayerManage& manager) {
    EXPECT_EQ(::SendMessageW(zarnFindDescendant(manager.m_hWnd, 1016), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    act(manager, L"cancel");
  });
}

}  // namespace

namespace {

TEST_F(LayerManagerWindowTest, ThePopUpTreeOpensWithTheItemsAndGivesTheSelectionBack) {
  OdLyLayerFilterPtr root, current;
  OdLyLayerFilterManagerPtr filters = odlyGetLayerFilterManager(database());
  ASSERT_EQ(filters->getFilters(root, current), eOk);
  OdLyLayerFilterPtr reds = OdLyLayerFilter::createObject();
  reds->setName(L"Reds");
  reds->setFilterExpression(L"COLOR==\"1\"");
  root->addNested(reds.get());
  // root is passed twice, as the tree of filters and as the current one, so Reds is present
  // without being current.
  filters->setFilters(root, root);
  run([&](CLayerManage& manager) {
    act(manager, L"click 1022");
    CPopTreeDialog* pop = manager.popTreeDialog();
    ASSERT_TRUE(pop && ::IsWindowVisible(pop->m_hWnd));
    EXPECT_EQ(manager.tree(), &pop->tree()) << "the manager works on the pop-up's tree";
    EXPECT_EQ(pop->tree().GetCount(), 3u) << "All, All Used Layers, Reds";
    EXPECT_TRUE(act(manager, L"tree 1014 Reds"));
    EXPECT_TRUE(listed(manager).empty()) << "no red layers";
    act(manager, L"click 1022");
    EXPECT_FALSE(::IsWindow(pop->m_hWnd));
    // Fetched anew, because tree() returned the pop-up's tree while that was open, and its window
    // is gone after the second click on 1022.
    CTreeCtrl* tree = manager.tree();
    EXPECT_EQ(tree->GetItemText(tree->GetSelectedItem()), L"Reds") << "the selection came back";
    EXPECT_TRUE(tree->GetItemState(tree->GetRootItem(), TVIS_EXPANDED) & TVIS_EXPANDED);
    act(manager, L"cancel");
    zarnQueueMessageBoxAnswer(IDNO);
  });
}

}  // namespace
