// What a user does to the drawing's materials from the palette: copy and
// paste, delete, select the objects that use a material, and the create,
// name-conflict and edit dialogs, driven from the list's context menu.
#include "MaterialTestSupport.h"

#include "editor/MatEditor.h"
#include "frame/ButtonStrip.h"
#include "frame/MaterialCommands.h"
#include "frame/MaterialModule.h"
#include "frame/MaterialResources.h"
#include "panel/MaterialPanel.h"
#include "preview/MaterialListView.h"

#include <host/EditorContext.h>
#include <host/Selection.h>
#include <host/UiLibrary.h>

#include <drawing/DbLine.h>
#include <drawing/DbUndoHistory.h>

#include <mfc/Menu.h>
#include <mfc/ScriptLines.h>
#include <mfc/UserInput.h>

#include <win32/Resources.h>
#include <win32/Utf16.h>

#include <testing/TestLanguage.h>

namespace {

// Fixture for driving the materials palette. Actions go in as script text through run(), or as
// direct calls on materialPanel when a test needs to be outside a command. Results are then read
// back by material name from the drawing and by row from the list. A test opens the palette with
// MATERIALS before it uses the list, and refreshes the panel itself when it adds materials to the
// drawing behind an open palette.
class MaterialManagementTest : public MaterialSessionTest {
 protected:
  void SetUp() override {
    MaterialSessionTest::SetUp();
    initModule();
    // Drops the lines and reports left by an earlier test; otherwise the checks that
    // zarnScriptLineReports() is empty or holds two entries would count them as well.
    zarnClearScriptLines();
  }
  void TearDown() override {
    // Mirrors SetUp: the module goes first, while the session it was loaded into still stands.
    unloadModule();
    MaterialSessionTest::TearDown();
  }
  // Queues the whole text before running it, so the lines for a dialog can simply follow the line
  // that opens it. Each line needs its own newline, the last one included.
  static void run(const std::wstring& script) {
    zarnEditorInput().queue(script.c_str());
    zarnRunScript();
  }
  static std::vector<std::wstring> items() {
    std::vector<std::wstring> texts;
    // The list is used without a null check, so the palette must exist before this is called. The
    // texts come back in row order, with Global first.
    CKvMaterialListView& list = *materialPanel->swatchList;
    for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i, 0).GetString());
    return texts;
  }
  // Doubles as the existence check: a name that is not found gives "<missing>", while a material
  // without a description gives an empty string. The text is copied out before the material is
  // closed.
  static std::wstring descriptionOf(const wchar_t* name) {
    OdDbMaterial* material = OpenMaterialByName(name, OdDb::kForRead);
    if (!material) return L"<missing>";
    const std::wstring text = material->description().c_str();
    material->close();
    return text;
  }
  static std::vector<std::wstring> messages() {
    std::vector<std::wstring> texts;
    for (const ZarnMessageBoxRecord& record : zarnMessageBoxRecords()) texts.push_back(record.text);
    return texts;
  }
  // Also moves the reflectivity to 0.75, away from the 0.5 that a new material has, so a test can
  // tell a real copy from a fresh material. The material must exist, since the pointer is not
  // checked.
  static void setDescription(const wchar_t* name, const wchar_t* description) {
    OdDbMaterial* material = OpenMaterialByName(name, OdDb::kForWrite);
    material->setDescription(description);
    material->setReflectivity(0.75);
    material->close();
  }
  static double reflectivityOf(const wchar_t* name) {
    OdDbMaterial* material = OpenMaterialByName(name, OdDb::kForRead);
    // A missing material gives -1.0, which can match neither 0.5 nor 0.75 and so fails the
    // comparison instead of crashing.
    const double value = material ? material->reflectivity() : -1.0;
    if (material) material->close();
    return value;
  }
  // A line with the material, in the block given (model space by default).
  static void useIn(const OdDbObjectId& blockId, const wchar_t* name) {
    OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    // The line joins the block first, so it already belongs to the drawing when the material is
    // set by name. Both pointers release their objects at the end of the function, leaving the
    // block free to be opened again.
    block->appendOdDbEntity(line);
    line->setMaterial(OdString(name));
  }
  // The index is a list row, which equals the material's position as long as the positions run
  // without gaps: 0 is Global, 1 the first material added.
  static void makeCurrent(int index) { run(L"PALETTE 59693\ncell 106 " + std::to_wstring(index) + L" 0\nend\n"); }
};

TEST_F(MaterialManagementTest, CopyAndPasteNameEachCopyAndTakeOverItsProperties) {
  ScopedLanguage english("en");
  run(L"MATERIALS\n");
  setDescription(L"Global", L"the default");
  // One copy (8008) feeds three pastes (8009). The first takes the plain name, the second finds it
  // taken and gets (1), the third gets (2). All are named after Global, because a paste does not
  // replace what was copied.
  run(L"PALETTE 59693\nrclick 106 0 0\n8008\nrclick 106 0 0\n8009\nrclick 106 0 0\n8009\nrclick 106 0 0\n8009\nend\n");
  EXPECT_TRUE(zarnScriptLineReports().empty());
  EXPECT_EQ(items(), (std::vector<std::wstring>{L"Global", L"Copy of Global", L"Copy (1) of Global",
                                                 L"Copy (2) of Global"}));
  for (const wchar_t* name : {L"Copy of Global", L"Copy (1) of Global", L"Copy (2) of Global"}) {
    EXPECT_EQ(descriptionOf(name), L"the default");
    EXPECT_DOUBLE_EQ(reflectivityOf(name), 0.75);
  }
  // Global holds position 0 and the three copies follow as 1, 2 and 3. The last one pasted also
  // becomes the current material.
  EXPECT_EQ(positionOf(L"Copy (2) of Global"), 3);
  EXPECT_EQ(currentMaterialName, CString(L"Copy (2) of Global"));
}

