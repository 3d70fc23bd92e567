// The layer settings dialog as a person uses it: what it opens with, what
// OK writes back to the system variables and the profile, the fade value's
// checks, and the button of the modal manager that opens it.
#include "LayerManagerSupport.h"

#include <strata/panes/LayerSetting.h>

#include <host/HelpCalls.h>
#include <host/UiLibrary.h>
#include <kitbase/utils/KvEdRegistry.h>
#include <mfc/DialogDriver.h>

namespace {

// Reads the 16-bit member of the result buffer, so it suits short integer variables only. The
// colour variable further down is a long and is read directly.
short shortVar(const wchar_t* name) {
  resbuf value{};
  EXPECT_EQ(kvedGetVar(name, &value), RTNORM);
  return value.resval.rint;
}

// Each test stores variables or profile texts, runs the dialog through run() and reads back what
// was stored. The actions play inside the modal loop, so checks on the controls belong in the
// callback and checks on stored values after it.
class LayerSettingTest : public StrataSessionTest {
 protected:
  // A missing key or value gives an empty text, so a caller cannot tell it from a stored empty
  // one.
  static CString profileText(const wchar_t* key, const wchar_t* name) {
    CKvEdRegistry profile, sub;
    CString text;
    if (CKvEdRegistry::GetCurrentProfileKey(profile) == ERROR_SUCCESS && profile.openSubKey(key, sub) == ERROR_SUCCESS)
      sub.GetValueS(name, text);
    return text;
  }
  static void putProfileText(const wchar_t* key, const wchar_t* name, const wchar_t* text) {
    CKvEdRegistry profile, sub;
    // A failed ASSERT leaves only this helper. The calling test goes on without the text having
    // been stored.
    ASSERT_EQ(CKvEdRegistry::GetCurrentProfileKey(profile), ERROR_SUCCESS);
    ASSERT_EQ(profile.openSubKey(key, sub), ERROR_SUCCESS);
    sub.SetValueS(name, text);
  }
  // Runs the dialog with the person's actions; the dialog's result.
  static INT_PTR run(const std::function<void(CDialog&, ZarnDialogDriver&)>& act) {
    // Queued before DoModal(), which blocks until the dialog closes. Capturing act by reference is
    // fine because the handler runs while run() is still active.
    zarnQueueModalHandler([&](CDialog& dialog) {
      ZarnDialogDriver driver(dialog);
      act(dialog, driver);
    });
    // The resource handle is shared module state. It is saved before the dialog is constructed and
    // put back after it closes, so one run cannot influence the next.
    const HINSTANCE previous = AfxGetResourceHandle();
    CLayerSetting settings(nullptr, getModuleResourceHandle());
    const INT_PTR result = settings.DoModal();
    AfxSetResourceHandle(previous);
    return result;
  }
};

TEST_F(LayerSettingTest, NotificationOpensAsStoredAndOkKeepsTheChosenEvents) {
  // The size of the number holds the events as bits and its sign tells whether notification is on.
  // -5 is 4 + 1 switched off, so two boxes are checked but disabled; 34 is 32 + 2 switched on.
  const struct {
    short stored;
    bool notify;
    std::vector<int> events;
    bool turnOn;
    short written;
  } cases[] = {
      {-5, false, {34012, 34009}, false, -5},  // off, with PLOT and xref events chosen
      {0, false, {}, true, 0},                 // turned on with no event
      {34, true, {34007, 34010}, false, 34},
  };
  // The check for new layers has to be on, because switching it off disables the event boxes
  // whatever LAYERNOTIFY says.
  setShort(L"LAYEREVAL", 1);
  for (const auto& each : cases) {
    SCOPED_TRACE(each.stored);
    setShort(L"LAYERNOTIFY", each.stored);
    EXPECT_EQ(run([&](CDialog&, ZarnDialogDriver& driver) {
                EXPECT_EQ(driver.checkState(34006) == BST_CHECKED, each.notify);
                for (int id : {34007, 34008, 34009, 34010, 34011, 34012}) {
                  const bool chosen = std::find(each.events.begin(), each.events.end(), id) != each.events.end();
                  EXPECT_EQ(driver.checkState(id) == BST_CHECKED, chosen) << id;
                  EXPECT_EQ(driver.enabled(id), each.notify) << id;
                }
                // The click comes after the checks, which describe the dialog as it opened.
                if (each.turnOn) driver.click(34006);
                driver.ok();
              }),
              IDOK);
    EXPECT_EQ(shortVar(L"LAYERNOTIFY"), each.written);
  }
}

TEST_F(LayerSettingTest, UncheckingTheCheckForNewLayersDisablesEverythingBelowIt) {
  setShort(L"LAYERNOTIFY", 3);
  // A value of 2 opens with 34005 checked. The events in LAYERNOTIFY, 3 = 2 + 1, must survive the
  // check being switched off.
  setShort(L"LAYEREVAL", 2);
  run([&](CDialog&, ZarnDialogDriver& driver) {
    EXPECT_EQ(driver.checkState(34005), static_cast<UINT>(BST_CHECKED));
    EXPECT_TRUE(driver.enabled(34012));
    driver.click(34002);
    for (int id : {34004, 34005, 34006, 34007, 34008, 34009, 34010, 34011, 34012}) EXPECT_FALSE(driver.enabled(id)) << id;
    driver.ok();
  });
  EXPECT_EQ(shortVar(L"LAYEREVAL"), 0);
  EXPECT_EQ(shortVar(L"LAYERNOTIFY"), 3) << "the events stay chosen";
}

TEST_F(LayerSettingTest, IsolationAndFadeComeBackAsStoredAndGoOutAsChosen) {
  // A negative value keeps the fade amount while fading is off: the slider still shows 50, but box
  // 34014 is unchecked.
  setShort(L"LAYLOCKFADECTL", -50);
  run([&](CDialog& dialog, ZarnDialogDriver& driver) {
    EXPECT_EQ(driver.checkState(34015), static_cast<UINT>(BST_CHECKED)) << "no stored isolation: off";
    EXPECT_EQ(driver.checkState(34017), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(driver.checkState(34014), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_FALSE(driver.enabled(34014));
    EXPECT_EQ(::SendMessageW(driver.item(34021), TBM_GETPOS, 0, 0), 50);
    // Choosing 34013 swaps the two groups: 34014 becomes available and 34016 is disabled. Checking
    // 34014 then releases the slider.
    driver.click(34013);
    EXPECT_TRUE(driver.enabled(34014));
    EXPECT_FALSE(driver.enabled(34016));
    driver.click(34014);
    EXPECT_TRUE(driver.enabled(34021));
    driver.ok();
  });
  EXPECT_EQ(profileText(L"Dialogs\\LayerTools", L"ISO_Vpfreeze"), L"2");
  // Only the sign changed: fading was switched on and the amount of 50 was kept.
  EXPECT_EQ(shortVar(L"LAYLOCKFADECTL"), 50);

  // The stored text covers both groups: 2 stands for 34013, while 1 and 0 stand for 34015 with
  // 34017 or 34016 chosen below it.
  putProfileText(L"Dialogs\\LayerTools", L"ISO_Vpfreeze", L"1");
  run([&](CDialog&, ZarnDialogDriver& driver) {
    EXPECT_EQ(driver.checkState(34017), static_cast<UINT>(BST_CHECKED));
    driver.click(34016);
    driver.ok();
  });
  EXPECT_EQ(profileText(L"Dialogs\\LayerTools", L"ISO_Vpfreeze"), L"0");
}

TEST_F(LayerSettingTest, TheFadeBoxTakesWholeNumbersFrom0To90Only) {
  setShort(L"LAYLOCKFADECTL", 30);
  // With 2 stored and a positive fade value the dialog opens with the fade controls in use, so the
  // box can be typed into straight away.
  putProfileText(L"Dialogs\\LayerTools", L"ISO_Vpfreeze", L"2");
  const struct {
    const wchar_t* typed;
    int slider;
    bool warned;
  } cases[] = {{L"45", 45, false}, {L"45.5", 30, true}, {L"-1", 30, true}, {L"91", 30, true}, {L"abc", 30, true}};
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.typed, each.typed + wcslen(each.typed)));
    zarnClearMessageBoxRecords();
    run([&](CDialog& dialog, ZarnDialogDriver& driver) {
      ::SetFocus(driver.item(34020));
      // The focus is put into the box before typing and moved to another control afterwards, so
      // the entry is finished the way a person leaves a field.
      driver.type(34020, each.typed);
      ::SetFocus(driver.item(34019));
      EXPECT_EQ(::SendMessageW(driver.item(34021), TBM_GETPOS, 0, 0), each.slider);
      // Cancelling keeps 30 stored, so every case starts from the same value.
      driver.cancel();
    });
    EXPECT_EQ(zarnMessageBoxRecords().size(), each.warned ? 1u : 0u);
    if (each.warned) {
      EXPECT_EQ(zarnMessageBoxRecords()[0].text, strataText(21018).GetString());
      EXPECT_EQ(zarnMessageBoxRecords()[0].caption, L"Tessarix") << "the host's box takes the product's title";
    }
  }
  // Letters and OK: the last good value is stored without a word.
  zarnClearMessageBoxRecords();
  run([&](CDialog&, ZarnDialogDriver& driver) {
    ::SetFocus(driver.item(34020));
    driver.type(34020, L"xyz");
    ::SetFocus(driver.item(IDOK));
    driver.ok();
  });
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
  EXPECT_EQ(shortVar(L"LAYLOCKFADECTL"), 30);
}

