// The panel and its swatch list: what a fresh drawing shows, a click that
// makes a material current (also from a script through PALETTE), swatch
// sizes and spacing, tooltip texts, the refresh that keeps the current
// material, the double click that starts MATERIALASSIGN, and enabling.
#include "MaterialTestSupport.h"

#include "frame/MaterialCommands.h"
#include "frame/MaterialModule.h"
#include "frame/MaterialsPaletteSet.h"
#include "panel/MaterialListing.h"
#include "panel/MaterialPanel.h"
#include "preview/MaterialListView.h"

#include <host/Selection.h>
#include <host/UiLibrary.h>
#include <win32/Utf16.h>

#include <drawing/DbLine.h>

#include <mfc/Headless.h>
#include <mfc/ScriptLines.h>
#include <mfc/UserInput.h>

#include <testing/Python.h>
#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>

#include <win32/Wgl.h>

#include <cstdlib>
#include <functional>

namespace {

class MaterialPanelTest : public MaterialSessionTest {
 protected:
  void SetUp() override {
    MaterialSessionTest::SetUp();
    initModule();
    zarnClearScriptLines();
  }
  void TearDown() override {
    unloadModule();
    MaterialSessionTest::TearDown();
  }
  static void run(const wchar_t* script) {
    zarnEditorInput().queue(script);
    zarnRunScript();
  }
  static CKvMaterialListView& list() { return *materialPanel->swatchList; }
  static std::vector<std::wstring> items() {
    std::vector<std::wstring> texts;
    for (int i = 0; i < list().GetItemCount(); ++i) texts.push_back(list().GetItemText(i, 0).GetString());
    return texts;
  }
  static void useMaterial(const wchar_t* name) {
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    model->appendOdDbEntity(line);
    line->setMaterial(OdString(name));
  }
};

TEST_F(MaterialPanelTest, AFreshDrawingShowsGlobalAloneAndCurrent) {
  run(L"MATERIALS\n");
  ASSERT_NE(materialPanel, nullptr);
  EXPECT_EQ(items(), std::vector<std::wstring>{L"Global"});
  EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), 0);
  EXPECT_EQ(materialPanel->currentSwatchShape, kSwatchSphere);
  EXPECT_EQ(currentMaterialName, CString(L"Global"));
}

TEST_F(MaterialPanelTest, AScriptClickMakesAMaterialCurrentAndAssignGivesIt) {
  ScopedLanguage english("en");
  addMaterial(L"Red");
  addMaterial(L"Blue");
  run(L"MATERIALS\nLINE 0,0 10,0\n\n");
  EXPECT_EQ(items(), (std::vector<std::wstring>{L"Global", L"Red", L"Blue"}));
  run(L"PALETTE 59693\ncell 106 1 0\nend\nMATERIALASSIGN\nL\n\n");
  EXPECT_EQ(currentMaterialName, CString(L"Red")) << zarnCommandLine().text();
  EXPECT_EQ(currentMaterialIndex, 1);
  EXPECT_TRUE(zarnScriptLineReports().empty());
  EXPECT_NE(zarnCommandLine().text().find(L"Material Red assigned to OdDbLine objects."), std::wstring::npos)
      << zarnCommandLine().text();
  EXPECT_TRUE(IsMaterialInUse(L"Red"));
}

TEST_F(MaterialPanelTest, ADoubleClickStartsMaterialAssignWithThePalettesMaterial) {
  ScopedLanguage english("en");
  addMaterial(L"Red");
  run(L"MATERIALS\nLINE 0,0 10,0\n\n");
  assignFromPalette = 0;
  run(L"PALETTE 59693\ndblclick 106 1 0\nend\nL\n\n");
  EXPECT_EQ(assignFromPalette, 1);
  EXPECT_NE(zarnCommandLine().text().find(L"Command: MATERIALASSIGN"), std::wstring::npos) << zarnCommandLine().text();
  EXPECT_TRUE(IsMaterialInUse(L"Red")) << zarnCommandLine().text();
  zarnCommandLine().clear();
  run(L"PALETTE 59693\ndblclick 106 5 0\nend\n");
  EXPECT_EQ(zarnCommandLine().text().find(L"MATERIALASSIGN"), std::wstring::npos) << "no item, no command";
}

