// The tabbed command dialogs: controls of the main dialog and of its pages
// remembered in the plain dialogs' registry format, percentages of the size
// change, pages fitted into the tab control only once the main dialog has
// laid out a size change, and keys passed on to the active page.
#include "CmdDialogTestSupport.h"
#include "ListControl.h"

#include <kitbase/ui/KvUiCmdTabChildDialog.h>
#include <kitbase/ui/KvUiCmdTabMainDialog.h>

#include <mfc/Controls.h>
#include <mfc/DataExchange.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// A tab page that records what the base class calls on it. OnInitDialog runs the calls in the
// order a remembered page needs: name the key, register the controls, load, and then add default
// items. The fields keep the load result, the preview refreshes and the keys received for the
// tests to check, and the using lines make base members callable from the tests.
class Page : public CKvUiCmdTabChildDialog {
 public:
  // The key name is kept as a pointer and not copied, so it has to outlive the page. The callers
  // here pass string literals.
  Page(HINSTANCE resources, const wchar_t* keyName, std::map<int, int> remembered)
      : CKvUiCmdTabChildDialog(nullptr, resources), keyName(keyName), remembered(std::move(remembered)) {}

  const wchar_t* keyName;  // null: setRegKey is not called
  // Maps a control id to its kKvRemember flags; OnInitDialog hands each pair to setControlid.
  std::map<int, int> remembered;
  std::function<void(Page&)> beforeLoad;
  // Stays -1 until OnInitDialog has run, which sets it apart from the 0 and 1 that
  // LoadControlStatus returns in these tests.
  int loadResult = -1;
  int previews = 0;
  std::vector<WPARAM> keys;

  using CKvUiCmdTabChildDialog::LoadControlStatus;
  using CKvUiCmdTabChildDialog::SaveControlStatus;
  using CKvUiCmdTabChildDialog::setControlid;
  using CKvUiCmdTabChildDialog::setControlLayout;
  using CKvUiCmdTabChildDialog::setRegKey;

  BOOL OnInitDialog() override {
    CKvUiCmdTabChildDialog::OnInitDialog();
    // Name and registrations come before the load: without a key name LoadControlStatus returns 0,
    // and the load has to know which controls to restore.
    if (keyName) setRegKey(keyName);
    for (const auto& [id, flags] : remembered) setControlid(id, flags);
    if (beforeLoad) beforeLoad(*this);
    loadResult = LoadControlStatus();
    // The page's own defaults when nothing was restored.
    if (GetDlgItem(kPageCombo) && ListControl(*this, kPageCombo).count() == 0)
      for (const wchar_t* item : {L"Alpha", L"Beta"}) ListControl(*this, kPageCombo).add(item);
    // The defaults come after the load and go only into an empty control. Adding them without the
    // count test would turn three restored items into six on the next run.
    if (GetDlgItem(kPageList) && ListControl(*this, kPageList).count() == 0)
      for (const wchar_t* item : {L"One", L"Two", L"Three"}) ListControl(*this, kPageList).add(item);
    return TRUE;
  }
  void OnMainDialogOK() override { SaveControlStatus(); }
  void updatePreview(int reason) override {
    EXPECT_EQ(reason, 0);
    ++previews;
  }
  // Notes the key before the base handles the message, so it is recorded whatever the base then
  // does with it.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN) keys.push_back(wParam);
    return CKvUiCmdTabChildDialog::WindowProc(message, wParam, lParam);
  }
};

// The main dialog under test, with two pages as members. Its OnInitDialog ties the tab control,
// the pages and the registry key together, and a test can slip in its own layout calls through
// arrange.
class TabbedDialog : public CKvUiCmdTabMainDialog {
 public:
  // Gives each page its own key name and its own controls to remember. The edit and the check box
  // keep just a value, while the combo box and the list box keep their items as well.
  explicit TabbedDialog(HINSTANCE resources)
      : CKvUiCmdTabMainDialog(kTabbedDialog, nullptr, resources),
        first(resources, L"Tabbed_first", {{kPageEdit, kKvRememberValue},
                                           {kPageCombo, kKvRememberItems | kKvRememberValue}}),
        second(resources, L"Tabbed_second", {{kPageCheck, kKvRememberValue},
                                             {kPageList, kKvRememberItems | kKvRememberValue}}) {}

  CPxUiTab tab;
  Page first;
  Page second;
  // Called once from OnInitDialog, after the pages are added and before the main dialog's values
  // are loaded. It may be empty.
  std::function<void(TabbedDialog&)> arrange;

