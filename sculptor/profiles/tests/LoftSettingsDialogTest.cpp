// LOFT's settings dialog driven as a person would: the settings shown as
// the variables hold them, the controls each setting enables, the draft
// fields' checks, the preview box remembered, and OK taking the preview as
// the result.
#include "ExtrudeTestSupport.h"
#include "../../frame/tests/PrimitiveTestSupport.h"

#include <sculptor/profiles/LoftSettingsDialog.h>

#include <host/Editor.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLoftedSurface.h>
#include <mfc/DialogDriver.h>
#include <mfc/DialogScript.h>
#include <mfc/MessageBox.h>
#include <mfc/WinUser.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace boxtest;
using namespace extrudetest;
using primitivetest::readReal;
using primitivetest::setReal;

namespace {

using Dialog = CKvLoftParamSetDlg;

// Each test opens the dialog through settings(), whose queued handler runs while LOFT is waiting
// on the modal dialog. Checks on the drawing and the variables come after that, once the command
// has ended.
class LoftSettings : public ExtrudeCommand {
 protected:
  void SetUp() override {
    ExtrudeCommand::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so it has to be asked
    // about here before commands are run.
    if (HasFatalFailure()) return;
    run(L"LOFT MO\n\n");
    ASSERT_EQ(setShort(L"DELOBJ", 0), RTNORM);
    ASSERT_EQ(setShort(L"LOFTNORMALS", 1), RTNORM);
    // 7 leaves out the 8 that ClosedBoxDisablesNormalToAndDraftAngles adds to get 15, so the
    // Closed box starts unchecked.
    ASSERT_EQ(setShort(L"LOFTPARAM", 7), RTNORM);
    // Dialogs are wanted even from a script.
    dialogBefore = kvedInitDialog(1);
    zarnClearMessageBoxRecords();
    // Radius 4 at height 0 and radius 2 at height 6. The ruled solid between them has volume
    // π·6/3·(16 + 8 + 4) = 56π.
    run(L"CIRCLE 0,0 4\nCIRCLE 0,0,6 2\n");
    zarnCommandLine().clear();
  }
  // A handler that was queued but never reached holds references into a finished settings() call,
  // so it is dropped before anything else runs.
  void TearDown() override {
    zarnClearModalHandlers();
    kvedInitDialog(dialogBefore);
    ExtrudeCommand::TearDown();
  }

  int dialogBefore = 0;