// The palette is made hidden at start: it lists nothing and draws no
// swatch (a GL scene each) until it is shown, then reads the drawing as it
// is; closed and refilled, it waits again. A list is filled from one walk
// of the material dictionary: each position looked up by a walk of its own
// made a list of N materials cost N walks.
TEST_F(MaterialPanelTest, AHiddenPaletteIsFilledWhenShownFromOneWalk) {
  for (int i = 0; i < 12; ++i) addMaterial((L"Mat" + std::to_wstring(i)).c_str());
  AssignMissingPositions();
  list().Refill();
  EXPECT_EQ(list().GetItemCount(), 0);
  EXPECT_TRUE(list().fillPending);
  EXPECT_EQ(list().swatches.GetImageCount(), 0);
  addMaterial(L"Late");
  AssignMissingPositions();
  const int walks = MaterialListing::walks();
  run(L"MATERIALS\n");
  EXPECT_LE(MaterialListing::walks() - walks, 2);
  EXPECT_FALSE(list().fillPending);
  ASSERT_EQ(list().GetItemCount(), 14);
  EXPECT_EQ(list().swatches.GetImageCount(), 14);
  EXPECT_EQ(items().front(), L"Global");
  EXPECT_EQ(items()[1], L"Mat0");
  EXPECT_EQ(items().back(), L"Late") << "what changed while it was hidden";
  run(L"MATERIALSCLOSE\n");
  list().Refill();
  EXPECT_TRUE(list().fillPending);
  EXPECT_EQ(list().GetItemCount(), 0);
  run(L"MATERIALS\n");
  EXPECT_EQ(list().GetItemCount(), 14);
  EXPECT_EQ(list().swatches.GetImageCount(), 14);
}

// The palette is made hidden when the module loads on a drawing (at
// start-up, the drawing just opened): it neither walks the materials nor
// tags them, so that opening a drawing costs what reading it costs and
// saving it unseen keeps its materials as they were. Shown, it tags them.
TEST_F(MaterialPanelTest, ALoadedModuleLeavesTheDrawingsMaterialsUntilThePaletteIsShown) {
  unloadModule();
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(addMaterial((L"Mat" + std::to_wstring(i)).c_str()));
  OdDbObjectId global;
  GetMaterialIdByName(L"Global", global);
  const std::string globalTag = global.isNull() ? std::string() : tagOf(global);
  const int walks = MaterialListing::walks() + MaterialDictionaryWalks();
  initModule();
  ASSERT_NE(materialPanel, nullptr);
  EXPECT_EQ(MaterialListing::walks() + MaterialDictionaryWalks(), walks);
  for (const OdDbObjectId& id : ids) EXPECT_EQ(tagOf(id), "") << "untagged until shown";
  OdDbObjectId globalNow;
  GetMaterialIdByName(L"Global", globalNow);
  EXPECT_EQ(globalNow, global);
  if (!global.isNull()) { EXPECT_EQ(tagOf(global), globalTag); }
  run(L"MATERIALS\n");
  EXPECT_EQ(items().size(), 6u);
  int position = 0, shape = 0;
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr material = id.safeOpenObject();
    EXPECT_TRUE(ReadTagOf(material.get(), position, shape));
  }
}

TEST_F(MaterialPanelTest, SwatchSizesFollowTheViewModeWithTheirSpacing) {
  run(L"MATERIALS\n");
  const struct {
    int mode;
    int size;
  } kCases[] = {{0, 32}, {1, 64}, {2, 96}, {3, 0}};
  for (const auto& c : kCases) EXPECT_EQ(CKvMaterialListView::SwatchSize(c.mode), PxUiGetCtrlDPISize(c.size));
  materialPanel->viewMode = 2;
  list().Refill();
  int cx = 0, cy = 0;
  ASSERT_TRUE(list().swatches.GetIconSize(cx, cy));
  EXPECT_EQ(cx, PxUiGetCtrlDPISize(96));
  const LRESULT spacing = list().SendMessage(LVM_SETICONSPACING, 0, 0);
  EXPECT_EQ(LOWORD(spacing), PxUiGetCtrlDPISize(96) + 1);
  EXPECT_EQ(HIWORD(spacing), PxUiGetCtrlDPISize(96) + 25);
}