TEST_F(LayerSettingTest, TheOverrideColourComesFromTheProfileAndGoesToTheHost) {
  putProfileText(L"General", L"VPOverrideBackgroundColor", L"255,0,0");
  run([&](CDialog& dialog, ZarnDialogDriver& driver) {
    // FromHandlePermanent() finds only windows that already have a C++ object. FromHandle() could
    // hand out a temporary plain CWnd, on which the cast would fail.
    auto* combo = dynamic_cast<CKvUiTrueColorComboBox*>(CWnd::FromHandlePermanent(driver.item(34003)));
    ASSERT_NE(combo, nullptr);
    const OdCmColor shown = combo->GetCurrentItemColor();
    EXPECT_EQ(shown.red(), 255);
    EXPECT_EQ(shown.green(), 0);
    EXPECT_EQ(combo->FindItemByColor(OdCmColor(OdCmEntityColor::kByLayer)), 0xFFFF) << "no ByLayer entry";
    driver.ok();
  });
  EXPECT_EQ(kvuiGetVpOverrideBackgroundColor(), RGB(255, 0, 0));
  resbuf value{};
  ASSERT_EQ(kvedGetVar(L"VPOVERRIDEBACKGROUNDCOLOR", &value), RTNORM);
  // A COLORREF keeps red in its lowest byte, so pure red is the number 255.
  EXPECT_EQ(value.resval.rlong, 255);
  EXPECT_EQ(profileText(L"General", L"VPOverrideBackgroundColor"), L"255,0,0");

  // The profile may also hold a single colour index instead of three components.
  putProfileText(L"General", L"VPOverrideBackgroundColor", L"1");
  run([&](CDialog&, ZarnDialogDriver& driver) {
    auto* combo = dynamic_cast<CKvUiTrueColorComboBox*>(CWnd::FromHandlePermanent(driver.item(34003)));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCurrentItemColor(), OdCmColor::fromIndex(1));
    // 9 is IDHELP. Help leaves the dialog open, so it still has to be cancelled.
    driver.click(9);
    driver.cancel();
  });
  ASSERT_FALSE(zarnHelpLog().empty());
  EXPECT_EQ(zarnHelpLog().back().topic, L"_LAYER");
  EXPECT_EQ(kvuiGetVpOverrideBackgroundColor(), RGB(255, 0, 0)) << "Cancel leaves the setting";
}

class LayerSettingButtonTest : public LayerManagerTest {};

TEST_F(LayerSettingButtonTest, TheManagersSettingsButtonOpensTheDialog) {
  setShort(L"SHOWLAYERUSAGE", 1);
  run([&](CLayerManage& manager) {
    // Queued while the manager's own dialog is running, so this handler is taken by the settings
    // dialog that opens on top of it.
    zarnQueueModalHandler([](CDialog& dialog) {
      ZarnDialogDriver driver(dialog);
      driver.click(34019);
      driver.ok();
    });
    // SendMessage() returns only after the command is handled, so the settings dialog has opened
    // and closed before the manager is cancelled.
    manager.SendMessage(WM_COMMAND, MAKEWPARAM(1009, BN_CLICKED), 0);
    act(manager, L"cancel");
  });
  bool shown = false;
  for (const ZarnModalRecord& record : zarnModalRecords()) shown = shown || record.templateId == 305;
  EXPECT_TRUE(shown);
  // OK in the settings dialog has already stored the change, and cancelling the manager does not
  // take it back.
  EXPECT_EQ(shortVar(L"SHOWLAYERUSAGE"), 0);
}

}  // namespace
