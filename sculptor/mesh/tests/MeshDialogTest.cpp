// The Mesh Primitive Options dialog opened from MESH's Tessellation
// keyword and worked by script lines as a person would: the primitives'
// lists, values typed into them and refused out of range, and the DIVMESH*
// variables written on OK only.
#include "MeshTestSupport.h"

#include <sculptor/frame/dialogs/KvMessageDlg.h>
#include <sculptor/mesh/MeshSetDialog.h>
#include <win32/Utf16.h>

#include <kitbase/utils/KvEdRegistry.h>
#include <kitbase/utils/SystemVariables.h>

#include <mfc/DialogDriver.h>
#include <mfc/DialogScript.h>
#include <mfc/ScriptLines.h>

#include <testing/TestSupport.h>
#include <win32/Gdi.h>

#include <cstdlib>
#include <functional>
#include <iostream>

using namespace meshtest;

namespace {

// Distinct values inside every range, so that a division written to the
// wrong variable shows.
constexpr short kKnown[CKvMeshSetDilog::kDivisionCount] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                                           15, 16, 17, 18, 19, 20, 21, 22, 23, 24};

// The result follows the order of kVariables, so position i lines up with kKnown[i] and with the
// indices given to known(). The status of getVar is not looked at: value starts at 0, which is
// none of the known values, so a read that leaves it alone shows as a mismatch.
std::vector<short> divisionVariables() {
  std::vector<short> values;
  for (const wchar_t* name : CKvMeshSetDilog::kVariables) {
    short value = 0;
    jwutads::getVar(name, value, true);
    values.push_back(value);
  }
  return values;
}

// Gives each division variable its value from kKnown before a test and puts the earlier values
// back after it. A test states its result as known() plus the entries that should differ, so one
// comparison also proves that no other variable was touched.
class MeshDialog : public MeshCommand {
 protected:
  void SetUp() override {
    MeshCommand::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only, so the failure has to be
    // asked for here before the registry and the variables are changed.
    if (HasFatalFailure()) return;
    zarnClearModalRecords();
    zarnClearScriptLines();
    CKvEdRegistry profile;
    ASSERT_EQ(CKvEdRegistry::GetCurrentProfileKey(profile), 0);
    // What an earlier run of the dialog kept in the profile, such as an unticked automatic update,
    // must not decide how it opens in this test.
    profile.DeleteSubKey(CKvMeshSetDilog::kSettingsKey);
    // Saved before the loop below overwrites them. When SetUp stops earlier, m_saved stays empty
    // and TearDown, which still runs, writes no variable.
    m_saved = divisionVariables();
    for (int i = 0; i < CKvMeshSetDilog::kDivisionCount; ++i)
      ASSERT_EQ(jwutads::setVar(CKvMeshSetDilog::kVariables[i], kKnown[i], true), RTNORM);
  }
  // The variables are the profile's: the next tests find them as they were.
  void TearDown() override {
    for (size_t i = 0; i < m_saved.size(); ++i) jwutads::setVar(CKvMeshSetDilog::kVariables[i], m_saved[i], true);
    CKvEdRegistry profile;
    if (CKvEdRegistry::GetCurrentProfileKey(profile) == 0) profile.DeleteSubKey(CKvMeshSetDilog::kSettingsKey);
    MeshCommand::TearDown();
  }
  // Each change is a pair of index and value laid over a copy of kKnown: known({{0, 5}}) is 5, 5,
  // 6, 7 and so on, where kKnown begins 4, 5, 6, 7. The index is not checked, so it must stay
  // below kDivisionCount.
  static std::vector<short> known(std::initializer_list<std::pair<int, short>> changes = {}) {
    std::vector<short> values(std::begin(kKnown), std::end(kKnown));
    for (const auto& change : changes) values[static_cast<size_t>(change.first)] = change.second;
    return values;
  }

 private:
  std::vector<short> m_saved;
};

// The option prompt's count: shown again after Settings ends.
int optionPrompts() {
  // Counts by the "(SE)]" in the prompt's text, which tells the option prompt from the other
  // prompts in the log. The log runs on between commands, so a test clears it before the run it
  // wants to count.
  int count = 0;
  for (const ZarnPromptRecord& record : zarnPromptLog())
    if (record.prompt.find(L"(SE)]") != std::wstring::npos) ++count;
  return count;
}