// Calls the panel directly, with no command around it, so the paste has to open an undo group of
// its own. The second half shows that the copy is remembered by name and its properties are read
// only when pasting.
TEST_F(MaterialManagementTest, APasteIsOneUndoStepAndAPasteOfADeletedMaterialStillMakesOne) {
  ScopedLanguage english("en");
  addMaterial(L"Red", 1);
  setDescription(L"Red", L"painted");
  run(L"MATERIALS\n");
  makeCurrent(1);
  materialPanel->CopyCurrentMaterial();
  materialPanel->PasteMaterial();
  OdDbUndoHistory& history = database()->undoHistory();
  // The newest record is the last one, at numRecords() - 1.
  EXPECT_EQ(history.recordName(history.numRecords() - 1), OdString(L"CMD GROUP BEGIN"));
  database()->undo();
  EXPECT_EQ(descriptionOf(L"Copy of Red"), L"<missing>") << "one step takes the paste back";
  // The undo reaches back to the paste only; the description set before it must survive.
  EXPECT_EQ(descriptionOf(L"Red"), L"painted");
  // Red deleted since the copy: the paste makes a plain material.
  currentMaterialName = L"Red";
  // Deleting acts on currentMaterialName, which a paste moves to the new copy. That is why the
  // name is put back to Red first.
  materialPanel->DeleteCurrentMaterial();
  materialPanel->PasteMaterial();
  // Empty rather than "painted" or "<missing>": the paste made a material, but there was no source
  // left to take properties from.
  EXPECT_EQ(descriptionOf(L"Copy of Red"), L"");
  int position = 0, shape = 0;
  CString text;
  ReadMaterialTag(L"Copy of Red", position, shape, text);
  // With Red gone only Global is left at 0, so the new material is placed at 1.
  EXPECT_EQ(position, 1);
  EXPECT_EQ(shape, kSwatchSphere);
}

// A material copied in one drawing is pasted in that drawing only: another
// drawing's material of the same name is not the one copied (its
// properties were pasted under the copy's name), and visiting a drawing
// without the name does not lose the copy.
TEST_F(MaterialManagementTest, AMaterialCopiedInOneDrawingIsPastedThereAndNotFromAnotherOfItsName) {
  ScopedLanguage english("en");
  run(L"MATERIALS\n");
  // Global is there in every drawing, while Red has to be added to both. The two names cover the
  // built-in material and an ordinary one.
  for (const wchar_t* name : {L"Global", L"Red"}) {
    SCOPED_TRACE(OdString(name).c_str());
    const std::wstring copyName = std::wstring(L"Copy of ") + name;
    OdDbDatabase* first = database();
    if (std::wstring(name) == L"Red") addMaterial(name);
    setDescription(name, L"painted");
    // The material was changed in the drawing directly, so the panel is told to read it again
    // before the copy.
    materialPanel->RefreshPanel();
    currentMaterialName = name;
    materialPanel->CopyCurrentMaterial();

    KvApDocument* second = kvDocManagerPtr()->newDocument(L"second.dwg");
    ASSERT_NE(second, nullptr);
    // The new document has become the current one and the panel has moved to its database; without
    // that, the checks below would still be looking at the first drawing.
    ASSERT_EQ(panelDatabase, second->database());
    if (std::wstring(name) == L"Red") addMaterial(name);
    setDescription(name, L"another");
    materialPanel->RefreshPanel();
    HMENU bar = materialPanel->LoadContextMenu();
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(::GetMenuState(::GetSubMenu(bar, 0), 8009, MF_BYCOMMAND) & MF_GRAYED, 0u) << "no paste offered";
    ::DestroyMenu(bar);
    // Called directly, past the greyed menu item, so the paste itself has to refuse as well.
    materialPanel->PasteMaterial();
    EXPECT_EQ(descriptionOf(copyName.c_str()), L"<missing>");
    kvDocManagerPtr()->closeDocument(second);
    ASSERT_EQ(database(), first);

    materialPanel->RefreshPanel();
    materialPanel->PasteMaterial();
    // "painted" comes from the first drawing; "another" here would mean the second drawing's
    // material had been taken.
    EXPECT_EQ(descriptionOf(copyName.c_str()), L"painted") << "pasted in the drawing it was copied from";
  }
}

// A drawing that closes takes its copied material along: a drawing made
// later at the same address must not be offered the paste.
TEST_F(MaterialManagementTest, ClosingTheDrawingAMaterialWasCopiedFromForgetsTheCopy) {
  run(L"MATERIALS\n");
  KvApDocument* second = kvDocManagerPtr()->newDocument(L"second.dwg");
  ASSERT_NE(second, nullptr);
  addMaterial(L"Red");
  materialPanel->RefreshPanel();
  currentMaterialName = L"Red";
  materialPanel->CopyCurrentMaterial();
  // Kept for its address only. The database is gone once the document closes, so this pointer may
  // be compared but not followed.
  OdDbDatabase* copiedFrom = second->database();
  // Shows that the copy was on offer before the close, so that the false further down can only
  // come from closing the drawing.
  ASSERT_TRUE(materialPanel->pasteOffered());
  ASSERT_TRUE(kvDocManagerPtr()->closeDocument(second));
  panelDatabase = copiedFrom;  // as if the next drawing took the address
  EXPECT_FALSE(materialPanel->pasteOffered());
  // Puts a live database back before TearDown, which unloads the module.
  panelDatabase = database();
}

