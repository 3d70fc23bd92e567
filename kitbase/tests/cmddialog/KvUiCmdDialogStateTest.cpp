// CKvUiCmdDialog remembering its controls: the registry values it writes
// (names, formats, which kinds), the order it restores them in, how stored
// texts are matched against lists, and a dialog driven as a person would
// across runs.
#include "CmdDialogTestSupport.h"
#include "ListControl.h"

#include <kitbase/ui/KvUiCmdDialog.h>

#include <win32/RegistryStore.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A small command dialog built on CKvUiCmdDialog as the plug-ins build
// theirs: it names its settings key and remembered controls while it
// initialises, loads them, and saves them when accepted. Its own logic: the
// units list is filled before loading; the layers list gets its default
// layers when nothing was restored; on OK the typed history text joins the
// history list; the check box hides and disables the detail field.
class RememberingDialog : public CKvUiCmdDialog {
 public:
  explicit RememberingDialog(HINSTANCE resources, const wchar_t* keyName = L"Remembering_dialog")
      : CKvUiCmdDialog(kRememberingDialog, nullptr, resources), keyName(keyName) {}

  const wchar_t* keyName;  // null: setRegKey is not called
  // A std::map iterates by key, so these controls are registered in ascending ids whatever order
  // they are written in here.
  std::map<int, int> remembered = {
      {kCheck, kKvRememberValue},
      {kName, kKvRememberValue},
      {kHistory, kKvRememberItems | kKvRememberValue},
      {kUnits, kKvRememberValue},
      {kLayers, kKvRememberItems | kKvRememberValue},
      {kDetail, kKvRememberVisible | kKvRememberEnabled},
      {kTriState, kKvRememberValue},
  };
  // Registration order, when a test needs another than ascending ids.
  std::vector<std::pair<int, int>> registrations;
  // Runs after registration, just before LoadControlStatus.
  std::function<void(RememberingDialog&)> beforeLoad;
  // Stays -1 when setRegKey is never called, which tells that case from its two answers seen here,
  // 1 for a key that was set and 0 for a refused name.
  int regKeyResult = -1;

  using CKvUiCmdDialog::LoadControlStatus;
  using CKvUiCmdDialog::SaveControlStatus;

  // Wraps the control on each call and keeps nothing, so it works for the combo boxes and the list
  // box alike, but only while the dialog's window exists.
  ListControl list(int id) const { return ListControl(*this, id); }

  // The order carries the behaviour: the key and the registrations come first because loading
  // depends on both, the units must be in their list before a stored text can select one, and the
  // default layers wait until loading has shown whether any were stored.
  BOOL OnInitDialog() override {
    CKvUiCmdDialog::OnInitDialog();
    if (keyName) regKeyResult = setRegKey(keyName);
    if (registrations.empty())
      for (const auto& [id, flags] : remembered) setControlid(id, flags);
    // Does nothing when the vector is empty, so exactly one of the two sources registers controls.
    // The vector keeps its order and may name a control twice, which the map cannot.
    for (const auto& [id, flags] : registrations) setControlid(id, flags);
    for (const wchar_t* unit : {L"Millimetres", L"Inches", L"Metres"}) list(kUnits).add(unit);
    // The fallback choice: it stays when no text is stored or when the stored one matches no unit,
    // as with "Feet".
    list(kUnits).select(0);
    if (beforeLoad) beforeLoad(*this);
    LoadControlStatus();
    // Testing the count after the load keeps defaults from being added to restored layers. With
    // three stored layers the list stays at three instead of growing to six.
    if (list(kLayers).count() == 0)
      for (const wchar_t* layer : {L"0", L"Walls", L"Doors"}) list(kLayers).add(layer);
    return TRUE;
  }

  // The typed text must join the list before saving, or the next run would not offer it. The
  // comparison is exact, so "first" would be added beside "First", while an empty field adds
  // nothing. The base call comes last because accepting ends a modal dialog, and saving reads the
  // live controls.
  void OnOK() override {
    CString typed;
    GetDlgItemText(kHistory, typed);
    const std::vector<std::wstring> history = list(kHistory).items();
    if (!typed.IsEmpty() && std::find(history.begin(), history.end(), typed.GetString()) == history.end())
      list(kHistory).add(typed);
    SaveControlStatus();
    CKvUiCmdDialog::OnOK();
  }

