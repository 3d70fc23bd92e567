// The layer palette as the module makes it: shown by LAYER, its dialog's
// panes laid out in the palette set, kept in step with the drawing through
// the manager's notifications and the command reactor, its keys and its
// operations writing the drawing at once.
#include "LayerManagerSupport.h"

#include <strata/frame/LayerCommand.h>
#include <strata/frame/LayerPaletteSet.h>
#include <strata/frame/ModuleValues.h>
#include <strata/frame/StrataResources.h>
#include <strata/hooks/LayerHooks.h>
#include <strata/palette/LayerPaletteDlg.h>
#include <strata/panes/LayerListPane.h>
#include <strata/panes/LayerTreePane.h>

#include <host/EditorReactor.h>
#include <kitbase/utils/KvEdRegistry.h>
#include <mfc/Headless.h>
#include <host/ModelessOperations.h>
#include <host/System.h>
#include <host/ui/MainFrame.h>
#include <host/ui/UiServices.h>
#include <host/ui/PxUiDialog.h>
#include <drawing/ResBuf.h>
#include <mfc/Keyboard.h>
#include <testing/TestSupport.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

// Runs a live layer palette in a test session and checks both what it shows and what it writes to
// the drawing. SetUp clears the recorded host state, makes the palette and attaches the command
// reactor. The tests then add layers, call LAYER or fire command events, and read the outcome from
// the list, the dialog's fields or the drawing. Refreshes that the palette puts off happen in
// zarnRunIdle, so a check made without it expects an immediate update. TearDown removes the
// reactor and the palette, then looks for leftover windows and open transactions.
class LayerPaletteWindowTest : public StrataSessionTest {
 protected:
  ScopedLanguage english{"en"};
  // Window count taken before the palette exists; TearDown expects the same number again once the
  // palette is gone.
  size_t windows = 0;

  void SetUp() override {
    StrataSessionTest::SetUp();
    zarnClearScriptLines();
    zarnClearModalHandlers();
    zarnClearModelessOperations();
    // Asking for the main frame and pumping messages before the count puts any window they bring
    // about into the baseline. Otherwise TearDown would hold it against the palette.
    kvedGetZarnFrame();
    zarnPumpMessages();
    windows = zarnWindowCount();
    setShort(L"LAYERDLGMODE", 1);
    createLayerPalette();
    registerLayerPaletteReactorClass();
    attachLayerPaletteReactor();
    // The helpers below dereference both pointers unchecked. A fatal failure in SetUp makes
    // GoogleTest skip the test body, so no test runs on a null palette.
    ASSERT_NE(g_pLayerPalette, nullptr);
    ASSERT_NE(g_pLayerPalette->m_pDialog, nullptr);
  }
  void TearDown() override {
    // The reactor goes before its class and before the palette, so no command event can arrive for
    // a palette that is already released.
    detachLayerPaletteReactor();
    unregisterLayerPaletteReactorClass();
    releaseLayerPalette();
    EXPECT_EQ(g_pLayerPalette, nullptr);
    // Messages still queued by the release are handled here, before the windows are counted.
    zarnPumpMessages();
    EXPECT_EQ(zarnWindowCount(), windows) << "the palette left windows behind";
    // Some tests close every drawing, so there may be no database left to ask.
    if (OdDbDatabase* db = database()) {
      EXPECT_EQ(db->transactionManager()->numActiveTransactions(), 0) << "a transaction was left open";
    }
    StrataSessionTest::TearDown();
  }