// Each case starts from Global, A, B, C at positions 0 to 3 and deletes the row given. With index
// 2, B goes, C moves from 3 to 2 and becomes current. With index 3 nothing follows, so the
// selection falls back to B.
TEST_F(MaterialManagementTest, DeletingClosesUpThePositionsAndSelectsTheNext) {
  const struct {
    int index;
    std::vector<std::wstring> left;
    const wchar_t* next;
  } kCases[] = {
      {3, {L"Global", L"A", L"B"}, L"B"},      // the last: the one before
      {2, {L"Global", L"A", L"C"}, L"C"},      // a middle one: the next moves in
      {0, {L"Global", L"A", L"B", L"C"}, L"Global"},  // Global stays
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.index);
    for (const wchar_t* name : {L"A", L"B", L"C"})
      if (descriptionOf(name) == L"<missing>") addMaterial(name, name[0] - L'A' + 1);
    run(L"MATERIALS\n");
    makeCurrent(c.index);
    materialPanel->DeleteCurrentMaterial();
    EXPECT_EQ(items(), c.left);
    EXPECT_EQ(currentMaterialName, CString(c.next));
    // Starts at 1 because row 0 is Global. Every remaining material must have its row number as
    // its position, with no gap where the deleted one was.
    for (size_t i = 1; i < c.left.size(); ++i) EXPECT_EQ(positionOf(c.left[i].c_str()), static_cast<int>(i));
    // The palette is closed before the materials are erased directly in the drawing; the next pass
    // opens it again on a full set.
    run(L"MATERIALSCLOSE\n");
    for (const wchar_t* name : {L"A", L"B", L"C"})
      if (OdDbMaterial* material = OpenMaterialByName(name, OdDb::kForWrite)) {
        // Clears what the case left over, so that the next pass adds A, B and C afresh at 1, 2 and
        // 3. The one already deleted is not found and is skipped.
        material->erase();
        material->close();
      }
  }
}

// Tries three kinds of use that are not in model space: a block definition, paper space and a
// layer. Each one must block the delete on its own, so each is taken away again before the next is
// tried.
TEST_F(MaterialManagementTest, AMaterialNamedAnywhereIsNotDeletedAndAnUndoneDeleteBringsItBack) {
  ScopedLanguage english("en");
  addMaterial(L"Red", 1);
  run(L"MATERIALS\n");
  makeCurrent(1);
  OdDbObjectId blockId;
  {
    // The inner scope closes the block table and the new block, which useIn later opens for
    // writing.
    OdDbBlockTablePtr blocks = database()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"Part");
    blockId = blocks->add(block);
  }
  // Each entry puts a use in place when called with true. The first two do nothing for false,
  // because the undo removes their line; the layer's material is also reset explicitly, to a null
  // id.
  const std::function<void(bool)> kUses[] = {
      [&](bool on) { if (on) useIn(blockId, L"Red"); },
      [&](bool on) { if (on) useIn(database()->getPaperSpaceId(), L"Red"); },
      [&](bool on) {
        OdDbLayerTableRecordPtr zero = database()->getLayerZeroId().safeOpenObject(OdDb::kForWrite);
        OdDbObjectId red;
        GetMaterialIdByName(L"Red", red);
        zero->setMaterialId(on ? red : OdDbObjectId());
      },
  };
  for (const auto& use : kUses) {
    // Marks where the undo below stops: it takes back this use and leaves the setup of Red and the
    // block alone.
    database()->startUndoRecord(L"USE");
    use(true);
    zarnClearMessageBoxRecords();
    currentMaterialName = L"Red";
    materialPanel->DeleteCurrentMaterial();
    EXPECT_EQ(messages(), std::vector<std::wstring>{L"Material Red is in use in the drawing and cannot be deleted."});
    // An empty description means Red is still there; a deleted material would read "<missing>".
    EXPECT_EQ(descriptionOf(L"Red"), L"");
    database()->undo();
    use(false);
  }
  database()->startUndoRecord(L"DELETE");
  currentMaterialName = L"Red";
  materialPanel->DeleteCurrentMaterial();
  EXPECT_EQ(descriptionOf(L"Red"), L"<missing>");
  database()->undo();
  EXPECT_EQ(descriptionOf(L"Red"), L"");
  // The undo brings back the material's tag with it, so Red returns to its old place and not to
  // the end of the list.
  EXPECT_EQ(positionOf(L"Red"), 1);
}

// Two lines use Red, one of them set with the name in lower case, and nothing uses Blue. Red must
// therefore give a set of two, and Blue a message on the command line.
TEST_F(MaterialManagementTest, SelectingObjectsMakesThemThePickFirstSetOrSaysThereAreNone) {
  ScopedLanguage english("en");
  addMaterial(L"Red", 1);
  addMaterial(L"Blue", 2);
  useIn(database()->getModelSpaceId(), L"Red");
  useIn(database()->getModelSpaceId(), L"red");
  run(L"MATERIALS\n");
  run(L"PALETTE 59693\nrclick 106 1 0\n8004\nend\n");
  resbuf* picked = nullptr;
  // The pick-first set comes back inside a result buffer. The caller owns both, so the selection
  // set is freed first, while its name can still be read from the buffer, and then the buffer.
  ASSERT_EQ(kvedSSGetFirst(nullptr, &picked), RTNORM);
  ASSERT_NE(picked, nullptr);
  long length = 0;
  kvedSSLength(picked->resval.rlname, &length);
  EXPECT_EQ(length, 2) << "names compared without regard to case";
  kvedSSFree(picked->resval.rlname);
  odutRelRb(picked);
  run(L"PALETTE 59693\nrclick 106 2 0\n8004\nend\n");
  EXPECT_NE(zarnCommandLine().text().find(L"No objects use material Blue."), std::wstring::npos)
      << zarnCommandLine().text();
}

