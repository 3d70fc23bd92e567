// material set up in the host as its module start does: the commands, the
// palette and MATSTATE; the palette disabled while other commands run;
// MATERIALASSIGN's selection, report and undo; the refresh at idle.
#include "MaterialTestSupport.h"

#include "frame/MaterialCommands.h"
#include "frame/MaterialModule.h"
#include "frame/MaterialsPaletteSet.h"
#include "panel/MaterialPanel.h"

#include <host/SysVars.h>

#include <drawing/DbCircle.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>
#include <drawing/EdCommandStack.h>

#include <mfc/Headless.h>

#include <testing/TestLanguage.h>
#include <win32/Utf16.h>

namespace {

// Drives the material commands through the host's script input and checks what they leave behind:
// the entities' materials, the text on the command line, the palette's enabled state and MATSTATE.
// SetUp loads the module into the session, and TearDown unloads it before the session goes. The
// tests also steer the module through its globals: currentMaterialName is the palette's choice,
// assignFromPalette picks between that choice (1) and the drawing's CMATERIAL (0), and
// panelDatabase is the drawing the panel works on. Tests that open a second document put
// panelDatabase back before they end.
class MaterialCommandTest : public MaterialSessionTest {
 protected:
  // The session comes first because the module registers its commands with the host. Some tests
  // set the global assignFromPalette to 0, so it goes back to 1 here, and the command line is
  // emptied so that transcript() starts with the test's own output.
  void SetUp() override {
    MaterialSessionTest::SetUp();
    initModule();
    assignFromPalette = 1;
    zarnCommandLine().clear();
  }
  void TearDown() override {
    unloadModule();
    MaterialSessionTest::TearDown();
  }

  // In these scripts a line break is Enter, so an empty line ends LINE or a selection. A script
  // that stops in the middle of a command cancels it, which the tests use in place of Escape.
  static void run(const wchar_t* script) {
    zarnEditorInput().queue(script);
    zarnRunScript();
  }
  // -99 stands for a variable that is missing or not a short. MATSTATE is 0 or 1, so a test can
  // tell "gone" from "hidden".
  static short shortVar(const wchar_t* name) {
    resbuf value{};
    if (kvedGetVar(name, &value) != RTNORM || value.restype != RTSHORT) return -99;
    return value.resval.rint;
  }
  static std::wstring transcript() { return zarnCommandLine().text(); }
  static OdDbObjectId addEntity(OdDbEntity* entity) {
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return model->appendOdDbEntity(entity);
  }
  static OdString materialOf(const OdDbObjectId& id) {
    OdDbEntityPtr entity = id.safeOpenObject();
    return entity->material();
  }
  // Two states have to agree: the window is enabled and the panel's own panelEnableState is back
  // at 0. A command that restored just one of them fails here.
  static bool paletteEnabled() {
    return materialsPaletteSet->IsWindowEnabled() && panelEnableState == 0;
  }
  // Gives the shapes a null material id, which reads back as ByLayer, so a Red found later comes
  // from the command.
  void addShapes() {
    lines[0] = addEntity(OdDbLine::createObject());
    lines[1] = addEntity(OdDbLine::createObject());
    circle = addEntity(OdDbCircle::createObject());
    for (const OdDbObjectId& id : {lines[0], lines[1], circle}) {
      OdDbEntityPtr entity = id.safeOpenObject(OdDb::kForWrite);
      entity->setMaterial(OdDbObjectId());
    }
  }
  // Entities built at points so that a window takes them.
  void drawShapes() {
    // Both lines lie inside the window -1,-1 to 11,6; the circle spans x 18 to 22 and lies outside
    // it. The expected lists below follow the drawing order: line, line, circle.
    run(L"LINE 0,0 10,0\n\nLINE 0,5 10,5\n\nCIRCLE 20,0 2\n");
  }