  // These accessors follow the global pointer on each call, so they stay right in tests that
  // release the palette and make it again. Between the release and the new palette they must not
  // be used.
  static CKvLayerPalette& set() { return *g_pLayerPalette; }
  static CLayerPaletteDlg& dlg() { return *g_pLayerPalette->m_pDialog; }
  static CKvLayerListCtrl& list() { return *dlg().m_pLayerList; }
  // The names the list shows, sorted.
  static std::vector<std::wstring> shown() {
    // Sorting makes the expected lists independent of the list's own sort column. The order is by
    // character code, so "0" comes before "Doors" and "Walls".
    std::vector<std::wstring> names;
    for (int item = 0; item < list().GetItemCount(); ++item) names.push_back(list().GetItemRow(item)->name.GetString());
    std::sort(names.begin(), names.end());
    return names;
  }
  static bool listShows(const wchar_t* name) {
    const std::vector<std::wstring> names = shown();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  static CString controlText(int id) {
    CString text;
    dlg().GetDlgItemText(id, text);
    return text;
  }
  // Window rectangles come in screen coordinates. Converting them to the dialog's client area lets
  // controls be compared with each other and with their places before a resize.
  static CRect clientRectOf(CWnd* window) {
    CRect rect;
    window->GetWindowRect(&rect);
    dlg().ScreenToClient(&rect);
    return rect;
  }
  static void layer() { layerCommandEntry(); }
  // Reads CLAYER from the drawing and not from the palette, so it tells whether a choice of
  // current layer was really written.
  static OdString currentLayer() {
    OdDbLayerTableRecordPtr current = database()->getCLAYER().safeOpenObject();
    return current->getName();
  }
  // Adds two viewports, leaves model space and makes viewport 2 current. The tests that freeze a
  // layer in viewports need this state before LAYER is called.
  static void paperSpace() {
    addViewport(OdGePoint3d(50, 50, 0));
    addViewport(OdGePoint3d(150, 50, 0));
    database()->setTILEMODE(false);
    setShort(L"CVPORT", 2);
  }
  // Builds a message that the tests hand straight to PreTranslateMessage. It is not posted, so the
  // dialog's own filtering is what gets tested.
  static MSG message(UINT kind, HWND window, WPARAM wParam = 0) {
    MSG msg{};
    msg.message = kind;
    msg.hwnd = window;
    msg.wParam = wParam;
    return msg;
  }
};

using Names = std::vector<std::wstring>;

// Made, shown and laid out ----------------------------------------------------------------

TEST_F(LayerPaletteWindowTest, LayerShowsThePaletteWithTheDrawingsLayersAndItsTwoPanes) {
  addLayer(L"Walls");
  addLayer(L"Doors");
  EXPECT_FALSE(set().IsWindowVisible()) << "made hidden at start";
  EXPECT_TRUE(CJwSystem::instance()->uiServices()->isPaletteSetRegistered(&set()));
  layer();
  EXPECT_TRUE(set().IsWindowVisible());
  EXPECT_TRUE(set().isVisible());
  EXPECT_EQ(shown(), (Names{L"0", L"Doors", L"Walls"}));
  EXPECT_EQ(controlText(21024), CString(L"Current layer: 0"));
  EXPECT_EQ(controlText(21035), CString(L"All: 3 layers shown of 3 layers in all"));
  // The dialog fills the palette; the splitter frame takes the placeholder.
  CRect palette;
  set().GetClientRect(&palette);
  CRect client;
  dlg().GetClientRect(&client);
  EXPECT_EQ(client.Size(), palette.Size());
  EXPECT_EQ(clientRectOf(dlg().m_pPaneFrame), clientRectOf(&dlg().m_btnPaneFrame));
  // No stored "ShowFilterTree": the tree pane starts collapsed, the pop-up
  // tree button shown and the information line beside it.
  EXPECT_TRUE(dlg().m_bTreeCollapsed);
  EXPECT_TRUE(dlg().m_btnPopTree.IsWindowVisible());
  // The line starts 5 to the right of the button. With the tree pane open the button is hidden and
  // the line takes over the button's left edge, as the resize test checks.
  EXPECT_EQ(clientRectOf(&dlg().m_stInfo).left, clientRectOf(&dlg().m_btnPopTree).right + 5);
  // The hidden OK, Cancel, Apply and Help.
  for (int id : {1, 2, 21037, 9}) {
    EXPECT_FALSE(dlg().GetDlgItem(id)->IsWindowVisible()) << id;
    EXPECT_FALSE(dlg().GetDlgItem(id)->IsWindowEnabled()) << id;
  }
}

// Made at start-up, hidden, the palette read every layer of the drawing
// that opened: a drawing of many layers opened in the time of the palette.
// It reads none until it is shown, and then rebuilds once.
TEST_F(LayerPaletteWindowTest, MadeHiddenThePaletteReadsNoLayerUntilShownThenRebuildsOnce) {
  // SetUp made its palette before these layers existed. It is taken down and made again so that
  // creation meets a drawing that already holds 30 layers.
  detachLayerPaletteReactor();
  releaseLayerPalette();
  for (int i = 0; i < 30; ++i) addLayer((L"L" + std::to_wstring(i)).c_str());
  createLayerPalette();
  attachLayerPaletteReactor();
  ASSERT_NE(g_pLayerPalette, nullptr);
  ASSERT_NE(g_pLayerPalette->m_pDialog, nullptr);
  EXPECT_FALSE(set().IsWindowVisible());
  EXPECT_EQ(list().GetItemCount(), 0);
  // A null chain and a single node without a successor both count as nothing read.
  EXPECT_TRUE(!dlg().m_pLayers || !dlg().m_pLayers->next) << "no layer record read";
  addLayer(L"Late");
  // The counter is read after "Late" is added, so the difference covers the LAYER call alone. The
  // list then holds 30 numbered layers, "Late" and layer 0, which makes 32.
  const int rebuilds = dlg().m_nRefreshes;
  layer();
  EXPECT_EQ(dlg().m_nRefreshes - rebuilds, 1);
  EXPECT_EQ(list().GetItemCount(), 32);
  EXPECT_TRUE(listShows(L"Late"));
  EXPECT_EQ(controlText(21024), CString(L"Current layer: 0"));
}

TEST_F(LayerPaletteWindowTest, ResizedTheControlsFollowAndTheTreePaneKeepsItsMinimum) {
  layer();
  CRect before = clientRectOf(&dlg().m_stInfo);
  const CRect searchBefore = clientRectOf(&dlg().m_searchBox);
  CRect palette;
  set().GetWindowRect(&palette);
  set().GetParent()->ScreenToClient(&palette);
  set().MoveWindow(palette.left, palette.top, palette.Width() + 100, palette.Height() + 40);
  // The palette grew by 100 across and 40 down. The information line follows both side edges and
  // the bottom, while the search box keeps its distance from the right edge.
  const CRect after = clientRectOf(&dlg().m_stInfo);
  EXPECT_EQ(after.Width(), before.Width() + 100) << "the information line stretches";
  EXPECT_EQ(after.top, before.top + 40) << "and moves down";
  EXPECT_EQ(clientRectOf(&dlg().m_searchBox).left, searchBefore.left + 100) << "the search box moves across";
  EXPECT_EQ(clientRectOf(dlg().m_pPaneFrame), clientRectOf(&dlg().m_btnPaneFrame));
  // The tree pane shown: the button hides and the line starts where it was.
  dlg().treePane()->toggleTreePane();
  EXPECT_FALSE(dlg().m_bTreeCollapsed);
  // The layout is asked for directly, so the checks below do not depend on when the toggle itself
  // would bring it about.
  dlg().layoutInfoLine();
  EXPECT_FALSE(dlg().m_btnPopTree.IsWindowVisible());
  EXPECT_EQ(clientRectOf(&dlg().m_stInfo).left, clientRectOf(&dlg().m_btnPopTree).left);
  int current = 0;
  int minimum = 0;
  dlg().m_splitter.GetColumnInfo(0, current, minimum);
  EXPECT_EQ(minimum, 153);
  // A drag to 20 asks for less than the minimum of 153, so the splitter has to hold the column
  // back.
  dlg().m_splitter.TrackColumnSize(20, 0);
  dlg().m_splitter.GetColumnInfo(0, current, minimum);
  EXPECT_GE(current, 153) << "never narrower than its minimum";
}

TEST_F(LayerPaletteWindowTest, FloatingTheSavedWidthIsAppliedToTheMiniFrameOnce) {
  dlg().SetDialogName(L"LAYERMANAGER");
  // The value is stored under the dialog's name, so the name has to be set first. Another dialog
  // given the same name reads the same data, which the column order test relies on.
  dlg().SetDialogData(L"Width", 300);
  // Floated before it was ever shown docked.
  ASSERT_TRUE(set().FloatPane(CRect(10, 10, 250, 400)));
  CPaneFrameWnd* frame = set().GetParentMiniFrame();
  ASSERT_NE(frame, nullptr);
  CRect rect;
  frame->GetWindowRect(&rect);
  // The pane was floated with a width of 250 - 10 = 240, so a frame 300 wide must have taken the
  // saved value.
  EXPECT_EQ(rect.Width(), 300);
  EXPECT_TRUE(set().m_bFloatWidthApplied);
  // 280 differs from both the floated 240 and the saved 300, so a second use of the saved width
  // would show up here.
  frame->MoveWindow(10, 10, 280, rect.Height());
  frame->GetWindowRect(&rect);
  EXPECT_EQ(rect.Width(), 280) << "later moves keep their width";
  CSize minimum;
  set().GetMinSize(minimum);
  EXPECT_EQ(minimum, CSize(165, 200));
}

TEST_F(LayerPaletteWindowTest, TheSavedWidthIsAppliedOnceDockedAndResizesAreSavedAgain) {
  dlg().SetDialogName(L"LAYERMANAGER");
  dlg().SetDialogData(L"Width", 300);
  layer();
  CRect rect;
  set().GetWindowRect(&rect);
  EXPECT_EQ(rect.Width(), 300);
  // Docked and floating have a flag each, so the saved width is applied once in each state.
  // Clearing a flag makes the palette apply it again, as the next test does.
  EXPECT_TRUE(set().m_bDockedWidthApplied);
  set().GetParent()->ScreenToClient(&rect);
  set().MoveWindow(rect.left, rect.top, 260, rect.Height());
  EXPECT_EQ(dlg().savedWidth(), 260) << "saved again while docked";
  set().ShowPane(TRUE, FALSE, TRUE);
  set().GetWindowRect(&rect);
  EXPECT_EQ(rect.Width(), 260) << "not applied a second time";
}

// A width the registry keeps that no palette can have (a damaged value, or
// one saved on a wider screen) gives way to the palette's smallest width or
// the main frame's.
TEST_F(LayerPaletteWindowTest, AnOddSavedWidthIsKeptWithinTheMinimumAndTheMainFrame) {
  CRect frame;
  kvedGetZarnFrame()->GetWindowRect(&frame);
  CSize minimum;
  set().GetMinSize(minimum);
  // The limits are read from the palette and the main frame at run time. With the minimum width of
  // 165 checked above, -100 and 1 both become 165, and 2000000000 becomes the frame's width.
  const struct {
    int saved;
    int shown;
  } kCases[] = {{-100, minimum.cx}, {1, minimum.cx}, {2000000000, frame.Width()}};
  // The same palette serves all the cases, so the flags are cleared in each round. From the second
  // round on it is already visible, and LAYER still has to apply the width.
  for (const auto& each : kCases) {
    set().m_bDockedWidthApplied = set().m_bFloatWidthApplied = false;
    dlg().SetDialogName(L"LAYERMANAGER");
    dlg().SetDialogData(L"Width", each.saved);
    layer();
    CRect rect;
    set().GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), each.shown) << "docked, saved " << each.saved;
  }
  set().m_bFloatWidthApplied = false;
  dlg().SetDialogName(L"LAYERMANAGER");
  dlg().SetDialogData(L"Width", -100);
  ASSERT_TRUE(set().FloatPane(CRect(10, 10, 250, 400)));
  CRect floating;
  set().GetParentMiniFrame()->GetWindowRect(&floating);
  EXPECT_GE(floating.Width(), minimum.cx) << "floating";
}