// Selecting objects (with users or none) and the failure report end with
// the editor context's request, made again once when it answers non-zero.
TEST_F(MaterialManagementTest, SelectingAndReportingAFailureAskTheEditorContext) {
  ScopedLanguage english("en");
  addMaterial(L"Red", 1);
  useIn(database()->getModelSpaceId(), L"Red");
  run(L"MATERIALS\n");
  // The answers are what the context returns to successive requests. A 0 ends it after one
  // request, and any other value brings exactly one more: with -1 then 7 the second answer is
  // non-zero too, yet the count stays at 2.
  const struct {
    const wchar_t* script;
    std::vector<int> answers;
    int requests;
  } cases[] = {
      {L"PALETTE 59693\nrclick 106 1 0\n8004\nend\n", {0}, 1},
      {L"PALETTE 59693\nrclick 106 1 0\n8004\nend\n", {1}, 2},
      {L"PALETTE 59693\nrclick 106 0 0\n8004\nend\n", {-1, 7}, 2},
      {L"PALETTE 59693\nrclick 106 1 0\n8007\nend\n", {0}, 1},
      {L"PALETTE 59693\nrclick 106 1 0\n8007\nend\n", {3, 3}, 2},
  };
  for (const auto& c : cases) {
    CJwEditorContext* context = jwDocumentEditorContext(kvDocManagerPtr()->curDocument());
    // Only the difference counts, since the context is shared by all the cases and its counter
    // keeps running.
    const int before = context->requestCount();
    context->queueAnswers(c.answers);
    run(c.script);
    EXPECT_EQ(context->requestCount() - before, c.requests) << c.script;
  }
  for (const wchar_t* printed : {L"No objects use material Global.", L"The material could not be reported."})
    EXPECT_NE(zarnCommandLine().text().find(printed), std::wstring::npos) << zarnCommandLine().text();
}

// Material1 and Material2 are taken, so the dialog proposes Material3. The script types only a
// description and leaves the proposed name as it stands.
TEST_F(MaterialManagementTest, TheCreateDialogProposesAFreeNameAndAddsTheMaterialLast) {
  ScopedLanguage english("en");
  addMaterial(L"Material1", 1);
  addMaterial(L"Material2", 2);
  run(L"MATERIALS\n");
  run(L"PALETTE 59693\nrclick 106 0 0\n8002\ntype 10002 Red brick\nok\nend\n");
  EXPECT_TRUE(zarnScriptLineReports().empty());
  EXPECT_EQ(descriptionOf(L"Material3"), L"Red brick");
  EXPECT_EQ(positionOf(L"Material3"), 3);
  EXPECT_EQ(currentMaterialName, CString(L"Material3"));
  // Outside a command the create is one undo step of its own.
  zarnQueueScriptLines(L"type 10001 Brick\nok\n");
  // The dialog's answers were queued beforehand, because it opens and closes within this call.
  materialPanel->OnPanelCommand(8002);
  OdDbUndoHistory& history = database()->undoHistory();
  EXPECT_EQ(history.recordName(history.numRecords() - 1), OdString(L"MATERIALOPERATION"));
  EXPECT_EQ(positionOf(L"Brick"), 4);
  database()->undo();
  EXPECT_EQ(descriptionOf(L"Brick"), L"<missing>");
  // Only Brick is taken back; Material3, made earlier by the script, stays.
  EXPECT_EQ(descriptionOf(L"Material3"), L"Red brick");
}

// Button 5013 in the conflict dialog replaces the existing material and 5012 accepts the proposed
// name. A refused replace leaves the dialog open, so the script can go on to another button or
// cancel.
TEST_F(MaterialManagementTest, ATakenNameLeadsToTheConflictDialog) {
  ScopedLanguage english("en");
  addMaterial(L"Red", 1);
  setDescription(L"Red", L"old");
  setDescription(L"Global", L"default");
  run(L"MATERIALS\n");
  // Global in any case: replacing it is refused; the proposal copies it.
  run(L"PALETTE 59693\nrclick 106 0 0\n8002\ntype 10001 gLoBaL\ntype 10002 mine\nok\nclick 5013\nclick 5012\nend\n");
  EXPECT_EQ(messages(), std::vector<std::wstring>{L"gLoBaL is a built-in material and cannot be replaced."});
  EXPECT_EQ(descriptionOf(L"Copy of gLoBaL(1)"), L"mine");
  // The description is the one typed, but 0.75 is Global's reflectivity: the rest of the
  // properties came from the material whose name was taken.
  EXPECT_DOUBLE_EQ(reflectivityOf(L"Copy of gLoBaL(1)"), 0.75);
  // Replacing Red: a new material with default properties at its position.
  run(L"PALETTE 59693\nrclick 106 0 0\n8002\ntype 10001 Red\ntype 10002 new\nok\nclick 5013\nend\n");
  EXPECT_EQ(descriptionOf(L"Red"), L"new");
  // The old Red had 0.75. Finding 0.5 shows that it was replaced by a new material and not merely
  // given another description.
  EXPECT_DOUBLE_EQ(reflectivityOf(L"Red"), 0.5);
  EXPECT_EQ(positionOf(L"Red"), 1);
  EXPECT_EQ(items()[1], L"Red");
  // Used in a block definition: the replace is refused.
  OdDbObjectId blockId;
  {
    OdDbBlockTablePtr blocks = database()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"Part");
    blockId = blocks->add(block);
  }
  useIn(blockId, L"Red");
  // The message about Global is still recorded and would spoil the exact comparison below.
  zarnClearMessageBoxRecords();
  run(L"PALETTE 59693\nrclick 106 0 0\n8002\ntype 10001 Red\nok\nclick 5013\ncancel\nend\n");
  EXPECT_EQ(messages(), std::vector<std::wstring>{L"Red is in use in the drawing and cannot be replaced."});
  EXPECT_EQ(descriptionOf(L"Red"), L"new");
}