  OdDbObjectId lines[2], circle;
};

TEST_F(MaterialCommandTest, MaterialsShowsThePaletteAndMatstateFollows) {
  ASSERT_NE(materialsPaletteSet, nullptr);
  EXPECT_EQ(shortVar(L"MATSTATE"), 0);
  for (const wchar_t* command : {L"MATERIALS\n", L"material\n"}) {
    run(command);
    EXPECT_EQ(shortVar(L"MATSTATE"), 1) << command;
    ASSERT_NE(materialPanel, nullptr);
    EXPECT_EQ(currentMaterialName, CString(L"Global"));
    run(L"MATERIALSCLOSE\n");
    EXPECT_EQ(shortVar(L"MATSTATE"), 0);
  }
  // Without the module the variable is unknown, so shortVar gives -99 and not the 0 of a hidden
  // palette.
  unloadModule();
  EXPECT_EQ(shortVar(L"MATSTATE"), -99) << "gone with the module";
  EXPECT_TRUE(odedRegCmds()->lookupGlobalCmd(L"MaterialAssign").isNull());
  initModule();
}

TEST_F(MaterialCommandTest, OtherCommandsDisableTheShownPaletteWhileTheyRun) {
  run(L"MATERIALS\n");
  ASSERT_TRUE(isMaterialsPaletteShown());
  std::vector<bool> during;
  // Lives on the stack, so addRef and release do nothing: no reference count may delete it. At the
  // start of each command it notes whether the palette window is enabled.
  struct Probe : OdEditorReactor {
    std::vector<bool>* seen;
    void addRef() override {}
    void release() override {}
    void commandWillStart(const wchar_t*) override { seen->push_back(materialsPaletteSet->IsWindowEnabled()); }
  } probe;
  probe.seen = &during;
  // Told after the module's reactor, so it sees the palette as the command runs.
  odedEditor()->addReactor(&probe);
  run(L"LINE 0,0 1,0\n\n");
  EXPECT_TRUE(paletteEnabled()) << "ended";
  // The script ends before a centre is given, so CIRCLE is cancelled; the palette has to come back
  // on that path too.
  run(L"CIRCLE\n");
  EXPECT_TRUE(paletteEnabled()) << "cancelled";
  for (const wchar_t* own : {L"materials\n", L"MATERIAL\n", L"MaterialsClose\n"}) run(own);
  // Must happen before probe leaves its scope, or the editor would keep a pointer to a dead
  // object.
  odedEditor()->removeReactor(&probe);
  // LINE and CIRCLE find the palette disabled; the module's own three commands leave it enabled,
  // whatever the case they are typed in.
  EXPECT_EQ(during, (std::vector<bool>{false, false, true, true, true}));
  // Hidden now: command events change nothing.
  materialsPaletteSet->EnableWindow(TRUE);
  onMaterialCommandEvent(L"LINE", false);
  EXPECT_TRUE(materialsPaletteSet->IsWindowEnabled());
}

TEST_F(MaterialCommandTest, ACornerOutsideAnyCommandDisablesThePaletteUntilItIsGiven) {
  run(L"MATERIALS\n");
  CStMaterialInputContextReactor* reactor = materialsPaletteSet->inputContextReactor;
  ASSERT_NE(reactor, nullptr);
  // Calls the reactor directly with no command running, so command events cannot be what disables
  // the palette.
  reactor->beginGetCorner(nullptr, L"", 0, nullptr);
  EXPECT_FALSE(paletteEnabled());
  reactor->endGetCorner(RTNORM, OdGePoint3d(), nullptr);
  EXPECT_TRUE(paletteEnabled());
}

TEST_F(MaterialCommandTest, APickFirstSetGetsThePalettesMaterialWithoutAPrompt) {
  ScopedLanguage english("en");
  run(L"MATERIALS\n");
  addMaterial(L"Red");
  drawShapes();
  currentMaterialName = L"Red";
  run(L"SELECT ALL\n\n");
  AdsName all = {0, 0};
  ASSERT_EQ(kvedSSGet(L"A", nullptr, nullptr, nullptr, all), RTNORM);
  ASSERT_EQ(kvedSSSetFirst(all, nullptr), RTNORM);
  // The set can be freed at once: the pick-first selection stays in force without it, as the
  // assignment below shows.
  kvedSSFree(all);
  zarnCommandLine().clear();
  run(L"MATERIALASSIGN\n");
  const std::wstring out = transcript();
  // One message per class and not per object: the two lines share one. The circle is reported
  // first although it was drawn last.
  EXPECT_NE(out.find(L"Material Red assigned to OdDbCircle objects.\nMaterial Red assigned to OdDbLine objects."),
            std::wstring::npos)
      << out;
  EXPECT_EQ(out.find(L"Select objects"), std::wstring::npos) << out;
  resbuf* picks = nullptr;
  kvedSSGetFirst(nullptr, &picks);
  EXPECT_EQ(picks, nullptr) << "the pick-first set is cleared";
  OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject();
  int red = 0;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
    red += materialOf(it->objectId()) == OdString(L"Red");
  EXPECT_EQ(red, 3);
  EXPECT_TRUE(paletteEnabled()) << "enabled again";
}

TEST_F(MaterialCommandTest, UndoTakesBackOneEntityAtATime) {
  ScopedLanguage english("en");
  run(L"MATERIALS\n");
  addMaterial(L"Red");
  drawShapes();
  currentMaterialName = L"Red";
  zarnCommandLine().clear();
  // The window picks both lines, U takes the later one back and the empty line ends the selection.
  // The first line stays Red, the second is ByLayer again and the circle was not picked.
  run(L"MATERIALASSIGN\nW -1,-1 11,6\nU\n\n");
  const std::wstring out = transcript();
  const size_t first = out.find(L"Select objects: ");
  const size_t offered = out.find(L"\nSelect objects or [Undo]: ");
  EXPECT_NE(first, std::wstring::npos) << "the host's own prompt first: " << out;
  EXPECT_NE(offered, std::wstring::npos) << out;
  EXPECT_LT(first, offered) << out;
  OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject();
  std::vector<std::wstring> materials;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
    materials.push_back(materialOf(it->objectId()).c_str());
  EXPECT_EQ(materials, (std::vector<std::wstring>{L"Red", L"ByLayer", L"ByLayer"})) << transcript();
}

TEST_F(MaterialCommandTest, FromTheStripTheDrawingsCurrentMaterialIsAssigned) {
  ScopedLanguage english("en");
  run(L"MATERIALS\n");
  addMaterial(L"Red");
  addMaterial(L"Blue");
  drawShapes();
  // The two sources hold different materials, so the result tells which one was used: Red is the
  // palette's, Blue the drawing's CMATERIAL.
  currentMaterialName = L"Red";
  run(L"SETVAR CMATERIAL Blue\n");
  assignFromPalette = 0;
  run(L"MATERIALASSIGN\nW -1,-1 11,6\n\n");
  OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject();
  std::vector<std::wstring> materials;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
    materials.push_back(materialOf(it->objectId()).c_str());
  EXPECT_EQ(materials, (std::vector<std::wstring>{L"Blue", L"Blue", L"ByLayer"})) << transcript();
  EXPECT_EQ(transcript().find(L"assigned to"), std::wstring::npos) << "told only of the palette's material";
}

TEST_F(MaterialCommandTest, EscapeOrAnEmptySelectionEnablesPanelAndPaletteAgain) {
  run(L"MATERIALS\n");
  for (const wchar_t* script : {L"MATERIALASSIGN\n\n", L"MATERIALASSIGN\n"}) {
    run(script);
    EXPECT_TRUE(paletteEnabled()) << script;
    EXPECT_FALSE(assignCommandActive);
  }
}

TEST_F(MaterialCommandTest, ManyMaterialChangesRefreshThePanelOnceAtTheNextIdleMoment) {
  run(L"MATERIALS\n");
  addMaterial(L"Red");
  addMaterial(L"Blue");
  // A material change just marks the palette; the work waits for idle time, so two additions cost
  // a single refresh.
  EXPECT_TRUE(materialsPaletteSet->refreshPending);
  zarnRunIdle();
  EXPECT_FALSE(materialsPaletteSet->refreshPending);
  EXPECT_EQ(positionOf(L"Red"), 1) << "the refresh tagged them";
  EXPECT_EQ(positionOf(L"Blue"), 2);
}

TEST_F(MaterialCommandTest, TheSetIsNeverSmallerThanItsMinimum) {
  CSize size;
  materialsPaletteSet->GetMinSize(size);
  EXPECT_EQ(size, CSize(150, 100));
}

TEST_F(MaterialCommandTest, EscapeInTheFloatingPaletteGoesToTheDrawingOnlyWhileAssigning) {
  run(L"MATERIALS\n");
  MSG escape{};
  escape.hwnd = materialsPaletteSet->GetSafeHwnd();
  escape.message = WM_KEYDOWN;
  escape.wParam = VK_ESCAPE;
  // Set by hand in place of a running MATERIALASSIGN: the palette takes Escape for the drawing
  // while this flag is set and the palette floats.
  assignCommandActive = true;
  if (materialsPaletteSet->IsDocked()) {
    EXPECT_FALSE(materialsPaletteSet->PreTranslateMessage(&escape)) << "docked: handled as usual";
    ASSERT_TRUE(materialsPaletteSet->FloatPane(CRect(100, 100, 330, 550)));
  }
  ASSERT_FALSE(materialsPaletteSet->IsDocked());
  EXPECT_TRUE(materialsPaletteSet->PreTranslateMessage(&escape));
  assignCommandActive = false;
  EXPECT_FALSE(materialsPaletteSet->PreTranslateMessage(&escape)) << "no assignment: handled as usual";
  zarnPumpMessages();
}

TEST_F(MaterialCommandTest, AnotherDocumentRefreshesThePaletteForItsDrawing) {
  run(L"MATERIALS\n");
  OdDbDatabase* first = panelDatabase;
  KvApDocument* second = kvDocManagerPtr()->newDocument(L"second.dwg");
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(kvDocManagerPtr()->curDocument(), second);
  EXPECT_EQ(panelDatabase, second->database()) << "the panel follows the new drawing";
  EXPECT_NE(panelDatabase, first);
  // Passing false asks for the dictionary without creating it, so the check itself cannot be what
  // makes it.
  EXPECT_FALSE(second->database()->getMaterialDictionaryId(false).isNull()) << "with its fixed materials";
  EXPECT_TRUE(paletteEnabled());
  EXPECT_EQ(second->inputPointManager()->reactorCount() > 0, true) << "the corner reactor moved along";
  kvDocManagerPtr()->closeDocument(second);
  panelDatabase = database();
}

TEST_F(MaterialCommandTest, ADrawingWithoutThePalettesMaterialIsNotGivenItAndTheUserIsTold) {
  ScopedLanguage english("en");
  run(L"MATERIALS\n");
  addMaterial(L"Red");
  currentMaterialName = L"Red";
  // A shown palette would move on to the new drawing; a hidden one stays with the first drawing
  // and its Red.
  run(L"MATERIALSCLOSE\n");
  // The hidden palette keeps the first drawing's material.
  KvApDocument* second = kvDocManagerPtr()->newDocument(L"second.dwg");
  ASSERT_NE(second, nullptr);
  zarnCommandLine().clear();
  run(L"LINE 0,0 10,0\n\nLINE 0,5 10,5\n\nMATERIALASSIGN\nALL\n\n");
  EXPECT_EQ(transcript().find(L"assigned to"), std::wstring::npos) << transcript();
  // Said once, whatever the number of objects.
  const std::wstring told = L"\nThe drawing has no material Red: the objects keep their material.\n";
  EXPECT_NE(transcript().find(told), std::wstring::npos) << zarnToUtf8(transcript());
  // The first and the last place of the message are the same, so it was printed once although two
  // lines were picked.
  EXPECT_EQ(transcript().find(told), transcript().rfind(told)) << zarnToUtf8(transcript());
  {
    ScopedLanguage chinese("zh-CN");
    run(L"MATERIALASSIGN\nL\n\n");
    EXPECT_NE(transcript().find(L"\n图形中没有材质 Red：对象保留其原有材质。"), std::wstring::npos)
        << zarnToUtf8(transcript());
  }
  {
    // The block releases the model space and its iterator before the document they belong to is
    // closed.
    OdDbBlockTableRecordPtr model = second->database()->getModelSpaceId().safeOpenObject();
    OdDbObjectIteratorPtr it = model->newIterator();
    ASSERT_FALSE(it->done());
    for (; !it->done(); it->step()) EXPECT_EQ(materialOf(it->objectId()), OdString(L"ByLayer"));
  }
  kvDocManagerPtr()->closeDocument(second);
  panelDatabase = database();
}

TEST_F(MaterialCommandTest, WithoutACurrentMaterialTheCommandsOwnDrawingsBylayerIsGiven) {
  run(L"MATERIALS\n");
  assignFromPalette = 0;  // as strip button 5007 leaves it
  run(L"MATERIALSCLOSE\n");
  KvApDocument* second = kvDocManagerPtr()->newDocument(L"second.dwg");
  ASSERT_NE(second, nullptr);
  OdDbDatabase* drawing = second->database();
  ASSERT_NE(drawing, panelDatabase) << "the hidden palette still works on the first drawing";
  // With no current material at all, the command has to fall back to ByLayer.
  drawing->setCMATERIAL(OdDbObjectId());
  run(L"LINE 0,0 10,0\n\nMATERIALASSIGN\nL\n\n");
  OdDbObjectId byLayer;
  {
    OdDbDictionaryPtr materials = drawing->getMaterialDictionaryId(false).safeOpenObject();
    byLayer = materials->getAt(L"ByLayer");
  }
  ASSERT_FALSE(byLayer.isNull());
  {
    OdDbBlockTableRecordPtr model = drawing->getModelSpaceId().safeOpenObject();
    OdDbObjectIteratorPtr it = model->newIterator();
    ASSERT_FALSE(it->done());
    OdDbEntityPtr line = it->objectId().safeOpenObject();
    // Compares ids and not names: the first drawing has a ByLayer too, and its id would carry the
    // right name but belong to the wrong drawing.
    EXPECT_EQ(line->materialId(), byLayer) << "a material of its own drawing";
  }
  kvDocManagerPtr()->closeDocument(second);
  panelDatabase = database();
}

TEST_F(MaterialCommandTest, TheReportComesInTheUsersLanguage) {
  ScopedLanguage chinese("zh-CN");
  run(L"MATERIALS\nLINE 0,0 1,0\n\nMATERIALASSIGN\nL\n\n");
  EXPECT_NE(transcript().find(L"已将材质 Global 赋予 OdDbLine 对象。"), std::wstring::npos) << transcript();
  EXPECT_NE(transcript().find(L"选择对象或 [放弃(U)]: "), std::wstring::npos) << transcript();
}

// Objects on a locked layer cannot take the material: they keep theirs, the
// others take it, and the user is told how many were passed over, in one
// line whichever way the material was chosen.
TEST_F(MaterialCommandTest, ObjectsOnALockedLayerKeepTheirMaterialAndAreCounted) {
  struct Case {
    const char* language;
    int fromPalette;
    int locked;  // of the three shapes, those on the locked layer
    const wchar_t* told;
  };
  const Case cases[] = {
      {"en", 1, 2, L"\n2 objects are on a locked layer and keep their material.\n"},
      {"zh-CN", 1, 2, L"\n2 个对象位于锁定的图层上，保留其原有材质。\n"},
      {"en", 0, 1, L"\n1 object is on a locked layer and keeps its material.\n"},
      {"zh-CN", 0, 1, L"\n1 个对象位于锁定的图层上，保留其原有材质。\n"},
      {"en", 1, 0, nullptr},
  };
  run(L"MATERIALS\n");
  addMaterial(L"Red");
  // Red is both the drawing's and the palette's material, so the cases with fromPalette 0 and 1
  // expect the same result.
  run(L"SETVAR CMATERIAL Red\n");
  currentMaterialName = L"Red";
  OdDbObjectId lockedLayer;
  {
    OdDbLayerTablePtr layers = database()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"Locked");
    lockedLayer = layers->add(layer);
  }
  const auto setLocked = [&](bool locked) {
    OdDbLayerTableRecordPtr layer = lockedLayer.safeOpenObject(OdDb::kForWrite);
    layer->setIsLocked(locked);
  };
  for (const Case& c : cases) {
    ScopedLanguage language(c.language);
    // Objects on a locked layer cannot be changed, so the layer is unlocked before the last case's
    // shapes are erased and stays so until the new ones are placed on it.
    setLocked(false);
    {
      OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject();
      for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
        it->objectId().safeOpenObject(OdDb::kForWrite)->erase();
    }
    addShapes();
    for (int i = 0; i < c.locked; ++i) {
      // The circle goes first, then one line: 2 locked leaves one line to take Red, 1 leaves both
      // lines, 0 leaves all three shapes.
      OdDbEntityPtr entity = (i == 0 ? circle : lines[0]).safeOpenObject(OdDb::kForWrite);
      entity->setLayer(lockedLayer);
    }
    setLocked(true);
    assignFromPalette = c.fromPalette;
    zarnCommandLine().clear();
    run(L"MATERIALASSIGN\nALL\n\n");
    const std::wstring out = transcript();
    if (c.told)
      EXPECT_NE(out.find(c.told), std::wstring::npos) << c.language << " " << zarnToUtf8(out);
    else
      EXPECT_EQ(out.find(L"locked"), std::wstring::npos) << zarnToUtf8(out);
    int red = 0;
    for (const OdDbObjectId& id : {lines[0], lines[1], circle}) {
      OdDbEntityPtr entity = id.safeOpenObject();
      const bool onLocked = entity->layerId() == lockedLayer;
      EXPECT_EQ(std::wstring(entity->material().c_str()), onLocked ? L"ByLayer" : L"Red") << c.language;
      red += !onLocked;
    }
    EXPECT_EQ(red, 3 - c.locked);
  }
  setLocked(false);
}