// A swatch whose picture takes no pixel format is listed all the same,
// undrawn (black); the next one is drawn.
TEST_F(MaterialPanelTest, ASwatchThatCannotBeDrawnIsListedUndrawn) {
  addMaterial(L"Mat");
  AssignMissingPositions();
  run(L"MATERIALS\n");
  zarnFailNextChoosePixelFormat();
  list().Refill();
  ASSERT_EQ(items(), (std::vector<std::wstring>{L"Global", L"Mat"}));
  ASSERT_EQ(list().swatches.GetImageCount(), 2);
  auto inked = [](HBITMAP bitmap) {
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    int count = 0;
    for (int y = 0; y < info.bmHeight; ++y)
      for (int x = 0; x < info.bmWidth; ++x) count += GetPixel(dc, x, y) != RGB(0, 0, 0) ? 1 : 0;
    SelectObject(dc, previous);
    DeleteDC(dc);
    return count;
  };
  EXPECT_EQ(inked(list().swatches.GetImageBitmap(0)), 0);
  EXPECT_GT(inked(list().swatches.GetImageBitmap(1)), 100);
}

TEST_F(MaterialPanelTest, TooltipsNameTheMaterialItsDescriptionAndItsUse) {
  ScopedLanguage english("en");
  addMaterial(L"Mat");
  addMaterial(L"Plain");
  const OdDbObjectId long_ = addMaterial(L"Long");
  {
    OdDbMaterialPtr material = long_.safeOpenObject(OdDb::kForWrite);
    material->setDescription(OdString(std::wstring(100, L'x').c_str()));
  }
  AssignMissingPositions();
  {
    OdDbObjectId id;
    GetMaterialIdByName(L"Mat", id);
    OdDbMaterialPtr material = id.safeOpenObject(OdDb::kForWrite);
    material->setDescription(L"red");
  }
  useMaterial(L"Mat");
  run(L"MATERIALS\n");
  ASSERT_EQ(items(), (std::vector<std::wstring>{L"Global", L"Mat", L"Plain", L"Long"}));
  EXPECT_EQ(list().TooltipText(0), CString(L"Global: the default material\r\n(in use in the drawing)"));
  EXPECT_EQ(list().TooltipText(1), CString(L"Mat\r\nDescription:red\r\n(in use in the drawing)"));
  EXPECT_EQ(list().TooltipText(2), CString(L"Plain"));
  const CString cut = list().TooltipText(3);
  EXPECT_EQ(cut.GetLength(), 79);
  EXPECT_EQ(cut.Left(18), CString(L"Long\r\nDescription:"));
  EXPECT_EQ(list().TooltipText(9), CString());
}

TEST_F(MaterialPanelTest, TheDeleteKeyErasesTheCurrentMaterialButNoFixedOne) {
  addMaterial(L"Red");
  addMaterial(L"Blue");
  run(L"MATERIALS\nPALETTE 59693\ncell 106 1 0\nkey Delete\nend\n");
  EXPECT_TRUE(OpenMaterialByName(L"Red", OdDb::kForRead) == nullptr) << "Red is gone";
  materialPanel->RefreshPanel();
  EXPECT_EQ(items(), (std::vector<std::wstring>{L"Global", L"Blue"}));
  run(L"PALETTE 59693\ncell 106 0 0\nkey Delete\nend\n");
  EXPECT_EQ(currentMaterialName, CString(L"Global"));
  EXPECT_EQ(items(), (std::vector<std::wstring>{L"Global", L"Blue"})) << "a fixed material stays";
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

TEST_F(MaterialPanelTest, ATooltipAsksForTheTextOfTheItemUnderTheCursor) {
  ScopedLanguage english("en");
  addMaterial(L"Plain");
  run(L"MATERIALS\n");
  ASSERT_EQ(items(), (std::vector<std::wstring>{L"Global", L"Plain"}));
  const auto ask = [](const CPoint& at, bool* handled) {
    ::SetCursorPos(at.x, at.y);
    ::PostMessageW(list().GetSafeHwnd(), WM_NULL, 0, 0);
    zarnPumpMessages();
    NMTTDISPINFOW request{};
    request.hdr.code = TTN_NEEDTEXTW;
    request.hdr.idFrom = 7;
    request.hdr.hwndFrom = list().GetSafeHwnd();
    wcscpy(request.szText, L"untouched");
    *handled = list().SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&request)) == 0 &&
               std::wstring(request.szText) != L"untouched";
    return std::wstring(request.szText);
  };
  CRect bounds;
  ASSERT_TRUE(list().GetItemRect(1, &bounds, LVIR_BOUNDS));
  CPoint centre = bounds.CenterPoint();
  list().ClientToScreen(&centre);
  bool handled = false;
  EXPECT_EQ(ask(centre, &handled), L"Plain");
  EXPECT_TRUE(handled);
  CString info;
  materialPanel->GetDlgItem(103)->GetWindowText(info);
  EXPECT_EQ(info, CString(L"Plain")) << "the information line names it too";
  {
    OdDbMaterial* material = OpenMaterialByName(L"Plain", OdDb::kForWrite);
    material->setDescription(L"matte");
    material->close();
  }
  ask(centre, &handled);
  materialPanel->GetDlgItem(103)->GetWindowText(info);
  EXPECT_EQ(info, CString(L"Plain\r\nmatte")) << "with its description";
  CRect client;
  list().GetClientRect(&client);
  CPoint corner(client.right - 1, client.bottom - 1);
  list().ClientToScreen(&corner);
  EXPECT_EQ(ask(corner, &handled), L"untouched") << "no item under the cursor: no text";
}