TEST_F(MaterialManagementTest, TheEditDialogRenamesAndKeepsALongDescriptionWhole) {
  ScopedLanguage english("en");
  addMaterial(L"Red", 1);
  addMaterial(L"Blue", 2);
  // Long enough to show a cut anywhere on the way through the edit dialog, where the text is
  // loaded and saved again without being typed.
  const std::wstring longText(300, L'x');
  setDescription(L"Red", longText.c_str());
  run(L"MATERIALS\n");
  // Its own name in another case: the description alone, the name kept.
  run(L"PALETTE 59693\nrclick 106 1 0\n8005\ntype 10001 RED\nok\nend\n");
  EXPECT_EQ(descriptionOf(L"Red"), longText);
  // Typing RED for Red is not a conflict with itself, nor does it change the spelling.
  EXPECT_EQ(items()[1], L"Red");
  // Another's name: refused.
  run(L"PALETTE 59693\nrclick 106 1 0\n8005\ntype 10001 blue\nok\ncancel\nend\n");
  EXPECT_EQ(messages(), std::vector<std::wstring>{L"A material named blue already exists."});
  // A new name: the material keeps its tag under it.
  run(L"PALETTE 59693\nrclick 106 1 0\n8005\ntype 10001 Brick\ntype 10002 wall\nok\nend\n");
  EXPECT_EQ(descriptionOf(L"Red"), L"<missing>");
  EXPECT_EQ(descriptionOf(L"Brick"), L"wall");
  // Position 1 is the one Red had, so a rename does not send the material to the end of the list.
  EXPECT_EQ(positionOf(L"Brick"), 1);
  EXPECT_EQ(currentMaterialName, CString(L"Brick"));
}

// Another program may key a material apart from its name; the palette
// lists it by name, so renaming and deleting find it by name too.
TEST_F(MaterialManagementTest, AMaterialKeyedApartFromItsNameIsRenamedAndDeleted) {
  ScopedLanguage english("en");
  addMaterial(L"Red", 1);
  OdDbObjectId id;
  {
    OdDbDictionaryPtr materials = database()->getMaterialDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    OdDbMaterialPtr material = OdDbMaterial::createObject();
    material->setName(L"Brick");
    // The dictionary key is K-7 while the material's own name is Brick, so a lookup by key alone
    // would not find Brick.
    id = materials->setAt(L"K-7", material);
    WriteMaterialTag(material.get(), kSwatchBox, 2, L"");
  }
  // Looks up by dictionary key only, unlike OpenMaterialByName, and gives a null id when the key
  // is not there.
  const auto keyOf = [&](const wchar_t* key) {
    OdDbDictionaryPtr materials = database()->getMaterialDictionaryId().safeOpenObject();
    return materials->getAt(key);
  };
  run(L"MATERIALS\n");
  ASSERT_EQ(items(), (std::vector<std::wstring>{L"Global", L"Red", L"Brick"}));
  run(L"PALETTE 59693\nrclick 106 2 0\n8005\ntype 10001 Stone\ntype 10002 wall\nok\nend\n");
  // The id is unchanged, so the same object was moved to a new key. Anything that refers to the
  // material by id still finds it.
  EXPECT_EQ(keyOf(L"Stone"), id) << "keyed by its new name";
  EXPECT_TRUE(keyOf(L"K-7").isNull());
  EXPECT_EQ(descriptionOf(L"Stone"), L"wall");
  EXPECT_EQ(positionOf(L"Stone"), 2);
  EXPECT_EQ(items()[2], L"Stone");
  // Deleting one keyed apart: a fresh one, since the rename re-keyed the first.
  {
    OdDbDictionaryPtr materials = database()->getMaterialDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbMaterialPtr material = OdDbMaterial::createObject();
    material->setName(L"Slate");
    materials->setAt(L"K-8", material);
    WriteMaterialTag(material.get(), kSwatchBox, 3, L"");
  }
  currentMaterialName = L"Slate";
  // The panel has not been refreshed since Slate was added, so the delete has to find it in the
  // drawing by its name.
  materialPanel->DeleteCurrentMaterial();
  EXPECT_TRUE(keyOf(L"K-8").isNull()) << "deleted";
  EXPECT_EQ(descriptionOf(L"Slate"), L"<missing>");
}

}  // namespace

namespace {

// Runs the strip's buttons from end to end. The shape menu must change both the tag stored with
// Red and the panel's own idea of the current shape.
TEST_F(MaterialManagementTest, TheStripsButtonsCreateDeleteShapeAndAssign) {
  ScopedLanguage english("en");
  addMaterial(L"Red", 1);
  run(L"MATERIALS\n");
  // The shape menu writes the current material's swatch shape.
  run(L"PALETTE 59693\ncell 106 1 0\nclick 5001\n8015\nend\n");
  int position = 0, shape = 0;
  CString text;
  ReadMaterialTag(L"Red", position, shape, text);
  EXPECT_EQ(shape, kSwatchColumn);
  EXPECT_EQ(materialPanel->currentSwatchShape, kSwatchColumn);
  run(L"PALETTE 59693\ncheck 5002 1\nend\n");
  EXPECT_EQ(materialPanel->stripCheckState, 1);
  const struct {
    const wchar_t* button;
    int source;
  } kAssigns[] = {{L"5007", 0}, {L"5006", 1}};
  // The two assign buttons start the same operation and differ in the source they record: 5007
  // leaves 0 in assignFromPalette and 5006 leaves 1.
  for (const auto& c : kAssigns) {
    run(std::wstring(L"PALETTE 59693\nclick ") + c.button + L"\nend\n\n");
    EXPECT_EQ(assignFromPalette, c.source);
  }
  run(L"PALETTE 59693\nclick 5003\ntype 10001 Brick\nok\nclick 5004\nend\n");
  EXPECT_TRUE(zarnScriptLineReports().empty());
  EXPECT_EQ(descriptionOf(L"Brick"), L"<missing>") << "made and deleted";
  // Brick was added last and became current, so deleting it falls back to the one before, Red.
  EXPECT_EQ(currentMaterialName, CString(L"Red"));
}

}  // namespace