// The lines after T go to the dialog: a click into the first row of the box, 5 typed over its 4,
// Enter to take it, then OK. Nothing is left for the option prompt that comes back, which is why
// MESH ends with RTCAN although the dialog ended with IDOK.
TEST_F(MeshDialog, OkWritesTheTypedDivisionAndShowsTheOptionPromptAgain) {
  zarnClearPromptLog();
  EXPECT_EQ(runMesh(L"SE\nT\nclickat 255 120 30\ntype 1024 5\nkey Enter\nok\n"), RTCAN) << transcript();
  ASSERT_EQ(zarnModalRecords().size(), 1u) << transcript();
  EXPECT_EQ(zarnModalRecords()[0].templateId, 3600u);
  EXPECT_EQ(zarnModalRecords()[0].result, IDOK);
  EXPECT_EQ(divisionVariables(), known({{0, 5}}));
  EXPECT_EQ(optionPrompts(), 2) << transcript();
  EXPECT_TRUE(zarnScriptLineReports().empty());
}

// Enter has already taken the 5 and the tree has moved on to another primitive when Cancel comes,
// so the edit is held by the dialog at that point and must still not reach the variable.
TEST_F(MeshDialog, CancelAfterEditsWritesNothing) {
  zarnClearPromptLog();
  EXPECT_EQ(runMesh(L"SE\nT\nclickat 255 120 30\ntype 1024 5\nkey Enter\ntree 3602 球体\ncancel\n"), RTCAN);
  ASSERT_EQ(zarnModalRecords().size(), 1u) << transcript();
  EXPECT_EQ(zarnModalRecords()[0].result, IDCANCEL);
  EXPECT_EQ(divisionVariables(), known());
  EXPECT_EQ(optionPrompts(), 2) << "Cancel also shows the option prompt again";
}

TEST_F(MeshDialog, OkWritesAllTwentyOneEvenWhenNoneChanged) {
  // Values the dialog never showed: OK puts its own copy back.
  runMesh(L"SE\nT\nok\n");
  ASSERT_EQ(zarnModalRecords().size(), 1u);
  EXPECT_EQ(zarnModalRecords()[0].result, IDOK);
  EXPECT_EQ(divisionVariables(), known());
}

// One value typed into one cell. row counts from 0 within the primitive's list, while division is
// the index into kVariables over all primitives: the cone's first row is division 3, after the
// three of the box. For a refused value, expected is the entry of kKnown that was there before.
struct TypedCase {
  const char* name;
  const wchar_t* select;  // the tree line, or empty for the box
  int row;
  const wchar_t* typed;
  int division;
  short expected;
  const wchar_t* message;  // empty: none shown
  const wchar_t* key = L"Tab";  // that leaves the cell
};

std::ostream& operator<<(std::ostream& out, const TypedCase& c) { return out << c.name; }

class MeshDialogTyped : public MeshDialog, public ::testing::WithParamInterface<TypedCase> {};

// The numbers sit at the edges of the ranges or test the conversion. 0.9 is cut to 0 and falls
// below 1, while 12.7 is cut to 12 and kept. 65539 would become 3 if it were squeezed into 16
// bits, since 65539 - 65536 = 3, and would then pass as valid; it has to be refused as the large
// number it is.
const TypedCase kTypedCases[] = {
    {"ConeAxisTwoIsRefused", L"tree 3602 圆锥体", 0, L"2", 3, 7, L"此设置的可接受范围为3和256之间。"},
    {"ThreeHundredInABoxRowIsRefused", L"", 1, L"300", 1, 5, L"此设置的可接受范围为1和256之间。"},
    {"PointNineIsZeroAndRefused", L"", 0, L"0.9", 0, 4, L"此设置的可接受范围为1和256之间。"},
    // Enter on the last row keeps the focus in the cell: OK takes the value.
    {"EnterOnTheLastRowThenOk", L"", 2, L"7", 2, 7, L"", L"Enter"},
    {"TwelvePointSevenIsTwelve", L"", 1, L"12.7", 1, 12, L""},
    {"NotANumberKeepsTheValueSilently", L"", 0, L"abc", 0, 4, L""},
    {"BeyondAShortIsRefusedNotWrapped", L"", 0, L"65539", 0, 4, L"此设置的可接受范围为1和256之间。"},
    {"SphereHeightUpTo1024", L"tree 3602 球体", 1, L"1024", 13, 1024, L""},
    {"SphereAxisTwoIsRefused", L"tree 3602 球体", 0, L"2", 12, 16, L"此设置的可接受范围为3和512之间。"},
    {"WedgeSlopeAbove64IsRefused", L"tree 3602 楔体", 3, L"65", 17, 21, L"此设置的可接受范围为1和64之间。"},
    {"TorusRadiusRowHoldsThePath", L"tree 3602 圆环体", 0, L"3", 19, 3, L""},
    {"TorusSweepRowHoldsTheSection", L"tree 3602 圆环体", 1, L"511", 20, 511, L""},
    {"CylinderBaseOne", L"tree 3602 圆柱体", 2, L"1", 8, 1, L""},
    {"PyramidHeightTwo", L"tree 3602 棱锥体", 1, L"2", 10, 2, L""},
};