// Kept in step with the drawing ------------------------------------------------------------

struct Bracket {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* name;
  // Passed to the editor's events exactly as written; upper and lower case make a difference here.
  const wchar_t* command;
  bool holdsBack;
};
// GoogleTest calls this to print a case by its name when a test fails, where it would otherwise
// dump the struct's bytes.
void PrintTo(const Bracket& c, std::ostream* os) { *os << c.name; }

class LayerPaletteBracketTest : public LayerPaletteWindowTest, public ::testing::WithParamInterface<Bracket> {};

TEST_P(LayerPaletteBracketTest, ACommandThatReshapesLayersHoldsRefreshesBackAndRebuildsOnceAtItsEnd) {
  const Bracket& c = GetParam();
  layer();
  odedEditor()->fireCommandWillStart(c.command);
  // The merge commands hold refreshes back through their own flag and leave the dialog's alone.
  // For LAYMRG holdsBack is true but the name test is false, so m_bPicking is expected to be
  // clear; for UNDO both are true and it is expected to be set.
  EXPECT_EQ(dlg().m_bPicking != 0, c.holdsBack && std::wstring(c.command) != L"LAYMRG" &&
                                        std::wstring(c.command) != L"AUTOLAYER")
      << "the dialog's busy flag mirrors the command's";
  addLayer(L"Late");
  // Idle time is when a marked palette refreshes. A held back command must let this moment pass
  // without the new layer appearing.
  zarnRunIdle();
  EXPECT_EQ(listShows(L"Late"), !c.holdsBack) << "refreshed at idle unless held back";
  odedEditor()->fireCommandEnded(c.command);
  // The check accepts a rebuild made at the command's end or at the idle moment after it.
  zarnRunIdle();
  EXPECT_TRUE(listShows(L"Late"));
  EXPECT_FALSE(set().m_bCommandBusy || set().m_bMergeBusy);
  EXPECT_FALSE(dlg().m_bPicking);
}

// "layer" holds refreshes back and "LAYER" does not, so the two spellings must stay distinct. LINE
// stands for commands that do not touch the hold at all.
const Bracket kBrackets[] = {
    {"Undo", L"UNDO", true},      {"U", L"U", true},           {"LowerCaseLayer", L"layer", true},
    {"Merge", L"LAYMRG", true},   {"AutoLayer", L"AUTOLAYER", true},
    {"ThePalettesOwnLayer", L"LAYER", false}, {"Line", L"LINE", false},
};
INSTANTIATE_TEST_SUITE_P(Table, LayerPaletteBracketTest, ::testing::ValuesIn(kBrackets),
                         [](const ::testing::TestParamInfo<Bracket>& info) { return std::string(info.param.name); });

TEST_F(LayerPaletteWindowTest, ACancelledMergeKeepsHoldingBackUntilAMergeEnds) {
  layer();
  odedEditor()->fireCommandWillStart(L"LAYMRG");
  odedEditor()->fireCommandCancelled(L"LAYMRG");
  // Cancelling leaves the merge flag up, so adding a layer and going idle still changes nothing in
  // the list.
  EXPECT_TRUE(set().m_bMergeBusy);
  addLayer(L"Late");
  zarnRunIdle();
  EXPECT_FALSE(listShows(L"Late"));
  // A cancelled UNDO clears the command's flag, not the merge's.
  odedEditor()->fireCommandWillStart(L"UNDO");
  odedEditor()->fireCommandFailed(L"UNDO");
  EXPECT_FALSE(set().m_bCommandBusy);
  EXPECT_TRUE(set().m_bMergeBusy);
  // AUTOLAYER shares the merge flag with LAYMRG, so its normal end also lifts the hold that the
  // cancelled merge left behind.
  odedEditor()->fireCommandWillStart(L"AUTOLAYER");
  odedEditor()->fireCommandEnded(L"AUTOLAYER");
  // No idle moment is run before this check: the end of the command rebuilds the list itself.
  EXPECT_TRUE(listShows(L"Late"));
}