namespace {

// The name a:b is refused for its colon with a message naming that character. The dialog stays
// open, so the same script can type Brick and confirm again.
TEST_F(MaterialManagementTest, TheCreateDialogStaysOpenOnABadNameAndTellsWhyInChinese) {
  ScopedLanguage chinese("zh-CN");
  addMaterial(L"Red", 1);
  useIn(database()->getModelSpaceId(), L"Red");
  run(L"MATERIALS\n");
  run(L"PALETTE 59693\nrclick 106 0 0\n8002\ntype 10001 a:b\nok\ntype 10001 Brick\nok\nend\n");
  EXPECT_EQ(messages(), std::vector<std::wstring>{L"材质名称不能包含 :。"});
  EXPECT_EQ(descriptionOf(L"Brick"), L"");
  zarnClearMessageBoxRecords();
  // Red is used by a line in model space, so the delete is refused, here too with the message in
  // Chinese.
  run(L"PALETTE 59693\nrclick 106 1 0\n8006\nend\n");
  EXPECT_EQ(messages(), std::vector<std::wstring>{L"材质 Red 正在图形中使用，不能删除。"});
}

}  // namespace

namespace {

// Buttons 5001 and 5002 stay at the left edge while 5003 to 5007 follow the right one. No edge may
// go below zero when the strip gets too narrow.
TEST_F(MaterialManagementTest, TheStripKeepsItsButtonsLeftAndFlushRightAndClipsAtZero) {
  run(L"MATERIALS\n");
  CWnd* strip = materialPanel->GetDlgItem(110) ? materialPanel->GetDlgItem(110) : nullptr;
  ASSERT_NE(strip, nullptr);
  // Sizes are scaled to the screen, so the expected places are worked out from the same scaled
  // button size and margin, not from fixed pixels.
  const int s = PxUiGetCtrlDPISize(24), m = PxUiGetCtrlDPISize(4);
  // Gives the button's whole rectangle in the strip's client coordinates; window rectangles come
  // in screen coordinates.
  auto leftOf = [&](int id) {
    CRect rect;
    strip->GetDlgItem(id)->GetWindowRect(&rect);
    strip->ScreenToClient(&rect);
    return rect;
  };
  const struct {
    int width;
  } kCases[] = {{400}, {100}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.width);
    strip->MoveWindow(0, 0, c.width, s);
    EXPECT_EQ(leftOf(5001).left, 0);
    EXPECT_EQ(leftOf(5002).left, s);
    for (int i = 2; i < 7; ++i) {
      // Counts buttons from the right edge: 5 for 5003, 1 for 5007. With s = 24 and m = 4, a width
      // of 400 puts 5003 at 276 to 300 and 5007 at 372 to 396. At width 100, 5003 would run from
      // -24 to 0, so both its edges are 0 and it has no width.
      const int k = 7 - i;
      EXPECT_EQ(leftOf(5001 + i).left, std::max(0, c.width - s * k - m)) << 5001 + i;
      EXPECT_EQ(leftOf(5001 + i).right, std::max(0, c.width - s * (k - 1) - m)) << 5001 + i;
    }
  }
}

}  // namespace

namespace {

// The context menu as a person sees it: its items, in the user's language,
// and which of them can be chosen.
struct ContextMenuLanguageCase {
  const char* language;
  std::vector<std::wstring> texts;
};

std::vector<std::wstring> contextMenuTexts(HMENU menu) {
  std::vector<std::wstring> texts;
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    // Separators have no text and are left out, so only the worded items are compared, in menu
    // order.
    if (text[0]) texts.push_back(text);
  }
  return texts;
}

TEST_F(MaterialManagementTest, TheContextMenuComesFromTheResourcesInTheUsersLanguage) {
  const ContextMenuLanguageCase cases[] = {
      {"en",
       {L"Create New Material...", L"Apply to Objects", L"Select Objects with Material",
        L"Edit Name and Description...", L"Delete", L"Copy", L"Paste", L"Small Swatches", L"Medium Swatches",
        L"Large Swatches", L"Single Swatch", L"Report Failure"}},
      {"zh-CN",
       {L"新建材质...", L"应用于对象", L"选择使用该材质的对象", L"编辑名称和说明...", L"删除", L"复制", L"粘贴",
        L"小样例", L"中样例", L"大样例", L"单个样例", L"报告故障"}},
  };
  run(L"MATERIALS\n");
  for (const ContextMenuLanguageCase& c : cases) {
    SCOPED_TRACE(c.language);
    // The language changes while the palette is already open, so the menu has to read its texts
    // each time it is loaded.
    ScopedLanguage language(c.language);
    // The caller owns the loaded bar. The context menu itself is its first submenu and is
    // destroyed with it.
    HMENU bar = materialPanel->LoadContextMenu();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(contextMenuTexts(::GetSubMenu(bar, 0)), c.texts);
    ::DestroyMenu(bar);
  }
}