TEST_F(MaterialPanelTest, ARefreshKeepsTheCurrentMaterial) {
  addMaterial(L"Red");
  addMaterial(L"Blue");
  run(L"MATERIALS\nPALETTE 59693\ncell 106 2 0\nend\n");
  ASSERT_EQ(currentMaterialName, CString(L"Blue"));
  // Another material takes Blue's index: Blue stays current.
  {
    OdDbMaterial* red = OpenMaterialByName(L"Red", OdDb::kForWrite);
    ASSERT_NE(red, nullptr);
    red->erase();
    red->close();
  }
  materialPanel->RefreshPanel();
  EXPECT_EQ(currentMaterialName, CString(L"Blue"));
  EXPECT_EQ(items(), (std::vector<std::wstring>{L"Global", L"Blue"})) << "positions close up";
  EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), 1);
}

// Another program may key "Brick" and "BRICK" apart by case alone: the
// one picked is the one shown current, whichever of the two comes first,
// and the one whose objects are selected.
TEST_F(MaterialPanelTest, OfTwoMaterialsNamedApartByCaseOnlyThePickedOneIsShownCurrent) {
  const std::string dir = zarnTestTempDir() + "/case-twins";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "' && cd '" + dir + "' && " + ztesting::python3() + " '" +
                         ZARN_MATERIAL_TWINS + "' twins.dxf").c_str()),
            0);
  run((L"OPEN " + zarnFromUtf8(dir) + L"/twins.dxf\nMATERIALS\n").c_str());
  ASSERT_EQ(items(), (std::vector<std::wstring>{L"Global", L"Brick", L"BRICK"})) << zarnCommandLine().text();
  for (int picked : {2, 1}) {
    run((L"PALETTE 59693\ncell 106 " + std::to_wstring(picked) + L" 0\nend\n").c_str());
    ASSERT_EQ(currentMaterialName, CString(picked == 2 ? L"BRICK" : L"Brick"));
    materialPanel->RefreshPanel();
    EXPECT_EQ(list().GetNextItem(-1, LVNI_SELECTED), picked);
    EXPECT_EQ(list().GetNextItem(picked, LVNI_SELECTED), -1) << "one item selected";
    // Selecting the objects with it takes the one circle it is on.
    run((L"PALETTE 59693\nrclick 106 " + std::to_wstring(picked) + L" 0\n8004\nend\n").c_str());
    resbuf* selected = nullptr;
    ASSERT_EQ(kvedSSGetFirst(nullptr, &selected), RTNORM);
    ASSERT_NE(selected, nullptr);
    long length = 0;
    kvedSSLength(selected->resval.rlname, &length);
    EXPECT_EQ(length, 1) << "objects of " << picked;
    kvedSSFree(selected->resval.rlname);
    odutRelRb(selected);
  }
}

TEST_F(MaterialPanelTest, TheStripsDeleteIsOfferedForEveryMaterialButAFixedOne) {
  addMaterial(L"Red");
  run(L"MATERIALS\n");
  CWnd* remove = materialPanel->buttonStrip->GetDlgItem(5004);
  ASSERT_NE(remove, nullptr);
  EXPECT_FALSE(remove->IsWindowEnabled()) << "Global";
  run(L"PALETTE 59693\ncell 106 1 0\nend\n");
  ASSERT_EQ(currentMaterialName, CString(L"Red"));
  EXPECT_TRUE(remove->IsWindowEnabled());
  // Made current while a command keeps the panel disabled: enabling it
  // again gives the button the new material's state.
  for (int index : {0, 1}) {
    materialPanel->EnablePanel(false);
    materialPanel->SelectMaterialAt(index);
    EXPECT_FALSE(remove->IsWindowEnabled()) << index;
    materialPanel->EnablePanel(true);
    EXPECT_EQ(remove->IsWindowEnabled() != FALSE, index == 1) << index;
  }
}