TEST_F(LayerPaletteWindowTest, AnXrefOperationHoldsRefreshesBackAndItsEndReloads) {
  layer();
  CJwHookRegistry& hooks = CJwSystem::instance()->hookRegistry();
  installXrefHook();
  // The hook hands its function back through this generic pointer type. It must be cast to the
  // real signature, taking an int and returning nothing, before it is called.
  KvHookFunction function = nullptr;
  ASSERT_TRUE(hooks.callHook(L"key_SetXrefDoing", &function));
  const auto doing = reinterpret_cast<void (*)(int)>(function);
  doing(1);
  addLayer(L"Site");
  zarnRunIdle();
  EXPECT_FALSE(listShows(L"Site"));
  // The call with 0 reloads the list before it returns, so no idle moment is needed.
  doing(0);
  EXPECT_TRUE(listShows(L"Site"));
  // The registry belongs to the shared system instance, so the hook is taken out again to keep
  // later tests from finding it.
  hooks.removeHook(L"key_SetXrefDoing");
}

TEST_F(LayerPaletteWindowTest, LayerChangesMarkThePaletteOnlyWhileShownAndIdleComparesOnce) {
  const OdDbObjectId walls = addLayer(L"Walls");
  {
    // Each change has a block of its own, so the record opened for writing is closed before the
    // palette is checked.
    OdDbLayerTableRecordPtr changed = walls.safeOpenObject(OdDb::kForWrite);
    changed->setIsLocked(true);
  }
  set().m_bDirty = false;
  {
    OdDbLayerTableRecordPtr changed = walls.safeOpenObject(OdDb::kForWrite);
    changed->setIsLocked(true);
  }
  EXPECT_FALSE(set().m_bDirty) << "hidden: no notification reaches it";
  layer();
  EXPECT_TRUE(findLayerRowByName(dlg().m_pLayers, L"Walls")->isLocked) << "LAYER rebuilt it";
  {
    OdDbLayerTableRecordPtr changed = walls.safeOpenObject(OdDb::kForWrite);
    changed->setIsOff(true);
    changed->setDescription(L"outer");
  }
  // A notification just marks the palette. The comparison with the drawing waits for idle time, so
  // the two changes made in one opening are picked up together.
  EXPECT_TRUE(set().m_bDirty);
  zarnRunIdle();
  EXPECT_FALSE(set().m_bDirty);
  // The record is looked up again after the idle moment, because a rebuild may have replaced the
  // records that were there before.
  const LayerRecord* record = findLayerRowByName(dlg().m_pLayers, L"Walls");
  EXPECT_TRUE(record->isOff);
  EXPECT_EQ(record->description, CString(L"outer"));
  // The palette closed: an erased layer waits for the next LAYER.
  set().OnPressCloseButton();
  EXPECT_FALSE(set().IsWindowVisibleEx());
  {
    OdDbLayerTableRecordPtr gone = walls.safeOpenObject(OdDb::kForWrite);
    gone->erase();
  }
  EXPECT_FALSE(set().m_bDirty);
  layer();
  EXPECT_FALSE(listShows(L"Walls"));
}

TEST_F(LayerPaletteWindowTest, ASwitchOfDocumentsShowsTheOtherDrawingAndClosingTheLastEmptiesTheList) {
  KvApDocument* first = kvDocManagerPtr()->curDocument();
  addLayer(L"Walls");
  layer();
  EXPECT_TRUE(listShows(L"Walls"));
  KvApDocument* second = kvDocManagerPtr()->newDocument(L"Drawing2.dwg");
  // The new document becomes the current one, which marks the palette. At idle it shows that
  // drawing's single layer, "0".
  EXPECT_TRUE(set().m_bDirty);
  zarnRunIdle();
  EXPECT_EQ(shown(), (Names{L"0"}));
  kvDocManagerPtr()->activateDocument(first);
  zarnRunIdle();
  EXPECT_TRUE(listShows(L"Walls"));
  kvDocManagerPtr()->closeDocument(second);
  kvDocManagerPtr()->closeDocument(first);
  // No idle moment is run after the last close, so the list must be emptied by the close
  // notification itself.
  EXPECT_EQ(list().GetItemCount(), 0) << "emptied without reading a database";
  EXPECT_TRUE(dlg().m_strCurrentLayer.IsEmpty());
}

// Once the last drawing is closed, the palette's tree no longer leads to
// the closed drawing's layers and filters: a click on what it showed reads
// nothing of a database that is gone.
TEST_F(LayerPaletteWindowTest, AfterTheLastDrawingClosedTheTreeReadsNothingOfIt) {
  KvApDocument* only = kvDocManagerPtr()->curDocument();
  addLayer(L"Walls");
  {
    // The nested filter gives the tree an item with an expression to evaluate, so the clicks below
    // try more than the items it has by default.
    OdLyLayerFilterManagerPtr filters = odlyGetLayerFilterManager(database());
    OdLyLayerFilterPtr root, current;
    ASSERT_EQ(filters->getFilters(root, current), eOk);
    OdLyLayerFilterPtr byLinetype = OdLyLayerFilter::createObject();
    byLinetype->setName(L"Continuous");
    byLinetype->setFilterExpression(L"LINETYPE==\"Continuous\"");
    root->addNested(byLinetype.get());
    ASSERT_EQ(filters->setFilters(root, root), eOk);
  }
  layer();
  kvDocManagerPtr()->closeDocument(only);
  zarnRunIdle();
  CTreeCtrl* tree = dlg().m_pFilterTree;
  // Selecting an item runs the same handling as a click on it. If the tree is already empty the
  // loop does nothing, and the list must have no rows either way.
  for (HTREEITEM item = tree->GetRootItem(); item; item = tree->GetNextItem(item, TVGN_NEXTVISIBLE))
    tree->SelectItem(item);
  EXPECT_EQ(list().GetItemCount(), 0);
}

// Closing a drawing the palette does not show empties the list for a
// moment; the next idle moment shows the current drawing's layers again.
TEST_F(LayerPaletteWindowTest, ClosingAnotherDrawingShowsTheCurrentOnesLayersAgain) {
  KvApDocument* first = kvDocManagerPtr()->curDocument();
  addLayer(L"Walls");
  KvApDocument* second = kvDocManagerPtr()->newDocument(L"Drawing2.dwg");
  // The first drawing is made current before LAYER is called, so the palette is shown for that
  // drawing and the second one is closed behind it.
  kvDocManagerPtr()->activateDocument(first);
  layer();
  EXPECT_TRUE(listShows(L"Walls"));
  kvDocManagerPtr()->closeDocument(second);
  zarnRunIdle();
  EXPECT_TRUE(listShows(L"Walls"));
  // The filter tree has to come back as well as the list, since closing a drawing clears both.
  EXPECT_NE(dlg().m_pFilterTree->GetRootItem(), nullptr);
}