TEST_F(MaterialManagementTest, TheContextMenuOffersDeleteAndPasteOnlyWhereTheyCanWork) {
  addMaterial(L"Red", 1);
  run(L"MATERIALS\n");
  // Loads the menu anew for each question, because the greyed and checked marks are set for the
  // state at loading time.
  auto state = [](UINT id) {
    HMENU bar = materialPanel->LoadContextMenu();
    const UINT flags = ::GetMenuState(::GetSubMenu(bar, 0), id, MF_BYCOMMAND);
    ::DestroyMenu(bar);
    return flags;
  };
  // "Global" is current and nothing is copied.
  EXPECT_TRUE(state(8006) & MF_GRAYED);
  EXPECT_TRUE(state(8009) & MF_GRAYED);
  EXPECT_TRUE(state(8011) & MF_CHECKED);
  EXPECT_FALSE(state(8010) & MF_CHECKED);
  // Both items are greyed, so choosing them by script does nothing to the list and each leaves one
  // report.
  run(L"PALETTE 59693\nrclick 106 0 0\n8009\nrclick 106 0 0\n8006\nend\n");
  EXPECT_EQ(zarnScriptLineReports().size(), 2u);
  EXPECT_EQ(items(), (std::vector<std::wstring>{L"Global", L"Red"}));
  // Removes the two expected reports, so that the last check covers only the copy made next.
  zarnClearScriptLines();
  // The right click makes Red current, which allows the delete, and the copy gives the paste
  // something to work with.
  run(L"PALETTE 59693\nrclick 106 1 0\n8008\nend\n");
  EXPECT_FALSE(state(8006) & MF_GRAYED);
  EXPECT_FALSE(state(8009) & MF_GRAYED);
  EXPECT_TRUE(zarnScriptLineReports().empty());
}

TEST_F(MaterialManagementTest, TheContextMenusListStylesResizeTheSwatches) {
  addMaterial(L"Red", 1);
  run(L"MATERIALS\n");
  auto swatchWidth = [] {
    CRect rect;
    materialPanel->swatchList->GetItemRect(0, &rect, LVIR_ICON);
    return rect.Width();
  };
  run(L"PALETTE 59693\nrclick 106 0 0\n8010\nend\n");
  const int small = swatchWidth();
  run(L"PALETTE 59693\nrclick 106 0 0\n8012\nend\n");
  const int large = swatchWidth();
  // Medium is the size the palette starts with, so it is measured last, after a change to large.
  // That way the menu item has to do the work.
  run(L"PALETTE 59693\nrclick 106 0 0\n8011\nend\n");
  const int medium = swatchWidth();
  EXPECT_TRUE(zarnScriptLineReports().empty());
  EXPECT_LT(small, medium);
  EXPECT_LT(medium, large);
  EXPECT_EQ(items(), (std::vector<std::wstring>{L"Global", L"Red"}));
}

}  // namespace

namespace {

// The pointer over the strip's buttons: the tip and the information line
// show the button's text, the check box's changing with its state.
TEST_F(MaterialManagementTest, HoveringTheStripsButtonsShowsTheirTipsInTheInformationLine) {
  const struct {
    const char* language;
    int button;
    bool checked;
    const wchar_t* text;
  } kCases[] = {
      {"en", 5003, false, L"Create a new material"},
      {"en", 5002, false, L"Turn the option on"},
      {"en", 5002, true, L"Turn the option off"},
      {"zh-CN", 5007, false, L"将当前材质应用于对象"},
      {"zh-CN", 5002, true, L"关闭此选项"},
  };
  run(L"MATERIALS\n");
  CWnd* strip = materialPanel->GetDlgItem(110);
  ASSERT_NE(strip, nullptr);
  CWnd* line = materialPanel->GetDlgItem(103);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.button);
    ScopedLanguage language(c.language);
    // Sets the check mark directly, without a click, so the tip must be taken from the button's
    // state at the time of the hover.
    strip->CheckDlgButton(5002, c.checked ? BST_CHECKED : BST_UNCHECKED);
    // Off every tool first, so that the tip pops up afresh.
    ASSERT_TRUE(zarnMouse(materialPanel->GetSafeHwnd(), WM_MOUSEMOVE, POINT{1, 1}));
    CWnd* button = strip->GetDlgItem(c.button);
    ASSERT_TRUE(zarnMouse(button->GetSafeHwnd(), WM_MOUSEMOVE, POINT{2, 2}));
    CString tip, shown;
    materialPanel->toolTip.GetText(tip, button);
    EXPECT_EQ(tip, CString(c.text));
    line->GetWindowText(shown);
    EXPECT_EQ(shown, CString(c.text));
  }
}

}  // namespace

namespace {

// The editor in Chinese: its labels, and a slider's description cut at the
// full-width colon.
TEST_F(MaterialManagementTest, TheEditorSpeaksChineseAndCutsItsLabelsAtTheFullWidthColon) {
  ScopedLanguage chinese("zh-CN");
  // The palette is made when the module loads: load it in Chinese.
  unloadModule();
  // The fixture had already loaded the module before the language was set. This second load is the
  // one that TearDown unloads.
  initModule();
  addMaterial(L"Red", 1);
  run(L"MATERIALS\nPALETTE 59693\ncell 106 1 0\npick 3001 2\nend\n");
  EXPECT_TRUE(zarnScriptLineReports().empty());
  CKvMatEditorChildDialog* editor = materialPanel->editorPanel.get();
  CString label;
  editor->GetDlgItemText(4013, label);
  EXPECT_EQ(zarnToUtf8(label.GetString()), "反射：");
  ASSERT_TRUE(zarnMouse(editor->GetDlgItem(7002)->GetSafeHwnd(), WM_MOUSEMOVE, POINT{2, 2}));
  CString shown;
  materialPanel->GetDlgItem(103)->GetWindowText(shown);
  // The information line shows the description without its colon, so the cut must know the
  // full-width colon and not just the ASCII one.
  EXPECT_EQ(zarnToUtf8(shown.GetString()), "折射率");
}

}  // namespace