TEST_F(MaterialPanelTest, ShownByTheHostThePaletteListsTheCurrentDrawingEvenWhenItsFormerOneIsGone) {
  addMaterial(L"Red");
  run(L"MATERIALS\nMATERIALSCLOSE\n");
  KvApDocument* first = kvDocManagerPtr()->curDocument();
  KvApDocument* second = kvDocManagerPtr()->newDocument(L"second.dwg");
  ASSERT_NE(second, nullptr);
  {
    OdDbDictionaryPtr materials = second->database()->getMaterialDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    OdDbMaterialPtr material = OdDbMaterial::createObject();
    material->setName(L"Blue");
    materials->setAt(L"Blue", material);
  }
  // The hidden palette kept the first drawing, which now closes.
  ASSERT_TRUE(kvDocManagerPtr()->closeDocument(first));
  materialsPaletteSet->ShowPane(TRUE, TRUE, TRUE);  // as the host's docking does
  EXPECT_EQ(panelDatabase, second->database());
  EXPECT_EQ(items(), (std::vector<std::wstring>{L"Global", L"Blue"}));
}

// Changes made while the palette is hidden reach it through no event: the
// host showing it again (its docking, not MATERIALS) lists the drawing as
// it is then, with the swatches drawn, and a current material that went
// gives way to the one at its place.
TEST_F(MaterialPanelTest, ShownByTheHostThePaletteListsWhatChangedWhileItWasHidden) {
  const OdDbObjectId red = addMaterial(L"Red", 1);
  run(L"MATERIALS\n");
  materialPanel->SelectMaterialAt(1);
  database()->startUndoRecord(L"ADD");
  addMaterial(L"Green");
  materialsPaletteSet->Refurbish();
  ASSERT_EQ(items(), (std::vector<std::wstring>{L"Global", L"Red", L"Green"}));
  const struct {
    const char* change;
    std::function<void()> make;
    std::vector<std::wstring> listed;
    const wchar_t* current;
  } kSteps[] = {
      {"undone", [] { database()->undo(); }, {L"Global", L"Red"}, L"Red"},
      {"added", [] { addMaterial(L"Blue"); }, {L"Global", L"Red", L"Blue"}, L"Red"},
      {"renamed",
       [&] {
         OdDbDictionaryPtr materials = database()->getMaterialDictionaryId().safeOpenObject(OdDb::kForWrite);
         materials->setName(L"Red", L"Rose");
         OdDbMaterialPtr material = red.safeOpenObject(OdDb::kForWrite);
         material->setName(L"Rose");
       },
       {L"Global", L"Rose", L"Blue"}, L"Rose"},
      {"erased", [&] { red.safeOpenObject(OdDb::kForWrite)->erase(); }, {L"Global", L"Blue"}, L"Blue"},
  };
  for (const auto& step : kSteps) {
    // Hidden as MATERIALSCLOSE hides it, with no undo record of a command.
    materialsPaletteSet->ShowPane(FALSE, TRUE, FALSE);
    step.make();
    materialsPaletteSet->ShowPane(TRUE, TRUE, TRUE);  // as the host's docking does
    EXPECT_EQ(items(), step.listed) << step.change;
    EXPECT_EQ(list().swatches.GetImageCount(), static_cast<int>(step.listed.size())) << step.change;
    EXPECT_EQ(currentMaterialName, CString(step.current)) << step.change;
  }
}

TEST_F(MaterialPanelTest, DisablingTwiceAndEnablingOnceKeepsWhatWasDisabledBefore) {
  run(L"MATERIALS\n");
  CWnd* section = materialPanel->availableWnd.get();
  CWnd& swatches = list();
  swatches.EnableWindow(FALSE);
  materialPanel->EnablePanel(false);
  materialPanel->EnablePanel(false);
  EXPECT_FALSE(section->IsWindowEnabled());
  materialPanel->EnablePanel(true);
  EXPECT_TRUE(section->IsWindowEnabled());
  EXPECT_FALSE(swatches.IsWindowEnabled()) << "disabled before";
  EXPECT_EQ(panelEnableState, 0);
}

}  // namespace