TEST_F(LayerPaletteWindowTest, ANewCurrentLayerMovesTheMarkWithoutARebuild) {
  addLayer(L"Walls");
  layer();
  const LayerRecord* before = findLayerRowByName(dlg().m_pLayers, L"Walls");
  resbuf value{};
  value.restype = RTSTR;
  value.resval.rstring = odutNewString(L"Walls");
  ASSERT_EQ(kvedSetVar(L"CLAYER", &value), RTNORM);
  // The string was allocated for this call and stays with the caller, so it is freed once the
  // variable has been set.
  odutDelString(value.resval.rstring);
  const LayerRecord* after = findLayerRowByName(dlg().m_pLayers, L"Walls");
  // Comparing addresses shows that the chain of records was kept. A rebuild would be expected to
  // make new ones.
  EXPECT_EQ(after, before) << "the same records";
  // A state of 1 marks the current layer and 0 one that is not current. Both records change
  // without an idle moment in between.
  EXPECT_EQ(after->state, 1);
  EXPECT_EQ(findLayerRowByName(dlg().m_pLayers, L"0")->state, 0);
  EXPECT_EQ(controlText(21024), CString(L"Current layer: Walls"));
}

TEST_F(LayerPaletteWindowTest, TheChangeTestCountsTheViewportFreezeOnlyInPaperSpace) {
  addLayer(L"Walls");
  for (bool paper : {false, true}) {
    if (paper) paperSpace();
    layer();
    // refreshIfChanged returns 0 when the records match the drawing and 1 when it had to rebuild.
    // Straight after LAYER they must match, which gives the later steps a known start.
    EXPECT_EQ(dlg().refreshIfChanged(), 0) << paper << ": nothing changed";
    LayerRecord* record = findLayerRowByName(dlg().m_pLayers, L"Walls");
    // The palette's own record is altered here, not the drawing, so the comparison finds a
    // difference. In model space the viewport freeze is left out and the result is 0; in paper
    // space it counts and the result is 1.
    record->isVpFrozen = !record->isVpFrozen;
    EXPECT_EQ(dlg().refreshIfChanged(), paper ? 1 : 0) << paper;
    // In paper space the call above rebuilt the records, so the old pointer can no longer be used.
    record = findLayerRowByName(dlg().m_pLayers, L"Walls");
    record->isOff = !record->isOff;
    // With the flag off the difference in isOff is passed over. The same call returns 1 once the
    // flag is back on, which proves that the difference was there all along.
    dlg().m_bTrackCurrent = FALSE;
    EXPECT_EQ(dlg().refreshIfChanged(), 0) << "not while the palette writes";
    dlg().m_bTrackCurrent = TRUE;
    EXPECT_EQ(dlg().refreshIfChanged(), 1);
  }
}

TEST_F(LayerPaletteWindowTest, ASwitchToPaperSpaceRebuildsWithItsViewportColumns) {
  layer();
  // Model space has 13 columns and paper space adds 6, which makes 19. The switch back has to take
  // the added ones away again.
  EXPECT_EQ(list().GetHeaderCtrl()->GetItemCount(), 13);
  addViewport(OdGePoint3d(50, 50, 0));
  setShort(L"TILEMODE", 0);
  EXPECT_TRUE(set().m_bDirty);
  zarnRunIdle();
  EXPECT_TRUE(dlg().m_bPaperSpace);
  EXPECT_EQ(list().GetHeaderCtrl()->GetItemCount(), 19) << "the six viewport columns";
  setShort(L"TILEMODE", 1);
  zarnRunIdle();
  EXPECT_EQ(list().GetHeaderCtrl()->GetItemCount(), 13);
}

TEST_F(LayerPaletteWindowTest, TheColumnOrderIsKeptApartForModelAndPaperSpace) {
  layer();
  std::vector<int> order(13);
  for (int index = 0; index < 13; ++index) order[static_cast<size_t>(index)] = index;
  // The order becomes 0, 2, 1, 3 and so on. Position 1 now holds column 2, which is why 2 is the
  // value expected under the key ending in 1.
  std::swap(order[1], order[2]);
  list().SetColumnOrderArray(13, order.data());
  // A separate dialog object with the palette's dialog name, used to look at the stored values
  // even while no palette exists.
  CPxUiDialog probe;
  probe.SetDialogName(L"LAYERMANAGER");
  int value = -1;
  // The list's pane tells of a column dragged to another place.
  list().GetParent()->SendMessage(WM_COMMAND, CLayerListPane::kColumnOrderChanged);
  EXPECT_TRUE(probe.GetDialogData(L"MSpace_ListOreder1", value)) << "stored at once";
  EXPECT_EQ(value, 2);
  // A different value is written over the stored one, so the 2 found after the release must have
  // been stored by the release.
  probe.SetDialogData(L"MSpace_ListOreder1", 1);
  releaseLayerPalette();
  EXPECT_TRUE(probe.GetDialogData(L"MSpace_ListOreder1", value));
  EXPECT_EQ(value, 2) << "and again when the palette goes";
  EXPECT_FALSE(probe.GetDialogData(L"PSpace_ListOreder1", value)) << "paper space keeps its own";
  // list() and dlg() need a palette again, and this one must read the stored order when LAYER
  // shows it.
  createLayerPalette();
  layer();
  int shownOrder[13] = {};
  ASSERT_TRUE(list().GetColumnOrderArray(shownOrder, 13));
  EXPECT_EQ(shownOrder[1], 2) << "restored at the next opening";
}

TEST_F(LayerPaletteWindowTest, TheReactorIsOfItsOwnClassAndGoesWithTheEditor) {
  OdRxClass* kind = layerPaletteReactorClass();
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->name(), OdString(L"LayerPaletteReactor"));
  // SetUp has already attached a reactor. This further call still returns one that the editor
  // knows, and a single detach below removes it.
  LayerPaletteReactor* reactor = attachLayerPaletteReactor();
  ASSERT_NE(reactor, nullptr);
  EXPECT_EQ(reactor->isA(), kind);
  EXPECT_TRUE(reactor->isKindOf(OdEditorReactor::desc()));
  EXPECT_TRUE(odedEditor()->hasReactor(reactor));
  // Counts the commands the reactor follows; the number has to change along with that list.
  EXPECT_EQ(reactor->m_trackedCommands.GetSize(), 14);
  detachLayerPaletteReactor();
  EXPECT_FALSE(odedEditor()->hasReactor(reactor));
  // The reactor is already detached at this point, and TearDown detaches once more, so a detach
  // with nothing attached must do no harm.
  zarnSetEditorAvailable(false);
  EXPECT_EQ(attachLayerPaletteReactor(), nullptr) << "no editor, no tracking";
  // The setting is outside the fixture's palette, so it is put back for TearDown and the tests
  // that follow.
  zarnSetEditorAvailable(true);
}