  using CKvUiCmdTabMainDialog::getActiveTabChild;
  using CKvUiCmdTabMainDialog::LoadControlStatus;
  using CKvUiCmdTabMainDialog::MoveControlX;
  using CKvUiCmdTabMainDialog::MoveControlY;
  using CKvUiCmdTabMainDialog::SaveControlStatus;
  using CKvUiCmdTabMainDialog::setControlLayout;
  using CKvUiCmdTabMainDialog::setDialogLayout;
  using CKvUiCmdTabMainDialog::StretchControlX;
  using CKvUiCmdTabMainDialog::StretchControlXY;

  // Attaches tab to the kTab window during the base's OnInitDialog, so the control is usable by
  // the time SetTabControl and AddTab are called.
  void DoDataExchange(CDataExchange* pDX) override {
    CKvUiCmdTabMainDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTab, tab);
  }
  BOOL OnInitDialog() override {
    CKvUiCmdTabMainDialog::OnInitDialog();
    // The tab control has to be known before pages are added to it. The index given to AddTab is
    // the one the tests later click: 0 is the first page, 1 the second.
    SetTabControl(&tab);
    AddTab(0, L"First", kFirstPageTemplate, &first);
    AddTab(1, L"Second", kSecondPageTemplate, &second);
    setRegKey(L"Tabbed_dialog");
    setControlid(kMainEdit, kKvRememberValue);
    if (arrange) arrange(*this);
    LoadControlStatus();
    return TRUE;
  }
  void OnOK() override {
    // The main dialog saves its own controls first, because the base's OnOK ends the dialog.
    SaveControlStatus();
    CKvUiCmdTabMainDialog::OnOK();  // the pages hear of it and save theirs
  }
};

// Owns the modeless dialog that open() makes and offers rectangles in one common coordinate
// system. Tests that use DoModal build their dialogs on the stack and leave m_dialog null.
class CmdTabDialog : public CmdDialogTest {
 protected:
  void TearDown() override {
    // The window goes before its C++ object, and both go before the base fixture is torn down. The
    // null test covers tests that never called open().
    if (m_dialog && m_dialog->m_hWnd) m_dialog->DestroyWindow();
    m_dialog.reset();
    CmdDialogTest::TearDown();
  }

  // A modeless dialog, shown, with the layout `arrange` gives it.
  TabbedDialog& open(std::function<void(TabbedDialog&)> arrange = nullptr) {
    // One dialog lives at a time: a second open() destroys the first, so a reference returned
    // earlier must not be used afterwards.
    if (m_dialog && m_dialog->m_hWnd) m_dialog->DestroyWindow();
    m_dialog = std::make_unique<TabbedDialog>(resources);
    m_dialog->arrange = std::move(arrange);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a reference.
    EXPECT_TRUE(m_dialog->Create(kTabbedDialog));
    m_dialog->ShowWindow(SW_SHOW);
    return *m_dialog;
  }

  // Where the main dialog puts its pages: the tab control's client area,
  // in the dialog's client coordinates, less the given insets.
  static CRect pageArea(TabbedDialog& dialog, const CRect& insets) {
    CRect area;
    dialog.tab.GetClientRect(&area);
    dialog.tab.MapWindowPoints(&dialog, &area);
    // The insets are four margins stored in a CRect, not a rectangle. With margins 4, 21, 4, 4 an
    // area of 300 x 200 leaves a page of 292 x 175.
    return CRect(area.left + insets.left, area.top + insets.top, area.right - insets.right,
                 area.bottom - insets.bottom);
  }

  // The page's window rectangle in the dialog's client coordinates, the same system as pageArea,
  // so that the two can be compared directly.
  static CRect pageRect(TabbedDialog& dialog, Page& page) {
    CRect rect;
    page.GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect;
  }

  static CSize clientSize(CWnd& window) {
    CRect client;
    window.GetClientRect(&client);
    return client.Size();
  }

 private:
  std::unique_ptr<TabbedDialog> m_dialog;
};