namespace {

// Pixels of one colour in the single swatch's area of the upper section:
// that channel at least 120 and above the others by 60.
int swatchPixels(int channel) {
  const CRect area = materialPanel->SingleSwatchArea();
  HBITMAP picture = zarnCompositeWindow(materialPanel->availableWnd->GetSafeHwnd());
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, picture);
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const COLORREF c = ::GetPixel(dc, x, y);
      const int value[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
      const int a = value[(channel + 1) % 3], b = value[(channel + 2) % 3];
      if (value[channel] >= 120 && value[channel] >= a + 60 && value[channel] >= b + 60) ++count;
    }
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::DeleteObject(picture);
  return count;
}

void colourMaterial(const wchar_t* name, uint32_t colour) {
  OdDbMaterial* material = OpenMaterialByName(name, OdDb::kForWrite);
  const OdGiMaterialColor diffuse(OdCmEntityColor(static_cast<OdUInt8>(colour & 0xFF),
                                                  static_cast<OdUInt8>((colour >> 8) & 0xFF),
                                                  static_cast<OdUInt8>((colour >> 16) & 0xFF)));
  material->setDiffuse(diffuse, OdGiMaterialMap());
  material->close();
}

// Single-swatch mode shows the current material large between the arrows,
// which step through the list and wrap at its ends; a list style returns.
TEST_F(MaterialPanelTest, SingleSwatchModeShowsTheCurrentMaterialAndTheArrowsWrap) {
  addMaterial(L"Red", 1);
  addMaterial(L"Blue", 2);
  colourMaterial(L"Red", 0x000000FF);
  colourMaterial(L"Blue", 0x00FF0000);
  run(L"MATERIALS\nPALETTE 59693\ncell 106 1 0\nrclick 106 1 0\n8013\nend\n");
  EXPECT_TRUE(zarnScriptLineReports().empty());
  ASSERT_EQ(materialPanel->viewMode, 3);
  EXPECT_EQ(materialPanel->savedViewMode, 1);
  EXPECT_FALSE(list().IsWindowVisible());
  EXPECT_TRUE(materialPanel->prevButton->IsWindowVisible());
  EXPECT_TRUE(materialPanel->nextButton->IsWindowVisible());
  const CRect area = materialPanel->SingleSwatchArea();
  ASSERT_FALSE(area.IsRectEmpty());
  EXPECT_GE(swatchPixels(0) * 10, area.Width() * area.Height()) << "Red, large";
  EXPECT_EQ(swatchPixels(2), 0);
  const int index = currentMaterialIndex;
  const struct {
    const wchar_t* arrow;
    const wchar_t* shown;
  } kSteps[] = {{L"click 108", L"Blue"}, {L"click 108", L"Global"}, {L"click 107", L"Blue"},
                {L"click 107", L"Red"},  {L"click 107", L"Global"}, {L"click 107", L"Blue"}};
  for (const auto& step : kSteps) {
    run((std::wstring(L"PALETTE 59693\n") + step.arrow + L"\nend\n").c_str());
    EXPECT_EQ(currentMaterialName, CString(step.shown)) << step.arrow;
  }
  EXPECT_EQ(currentMaterialIndex, index) << "the arrows leave the list's index";
  EXPECT_GT(swatchPixels(2), 0) << "Blue shown";
  EXPECT_EQ(swatchPixels(0), 0);
  EXPECT_TRUE(zarnScriptLineReports().empty());
  materialPanel->OnPanelCommand(8012);
  EXPECT_EQ(materialPanel->viewMode, 2);
  EXPECT_TRUE(list().IsWindowVisible());
  EXPECT_FALSE(materialPanel->prevButton->IsWindowVisible());
}

}  // namespace