// Keys, clicks and the operations --------------------------------------------------------

TEST_F(LayerPaletteWindowTest, SpaceIsSwallowedAndEnterOnTheNewLayerButtonMakesALayer) {
  layer();
  MSG space = message(WM_KEYDOWN, list().m_hWnd, VK_SPACE);
  // TRUE from PreTranslateMessage means that the key was used up and does not reach the control;
  // FALSE lets it through.
  EXPECT_TRUE(dlg().PreTranslateMessage(&space));
  CWnd* newButton = dlg().GetDlgItem(21028);
  // Both the focus and the message's window are the button, so Enter is clearly meant for it.
  newButton->SetFocus();
  MSG enter = message(WM_KEYDOWN, newButton->m_hWnd, VK_RETURN);
  EXPECT_TRUE(dlg().PreTranslateMessage(&enter));
  EXPECT_FALSE(layerNamed(L"Layer1").isNull()) << "written at once";
  ASSERT_NE(list().Editor(), nullptr) << "its name opened for editing";
  MSG typed = message(WM_KEYDOWN, list().Editor()->m_hWnd, VK_SPACE);
  EXPECT_FALSE(dlg().PreTranslateMessage(&typed)) << "Space is typed in the name";
  list().CancelEdit();
  // Ctrl+A anywhere in the palette selects every row of the list.
  zarnSetKeyState(VK_CONTROL, true);
  MSG all = message(WM_KEYDOWN, dlg().m_searchBox.m_hWnd, 'A');
  dlg().PreTranslateMessage(&all);
  // Anything the key press posted is handled while Ctrl still counts as pressed. The key state is
  // released after that, so it does not carry over to later tests.
  zarnPumpMessages();
  zarnSetKeyState(VK_CONTROL, false);
  EXPECT_EQ(static_cast<int>(list().GetSelectedCount()), list().GetItemCount());
}

TEST_F(LayerPaletteWindowTest, KeyIInvertsOnlyWhileATreeIsSeenAndAClickElsewhereClosesThePopUpTree) {
  layer();
  // The pop-up dialog may not have been made yet, or may have lost its window, so both are tested
  // before its visibility is asked for.
  const auto popUpShown = [] {
    return dlg().m_popTreeDlg && dlg().m_popTreeDlg->m_hWnd && dlg().m_popTreeDlg->IsWindowVisible();
  };
  // The same message is sent twice. The key is used up both times, but it changes the invert check
  // just when a tree is visible.
  MSG key = message(WM_KEYDOWN, list().m_hWnd, 'I');
  EXPECT_TRUE(dlg().PreTranslateMessage(&key)) << "the table takes the key";
  EXPECT_FALSE(dlg().isInvertChecked()) << "the tree pane is collapsed";
  dlg().togglePopTree();
  ASSERT_TRUE(popUpShown());
  EXPECT_TRUE(dlg().PreTranslateMessage(&key));
  EXPECT_TRUE(dlg().isInvertChecked());
  // Clicks on these three controls must leave the pop-up tree open.
  for (int id : {21025, 21026, 21038}) {
    MSG click = message(WM_LBUTTONDOWN, dlg().GetDlgItem(id)->m_hWnd);
    dlg().PreTranslateMessage(&click);
    EXPECT_TRUE(popUpShown()) << id;
  }
  MSG onList = message(WM_LBUTTONDOWN, list().m_hWnd);
  // The click closes the pop-up but is not used up, so the list still receives it.
  EXPECT_FALSE(dlg().PreTranslateMessage(&onList));
  EXPECT_FALSE(popUpShown());
  // m_pFilterTree points to the tree in use, so it has to lead back to the pane's tree once the
  // pop-up is closed.
  EXPECT_EQ(dlg().m_pFilterTree, &dlg().treePane()->tree()) << "the pane's tree is shown again";
}

TEST_F(LayerPaletteWindowTest, ButtonsRefuseClicksWhileAnotherCommandRuns) {
  layer();
  odedEditor()->fireCommandWillStart(L"UNDO");
  CWnd* deleteButton = dlg().GetDlgItem(21030);
  MSG click = message(WM_LBUTTONDOWN, deleteButton->m_hWnd);
  // The click is used up, so the button does not see it, and exactly one message box tells the
  // user why.
  EXPECT_TRUE(dlg().PreTranslateMessage(&click));
  const std::vector<ZarnMessageBoxRecord>& boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"Unable to modify layers while another command is active.");
  EXPECT_TRUE(dlg().refuseWhileBusy());
  odedEditor()->fireCommandEnded(L"UNDO");
  EXPECT_FALSE(dlg().refuseWhileBusy());
  // The very same click goes through once UNDO has ended, so the refusal depended on the running
  // command and not on the button.
  EXPECT_FALSE(dlg().PreTranslateMessage(&click));
}

TEST_F(LayerPaletteWindowTest, EscapeClosesNothingAndKeepsSortInvertAndTreePane) {
  {
    OdLyLayerFilterManagerPtr manager = odlyGetLayerFilterManager(database());
    OdLyLayerFilterPtr root, current;
    ASSERT_EQ(manager->getFilters(root, current), eOk);
    OdLyLayerFilterPtr red = OdLyLayerFilter::createObject();
    red->setName(L"Red");
    red->setFilterExpression(L"COLOR==\"1\"");
    root->addNested(red.get());
    ASSERT_EQ(manager->setFilters(root, root), eOk);
  }
  layer();
  // Sorts by column 2 in descending order, which must be kept below as column 2 with the ascending
  // value 0.
  list().Sort(2, false);
  dlg().treePane()->setInvertCheck(true);
  // OnCancel is what a dialog calls for Esc. The palette stores its state here and stays open.
  dlg().OnCancel();
  EXPECT_TRUE(set().IsWindowVisible());
  EXPECT_EQ(layerPaletteSortColumn, 2);
  EXPECT_EQ(layerPaletteSortAscending, 0);
  // The document's data holds the invert check, with 1 for checked. The filter hook tests set the
  // same value directly.
  EXPECT_EQ(docData().docData(), 1);
  // Starts at a value that is not stored, so the 0 read below must come from the dialog's data. It
  // is 0 because the tree pane is collapsed.
  int showTree = -1;
  EXPECT_TRUE(dlg().GetDialogData(L"ShowFilterTree", showTree));
  EXPECT_EQ(showTree, 0);
  // With a filter's name being edited, Esc only ends that edit.
  dlg().treePane()->toggleTreePane();
  CTreeCtrl& tree = *dlg().m_pFilterTree;
  HTREEITEM red = nullptr;
  for (HTREEITEM child = tree.GetChildItem(tree.GetRootItem()); child; child = tree.GetNextSiblingItem(child))
    if (tree.GetItemText(child) == L"Red") red = child;
  ASSERT_NE(red, nullptr);
  tree.SelectItem(red);
  // Opens the item's name for editing by message. TVM_GETEDITCONTROL then returns the edit
  // control's handle, or 0 when no name is being edited.
  tree.SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(red));
  ASSERT_NE(tree.SendMessage(TVM_GETEDITCONTROL), 0);
  dlg().OnCancel();
  EXPECT_EQ(tree.SendMessage(TVM_GETEDITCONTROL), 0);
  EXPECT_TRUE(dlg().GetDialogData(L"ShowFilterTree", showTree));
  // The tree pane is open by now, so storing its state would have replaced the earlier 0.
  EXPECT_EQ(showTree, 0) << "not stored on that Esc";
  // These two values are kept outside the palette object, so they are put back by hand to keep the
  // next test from starting with column 2 descending.
  layerPaletteSortColumn = 1;
  layerPaletteSortAscending = 1;
}