// Two separate dialog objects stand for two runs of the program. Nothing passes between them but
// the registry, so whatever run2 shows must have been saved by run1.
TEST_F(CmdTabDialog, RemembersTheControlsOfTheMainDialogAndItsPagesAcrossRuns) {
  TabbedDialog run1(resources);
  // Queued before DoModal, which does not return until the dialog closes. The handler has to end
  // the dialog itself, here with ok() so that OnOK saves.
  zarnQueueModalHandler([](CDialog& d) {
    auto& dialog = static_cast<TabbedDialog&>(d);
    EXPECT_TRUE(ZarnDialogDriver(d).type(kMainEdit, L"main text"));
    ZarnDialogDriver first(dialog.first);
    EXPECT_TRUE(first.type(kPageEdit, L"page text"));
    EXPECT_TRUE(first.pickText(kPageCombo, L"Beta"));
    EXPECT_TRUE(ZarnDialogDriver(d).clickTab(kTab, 1));
    ZarnDialogDriver second(dialog.second);
    EXPECT_TRUE(second.check(kPageCheck, BST_CHECKED));
    EXPECT_TRUE(second.pickText(kPageList, L"Three"));
    ZarnDialogDriver(d).ok();
  });
  ASSERT_EQ(run1.DoModal(), IDOK);

  const struct {
    const wchar_t* dialog;
    const wchar_t* subkey;
    const wchar_t* name;
    const wchar_t* text;
  } expected[] = {
      {L"Tabbed_dialog", L"Values", L"Control#1201_WindowText", L"main text"},
      {L"Tabbed_first", L"Values", L"Control#1301_WindowText", L"page text"},
      {L"Tabbed_first", L"Values", L"Control#1302_WindowText", L"Beta"},
      {L"Tabbed_first", L"Items", L"ComBox#1302_Item#0", L"Alpha"},
      {L"Tabbed_first", L"Items", L"ComBox#1302_Item#1", L"Beta"},
      {L"Tabbed_first", L"Items", L"ComBoxGetCurSel", L"<none>"},  // the tabbed dialogs do not write it
      {L"Tabbed_second", L"Values", L"Button#1401_Checked", L"True"},
      {L"Tabbed_second", L"Values", L"Control#1402_WindowText", L"Three"},
      {L"Tabbed_second", L"Items", L"ListBox#1402_Item#2", L"Three"},
  };
  for (const auto& e : expected)
    EXPECT_EQ(stored(e.dialog, e.subkey, e.name), e.text) << e.dialog << L" " << e.subkey << L"\\" << e.name;

  TabbedDialog run2(resources);
  // This run ends with cancel(), so TabbedDialog::OnOK and its save are not reached.
  zarnQueueModalHandler([](CDialog& d) {
    auto& dialog = static_cast<TabbedDialog&>(d);
    EXPECT_EQ(ZarnDialogDriver(d).text(kMainEdit), L"main text");
    ZarnDialogDriver first(dialog.first);
    EXPECT_EQ(first.text(kPageEdit), L"page text");
    // The selection comes back through the stored text: "Beta" is item 1 of Alpha, Beta, and no
    // selection index was written for the combo box.
    EXPECT_EQ(first.selection(kPageCombo), 1);
    EXPECT_EQ(ListControl(dialog.first, kPageCombo).count(), 2);  // not doubled
    ZarnDialogDriver second(dialog.second);
    EXPECT_EQ(second.checkState(kPageCheck), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(second.selection(kPageList), 2);
    ZarnDialogDriver(d).cancel();
  });
  ASSERT_EQ(run2.DoModal(), IDCANCEL);
}

// Follows one page through a change of key name, a change of flags and the loss of its name. The
// results show that setRegKey just notes the name and that the key is opened by the load or save
// that follows.
TEST_F(CmdTabDialog, EachLoadAndSaveOpensTheKeyAndNeedsAName) {
  TabbedDialog& dialog = open();
  Page& page = dialog.first;
  EXPECT_EQ(page.loadResult, 1);

  // Removes what open() created, so a key found later can only come from the calls below.
  RegDeleteTreeW(HKEY_CURRENT_USER, dialogsKey.c_str());
  page.setRegKey(L"Renamed_page");  // only the name: the registry is not touched
  EXPECT_FALSE(keyExists(L"Renamed_page"));
  // Loading succeeds although nothing was stored under the new name, and it creates the key on the
  // way.
  EXPECT_EQ(page.LoadControlStatus(), 1);
  EXPECT_TRUE(keyExists(L"Renamed_page"));

  // A second registration of a control takes the new flags.
  page.setControlid(kPageEdit, kKvRememberVisible);
  EXPECT_EQ(page.SaveControlStatus(), 1);
  EXPECT_EQ(stored(L"Renamed_page", L"Visible", L"Control#1301_Visible"), L"True");
  // The value flag was replaced by the visible flag and not added to it. Had both been kept, the
  // edit's text would be stored here too.
  EXPECT_EQ(stored(L"Renamed_page", L"Values", L"Control#1301_WindowText"), L"<none>");

  // A null name turns remembering off: load and save both report 0.
  page.setRegKey(nullptr);
  EXPECT_EQ(page.LoadControlStatus(), 0);
  EXPECT_EQ(page.SaveControlStatus(), 0);
}

TEST_F(CmdTabDialog, SavingAShorterListRemovesTheItemsOfTheLongerOne) {
  TabbedDialog& dialog = open();
  const ListControl list(dialog.second, kPageList);
  // The page starts with its three default items, so these two become items 3 and 4.
  for (const wchar_t* item : {L"Four", L"Five"}) list.add(item);
  EXPECT_EQ(dialog.second.SaveControlStatus(), 1);
  EXPECT_EQ(stored(L"Tabbed_second", L"Items", L"ListBox#1402_Item#4"), L"Five");

  list.clear();
  list.add(L"Only");
  EXPECT_EQ(dialog.second.SaveControlStatus(), 1);
  EXPECT_EQ(stored(L"Tabbed_second", L"Items", L"ListBox#1402_Item#0"), L"Only");
  // Item 1 is the first index beyond the shorter list and item 4 the last of the longer one, so
  // both ends of the leftover range are checked.
  for (const wchar_t* name : {L"ListBox#1402_Item#1", L"ListBox#1402_Item#4"})
    EXPECT_EQ(stored(L"Tabbed_second", L"Items", name), L"<none>") << name;

  // The new page loads "Only", and a list that is not empty gets no defaults, so the count is 1. A
  // leftover item would raise it.
  TabbedDialog& again = open();
  EXPECT_EQ(ListControl(again.second, kPageList).count(), 1);
}

TEST_F(CmdTabDialog, WithoutALayoutTheMainDialogNeverFitsItsPages) {
  // Axes alone do not make a layout: no control of the main dialog is registered, so growing it
  // leaves the pages where they are.
  TabbedDialog& dialog = open([](TabbedDialog& d) { d.setDialogLayout(kKvResizeWidth | kKvResizeHeight); });
  // The page does have a control to move. That it stays put later is therefore due to the missing
  // first size, not to a missing registration.
  dialog.first.MoveControlX(kPageEdit, 100);
  const CRect page = pageRect(dialog, dialog.first);
  const CRect edit = rectIn(dialog.first, kPageEdit);

  growClient(dialog, 40, 30);
  EXPECT_EQ(pageRect(dialog, dialog.first), page);

  // The page never recorded its first size, so its own resizes move nothing.
  growClient(dialog.first, 25, 0);
  EXPECT_EQ(rectIn(dialog.first, kPageEdit), edit);
  EXPECT_EQ(dialog.first.previews, 0);
}

TEST_F(CmdTabDialog, TheFirstLayoutFitsThePagesAndTheyFollowFromTheirFirstSize) {
  // The insets grow with the resolution: from 96 to 144 dpi is a factor of 1.5, so 4 becomes 6 and
  // 21 becomes 31.5, rounded to 32.
  const struct {
    int dpi;
    CRect insets;  // left, top, right, bottom of the tab control's client area
  } cases[] = {{96, {4, 21, 4, 4}}, {144, {6, 32, 6, 6}}};
  for (const auto& c : cases) {
    // Set before open(), so that the dialog and its pages are created at this resolution.
    zarnSetDpi(c.dpi);
    TabbedDialog& dialog = open([](TabbedDialog& d) {
      d.StretchControlXY(kTab, 100, 100);
      d.setDialogLayout(kKvResizeWidth | kKvResizeHeight);
    });
    Page& first = dialog.first;
    Page& second = dialog.second;
    first.StretchControlX(kPageEdit, 100);
    second.MoveControlX(kPageCheck, 100);
    // Sizes and rectangles are taken before the first growth. They are the starting point from
    // which the pages measure later changes.
    const CSize initial = clientSize(first);
    const CRect edit = rectIn(first, kPageEdit);
    const CRect check = rectIn(second, kPageCheck);

    growClient(dialog, 40, 30);
    // Read after the growth, since the tab control has stretched with the dialog and its client
    // area is larger now.
    const CRect fitted = pageArea(dialog, c.insets);
    EXPECT_EQ(pageRect(dialog, first), fitted) << c.dpi;
    EXPECT_EQ(pageRect(dialog, second), fitted) << c.dpi;
    // The width change holds more than the 40 pixels of growth: it also contains the step from the
    // template's size to the fitted size. A stretched control moves its right edge by dx, a moved
    // one both edges.
    const int dx = fitted.Width() - initial.cx;
    EXPECT_EQ(rectIn(first, kPageEdit), CRect(edit.left, edit.top, edit.right + dx, edit.bottom)) << c.dpi;
    EXPECT_EQ(rectIn(second, kPageCheck), CRect(check.left + dx, check.top, check.right + dx, check.bottom)) << c.dpi;
    // Only the page that shows refreshes its preview.
    EXPECT_EQ(first.previews, 1) << c.dpi;
    EXPECT_EQ(second.previews, 0) << c.dpi;

    // Later fittings measure from the first size again, not from the last one.
    growClient(dialog, 10, 0);
    // Measured from the initial width again, so it is the earlier dx plus the 10 pixels added
    // here.
    const int dxNow = pageArea(dialog, c.insets).Width() - initial.cx;
    EXPECT_EQ(rectIn(first, kPageEdit).right, edit.right + dxNow) << c.dpi;
    EXPECT_EQ(first.previews, 2) << c.dpi;
  }
}

// The main dialog has a layout and fits the page, but the page registered no control. Its edit
// stays in place and updatePreview is not called.
TEST_F(CmdTabDialog, APageWithoutLayoutOnlyRedraws) {
  TabbedDialog& dialog = open([](TabbedDialog& d) {
    d.StretchControlXY(kTab, 100, 100);
    d.setDialogLayout(kKvResizeWidth | kKvResizeHeight);
  });
  const CRect edit = rectIn(dialog.first, kPageEdit);
  growClient(dialog, 40, 30);
  EXPECT_EQ(rectIn(dialog.first, kPageEdit), edit);
  EXPECT_EQ(dialog.first.previews, 0);
}

TEST_F(CmdTabDialog, MainDialogControlsMoveByTheirPercentage) {
  // Shifts are cut toward zero, not rounded: 50% of 7 is 3.5 and gives 3, 50% of -7 gives -3, and
  // 25% of 10 gives 2. Percentages below 0 move against the growth, and those above 100 move
  // further than it.
  const struct {
    long percent;
    int dx;
    int shift;
  } cases[] = {{50, 7, 3}, {50, -7, -3}, {100, 7, 7}, {25, 10, 2}, {-50, 7, -3}, {200, 5, 10}};
  for (const auto& c : cases) {
    // A fresh dialog for each case, because a control keeps its first rectangle and an earlier
    // shift would carry over.
    TabbedDialog& dialog = open();
    EXPECT_EQ(dialog.MoveControlX(kMainEdit, c.percent), 1);
    dialog.setDialogLayout(kKvResizeWidth | kKvResizeHeight);
    const CRect before = rectIn(dialog, kMainEdit);
    growClient(dialog, c.dx, 0);
    EXPECT_EQ(rectIn(dialog, kMainEdit).left - before.left, c.shift) << c.percent << "% of " << c.dx;
  }
  // An id without a control in the dialog is refused with 0.
  EXPECT_EQ(open().MoveControlX(4242, 50), 0);
}

TEST_F(CmdTabDialog, TheMainDialogKeepsAControlsFirstRectangleAndAPageTakesItAnew) {
  TabbedDialog& dialog = open([](TabbedDialog& d) {
    d.StretchControlXY(kTab, 100, 100);
    d.setDialogLayout(kKvResizeWidth | kKvResizeHeight);
  });
  const CRect mainEdit = rectIn(dialog, kMainEdit);
  EXPECT_EQ(dialog.MoveControlX(kMainEdit, 100), 1);
  Page& page = dialog.first;
  const CRect pageEdit = rectIn(page, kPageEdit);
  EXPECT_EQ(page.MoveControlX(kPageEdit, 100), 1);

  growClient(dialog, 10, 0);
  // The page's shift is measured and not assumed to be 10, because the first fitting also changes
  // the page's size.
  const int pageDx = rectIn(page, kPageEdit).left - pageEdit.left;
  EXPECT_EQ(rectIn(dialog, kMainEdit).left, mainEdit.left + 10);

  // Registered again after the resize: the main dialog keeps the first
  // rectangle, the page records where its control is now.
  EXPECT_EQ(dialog.MoveControlY(kMainEdit, 100), 1);
  EXPECT_EQ(page.MoveControlY(kPageEdit, 100), 1);
  growClient(dialog, 0, 10);
  // Left stays at +10 although the control was registered again after moving: the first rectangle
  // plus the total growth of 10 in each direction.
  EXPECT_EQ(rectIn(dialog, kMainEdit).TopLeft(), CPoint(mainEdit.left + 10, mainEdit.top + 10));
  // The page recorded the edit where it had already moved but still measures from its first size,
  // so the whole width change is applied twice. With a pageDx of 30, a left edge of 5 goes to 35
  // and then to 65.
  EXPECT_EQ(rectIn(page, kPageEdit).left, pageEdit.left + 2 * pageDx);
}

TEST_F(CmdTabDialog, ALayoutRecordKeepsTheRulesOfEveryRegistration) {
  TabbedDialog& dialog = open([](TabbedDialog& d) {
    d.setControlLayout(kMainEdit, kKvLayoutMoveY);  // a rule without a percentage: no movement
    d.MoveControlX(kMainEdit, 100);
    d.setDialogLayout(kKvResizeWidth | kKvResizeHeight);
  });
  const CRect before = rectIn(dialog, kMainEdit);
  growClient(dialog, 10, 10);
  // Both edges move right by 10 and the size is kept. The vertical rule has no percentage behind
  // it, so top and bottom stay although the dialog grew by 10.
  EXPECT_EQ(rectIn(dialog, kMainEdit), CRect(before.left + 10, before.top, before.right + 10, before.bottom));
}

// Drags the lower right corner by 20 and 30 pixels for each combination of axes. An axis that is
// not named in setDialogLayout gets its starting extent back.
TEST_F(CmdTabDialog, DraggingABorderKeepsTheRecordedExtentOfAHeldAxis) {
  const struct {
    int axes;
    bool widthFollows, heightFollows;
  } cases[] = {{0, false, false},
               {kKvResizeWidth, true, false},
               {kKvResizeHeight, false, true},
               {kKvResizeWidth | kKvResizeHeight, true, true}};
  for (const auto& c : cases) {
    TabbedDialog& dialog = open([&](TabbedDialog& d) { d.setDialogLayout(c.axes); });
    CRect start;
    dialog.GetWindowRect(&start);
    const CRect proposed(start.left, start.top, start.right + 20, start.bottom + 30);
    CRect applied;
    ASSERT_TRUE(zarnUserResize(dialog, WMSZ_BOTTOMRIGHT, proposed, &applied));
    EXPECT_EQ(applied.Width(), c.widthFollows ? proposed.Width() : start.Width()) << "axes " << c.axes;
    EXPECT_EQ(applied.Height(), c.heightFollows ? proposed.Height() : start.Height()) << "axes " << c.axes;
  }

  // Before any layout there is no recorded extent: the dialog keeps its size.
  TabbedDialog& plain = open();
  CRect start;
  plain.GetWindowRect(&start);
  CRect applied;
  ASSERT_TRUE(zarnUserResize(plain, WMSZ_BOTTOMRIGHT, CRect(start.left, start.top, start.right + 20, start.bottom + 30),
                             &applied));
  // The whole rectangle is compared, so the position has to hold as well as the size.
  EXPECT_EQ(applied, start);
}

TEST_F(CmdTabDialog, KeysPressedInTheMainDialogAlsoReachTheActivePage) {
  TabbedDialog& dialog = open();
  EXPECT_EQ(dialog.getActiveTabChild(), &dialog.first);
  // The key goes to an edit of the main dialog, not to a control on the page, so the page can only
  // have received it by being passed on.
  ASSERT_TRUE(zarnPressKey('A', dialog.GetDlgItem(kMainEdit)->m_hWnd));
  EXPECT_EQ(dialog.first.keys, (std::vector<WPARAM>{'A'}));
  EXPECT_TRUE(dialog.second.keys.empty());

  ASSERT_TRUE(zarnClickTab(dialog.tab.m_hWnd, 1));
  EXPECT_EQ(dialog.getActiveTabChild(), &dialog.second);
  ASSERT_TRUE(zarnPressKey('B', dialog.GetDlgItem(kMainEdit)->m_hWnd));
  EXPECT_EQ(dialog.second.keys, (std::vector<WPARAM>{'B'}));
  // Still just the 'A' from before: once the second tab is active, the first page gets no more
  // keys.
  EXPECT_EQ(dialog.first.keys.size(), 1u);
}

}  // namespace