namespace {

LPARAM pointAt(CPoint point) {
  return MAKELPARAM(static_cast<WORD>(static_cast<short>(point.x)), static_cast<WORD>(static_cast<short>(point.y)));
}

int windowHeight(CWnd* window) {
  CRect rect;
  window->GetWindowRect(&rect);
  return rect.Height();
}

// The two sections with the information line below them: each collapses to
// its title row and comes back; the title row's view toggle switches to the
// single swatch and back.
TEST_F(MaterialPanelTest, SectionsCollapseAndRestoreAndTheViewToggleSwitchesModes) {
  run(L"MATERIALS\n");
  CKvMaterialDialog& panel = *materialPanel;
  const int title = PxUiGetCtrlDPISize(20), gap = PxUiGetCtrlDPISize(4);
  CRect client;
  panel.GetClientRect(&client);
  const int fullFrame = client.Height() - PxUiGetCtrlDPISize(56) - gap;
  ASSERT_EQ(panel.topFrameHeight, fullFrame);
  EXPECT_EQ(panel.upperHeight, fullFrame / 3);
  CRect info;
  panel.GetDlgItem(103)->GetWindowRect(&info);
  panel.ScreenToClient(&info);
  EXPECT_EQ(info.top, fullFrame + gap);
  EXPECT_EQ(info.bottom, client.bottom);

  const int open = panel.upperHeight;
  auto clickUpper = [&](const CRect& spot) {
    panel.availableWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, pointAt(spot.CenterPoint()));
    panel.availableWnd->SendMessage(WM_LBUTTONUP, 0, pointAt(spot.CenterPoint()));
  };
  clickUpper(panel.UpperToggleRect());
  EXPECT_EQ(windowHeight(panel.availableWnd.get()), title);
  EXPECT_FALSE(panel.buttonStrip->IsWindowVisible());
  EXPECT_GT(windowHeight(panel.editorPanel.get()), 0) << "the editor takes the room";
  clickUpper(panel.UpperToggleRect());
  EXPECT_EQ(windowHeight(panel.availableWnd.get()), open);
  EXPECT_TRUE(panel.buttonStrip->IsWindowVisible());

  auto clickLower = [&] {
    const CPoint spot = panel.LowerToggleRect().CenterPoint();
    panel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, pointAt(spot));
    panel.SendMessage(WM_LBUTTONUP, 0, pointAt(spot));
  };
  clickLower();
  EXPECT_EQ(panel.LowerHeight(), title);
  EXPECT_FALSE(panel.editorPanel->IsWindowVisible());
  clickLower();
  EXPECT_EQ(panel.topFrameHeight, fullFrame);
  EXPECT_TRUE(panel.editorPanel->IsWindowVisible());

  clickUpper(panel.ViewToggleRect());
  EXPECT_EQ(panel.viewMode, 3);
  EXPECT_FALSE(list().IsWindowVisible());
  clickUpper(panel.ViewToggleRect());
  EXPECT_EQ(panel.viewMode, 1);
  EXPECT_TRUE(list().IsWindowVisible());
  EXPECT_EQ(items(), std::vector<std::wstring>{L"Global"});
}

// The splitter, pressed in the gap, stops a title row from either end of
// the top frame; Escape ends the drag where it stands.
TEST_F(MaterialPanelTest, TheSplitterStopsAtTheTitleRowsAndEscapeEndsTheDrag) {
  run(L"MATERIALS\n");
  CKvMaterialDialog& panel = *materialPanel;
  const int title = PxUiGetCtrlDPISize(20), gap = PxUiGetCtrlDPISize(4);
  panel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, pointAt(CPoint(10, panel.upperHeight + gap / 2)));
  ASSERT_TRUE(panel.splitterDragging);
  const int middle = panel.topFrameHeight / 2;
  const struct {
    int y, upper;
  } kMoves[] = {{-40, title}, {panel.topFrameHeight + 500, panel.topFrameHeight - gap - title}, {middle, middle}};
  for (const auto& move : kMoves) {
    panel.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, pointAt(CPoint(10, move.y)));
    EXPECT_EQ(panel.upperHeight, move.upper) << move.y;
    EXPECT_EQ(windowHeight(panel.availableWnd.get()), move.upper);
  }
  panel.SendMessage(WM_CHAR, 27, 0);
  EXPECT_FALSE(panel.splitterDragging);
  panel.SendMessage(WM_MOUSEMOVE, 0, pointAt(CPoint(10, title + 1)));
  EXPECT_EQ(panel.upperHeight, middle) << "the drag ended";
  // A press outside the gap starts no drag.
  panel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, pointAt(CPoint(10, panel.upperHeight + gap + title + 5)));
  EXPECT_FALSE(panel.splitterDragging);
  panel.SendMessage(WM_LBUTTONUP, 0, pointAt(CPoint(10, panel.upperHeight + gap + title + 5)));
}

}  // namespace