// One way of making a layer. frozen is both the argument of newLayer and the expected freeze in
// new viewports; vpFrozen is the freeze expected in the current viewport.
struct NewLayerCase {
  const char* name;
  bool paper;
  bool frozen;
  bool vpFrozen;
};
void PrintTo(const NewLayerCase& c, std::ostream* os) { *os << c.name; }

class LayerPaletteNewLayerTest : public LayerPaletteWindowTest, public ::testing::WithParamInterface<NewLayerCase> {};

TEST_P(LayerPaletteNewLayerTest, ANewLayerCopiesTheSelectedOneAndIsWrittenAtOnce) {
  const NewLayerCase& c = GetParam();
  const OdDbObjectId walls = addLayer(L"Walls");
  {
    OdDbLayerTableRecordPtr model = walls.safeOpenObject(OdDb::kForWrite);
    // Colour 3 and the lock are set on "Walls" so that the new layer can be seen to copy them from
    // the selected row.
    model->setColor(OdCmColor::fromIndex(3));
    model->setIsLocked(true);
  }
  // Paper space is entered before LAYER, so the palette opens with the viewport state already in
  // place.
  if (c.paper) paperSpace();
  layer();
  // SelectOnly takes a row number, so the row is searched by name; its position depends on the
  // list's sorting.
  list().SelectOnly([] {
    for (int item = 0; item < list().GetItemCount(); ++item)
      if (list().GetItemRow(item)->name == L"Walls") return item;
    return -1;
  }());
  dlg().newLayer(c.frozen);
  // newLayer leaves the name open for editing. Cancelling the edit keeps the layer under its
  // proposed name, "Layer1".
  list().CancelEdit();
  const LayerRecord* made = findLayerRowByName(dlg().m_pLayers, L"Layer1");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->isVpFrozen, c.vpFrozen);
  EXPECT_EQ(made->isNewVpFrozen, c.frozen);
  EXPECT_EQ(made->state, 0);
  EXPECT_FALSE(made->layerId.isNull()) << "written by the apply";
  // Opens the layer in the drawing itself, so the copied colour, the lock and the viewport default
  // are proved to be written and not just held in the palette's record.
  OdDbLayerTableRecordPtr layer = layerNamed(L"Layer1").safeOpenObject();
  EXPECT_EQ(layer->color().colorIndex(), 3);
  EXPECT_TRUE(layer->isLocked());
  EXPECT_EQ(layer->VPDFLT(), c.frozen);
  EXPECT_TRUE(listShows(L"Layer1"));
  EXPECT_EQ(controlText(21035), CString(L"All: 3 layers shown of 3 layers in all"));
}