  // Runs on a click only. Setting the check state from code sends no BN_CLICKED, so restoring the
  // check box does not update the detail field; that is why the field's visible and enabled states
  // are remembered on their own.
  void OnDetails() {
    const bool compact = IsDlgButtonChecked(kCheck) == BST_CHECKED;
    GetDlgItem(kDetail)->ShowWindow(compact ? SW_HIDE : SW_SHOW);
    GetDlgItem(kDetail)->EnableWindow(compact ? FALSE : TRUE);
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RememberingDialog, CKvUiCmdDialog)
  ON_BN_CLICKED(kCheck, &RememberingDialog::OnDetails)
END_MESSAGE_MAP()

// Records chosen messages that reach a control, with the control's id.
class MessageSpy : public CWnd {
 public:
  // Several spies may share one log, which then shows the order of messages across controls and
  // not just within one.
  MessageSpy(std::vector<std::pair<int, UINT>>& log, std::vector<UINT> watched) : m_log(log), m_watched(std::move(watched)) {}

  // The entry is made before the message is passed on, so messages that the control sends to
  // itself while handling this one come after it in the log.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    for (UINT watched : m_watched)
      if (message == watched) m_log.emplace_back(GetDlgCtrlID(), message);
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  // Held by reference, so the log has to outlive every spy that writes to it.
  std::vector<std::pair<int, UINT>>& m_log;
  std::vector<UINT> m_watched;
};

std::wstring textOf(CWnd& control) {
  CString text;
  control.GetWindowText(text);
  return text.GetString();
}

class RememberedControls : public CmdDialogTest {
 protected:
  // Equal to the default key name of RememberingDialog; the two must change together, or the tests
  // look under a key the dialog does not use.
  const wchar_t* const key = L"Remembering_dialog";