  // LOFT with the two circles and Settings; `act` drives the dialog; what
  // follows the dialog is typed after it.
  INT_PTR settings(const std::function<void(Dialog&, ZarnDialogDriver&)>& act, const wchar_t* after = L"") {
    // Queued before the script starts, because the dialog opens and closes inside zarnRunScript.
    // `act` must end with OK, Cancel or Escape so that the modal dialog closes.
    zarnQueueModalHandler([&](CDialog& live) {
      ZarnDialogDriver driver(live);
      act(static_cast<Dialog&>(live), driver);
    });
    // The points 4,0 and 2,0 lie on the two circles, the empty line ends the selection, and S
    // answers the option prompt.
    std::wstring script = L"LOFT 4,0 2,0\n\nS\n";
    script += after;
    zarnEditorInput().queue(script.c_str());
    zarnRunScript();
    const std::vector<ZarnModalRecord> records = zarnModalRecords();
    // -1 means that no dialog came up; it equals neither IDOK nor IDCANCEL.
    if (records.empty()) return -1;
    EXPECT_EQ(records.back().templateId, 2500u);
    return records.back().result;
  }
};

// Counts both kinds of result, so a loft is noticed whether it came out as a solid or as a
// surface.
size_t loftCount() { return entitiesOf<OdDb3dSolid>().size() + entitiesOf<OdDbLoftedSurface>().size(); }

struct ShownCase {
  short normals;
  int checked;   // radio button
  // For LOFTNORMALS 2 to 5 the item is the value less 2, so 4 shows item 2. The other values show
  // item 3 in a disabled list.
  int listItem;  // of 2501
  bool listEnabled;
  bool fieldsEnabled;
  bool closedEnabled;
};

// Lets gtest name the failing case by its variable value.
std::ostream& operator<<(std::ostream& out, const ShownCase& c) { return out << "LOFTNORMALS " << c.normals; }

const ShownCase kShownCases[] = {
    {0, Dialog::kRuled, 3, false, false, true},       {1, Dialog::kSmoothFit, 3, false, false, true},
    {2, Dialog::kNormalTo, 0, true, false, false},    {3, Dialog::kNormalTo, 1, true, false, false},
    {4, Dialog::kNormalTo, 2, true, false, false},    {5, Dialog::kNormalTo, 3, true, false, false},
    {6, Dialog::kDraftAngles, 3, false, true, false},
};

class LoftSettingsShown : public LoftSettings, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(LoftSettingsShown, AsTheVariablesSay) {
  const ShownCase& c = GetParam();
  ASSERT_EQ(setShort(L"LOFTNORMALS", c.normals), RTNORM);
  settings([&](Dialog&, ZarnDialogDriver& driver) {
    for (int radio : {Dialog::kRuled, Dialog::kSmoothFit, Dialog::kNormalTo, Dialog::kDraftAngles})
      EXPECT_EQ(driver.checkState(radio), radio == c.checked ? BST_CHECKED : BST_UNCHECKED) << radio;
    EXPECT_EQ(driver.selection(Dialog::kNormalList), c.listItem);
    EXPECT_EQ(driver.enabled(Dialog::kNormalList), c.listEnabled);
    for (int field : {Dialog::kStartAngleField, Dialog::kEndAngleField, Dialog::kStartMagnitude, Dialog::kEndMagnitude})
      EXPECT_EQ(driver.enabled(field), c.fieldsEnabled) << field;
    EXPECT_EQ(driver.enabled(Dialog::kClosed), c.closedEnabled);
    // Cancel goes back to LOFT's option prompt. Nothing is typed after it, so the command ends
    // without making a loft.
    driver.cancel();
  });
  EXPECT_EQ(loftCount(), 0u) << "the input ran out at the option prompt";
  EXPECT_EQ(readShort(L"LOFTNORMALS"), c.normals);
}

INSTANTIATE_TEST_SUITE_P(Normals, LoftSettingsShown, ::testing::ValuesIn(kShownCases));

// The two settings block each other: Closed is checked, which disables Normal To and Draft Angles,
// while the selected Draft Angles disables Closed. The selected radio button stays checked and its
// fields stay usable.
TEST_F(LoftSettings, ClosedBoxDisablesNormalToAndDraftAngles) {
  ASSERT_EQ(setShort(L"LOFTNORMALS", 6), RTNORM);
  ASSERT_EQ(setShort(L"LOFTPARAM", 15), RTNORM);
  settings([](Dialog&, ZarnDialogDriver& driver) {
    EXPECT_EQ(driver.checkState(Dialog::kClosed), BST_CHECKED);
    EXPECT_FALSE(driver.enabled(Dialog::kClosed));
    EXPECT_FALSE(driver.enabled(Dialog::kNormalTo));
    EXPECT_FALSE(driver.enabled(Dialog::kDraftAngles));
    EXPECT_EQ(driver.checkState(Dialog::kDraftAngles), BST_CHECKED);
    EXPECT_TRUE(driver.enabled(Dialog::kStartAngleField));
    driver.cancel();
  });
}

TEST_F(LoftSettings, RuledAndOkMakeTheRuledFrustumTheResult) {
  // With no decimals in angles, the π/2 held in radians reads as "90".
  ASSERT_EQ(setShort(L"AUPREC", 0), RTNORM);
  const INT_PTR result = settings([](Dialog&, ZarnDialogDriver& driver) {
    EXPECT_EQ(driver.text(Dialog::kStartAngleField), L"90");
    driver.click(Dialog::kRuled);
    driver.ok();
  });
  EXPECT_EQ(result, IDOK);
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  EXPECT_NEAR(volumeOf(solids.front()), 56 * kPi, 1e-6 * 56 * kPi);
  // Still the 1 from SetUp although Ruled was clicked: the choice reaches the solid through the
  // dialog's options, not through the variable.
  EXPECT_EQ(readShort(L"LOFTNORMALS"), 1) << "the dialog writes no variable at OK";
  EXPECT_EQ(entitiesOf<OdDbCircle>().size(), 2u);
}

TEST_F(LoftSettings, AnAngleWithATrailingBlankIsRefusedAndKeepsTheFocus) {
  ASSERT_EQ(setShort(L"LOFTNORMALS", 6), RTNORM);
  settings([](Dialog& dialog, ZarnDialogDriver& driver) {
    driver.type(Dialog::kStartAngleField, L"45 ");
    // Typing in another field takes the focus from the angle, and that is what sets off its check.
    // The refused text leaves the working option at π/2.
    driver.type(Dialog::kEndMagnitude, L"0");  // leaves the angle
    EXPECT_EQ(::GetFocus(), driver.item(Dialog::kStartAngleField)) << "the focus goes back";
    EXPECT_DOUBLE_EQ(dialog.workingOptions().draftStart(), kHalfPi);
    driver.type(Dialog::kStartAngleField, L"45");
    driver.type(Dialog::kEndMagnitude, L"0");
    EXPECT_NEAR(dialog.workingOptions().draftStart(), kPi / 4, 1e-12);
    driver.cancel();
  });
  const std::vector<ZarnMessageBoxRecord> boxes = zarnMessageBoxRecords();
  // One box for two attempts: "45" without the blank passed silently.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes.front().text, L"拔模斜度无效，请输入新角度。");
  // Even the accepted 45° stayed in the working options, unlike a magnitude, which goes to its
  // variable when its field is left.
  EXPECT_DOUBLE_EQ(readReal(L"LOFTANG1"), kHalfPi) << "the angle is not written";
}

TEST_F(LoftSettings, AMagnitudeIsWrittenAtOnceAndKeptAfterCancel) {
  ASSERT_EQ(setShort(L"LOFTNORMALS", 6), RTNORM);
  settings([](Dialog&, ZarnDialogDriver& driver) {
    driver.type(Dialog::kStartMagnitude, L"0.5");
    driver.type(Dialog::kEndAngleField, L"90");  // leaves the magnitude
    // Read while the dialog is still open, to show that the write does not wait for OK.
    EXPECT_DOUBLE_EQ(readReal(L"LOFTMAG1"), 0.5);
    driver.cancel();
  });
  EXPECT_DOUBLE_EQ(readReal(L"LOFTMAG1"), 0.5);
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
  // Cancel does not undo the write and this fixture's SetUp does not set LOFTMAG1, so the 0.5
  // would otherwise carry over to later tests.
  ASSERT_EQ(setReal(L"LOFTMAG1", 0.0), RTNORM);
}

TEST_F(LoftSettings, OkWithAnInvalidMagnitudeKeepsTheDialogOpen) {
  ASSERT_EQ(setShort(L"LOFTNORMALS", 6), RTNORM);
  const INT_PTR result = settings([](Dialog& dialog, ZarnDialogDriver& driver) {
    driver.type(Dialog::kEndMagnitude, L"abc");
    driver.ok();
    EXPECT_TRUE(::IsWindow(dialog.m_hWnd)) << "still open";
    // The refused OK left the dialog running, so it has to be cancelled here; this is why the
    // result is IDCANCEL.
    driver.cancel();
  });
  EXPECT_EQ(result, IDCANCEL);
  const std::vector<ZarnMessageBoxRecord> boxes = zarnMessageBoxRecords();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.front().text, L"幅值无效，请输入有效值。");
}