// In model space the freeze reaches just the default for new viewports. In paper space the same
// argument also freezes the layer in the current viewport.
const NewLayerCase kNewLayers[] = {
    {"Model", false, false, false},
    {"ModelFrozenInNewViewports", false, true, false},
    {"PaperFrozenInAllViewports", true, true, true},
};
INSTANTIATE_TEST_SUITE_P(Table, LayerPaletteNewLayerTest, ::testing::ValuesIn(kNewLayers),
                         [](const ::testing::TestParamInfo<NewLayerCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(LayerPaletteWindowTest, ANewLayerFrozenInAllViewportsReadsSoInEzdxf) {
  paperSpace();
  layer();
  dlg().newLayer(true);
  list().CancelEdit();
  const std::string dir = zarnTestTempDir() + "/palette-window";
  // The folder is emptied and made anew so that no file from an earlier run can be read. The
  // quotes keep a path with spaces in one piece.
  ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  const std::string listing = ezdxfLayerListing(database(), dir);
  // A failure recorded while the listing was made ends the test here, before its text is searched.
  ASSERT_FALSE(HasFailure());
  EXPECT_NE(listing.find("LAYER\tLayer1\t"), std::string::npos) << listing;
  EXPECT_NE(listing.find("vpdflt=1"), std::string::npos) << listing;
  std::istringstream lines(listing);
  // Counts the viewport lines with id 2 or 3 that list the layer as frozen. The tabs on both sides
  // of the id keep "id=2" from also matching an id such as 20.
  int frozenIn = 0;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("VIEWPORT\t", 0) == 0 && (line.find("\tid=2\t") != std::string::npos ||
                                              line.find("\tid=3\t") != std::string::npos))
      frozenIn += line.find("frozen=Layer1") != std::string::npos ? 1 : 0;
  EXPECT_EQ(frozenIn, 2) << "frozen in both viewports\n" << listing;
}

TEST_F(LayerPaletteWindowTest, MakingALayerCurrentWritesCLayerInOneModelessOperation) {
  addLayer(L"Walls");
  layer();
  // Marking changes the palette's records; the second call writes CLAYER. They are separate steps,
  // so a mark alone leaves the drawing as it was.
  dlg().markCurrentLayer(findLayerRowByName(dlg().m_pLayers, L"Walls"));
  dlg().makeCurrentLayerEffective();
  EXPECT_EQ(currentLayer(), OdString(L"Walls"));
  // SetUp cleared the counters, so one start and one end mean that the write was wrapped once and
  // the operation was closed again.
  EXPECT_EQ(zarnModelessOperationStarts(L""), 1);
  EXPECT_EQ(zarnModelessOperationEnds(L""), 1);
  EXPECT_TRUE(dlg().m_bTrackCurrent);
  // Not while the palette is being rebuilt.
  dlg().markCurrentLayer(findLayerRowByName(dlg().m_pLayers, L"0"));
  // The flag stands in for a rebuild in progress. Layer 0 is marked, but the write is skipped, so
  // the drawing keeps "Walls".
  dlg().m_bRefreshing = TRUE;
  dlg().makeCurrentLayerEffective();
  dlg().m_bRefreshing = FALSE;
  EXPECT_EQ(currentLayer(), OdString(L"Walls"));
}

TEST_F(LayerPaletteWindowTest, ClosingThePaletteKeepsItOpenWhileTheNameBeingEditedIsInvalid) {
  addLayer(L"Walls");
  layer();
  dlg().newLayer(false);
  ASSERT_NE(list().Editor(), nullptr);
  // "Walls" already exists, so closing cannot accept the name. The editor has to stay open too,
  // since the next step types a free name into it.
  list().Editor()->SetWindowText(L"Walls");
  set().OnPressCloseButton();
  EXPECT_TRUE(set().IsWindowVisible()) << "a taken name keeps it open";
  list().Editor()->SetWindowText(L"Glass");
  set().OnPressCloseButton();
  EXPECT_FALSE(set().IsWindowVisible());
  EXPECT_FALSE(set().isVisible());
}

// "key_filterLayer" with the live palette ------------------------------------------------

class FilterLayerHookWithPaletteTest : public LayerPaletteWindowTest {
 protected:
  void SetUp() override {
    LayerPaletteWindowTest::SetUp();
    walls = addLayer(L"Walls");
    doors = addLayer(L"Doors");
    // The ids stand in the order 0, Walls, Doors. The hook's results are compared in order, so the
    // expected names follow this sequence.
    all = OdDbObjectIdArray{database()->getLayerZeroId(), walls, doors};
    CKvEdRegistry dialogs = CKvEdRegistry::RegDialogSettingRoot();
    CKvEdRegistry layerDialog;
    ASSERT_EQ(dialogs.openSubKey(L"LayerDialog", layerDialog), 0);
    layerDialog.SetValueI(L"NOMOptFilter", 1);
  }
  void TearDown() override {
    // The invert value is kept apart from the palette, so releasing the palette would not reset it
    // for the next test.
    docData().docData() = 0;
    LayerPaletteWindowTest::TearDown();
  }
  // The filter made the drawing's current one, below the root.
  static void makeCurrent(const OdLyLayerFilterPtr& filter) {
    OdLyLayerFilterManagerPtr manager = odlyGetLayerFilterManager(database());
    OdLyLayerFilterPtr root, current;
    ASSERT_EQ(manager->getFilters(root, current), eOk);
    // The filter is nested below the root taken from the drawing before the tree is written back
    // with that filter as the current one.
    root->addNested(filter.get());
    ASSERT_EQ(manager->setFilters(root, filter), eOk);
  }
  // Keeps the order and the repeats of the ids, unlike shown(), because the hook's tests check
  // both.
  static Names namesOf(const OdDbObjectIdArray& ids) {
    Names names;
    for (const OdDbObjectId& id : ids) {
      OdDbLayerTableRecordPtr layer = id.safeOpenObject();
      names.push_back(layer->getName().c_str());
    }
    return names;
  }
  OdDbObjectId walls, doors;
  OdDbObjectIdArray all;
};

TEST_F(FilterLayerHookWithPaletteTest, TheIdsNarrowToTheDrawingsCurrentFilterAndInvertKeepsTheRest) {
  OdLyLayerFilterPtr startsWithW = OdLyLayerFilter::createObject();
  startsWithW->setName(L"W");
  startsWithW->setFilterExpression(L"NAME==\"W*\"");
  makeCurrent(startsWithW);
  layer();
  // The hook changes the array in place, so each call gets a fresh copy of the full set.
  OdDbObjectIdArray ids = all;
  filterLayerHook(ids);
  EXPECT_EQ(namesOf(ids), (Names{L"Walls"}));
  docData().docData() = 1;
  ids = all;
  filterLayerHook(ids);
  EXPECT_EQ(namesOf(ids), (Names{L"0", L"Doors"}));
}

TEST_F(FilterLayerHookWithPaletteTest, InvertKeepsTheOtherIdsInTheirOrderAndRepeats) {
  OdLyLayerFilterPtr startsWithW = OdLyLayerFilter::createObject();
  startsWithW->setName(L"W");
  startsWithW->setFilterExpression(L"NAME==\"W*\"");
  makeCurrent(startsWithW);
  layer();
  // The ids stand for Doors, Walls, 0, Doors, Walls. The filter keeps the two Walls; inverted, it
  // keeps Doors, 0, Doors, with the repeat and the order intact.
  const OdDbObjectIdArray given{doors, walls, database()->getLayerZeroId(), doors, walls};
  OdDbObjectIdArray ids = given;
  filterLayerHook(ids);
  EXPECT_EQ(namesOf(ids), (Names{L"Walls", L"Walls"}));
  docData().docData() = 1;
  ids = given;
  filterLayerHook(ids);
  EXPECT_EQ(namesOf(ids), (Names{L"Doors", L"0", L"Doors"}));
}

TEST_F(FilterLayerHookWithPaletteTest, AGroupAndAPropertyFilterInItNarrowToTheirMembers) {
  // "Windows" is in the group and also matches W*, while "Walls" matches W* but is outside the
  // group. This pair shows whether the nested filter is limited to its group.
  const OdDbObjectId windows = addLayer(L"Windows");
  OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
  group->setName(L"Openings");
  group->addLayerId(doors);
  group->addLayerId(windows);
  OdLyLayerFilterPtr startsWithW = OdLyLayerFilter::createObject();
  startsWithW->setName(L"W");
  startsWithW->setFilterExpression(L"NAME==\"W*\"");
  group->addNested(startsWithW.get());
  makeCurrent(group);
  layer();
  OdDbObjectIdArray ids{database()->getLayerZeroId(), walls, doors, windows};
  filterLayerHook(ids);
  EXPECT_EQ(namesOf(ids), (Names{L"Doors", L"Windows"}));
  {
    OdLyLayerFilterManagerPtr manager = odlyGetLayerFilterManager(database());
    OdLyLayerFilterPtr root, current;
    ASSERT_EQ(manager->getFilters(root, current), eOk);
    OdLyLayerFilterPtr nested;
    // The nested filter is taken from the tree that getFilters returned, found by its name below
    // the current group, and not from the object built above.
    for (const OdLyLayerFilterPtr& each : current->getNestedFilters())
      if (each->name() == L"W") nested = each;
    ASSERT_FALSE(nested.isNull());
    ASSERT_EQ(manager->setFilters(root, nested), eOk);
  }
  // Walls and Windows both match W*, but just Windows belongs to the group, so it alone is left.
  ids = OdDbObjectIdArray{database()->getLayerZeroId(), walls, doors, windows};
  filterLayerHook(ids);
  EXPECT_EQ(namesOf(ids), (Names{L"Windows"})) << "the group's members that the expression takes";
}

}  // namespace