  // The first run of the dialog on a fresh registry, as a person fills it in.
  void fillInFirstRun() {
    RememberingDialog dialog(resources);
    // Queued before DoModal, which does not return until the dialog closes; the handler does the
    // person's part while it is open.
    zarnQueueModalHandler([](CDialog& d) {
      ZarnDialogDriver user(d);
      EXPECT_TRUE(user.type(kName, L"墙体 A"));
      EXPECT_TRUE(user.type(kHistory, L"First"));
      EXPECT_TRUE(user.pickText(kUnits, L"Inches"));
      EXPECT_TRUE(user.pickText(kLayers, L"Walls"));
      EXPECT_TRUE(user.check(kCheck, BST_CHECKED));  // compact: the detail field goes
      EXPECT_TRUE(user.check(kTriState, BST_INDETERMINATE));
      // The click on the check box has already run OnDetails, so the field is hidden before OK
      // saves its state.
      EXPECT_FALSE(user.visible(kDetail));
      user.ok();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.regKeyResult, 1);
  }

  // Forgets what the process holds of the registry: the next read is from the file.
  static void rereadRegistryFile() { zarnRegistryUseFile(zarnRegistryFilePath().c_str()); }
};

TEST_F(RememberedControls, AcceptingStoresEachKindUnderItsValueName) {
  fillInFirstRun();

  const struct {
    const wchar_t* subkey;
    const wchar_t* name;
    const wchar_t* text;
  } expected[] = {
      {L"Values", L"Button#1001_Checked", L"True"},
      {L"Values", L"Control#1002_WindowText", L"墙体 A"},
      {L"Values", L"Control#1003_WindowText", L"First"},
      {L"Values", L"Control#1004_WindowText", L"Inches"},
      {L"Values", L"Control#1005_WindowText", L"Walls"},
      {L"Values", L"Button#1008_Checked", L"True"},  // indeterminate counts as checked
      {L"Items", L"ComBox#1003_Item#0", L"First"},
      {L"Items", L"ComBox#1003_Item#1", L"<none>"},
      {L"Items", L"ComBoxGetCurSel", L"First"},
      {L"Items", L"ListBox#1005_Item#0", L"0"},
      {L"Items", L"ListBox#1005_Item#1", L"Walls"},
      {L"Items", L"ListBox#1005_Item#2", L"Doors"},
      {L"Items", L"ListBox#1005_Item#3", L"<none>"},
      {L"Visible", L"Control#1006_Visible", L"False"},
      {L"Enable", L"Control#1006_Enable", L"False"},
      // Only the kinds each control was registered for.
      {L"Items", L"ComBox#1004_Item#0", L"<none>"},
      {L"Values", L"Control#1006_WindowText", L"<none>"},
      {L"Visible", L"Control#1002_Visible", L"<none>"},
      {L"Enable", L"Control#1003_Enable", L"<none>"},
  };
  for (const auto& e : expected)
    EXPECT_EQ(stored(key, e.subkey, e.name), e.text) << e.subkey << L"\\" << e.name;
}

TEST_F(RememberedControls, ADialogRemembersItsControlsAcrossRuns) {
  fillInFirstRun();
  // Without this the second run could pass on values held in memory alone; now they must have
  // reached the file.
  rereadRegistryFile();

  // Second run: everything as the person left it; they change some of it.
  RememberingDialog second(resources);
  zarnQueueModalHandler([](CDialog& d) {
    auto& dialog = static_cast<RememberingDialog&>(d);
    ZarnDialogDriver user(d);
    EXPECT_EQ(user.checkState(kCheck), static_cast<UINT>(BST_CHECKED));
    // The indeterminate state does not survive: it was saved as "True", which restores as plainly
    // checked.
    EXPECT_EQ(user.checkState(kTriState), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(user.text(kName), L"墙体 A");
    EXPECT_EQ(dialog.list(kHistory).items(), (std::vector<std::wstring>{L"First"}));
    EXPECT_EQ(user.text(kHistory), L"First");
    // Units are registered for their value only, so the index comes from finding "Inches" in the
    // list that OnInitDialog fills: Millimetres 0, Inches 1, Metres 2.
    EXPECT_EQ(user.selection(kUnits), 1);
    EXPECT_EQ(dialog.list(kLayers).items(), (std::vector<std::wstring>{L"0", L"Walls", L"Doors"}));
    EXPECT_EQ(user.selection(kLayers), 1);
    EXPECT_FALSE(user.visible(kDetail));
    EXPECT_FALSE(user.enabled(kDetail));

    EXPECT_TRUE(user.type(kHistory, L"Second"));
    // This click runs OnDetails, so the field is shown and enabled again before OK saves those
    // states over the earlier "False" ones.
    EXPECT_TRUE(user.check(kCheck, BST_UNCHECKED));  // the detail field is back
    EXPECT_TRUE(user.pickText(kUnits, L"Metres"));
    user.ok();
  });
  ASSERT_EQ(second.DoModal(), IDOK);
  rereadRegistryFile();

  // Third run: the changes are kept; this time the person cancels theirs.
  const auto expectSecondRunState = [](CDialog& d) {
    auto& dialog = static_cast<RememberingDialog&>(d);
    ZarnDialogDriver user(d);
    EXPECT_EQ(user.checkState(kCheck), static_cast<UINT>(BST_UNCHECKED));
    // "Second" was only typed, never added by hand; OnOK appended it after "First" when the second
    // run was accepted.
    EXPECT_EQ(dialog.list(kHistory).items(), (std::vector<std::wstring>{L"First", L"Second"}));
    EXPECT_EQ(user.text(kHistory), L"Second");
    EXPECT_EQ(user.selection(kUnits), 2);
    EXPECT_TRUE(user.visible(kDetail));
    EXPECT_TRUE(user.enabled(kDetail));
  };
  RememberingDialog third(resources);
  zarnQueueModalHandler([&](CDialog& d) {
    expectSecondRunState(d);
    ZarnDialogDriver user(d);
    EXPECT_TRUE(user.type(kName, L"discarded"));
    EXPECT_TRUE(user.check(kCheck, BST_CHECKED));
    // Cancelling does not go through OnOK, where SaveControlStatus is called, so the new name and
    // the check mark are both dropped.
    user.cancel();
  });
  ASSERT_EQ(third.DoModal(), IDCANCEL);

  RememberingDialog fourth(resources);
  zarnQueueModalHandler([&](CDialog& d) {
    expectSecondRunState(d);
    EXPECT_EQ(ZarnDialogDriver(d).text(kName), L"墙体 A");
    ZarnDialogDriver(d).cancel();
  });
  ASSERT_EQ(fourth.DoModal(), IDCANCEL);
  // One record for each DoModal call, counting the one inside fillInFirstRun.
  EXPECT_EQ(zarnModalRecords().size(), 4u);
}

// The same first run typed as script lines, as zarn takes them after the
// command that shows the dialog: the host's input drives the dialog, and a
// line for the field that the check box hid is told on the command line.
TEST_F(RememberedControls, ScriptLinesFillTheDialogAsAPersonWould) {
  RememberingDialog dialog(resources);
  // Here pick takes an index, so 1 means "Inches" among the units and "Walls" among the layers.
  // The click on 1001 comes before the line for 1006 and hides that field, so that line must be
  // skipped without stopping the ones after it. The dialog takes lines up to "ok" and leaves the
  // last one queued.
  zarnEditorInput().queue(L"type 1002 墙体 A\n"
                          L"type 1003 First\n"
                          L"pick 1004 1\n"
                          L"pick 1005 1\n"
                          L"click 1001\n"
                          L"type 1006 hidden now\n"
                          L"check 1008 1\n"
                          L"ok\n"
                          L"GETVAR LUNITS");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(stored(key, L"Values", L"Button#1001_Checked"), L"True");
  EXPECT_EQ(stored(key, L"Values", L"Control#1002_WindowText"), L"墙体 A");
  EXPECT_EQ(stored(key, L"Values", L"Control#1003_WindowText"), L"First");
  EXPECT_EQ(stored(key, L"Values", L"Control#1004_WindowText"), L"Inches");
  EXPECT_EQ(stored(key, L"Values", L"Control#1005_WindowText"), L"Walls");
  // The script checks this box fully where the person left it indeterminate, and the stored text
  // is the same.
  EXPECT_EQ(stored(key, L"Values", L"Button#1008_Checked"), L"True");
  EXPECT_EQ(stored(key, L"Visible", L"Control#1006_Visible"), L"False");
  EXPECT_NE(zarnCommandLine().text().find(
                L"\n已跳过对话框行 \"type 1006 hidden now\"：控件 1006 已隐藏或已禁用。"),
            std::wstring::npos);
  EXPECT_EQ(zarnEditorInput().peekLine(), std::optional<std::wstring>(L"GETVAR LUNITS")) << "left for the command line";
  // The line left over would otherwise stay queued after this test.
  zarnEditorInput().clear();
}

TEST_F(RememberedControls, RestoresItemsThenValueThenVisibilityThenEnabledStateInAscendingIds) {
  store(key, L"Items", L"ComBox#1003_Item#0", L"Alpha");
  store(key, L"Items", L"ComBox#1003_Item#1", L"Beta");
  // "be" matches "Beta" at index 1 only if both items are already in the list. Had the value been
  // restored first, nothing would match and the text would go into the edit field.
  store(key, L"Values", L"Control#1003_WindowText", L"be");  // found only among the restored items
  store(key, L"Values", L"Control#1006_WindowText", L"detail");
  store(key, L"Visible", L"Control#1006_Visible", L"False");
  store(key, L"Enable", L"Control#1006_Enable", L"False");

  std::vector<std::pair<int, UINT>> log;
  const std::vector<UINT> watched{CB_ADDSTRING, CB_SETCURSEL, WM_SETTEXT, WM_SHOWWINDOW, WM_ENABLE};
  // Declared after the log and before the dialog, so locals are destroyed in the order dialog,
  // spies, log, and nothing is used after it is gone.
  MessageSpy history(log, watched);
  MessageSpy detail(log, watched);
  RememberingDialog dialog(resources);
  const int all = kKvRememberValue | kKvRememberItems | kKvRememberVisible | kKvRememberEnabled;
  dialog.registrations = {{kDetail, all}, {kHistory, all}};  // registered in descending order
  // The controls exist by now and loading has not begun, so the log holds what the load sends and
  // nothing from the set-up before it.
  dialog.beforeLoad = [&](RememberingDialog& d) {
    ASSERT_TRUE(history.SubclassDlgItem(kHistory, &d));
    ASSERT_TRUE(detail.SubclassDlgItem(kDetail, &d));
  };
  ASSERT_TRUE(dialog.Create(kRememberingDialog));

  // The history box was registered for all four kinds, yet no show or enable message is expected
  // for it: nothing is stored under those names, and a missing value leaves the control alone.
  const std::vector<std::pair<int, UINT>> expected{
      {kHistory, CB_ADDSTRING}, {kHistory, CB_ADDSTRING}, {kHistory, CB_SETCURSEL},
      {kDetail, WM_SETTEXT},    {kDetail, WM_SHOWWINDOW}, {kDetail, WM_ENABLE},
  };
  EXPECT_EQ(log, expected);
  EXPECT_EQ(dialog.list(kHistory).selection(), 1);
  EXPECT_EQ(textOf(*dialog.GetDlgItem(kDetail)), L"detail");
  EXPECT_FALSE(dialog.GetDlgItem(kDetail)->IsWindowVisible());
  EXPECT_FALSE(dialog.GetDlgItem(kDetail)->IsWindowEnabled());
  dialog.DestroyWindow();
}

TEST_F(RememberedControls, NoneInAnyCaseMeansNotStoredAndEndsAList) {
  store(key, L"Items", L"ComBox#1003_Item#0", L"a");
  store(key, L"Items", L"ComBox#1003_Item#1", L"b");
  // The marker ends the list at index 2, so "c" at index 3 is never reached although it is stored.
  store(key, L"Items", L"ComBox#1003_Item#2", L"***none***");
  store(key, L"Items", L"ComBox#1003_Item#3", L"c");
  // Reading starts at 0 and stops at the first missing number, so this item is not found. The list
  // stays empty and OnInitDialog adds its default layers.
  store(key, L"Items", L"ListBox#1005_Item#1", L"gap at 0: nothing is read");
  store(key, L"Values", L"Control#1002_WindowText", L"***NONE***");
  store(key, L"Values", L"Button#1001_Checked", L"***None***");

  RememberingDialog dialog(resources);
  // Gives each control a state of its own, so that a value wrongly taken as stored would show as a
  // change.
  dialog.beforeLoad = [](RememberingDialog& d) {
    d.list(kHistory).add(L"Preset");  // restored items go after the dialog's own
    d.SetDlgItemText(kName, L"preset name");
    d.CheckDlgButton(kCheck, BST_CHECKED);
  };
  ASSERT_TRUE(dialog.Create(kRememberingDialog));
  EXPECT_EQ(dialog.list(kHistory).items(), (std::vector<std::wstring>{L"Preset", L"a", L"b"}));
  EXPECT_EQ(dialog.list(kLayers).items(), (std::vector<std::wstring>{L"0", L"Walls", L"Doors"}));  // the defaults
  EXPECT_EQ(textOf(*dialog.GetDlgItem(kName)), L"preset name");
  EXPECT_EQ(dialog.IsDlgButtonChecked(kCheck), static_cast<UINT>(BST_CHECKED));
  dialog.DestroyWindow();
}

// Matching ignores case and needs only the beginning: "ban" selects "Banana" at 1, and "Cherry"
// selects "Cherry pie" at 2. What happens without a match depends on the control, as the "Date",
// "Feet" and "Roof" cases show.
TEST_F(RememberedControls, StoredTextsSelectTheFirstItemTheyBeginWithElseBecomeTheText) {
  const struct {
    int id;
    const wchar_t* storedText;
    // -1 means that nothing is selected. -2 fills the place for controls without a list, where the
    // selection is not compared.
    int selection;  // of a combo box or list box
    // Null for the list box cases, where the window text is not compared.
    const wchar_t* text;
  } cases[] = {
      {kHistory, L"ban", 1, L"Banana"},
      {kHistory, L"BANANA", 1, L"Banana"},
      {kHistory, L"Cherry", 2, L"Cherry pie"},
      {kHistory, L"Date", -1, L"Date"},          // no item: the edit field takes the text
      {kUnits, L"inch", 1, L"Inches"},
      {kUnits, L"Feet", 0, L"Millimetres"},      // a drop-down list keeps its selection
      {kLayers, L"wa", 1, nullptr},
      {kLayers, L"Roof", -1, nullptr},           // not found: nothing happens
      {kName, L"%NO_SUCH_VARIABLE%x", -2, L"%NO_SUCH_VARIABLE%x"},
      {kLabel, L"Hello", -2, L"Hello"},          // any other class takes the text
  };
  for (const auto& c : cases) {
    // Each case starts without stored values, so a text from the one before cannot take part.
    RegDeleteTreeW(HKEY_CURRENT_USER, dialogsKey.c_str());
    store(key, L"Values", L"Control#" + std::to_wstring(c.id) + L"_WindowText", c.storedText);
    RememberingDialog dialog(resources);
    dialog.registrations = {{c.id, kKvRememberValue}};
    dialog.beforeLoad = [](RememberingDialog& d) {
      for (const wchar_t* fruit : {L"Apple", L"Banana", L"Cherry pie"}) d.list(kHistory).add(fruit);
      // With layers already present, OnInitDialog does not add its defaults, and the indices stay
      // 0 for "0" and 1 for "Walls".
      for (const wchar_t* layer : {L"0", L"Walls"}) d.list(kLayers).add(layer);
    };
    ASSERT_TRUE(dialog.Create(kRememberingDialog));
    CWnd& control = *dialog.GetDlgItem(c.id);
    if (c.id == kHistory || c.id == kUnits || c.id == kLayers) {
      EXPECT_EQ(dialog.list(c.id).selection(), c.selection) << c.storedText;
    }
    if (c.text) {
      EXPECT_EQ(textOf(control), c.text) << c.storedText;
    }
    dialog.DestroyWindow();
  }
}

// Only the word "True" switches a flag on. Even "1" and "yes" count as false, and a stored false
// is applied, not ignored: it clears the check and hides and disables the field.
TEST_F(RememberedControls, FlagsReadTrueInAnyCaseAndAnythingElseAsFalse) {
  const struct {
    const wchar_t* storedText;
    bool on;
  } cases[] = {{L"True", true}, {L"TRUE", true}, {L"tRuE", true}, {L"False", false}, {L"yes", false}, {L"1", false}};
  for (const auto& c : cases) {
    RegDeleteTreeW(HKEY_CURRENT_USER, dialogsKey.c_str());
    store(key, L"Values", L"Button#1001_Checked", c.storedText);
    store(key, L"Visible", L"Control#1006_Visible", c.storedText);
    store(key, L"Enable", L"Control#1006_Enable", c.storedText);
    RememberingDialog dialog(resources);
    dialog.registrations = {{kCheck, kKvRememberValue}, {kDetail, kKvRememberVisible | kKvRememberEnabled}};
    dialog.beforeLoad = [&](RememberingDialog& d) {
      // Start from the opposite state, so that every load shows.
      d.CheckDlgButton(kCheck, c.on ? BST_UNCHECKED : BST_CHECKED);
      d.GetDlgItem(kDetail)->ShowWindow(c.on ? SW_HIDE : SW_SHOW);
      d.GetDlgItem(kDetail)->EnableWindow(c.on ? FALSE : TRUE);
    };
    ASSERT_TRUE(dialog.Create(kRememberingDialog));
    // IsWindowVisible is true only when the parents are visible too, so the dialog must be shown
    // before the field's own state can be read.
    dialog.ShowWindow(SW_SHOW);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kCheck) == BST_CHECKED, c.on) << c.storedText;
    EXPECT_EQ(dialog.GetDlgItem(kDetail)->IsWindowVisible() != FALSE, c.on) << c.storedText;
    EXPECT_EQ(dialog.GetDlgItem(kDetail)->IsWindowEnabled() != FALSE, c.on) << c.storedText;
    dialog.DestroyWindow();
  }
}

// An earlier, longer list must not come back after a shorter one was saved.
TEST_F(RememberedControls, SavingAShorterListRemovesTheItemsOfTheLongerOne) {
  // One accepted run that saves exactly these items. They are added before the load, so the
  // restored ones land behind them: the second run holds x, y, a, b, c, d, and cutting from the
  // end down to two leaves x, y.
  const auto runWith = [&](std::vector<const wchar_t*> items) {
    RememberingDialog dialog(resources);
    dialog.registrations = {{kHistory, kKvRememberItems}, {kLayers, kKvRememberItems}};
    dialog.beforeLoad = [&](RememberingDialog& d) {
      for (const wchar_t* item : items) {
        d.list(kHistory).add(item);
        d.list(kLayers).add(item);
      }
    };
    // A failed assertion here leaves only the lambda; the test itself goes on.
    ASSERT_TRUE(dialog.Create(kRememberingDialog));
    // The restored items, which follow the dialog's own, give way to this run's list.
    for (const ListControl list : {dialog.list(kHistory), dialog.list(kLayers)})
      while (list.count() > static_cast<int>(items.size())) list.removeLast();
    dialog.ShowWindow(SW_SHOW);
    EXPECT_TRUE(ZarnDialogDriver(dialog).ok());
    dialog.DestroyWindow();
  };
  runWith({L"a", L"b", L"c", L"d"});
  EXPECT_EQ(stored(key, L"Items", L"ComBox#1003_Item#3"), L"d");
  // If Item#2 and Item#3 stayed behind, the next load would read on past "y" and bring back x, y,
  // c, d.
  runWith({L"x", L"y"});

  for (const wchar_t* name : {L"ComBox#1003_Item#2", L"ComBox#1003_Item#3", L"ListBox#1005_Item#2",
                              L"ListBox#1005_Item#3"})
    EXPECT_EQ(stored(key, L"Items", name), L"<none>") << name;
  EXPECT_EQ(stored(key, L"Items", L"ListBox#1005_Item#1"), L"y");

  // Adds no items of its own, so what the lists hold afterwards comes from the registry alone.
  RememberingDialog dialog(resources);
  dialog.registrations = {{kHistory, kKvRememberItems}, {kLayers, kKvRememberItems}};
  ASSERT_TRUE(dialog.Create(kRememberingDialog));
  EXPECT_EQ(dialog.list(kHistory).items(), (std::vector<std::wstring>{L"x", L"y"}));
  EXPECT_EQ(dialog.list(kLayers).items(), (std::vector<std::wstring>{L"x", L"y"}));
  dialog.DestroyWindow();

  runWith({});  // an emptied list leaves nothing behind either
  EXPECT_EQ(stored(key, L"Items", L"ComBox#1003_Item#0"), L"<none>");
  EXPECT_EQ(stored(key, L"Items", L"ListBox#1005_Item#0"), L"<none>");
}

TEST_F(RememberedControls, ASecondRegistrationOfAControlChangesNothing) {
  RememberingDialog dialog(resources);
  // The first registration counts: the name is saved for its value, and the later request for its
  // visibility is dropped. The id without a control neither writes anything nor makes saving fail.
  dialog.registrations = {{kName, kKvRememberValue}, {kName, kKvRememberVisible}, {4242, 15}};  // 4242: no control
  ASSERT_TRUE(dialog.Create(kRememberingDialog));
  dialog.ShowWindow(SW_SHOW);
  dialog.SetDlgItemText(kName, L"kept");
  EXPECT_EQ(dialog.SaveControlStatus(), 1);
  EXPECT_EQ(stored(key, L"Values", L"Control#1002_WindowText"), L"kept");
  EXPECT_EQ(stored(key, L"Visible", L"Control#1002_Visible"), L"<none>");
  EXPECT_EQ(stored(key, L"Visible", L"Control#4242_Visible"), L"<none>");
  dialog.DestroyWindow();
}

TEST_F(RememberedControls, WithoutASettingsKeyNothingIsReadOrWritten) {
  RememberingDialog dialog(resources, nullptr);
  // Stores a text under the usual key name just before the load, so a dialog that fell back to
  // that name would show "stored".
  dialog.beforeLoad = [&](RememberingDialog&) { store(L"Remembering_dialog", L"Values", L"Control#1002_WindowText", L"stored"); };
  ASSERT_TRUE(dialog.Create(kRememberingDialog));
  EXPECT_EQ(textOf(*dialog.GetDlgItem(kName)), L"");
  // Removes the value just planted; a key found afterwards could only have been made by
  // SaveControlStatus.
  RegDeleteTreeW(HKEY_CURRENT_USER, dialogsKey.c_str());
  // Having no key to write to is not reported as a failure: the answer is 1, as after a real save.
  EXPECT_EQ(dialog.SaveControlStatus(), 1);
  EXPECT_FALSE(keyExists(L"Remembering_dialog"));
  dialog.DestroyWindow();

  RememberingDialog unnamed(resources, L"");
  ASSERT_TRUE(unnamed.Create(kRememberingDialog));
  // Here setRegKey is called, unlike with the null name above, and refuses with 0. Saving
  // afterwards still answers 1.
  EXPECT_EQ(unnamed.regKeyResult, 0);
  EXPECT_EQ(unnamed.SaveControlStatus(), 1);
  unnamed.DestroyWindow();

  RememberingDialog named(resources, L"FlatShot_dialog");
  ASSERT_TRUE(named.Create(kRememberingDialog));
  EXPECT_EQ(named.regKeyResult, 1);
  EXPECT_TRUE(keyExists(L"FlatShot_dialog"));  // made when the key is set, before anything is saved
  named.DestroyWindow();
}

TEST_F(RememberedControls, TextsTooLongForTheReadBufferAreStoredWholeButNotRestored) {
  // 300 characters are more than the read takes. Writing has no such limit, so the two directions
  // are checked apart.
  const std::wstring longName(300, L'n');
  {
    RememberingDialog dialog(resources);
    dialog.registrations = {{kName, kKvRememberValue}};
    ASSERT_TRUE(dialog.Create(kRememberingDialog));
    dialog.SetDlgItemText(kName, longName.c_str());
    dialog.SaveControlStatus();
    dialog.DestroyWindow();
  }
  HKEY values = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (dialogsKey + L"\\Remembering_dialog\\Values").c_str(), 0, KEY_READ,
                          &values),
            ERROR_SUCCESS);
  DWORD bytes = 0;
  // With no data buffer the call reports only the size, here 301 characters because the
  // terminating null is stored too.
  EXPECT_EQ(RegQueryValueExW(values, L"Control#1002_WindowText", nullptr, nullptr, nullptr, &bytes), ERROR_SUCCESS);
  EXPECT_EQ(bytes, (longName.size() + 1) * sizeof(wchar_t));
  RegCloseKey(values);

  RememberingDialog dialog(resources);
  dialog.registrations = {{kName, kKvRememberValue}};
  // The text set here shows that an overlong value is treated like a missing one: the field is
  // neither emptied nor filled with a shortened text.
  dialog.beforeLoad = [](RememberingDialog& d) { d.SetDlgItemText(kName, L"as it was"); };
  ASSERT_TRUE(dialog.Create(kRememberingDialog));
  EXPECT_EQ(textOf(*dialog.GetDlgItem(kName)), L"as it was");
  dialog.DestroyWindow();
}

}  // namespace