TEST_F(MaterialCommandTest, MatstateIsComputedFromThePalette) {
  run(L"MATERIALS\n");
  // Asks for the opposite of what the palette shows, so a stored value would differ from the
  // computed 1.
  materialsPaletteSet->SetSysState(false);
  EXPECT_EQ(shortVar(L"MATSTATE"), 1) << "a computed variable takes no writes: the palette is shown";
  run(L"MATERIALSCLOSE\n");
  materialsPaletteSet->SetSysState(true);
  EXPECT_EQ(shortVar(L"MATSTATE"), 0);
}

TEST_F(MaterialCommandTest, WithoutPickfirstTheSelectionIsClearedAndAsked) {
  ScopedLanguage english("en");
  // With PICKFIRST 0 the command does not use objects picked beforehand, so the set made below has
  // to be dropped and the prompt shown.
  run(L"MATERIALS\nLINE 0,0 10,0\n\nSETVAR PICKFIRST 0\n");
  AdsName all = {0, 0};
  ASSERT_EQ(kvedSSGet(L"A", nullptr, nullptr, nullptr, all), RTNORM);
  ASSERT_EQ(kvedSSSetFirst(all, nullptr), RTNORM);
  kvedSSFree(all);
  zarnCommandLine().clear();
  run(L"MATERIALASSIGN\n\n");
  EXPECT_NE(transcript().find(L"Select objects: "), std::wstring::npos) << transcript();
  EXPECT_EQ(transcript().find(L"assigned"), std::wstring::npos) << transcript();
  resbuf* picks = nullptr;
  kvedSSGetFirst(nullptr, &picks);
  EXPECT_EQ(picks, nullptr);
  run(L"SETVAR PICKFIRST 1\n");
}

}  // namespace