// Escape skips the check that leaving the field or pressing OK would make, so no message box
// appears.
TEST_F(LoftSettings, EscapeWhileAnInvalidAngleIsTypedCancelsQuietly) {
  ASSERT_EQ(setShort(L"LOFTNORMALS", 6), RTNORM);
  const INT_PTR result = settings([](Dialog&, ZarnDialogDriver& driver) {
    driver.type(Dialog::kStartAngleField, L"xyz");
    driver.pressEscape();
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
}

TEST_F(LoftSettings, ThePreviewBoxIsRemembered) {
  UINT chosen = BST_UNCHECKED;
  settings([&](Dialog&, ZarnDialogDriver& driver) {
    // Picks the opposite of the state found, so the test does not depend on what an earlier run
    // left in the box.
    chosen = driver.checkState(Dialog::kPreview) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    driver.check(Dialog::kPreview, chosen);
    driver.ok();
  });
  ASSERT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u) << transcript();
  // Clears the first solid and draws the circles again, so the second loft has the same picks and
  // the final count is its solid alone.
  run(L"ERASE ALL\n\nCIRCLE 0,0 4\nCIRCLE 0,0,6 2\n");
  settings([&](Dialog&, ZarnDialogDriver& driver) {
    EXPECT_EQ(driver.checkState(Dialog::kPreview), chosen);
    driver.ok();
  });
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u) << transcript();
}

}  // namespace