namespace {

// Gives null when the parent or the button does not exist. The icon still belongs to the button,
// so the caller must not destroy it.
HICON iconOfButton(CWnd* parent, int id) {
  CWnd* button = parent ? parent->GetDlgItem(id) : nullptr;
  return button ? reinterpret_cast<HICON>(button->SendMessage(BM_GETIMAGE, IMAGE_ICON, 0)) : nullptr;
}

// Each button of the strip shows its icon; the shape button follows the
// current material's shape and a replaced icon is destroyed.
TEST_F(MaterialManagementTest, TheStripsButtonsShowTheirIconsAndTheShapeButtonTheCurrentShape) {
  addMaterial(L"Red", 1);  // a box
  run(L"MATERIALS\n");
  CWnd* strip = materialPanel->buttonStrip.get();
  // A negative check first: it shows that the comparison can tell two icons apart, without which
  // the positive checks below would prove nothing.
  EXPECT_FALSE(showsMaterialIcon(iconOfButton(strip, 5001), 9008, getModuleResourceHandle())) << "icons differ";
  EXPECT_TRUE(showsMaterialIcon(iconOfButton(strip, 5001), 9001, getModuleResourceHandle())) << "Global's sphere";
  // Icon numbers run alongside button ids, 9002 for 5002 up to 9007 for 5007. Only 5001 changes
  // its icon with the current material.
  for (int id = 5002; id <= 5007; ++id)
    EXPECT_TRUE(showsMaterialIcon(iconOfButton(strip, id), static_cast<unsigned>(9001 + id - 5001),
                                  getModuleResourceHandle()))
        << id;
  makeCurrent(1);
  EXPECT_TRUE(showsMaterialIcon(iconOfButton(strip, 5001), 9008, getModuleResourceHandle())) << "Red's box";
  // Red starts as a box, so the order column, sphere, box makes every choice a real change with an
  // old icon to replace.
  const struct {
    const wchar_t* choice;
    int shape;
    unsigned icon;
  } kShapes[] = {{L"8015", kSwatchColumn, 9009}, {L"8016", kSwatchSphere, 9001}, {L"8014", kSwatchBox, 9008}};
  for (const auto& c : kShapes) {
    HICON before = iconOfButton(strip, 5001);
    run(std::wstring(L"PALETTE 59693\nclick 5001\n") + c.choice + L"\nend\n");
    EXPECT_EQ(materialPanel->currentSwatchShape, c.shape);
    EXPECT_TRUE(showsMaterialIcon(iconOfButton(strip, 5001), c.icon, getModuleResourceHandle())) << c.icon;
    ICONINFO info{};
    // GetIconInfo fails on a handle that no longer names an icon, which shows that the old one was
    // not leaked.
    EXPECT_FALSE(::GetIconInfo(before, &info)) << "the icon shown before is destroyed";
    // The menu showed each shape's picture.
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(2013 + i);
      HBITMAP expected = ::LoadBitmapW(getModuleResourceHandle(), MAKEINTRESOURCEW(2013 + i));
      ASSERT_NE(expected, nullptr);
      BITMAP size{};
      ::GetObjectW(expected, sizeof size, &size);
      RECT item{};
      ASSERT_TRUE(zarnTrackedMenuItemRect(i, &item));
      // The menu item must be as tall as its picture, neither scaled nor cropped.
      EXPECT_EQ(item.bottom - item.top, size.bmHeight);
      // A bitmap can be read only while it is selected into a device context, so the menu's
      // picture and the expected one each get their own. Both contexts get their first bitmap back
      // before they are deleted.
      HDC shown = ::CreateCompatibleDC(nullptr), source = ::CreateCompatibleDC(nullptr);
      HGDIOBJ oldShown = ::SelectObject(shown, zarnTrackedMenuPicture());
      HGDIOBJ oldSource = ::SelectObject(source, expected);
      // Compares the middle and two opposite corners, each one pixel in from the edge. This
      // catches a wrong picture as well as one that is shifted or cut. The picture starts 20
      // pixels from the left of the menu item.
      for (POINT p : {POINT{size.bmWidth / 2, size.bmHeight / 2}, POINT{1, 1}, POINT{size.bmWidth - 2, size.bmHeight - 2}})
        EXPECT_EQ(::GetPixel(shown, item.left + 20 + p.x, item.top + p.y), ::GetPixel(source, p.x, p.y));
      ::SelectObject(shown, oldShown);
      ::SelectObject(source, oldSource);
      ::DeleteDC(shown);
      ::DeleteDC(source);
      ::DeleteObject(expected);
    }
  }
  // Going back to Global must bring the sphere back, so the button follows the selection and not
  // just the shape menu.
  makeCurrent(0);
  EXPECT_TRUE(showsMaterialIcon(iconOfButton(strip, 5001), 9001, getModuleResourceHandle()));
  EXPECT_TRUE(zarnScriptLineReports().empty());
  // The shape numbers outside 1 and 2 show the sphere.
  EXPECT_EQ(CKvMaterialBtnsChildDialog::ShapeIconId(0), 9001u);
  EXPECT_EQ(CKvMaterialBtnsChildDialog::ShapeIconId(4), 9001u);
}

}  // namespace