// Two dialogs can be modal at once here. The queued handler works the options dialog, and the
// handler set inside it answers the message that a refused value brings up, noting its text. A
// refused value leaves the old division in place, so the OK at the end of the script still
// succeeds.
TEST_P(MeshDialogTyped, TheRowsRangeDecides) {
  const TypedCase& c = GetParam();
  std::vector<std::wstring> messages;
  zarnQueueModalHandler([&](CDialog& live) {
    zarnSetModalHandler([&](CDialog& message) {
      // The text is read before cancel() closes the message. The cast rests on the message box
      // being the one dialog that opens over the options dialog in these scripts.
      messages.push_back(static_cast<CKvMessageDlg&>(message).messageLine(0).GetString());
      ZarnDialogDriver(message).cancel();
    });
    // The primitive is chosen first and in a drive of its own, because the row looked up below
    // must come from the list as it is filled for that primitive.
    if (*c.select) {
      zarnQueueScriptLines(c.select);
      zarnDriveDialogFromScript(live);
    }
    // The row's editor and the middle of its value, as a person sees them.
    CPropListItem* row = static_cast<CKvMeshSetDilog&>(live).propertyList().getItem(c.row + 1);
    ASSERT_TRUE(row && row->getSubItem());
    // The click position and the editor's control id are taken from the live row, so the table
    // needs neither row heights nor ids. Item 0 is the head, which is why the lookup above adds 1
    // to the row.
    const CRect cell = row->getSubItem()->getRowRect();
    const std::wstring lines = L"clickat 255 120 " + std::to_wstring(cell.CenterPoint().y) + L"\ntype " +
                               std::to_wstring(row->getSubItem()->getControlIds()[0]) + L" " + c.typed +
                               L"\nkey " + c.key + L"\nok\n";
    zarnQueueScriptLines(lines.c_str());
    zarnDriveDialogFromScript(live);
    // The handler refers to a local of this test, so it is taken away once the script has been
    // worked.
    zarnSetModalHandler({});
  });
  runMesh(L"SE\nT\n");
  // A script line that could not be carried out is reported rather than thrown, and without this
  // loop a click that missed would look like a value that was refused.
  for (const std::wstring& report : zarnScriptLineReports()) ADD_FAILURE() << zarnToUtf8(report);
  ASSERT_FALSE(zarnModalRecords().empty());
  EXPECT_EQ(zarnModalRecords().back().templateId, 3600u);
  EXPECT_EQ(zarnModalRecords().back().result, IDOK);
  EXPECT_EQ(divisionVariables(), known({{c.division, c.expected}}));
  if (*c.message) {
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], c.message);
    // The message closes before the dialog beneath it, so its record comes first and the options
    // dialog's is the last one.
    EXPECT_EQ(zarnModalRecords()[0].templateId, 6300u);
    EXPECT_EQ(zarnModalRecords()[0].caption, L"'网格图元' 对话框 - 无效输入");
  } else {
    EXPECT_TRUE(messages.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshDialogTyped, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both runs type 300 into a row that ends at 256. The first has lines for the message, its check
// box and Close. The second has none, so a message that still appeared would add a second record.
// In both the variable keeps its 4.
TEST_F(MeshDialog, TheMessagesCheckBoxSilencesItForLaterRunsAndTheValueIsStillRefused) {
  // The message takes the lines after the typed value: its check box, then Close.
  runMesh(L"SE\nT\nclickat 255 120 30\ntype 1024 300\nkey Enter\ncheck 10001 1\ncancel\nok\n");
  ASSERT_EQ(zarnModalRecords().size(), 2u) << transcript();
  EXPECT_EQ(zarnModalRecords()[0].templateId, 6300u);
  zarnClearModalRecords();
  runMesh(L"SE\nT\nclickat 255 120 30\ntype 1024 300\nkey Enter\nok\n");
  ASSERT_EQ(zarnModalRecords().size(), 1u) << transcript();
  EXPECT_EQ(zarnModalRecords()[0].templateId, 3600u);
  EXPECT_EQ(divisionVariables(), known());
}

TEST_F(MeshDialog, OpensOnTheBoxAndTheRootHidesTheList) {
  // The starting values are the opposite of what the dialog should show when it opens, so a look
  // that never ran fails the checks instead of passing them.
  struct Seen {
    std::wstring selected;
    int cells = 0, collapsed = -1;
    bool listVisible = false, updateNowEnabled = true, viewButtonsEnabled = false, infoVisible = true;
    UINT autoUpdate = 0;
    int levels = 0, level = -1;
  };
  Seen open, root, again;
  auto look = [](CKvMeshSetDilog& dialog, ZarnDialogDriver& driver) {
    Seen seen;
    CTreeCtrl tree;
    HWND treeWindow = driver.item(CKvMeshSetDilog::kTree);
    HTREEITEM item = reinterpret_cast<HTREEITEM>(::SendMessageW(treeWindow, TVM_GETNEXTITEM, TVGN_CARET, 0));
    wchar_t text[64] = {};
    TVITEMW query{};
    query.mask = TVIF_TEXT;
    query.hItem = item;
    query.pszText = text;
    query.cchTextMax = 64;
    ::SendMessageW(treeWindow, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
    seen.selected = text;
    // With no head in the list, cells stays 0 and collapsed stays -1; the root is expected to give
    // 0 cells.
    if (CPropListItem* head = dialog.propertyList().getItem(0)) {
      seen.cells = head->getSubItemCount();
      seen.collapsed = head->isCollapsed();
    }
    seen.listVisible = driver.visible(CKvMeshSetDilog::kList);
    seen.updateNowEnabled = driver.enabled(CKvMeshSetDilog::kUpdateNow);
    // The three states are joined, so true means that all of them are enabled, while false only
    // says that at least one is not.
    seen.viewButtonsEnabled = driver.enabled(3630) && driver.enabled(3633) && driver.enabled(CKvMeshSetDilog::kLevelBox);
    seen.infoVisible = driver.visible(CKvMeshSetDilog::kInfoShown);
    seen.autoUpdate = driver.checkState(CKvMeshSetDilog::kAutoUpdate);
    seen.levels = static_cast<int>(::SendMessageW(driver.item(CKvMeshSetDilog::kLevelBox), CB_GETCOUNT, 0, 0));
    seen.level = driver.selection(CKvMeshSetDilog::kLevelBox);
    return seen;
  };
  zarnQueueModalHandler([&](CDialog& live) {
    auto& dialog = static_cast<CKvMeshSetDilog&>(live);
    ZarnDialogDriver driver(live);
    open = look(dialog, driver);
    // The dialog goes to the root and back to the box, so the third look shows that the list and
    // the view buttons return after having been hidden or disabled.
    zarnQueueScriptLines(L"tree 3602 网格图元\n");
    zarnDriveDialogFromScript(live);
    root = look(dialog, driver);
    zarnQueueScriptLines(L"tree 3602 长方体\n");
    zarnDriveDialogFromScript(live);
    again = look(dialog, driver);
    driver.cancel();
  });
  runMesh(L"SE\nT\n");
  EXPECT_EQ(open.selected, L"长方体");
  EXPECT_EQ(open.cells, 3);
  EXPECT_EQ(open.collapsed, 0);
  EXPECT_TRUE(open.listVisible);
  EXPECT_FALSE(open.updateNowEnabled) << "disabled while the preview updates itself";
  EXPECT_TRUE(open.viewButtonsEnabled);
  EXPECT_FALSE(open.infoVisible);
  EXPECT_EQ(open.autoUpdate, static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(open.levels, 5);
  EXPECT_EQ(open.level, 0);
  EXPECT_EQ(root.selected, L"网格图元");
  EXPECT_FALSE(root.listVisible);
  EXPECT_EQ(root.cells, 0);
  EXPECT_FALSE(root.viewButtonsEnabled);
  EXPECT_TRUE(root.infoVisible);
  EXPECT_EQ(again.cells, 3);
  EXPECT_TRUE(again.listVisible);
  EXPECT_TRUE(again.viewButtonsEnabled);
  EXPECT_FALSE(again.infoVisible);
}

// Three runs build on each other: the first unticks the box and cancels, the second must find it
// ticked, unticks it and ends with OK, and the third must find it unticked. Their order cannot be
// changed.
TEST_F(MeshDialog, TheAutoUpdateBoxIsKeptByOkOnly) {
  UINT reopened = 0;
  bool updateNow = false;
  runMesh(L"SE\nT\ncheck 3606 0\ncancel\n");
  zarnQueueModalHandler([&](CDialog& live) {
    ZarnDialogDriver driver(live);
    reopened = driver.checkState(CKvMeshSetDilog::kAutoUpdate);
    driver.check(CKvMeshSetDilog::kAutoUpdate, BST_UNCHECKED);
    updateNow = driver.enabled(CKvMeshSetDilog::kUpdateNow);
    driver.ok();
  });
  runMesh(L"SE\nT\n");
  EXPECT_EQ(reopened, static_cast<UINT>(BST_CHECKED)) << "Cancel kept nothing";
  EXPECT_TRUE(updateNow);
  zarnQueueModalHandler([&](CDialog& live) {
    reopened = ZarnDialogDriver(live).checkState(CKvMeshSetDilog::kAutoUpdate);
    ZarnDialogDriver(live).cancel();
  });
  runMesh(L"SE\nT\n");
  EXPECT_EQ(reopened, static_cast<UINT>(BST_UNCHECKED));
}

// Row three is the box's last, division 2 with the known value 6, and 300 is above its limit of
// 256. Each script must leave exactly two records, the message and then the dialog: the refused OK
// does not end the dialog and so adds no record of its own.
TEST_F(MeshDialog, AValueRefusedAsOkTakesItKeepsTheDialogOpen) {
  const wchar_t* scripts[] = {
      // A value typed in the last row and not yet taken: OK takes it, the
      // message (Close) refuses it and the dialog stays for a second OK.
      L"SE\nT\nclickat 255 120 72\ntype 1026 300\nok\ncancel\nok\n",
      // Enter in the last row takes it at once: the message comes before OK.
      L"SE\nT\nclickat 255 120 72\ntype 1026 300\nkey Enter\ncancel\nok\n",
  };
  for (const wchar_t* script : scripts) {
    zarnClearModalRecords();
    runMesh(script);
    EXPECT_TRUE(zarnScriptLineReports().empty()) << transcript();
    ASSERT_EQ(zarnModalRecords().size(), 2u) << transcript();
    EXPECT_EQ(zarnModalRecords()[0].templateId, 6300u);
    EXPECT_EQ(zarnModalRecords()[1].templateId, 3600u);
    EXPECT_EQ(zarnModalRecords()[1].result, IDOK);
    EXPECT_EQ(divisionVariables(), known());
  }
}

// Dark pixels of the picture, and whether its border is all white.
struct Picture {
  int dark = 0;
  bool whiteBorder = true;
  // Tells a picture that could not be loaded from one without dark pixels, since both have dark at
  // 0.
  bool read = false;
};

Picture readPicture(const std::string& path) {
  Picture picture;
  HBITMAP bitmap = zarnLoadPng(path.c_str());
  if (!bitmap) return picture;
  picture.read = true;
  BITMAP info{};
  ::GetObjectW(bitmap, sizeof(info), &info);
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  for (int y = 0; y < info.bmHeight; ++y)
    for (int x = 0; x < info.bmWidth; ++x) {
      const COLORREF c = ::GetPixel(dc, x, y);
      const bool dark = GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
      if (dark) ++picture.dark;
      // Compared with pure white, not with the threshold for dark, so even a pale pixel of a line
      // touching the border counts as the mesh leaving its margin.
      if ((x == 0 || y == 0 || x == info.bmWidth - 1 || y == info.bmHeight - 1) && c != RGB(255, 255, 255))
        picture.whiteBorder = false;
    }
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::DeleteObject(bitmap);
  return picture;
}

// The face count tells which mesh the preview holds. With the known divisions 4, 5 and 6 the box
// has 2 * (20 + 30 + 24) = 148 faces, and one level of smoothing splits each into four, 592. Level
// 3 is past the maximum of 2 set here and leaves no mesh.
TEST_F(MeshDialog, ThePreviewShowsTheSampleMeshAtTheChosenLevel) {
  ASSERT_EQ(jwutads::setVar(L"SMOOTHMESHMAXLEV", static_cast<short>(2), true), RTNORM);
  struct Shown {
    const char* what;
    int faces;
  };
  std::vector<Shown> shown;
  zarnQueueModalHandler([&](CDialog& live) {
    auto& dialog = static_cast<CKvMeshSetDilog&>(live);
    ZarnDialogDriver driver(live);
    // Runs the lines and notes the face count right after them; with empty lines it only notes the
    // count, as for the state at opening.
    auto step = [&](const char* what, const wchar_t* lines) {
      if (*lines) {
        zarnQueueScriptLines(lines);
        zarnDriveDialogFromScript(live);
      }
      shown.push_back({what, dialog.preview().faceCount()});
    };
    step("box at opening", L"");
    step("level 1 picked", L"pick 3604 1\n");
    step("level 3 beyond SMOOTHMESHMAXLEV", L"pick 3604 3\n");
    step("level 0, sphere", L"pick 3604 0\ntree 3602 球体\n");
    step("torus", L"tree 3602 圆环体\n");
    step("root", L"tree 3602 网格图元\n");
    // Without automatic updates an edit waits for the update button.
    zarnQueueScriptLines(L"tree 3602 长方体\ncheck 3606 0\n");
    zarnDriveDialogFromScript(live);
    // The id comes from the row just filled for the box. Typing 1 for the length must leave the
    // count at 148 until button 3607 is clicked, and then give 2 * (5 + 30 + 6) = 82.
    const UINT lengthCell = dialog.propertyList().getItem(1)->getSubItem()->getControlIds()[0];
    step("box, no automatic update",
         (L"clickat 255 120 30\ntype " + std::to_wstring(lengthCell) + L" 1\nkey Tab\n").c_str());
    step("updated", L"click 3607\n");
    driver.cancel();
  });
  runMesh(L"SE\nT\n");
  // Set before the assertions, as a failed ASSERT leaves the test at once and the tests after it
  // would run with a maximum of 2.
  jwutads::setVar(L"SMOOTHMESHMAXLEV", static_cast<short>(4), true);
  const std::vector<std::pair<std::string, int>> expected = {
      {"box at opening", 2 * (4 * 5 + 5 * 6 + 6 * 4)},
      {"level 1 picked", 4 * 2 * (4 * 5 + 5 * 6 + 6 * 4)},
      {"level 3 beyond SMOOTHMESHMAXLEV", 0},
      {"level 0, sphere", 16 * 17},
      {"torus", 23 * 24},
      {"root", 0},
      {"box, no automatic update", 2 * (4 * 5 + 5 * 6 + 6 * 4)},
      {"updated", 2 * (1 * 5 + 5 * 6 + 6 * 1)},
  };
  ASSERT_EQ(shown.size(), expected.size()) << transcript();
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].what, expected[i].first);
    EXPECT_EQ(shown[i].faces, expected[i].second) << shown[i].what;
  }
  EXPECT_TRUE(printed(L"\n无法创建 SUBDMESH 对象。")) << "the level refused says why";
}

// The same control is saved twice, with the box and with the root chosen. The empty second picture
// proves that the dark pixels of the first belong to the mesh and not to a frame or a background.
TEST_F(MeshDialog, APictureOfThePreviewShowsTheMeshInsideAWhiteBorder) {
  const std::string dir = zarnTestTempDir() + "/MeshPreviewPicture";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const std::wstring wdir = zarnFromUtf8(dir);
  runMesh((L"SE\nT\npicture 3621 " + wdir + L"/box.png\ntree 3602 网格图元\npicture 3621 " + wdir +
           L"/empty.png\ncancel\n").c_str());
  EXPECT_TRUE(zarnScriptLineReports().empty());
  const Picture box = readPicture(dir + "/box.png");
  const Picture empty = readPicture(dir + "/empty.png");
  ASSERT_TRUE(box.read && empty.read);
  EXPECT_GT(box.dark, 200) << "the box's edges";
  EXPECT_TRUE(box.whiteBorder) << "fitted inside its margin";
  EXPECT_EQ(empty.dark, 0);
}

}  // namespace
