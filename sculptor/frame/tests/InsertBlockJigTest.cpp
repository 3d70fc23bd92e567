// The block insertion jig placing a block made by the test (drawn in
// centimetres, with an attribute definition, into a drawing in
// millimetres) with the answers a user types: the insertion point, the X
// scale typed or by a corner, XYZ, the options of the first prompt, Enter
// defaults and cancel; the saved drawing read back by ezdxf.
#include <host/CommandLine.h>
#include <win32/Utf16.h>

#include <sculptor/frame/jigs/KvInsertBlockRefJig.h>

#include <host/CommandProcessor.h>
#include <host/Documents.h>
#include <host/DrawingFiles.h>
#include <host/EditorInput.h>
#include <host/Host.h>
#include <host/SysVars.h>
#include <drawing/Db.h>
#include <drawing/DbAnnotativeObjectPE.h>
#include <drawing/DbAttribute.h>
#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDynBlockReference.h>
#include <drawing/DbLine.h>
#include <drawing/GeAngle.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Looked up on each call and not cached, so the helpers follow the current document after a
// fixture opens another drawing.
OdDbDatabase* insertDb() { return kvDocManagerPtr()->curDocument()->database(); }

// Gives each test its own session with a Door block, empty logs and a count of open objects that
// must be the same again at the end.
class InsertBlockJig : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* language = std::getenv("ZARN_LANGUAGE");
    // Remembers unset apart from empty, so TearDown can put back exactly what was there.
    hadLanguage = language != nullptr;
    // Copied, because the pointer from getenv may no longer hold the old value after setenv.
    if (language) savedLanguage = language;
    // The tests compare prompts and messages by their English text.
    setenv("ZARN_LANGUAGE", "en", 1);
    resbuf units{};
    units.restype = RTSHORT;
    // With the block in centimetres this makes the unit factor 10, which is in the expected scales
    // throughout.
    units.resval.rint = 4;  // millimetres
    ASSERT_EQ(kvedSetVar(L"INSUNITS", &units), RTNORM);
    // Comes before the logs are cleared and the open objects counted, so making the block shows in
    // neither.
    blockId = makeBlock(L"Door", OdDbBlockTableRecord::kAny);
    zarnCommandLine().clear();
    zarnClearPromptLog();
    opensBefore = insertDb()->numOpenObjects();
  }
  void TearDown() override {
    // Runs after the test body's smart pointers have closed their objects, so a higher count
    // points to something that was not closed.
    EXPECT_EQ(insertDb()->numOpenObjects(), opensBefore) << "an object was left open";
    if (hadLanguage)
      setenv("ZARN_LANGUAGE", savedLanguage.c_str(), 1);
    else
      unsetenv("ZARN_LANGUAGE");
  }

  // A block in centimetres: a line from its origin to 1,0 and an
  // attribute TAG ("D1") at 0.5,0.5.
  static OdDbObjectId makeBlock(const wchar_t* name, OdDbBlockTableRecord::BlockScaling scaling) {
    // The table and the block stay open for write until the pointers go out of scope at the
    // return; only then can the jig open them freely.
    OdDbBlockTablePtr blocks = insertDb()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    block->setBlockInsertUnits(OdDb::kUnitsCentimeters);
    block->setBlockScaling(scaling);
    // The block joins the table before its entities are appended, and its id is all the caller
    // keeps.
    const OdDbObjectId id = blocks->add(block);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    block->appendOdDbEntity(line);
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
    definition->setTag(L"TAG");
    definition->setPrompt(L"Door number");
    definition->setTextString(L"D1");
    definition->setPosition(OdGePoint3d(0.5, 0.5, 0));
    definition->setHeight(0.2);
    block->appendOdDbEntity(definition);
    return id;
  }

  // What the jig answered, with the answers queued first.
  int place(const wchar_t* answers, const OdDbObjectId& block) {
    // Queued before the jig starts, because dragInsert takes its answers from this queue. Running
    // out of answers ends it with RTCAN.
    zarnEditorInput().queue(answers);
    CKvInsertBlockRefJig jig;
    return jig.dragInsert(block);
  }

  // The references of model space, oldest first.
  static std::vector<OdDbObjectId> references() {
    // Only ids are kept, so nothing found here stays open after the return.
    std::vector<OdDbObjectId> found;
    OdDbBlockTableRecordPtr space = insertDb()->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (it->entity()->isKindOf(OdDbBlockReference::desc())) found.push_back(it->objectId());
    return found;
  }

  // Searches everything printed since SetUp cleared the command line, not just the last message.
  static bool printed(const wchar_t* text) { return zarnCommandLine().text().find(text) != std::wstring::npos; }
  static std::string transcript() {
    const std::wstring text = zarnCommandLine().text();
    return zarnToUtf8(text);
  }

  ZarnSession session;
  OdDbObjectId blockId;
  // Belongs to the database that was current when it was taken; a fixture that opens another
  // drawing must take it again.
  int opensBefore = 0;

 private:
  bool hadLanguage = false;
  std::string savedLanguage;
};

// One script of answers and the reference it should leave. Each line of answers goes to one
// prompt, and an empty line is Enter. A null message means that no message is checked.
struct PlacementCase {
  const char* name;
  const wchar_t* answers;
  OdGePoint3d position;
  OdGeScale3d scale;  // the reference's factors: the user's times 10 (cm to mm)
  // In radians, while the scripts type degrees: 90 is expected as kHalfPi.
  double rotation;
  const wchar_t* message;
};

// Lets GoogleTest print a failing case by its name; it has to be in the namespace of PlacementCase
// to be found.
std::ostream& operator<<(std::ostream& out, const PlacementCase& c) { return out << c.name; }

// A corner is measured from the insertion point: 7,8 from 5,5 gives X 2 and Y 3, so 20 and 30,
// with Z following X. After X -2 Enter copies -2 to Y, but Z takes 2 without the sign. A preset
// also removes questions: S with 3 leaves only the rotation to answer, so its script is shorter,
// whereas PS and PR leave all the questions and defaults as they were.
const PlacementCase kPlacements[] = {
    {"EnterDefaults", L"5,5\n\n\n\n", {5, 5, 0}, {10, 10, 10}, 0, nullptr},
    {"TypedXAndY", L"5,5\n2\n3\n90\n", {5, 5, 0}, {20, 30, 20}, kHalfPi, nullptr},
    {"NegativeXMirrors", L"5,5\n-2\n\n\n", {5, 5, 0}, {-20, -20, 20}, 0, nullptr},
    {"PickedCorner", L"5,5\n7,8\n\n", {5, 5, 0}, {20, 30, 20}, 0, nullptr},
    {"CornerOption", L"5,5\nC\n7,8\n\n", {5, 5, 0}, {20, 30, 20}, 0, nullptr},
    {"Xyz", L"5,5\nXYZ\n2\n\n4\n\n", {5, 5, 0}, {20, 20, 40}, 0, nullptr},
    {"XyzEnterAtZ", L"5,5\nXYZ\n2\n3\n\n\n", {5, 5, 0}, {20, 30, 20}, 0, nullptr},
    {"ScalePreset", L"S\n3\n5,5\n\n", {5, 5, 0}, {30, 30, 30}, 0, nullptr},
    {"PScaleOnlyPreviews", L"PS\n3\n5,5\n\n\n\n", {5, 5, 0}, {10, 10, 10}, 0, nullptr},
    {"XscalePreset", L"X\n2\n5,5\n\n", {5, 5, 0}, {20, 10, 10}, 0, nullptr},
    {"YscalePreset", L"Y\n-2\n5,5\n\n", {5, 5, 0}, {10, -20, 10}, 0, nullptr},
    {"ZscalePreset", L"Z\n4\n5,5\n\n", {5, 5, 0}, {10, 10, 40}, 0, nullptr},
    {"RotatePreset", L"R\n45\n5,5\n\n\n", {5, 5, 0}, {10, 10, 10}, kPi / 4, nullptr},
    {"RotateEnterKeepsIt", L"R\n\n5,5\n\n\n", {5, 5, 0}, {10, 10, 10}, 0, nullptr},
    {"PRotateOnlyPreviews", L"PR\n45\n5,5\n\n\n\n", {5, 5, 0}, {10, 10, 10}, 0, nullptr},
    // The base point 1,1 (on the preview at the origin) follows the pointer.
    {"Basepoint", L"B\n1,1\n20,20\n\n\n\n", {19, 19, 0}, {10, 10, 10}, 0, nullptr},
    {"BasepointScaled", L"B\n1,1\n20,20\n2\n\n\n", {18, 18, 0}, {20, 20, 20}, 0, nullptr},
    {"Geographic", L"G\n5,5\n\n\n\n", {5, 5, 0}, {10, 10, 10}, 0,
     L"Complete geographic location data is neither in the current drawing nor in an external reference\n"},
    {"TinyXAskedAgain", L"5,5\n0.00000000001\n\n\n\n", {5, 5, 0}, {10, 10, 10}, 0,
     L"\nScale factor must be greater than 1e-10.\n"},
    {"TextAskedAgain", L"5,5\nabc\n\n\n\n", {5, 5, 0}, {10, 10, 10}, 0, L"\nX, 2D corner or option keyword.\n"},
    {"TinyYAskedAgain", L"5,5\n\n0.00000000001\n2\n\n", {5, 5, 0}, {10, 20, 10}, 0,
     L"\nScale factor must be greater than 1e-10.\n"},
};

class InsertBlockPlacements : public InsertBlockJig, public ::testing::WithParamInterface<PlacementCase> {};

// The session is new for each case, so exactly one reference may exist. A script with a line too
// few ends in RTCAN and fails at the first check, with the transcript as its message.
TEST_P(InsertBlockPlacements, PlaceTheReferenceAsAnswered) {
  const PlacementCase& c = GetParam();
  ASSERT_EQ(place(c.answers, blockId), RTNORM) << transcript();
  const std::vector<OdDbObjectId> placed = references();
  ASSERT_EQ(placed.size(), 1u);
  OdDbBlockReferencePtr reference = placed.front().safeOpenObject();
  EXPECT_TRUE(reference->position().isEqualTo(c.position, OdGeTol(1e-9)))
      << reference->position().x << "," << reference->position().y;
  const OdGeScale3d scale = reference->scaleFactors();
  EXPECT_NEAR(scale.sx, c.scale.sx, 1e-9);
  EXPECT_NEAR(scale.sy, c.scale.sy, 1e-9);
  EXPECT_NEAR(scale.sz, c.scale.sz, 1e-9);
  EXPECT_NEAR(reference->rotation(), c.rotation, 1e-9);
  EXPECT_EQ(reference->blockTableRecord(), blockId);
  if (c.message) { EXPECT_TRUE(printed(c.message)) << transcript(); }
  // One attribute, from the definition.
  int attributes = 0;
  // Counts as it goes, so a missing attribute fails as well as a doubled one; the loop alone would
  // pass on none.
  for (OdDbObjectIteratorPtr it = reference->attributeIterator(); !it->done(); it->step()) {
    OdDbAttributePtr attribute = OdDbAttribute::cast(it->entity());
    ASSERT_FALSE(attribute.isNull());
    EXPECT_EQ(attribute->tag(), OdString(L"TAG"));
    EXPECT_EQ(attribute->textString(), OdString(L"D1"));
    ++attributes;
  }
  EXPECT_EQ(attributes, 1);
  // Closes the reference here, before the system variable is read.
  reference.release();
  resbuf name{};
  ASSERT_EQ(kvedGetVar(L"INSNAME", &name), RTNORM);
  // An EXPECT and not an ASSERT, so that the string kvedGetVar handed out is still freed on the
  // next line when the names differ.
  EXPECT_STREQ(name.resval.rstring, L"Door");
  odutDelString(name.resval.rstring);
}

INSTANTIATE_TEST_SUITE_P(Table, InsertBlockPlacements, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

// Six answers for six prompts: point, XYZ, X 2, Enter for Y, Z 4 and Enter for the rotation.
TEST_F(InsertBlockJig, EachStepHasItsPromptAndTheUnitsAreTold) {
  ASSERT_EQ(place(L"5,5\nXYZ\n2\n\n4\n\n", blockId), RTNORM);
  EXPECT_TRUE(printed(L"\nUnits: Centimeters   Conversion:    10.0000\n")) << transcript();
  std::vector<std::wstring> prompts;
  for (const ZarnPromptRecord& record : zarnPromptLog()) prompts.push_back(record.prompt);
  const std::vector<std::wstring> expected = {
      L"Specify insertion point or [Basepoint/Scale/X/Y/Z/Rotate]: ",
      L"\nEnter X scale factor, specify opposite corner, or [Corner/XYZ] <1>: ",
      L"Specify X scale factor or [Corner] <1>: ",
      L"Enter Y scale factor <use X scale factor>: ",
      L"Specify Z scale factor or <use X scale factor>: ",
      L"\nSpecify rotation angle <0>: ",
  };
  // Compares the whole list, so an extra, repeated or reordered prompt fails too.
  EXPECT_EQ(prompts, expected);
}

// Marking the block annotative takes the conversion out of the message; the placed scale is not
// looked at here.
TEST_F(InsertBlockJig, AnAnnotativeBlockToldItsUnitsOnly) {
  {
    // The inner scope closes the block, open for write, before the jig needs it.
    OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
    auto* extension = static_cast<OdDbAnnotativeObjectPE*>(block->queryX(OdDbAnnotativeObjectPE::desc()));
    ASSERT_NE(extension, nullptr);
    ASSERT_EQ(extension->setAnnotative(block.get(), true), eOk);
  }
  ASSERT_EQ(place(L"5,5\n\n\n\n", blockId), RTNORM);
  // The line break right after Centimeters is what sets this message apart from the one with a
  // conversion.
  EXPECT_TRUE(printed(L"\nUnits: Centimeters\n")) << transcript();
  EXPECT_FALSE(printed(L"Conversion"));
}

// Each script stops short at a different question, either in the main sequence or inside an
// option. As the jig uses up its script, the next one starts with an empty queue.
TEST_F(InsertBlockJig, CancelAtAnyStepPostsNothing) {
  const wchar_t* scripts[] = {
      L"", L"5,5\n", L"5,5\n2\n", L"5,5\n2\n\n", L"S\n", L"B\n", L"R\n", L"5,5\nXYZ\n2\n\n",
      // The host passes over a Z scale of nothing.
      L"5,5\nXYZ\n2\n\n5,5\n",
  };
  for (const wchar_t* script : scripts) {
    // Narrows character by character, which is enough because the scripts are plain ASCII.
    SCOPED_TRACE(std::string(script, script + wcslen(script)));
    EXPECT_EQ(place(script, blockId), RTCAN);
    EXPECT_TRUE(references().empty());
    // Checked for each script as well as in TearDown, so the trace names the one that left an
    // object open.
    EXPECT_EQ(insertDb()->numOpenObjects(), opensBefore);
  }
}

// In each case the scripts have one line fewer than for a free block, as no Y is asked. The preset
// Y of 3 is dropped and X stays 1, giving 10; the corner 7,9 measures 2 by 4 from 5,5, and the 4
// is dropped, giving 20.
TEST_F(InsertBlockJig, ABlockThatScalesUniformlyFollowsX) {
  const OdDbObjectId uniform = makeBlock(L"Window", OdDbBlockTableRecord::kUniform);
  const struct {
    const char* name;
    const wchar_t* answers;
    double factor;
  } cases[] = {
      {"no Y question", L"5,5\n2\n\n", 20},
      {"a preset Y follows X", L"Y\n3\n5,5\n\n", 10},
      {"a corner's Y follows X", L"5,5\n7,9\n\n", 20},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // Without this the check for a Y prompt would also see the prompts of earlier cases.
    zarnClearPromptLog();
    ASSERT_EQ(place(test.answers, uniform), RTNORM) << transcript();
    // The references of earlier cases stay in the drawing, so the newest is the last one.
    OdDbBlockReferencePtr reference = references().back().safeOpenObject();
    const OdGeScale3d scale = reference->scaleFactors();
    EXPECT_NEAR(scale.sx, test.factor, 1e-9);
    EXPECT_NEAR(scale.sy, test.factor, 1e-9);
    EXPECT_NEAR(scale.sz, test.factor, 1e-9);
    for (const ZarnPromptRecord& record : zarnPromptLog())
      EXPECT_NE(record.prompt, L"Enter Y scale factor <use X scale factor>: ");
  }
}

TEST_F(InsertBlockJig, TheSavedDrawingHoldsTheInsertWithItsAttribute) {
  // X 2 and Y 3 become 20 and 30 with the unit factor. The attribute's offset 0.5,0.5 grows to
  // 10,15, turns by 90 degrees to -15,10 and lands at -10,15 from the insertion point 5,5.
  ASSERT_EQ(place(L"5,5\n2\n3\n90\n", blockId), RTNORM);
  const std::string dir = zarnTestTempDir() + "/InsertBlockJig";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const std::wstring drawing = zarnFromUtf8(dir) + L"/inserted.dxf";
  // Saves through the command itself: the line is queued like typed input and runs when
  // zarnRunScript is called.
  zarnEditorInput().queue((L"SAVEAS " + drawing + L"\n").c_str());
  zarnRunScript();
  // The script's output and its errors go to separate files, so the output can be compared exactly
  // and the errors shown if it fails. The single quotes keep paths with spaces whole.
  const std::string command = ztesting::python3() + " '" ZARN_DXF_INSERTS "' '" + dir + "/inserted.dxf' >'" + dir +
                              "/inserts' 2>'" + dir + "/errors'";
  const int status = std::system(command.c_str());
  // The status from std::system is encoded, so both a normal exit and an exit code of 0 are asked
  // for before the output is read.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  // The attribute's 0.5,0.5 scaled by 20 and 30, turned by 90 degrees
  // about 5,5.
  EXPECT_EQ(zarnReadFile(dir + "/inserts"),
            "Door 5.000000,5.000000,0.000000 20.000000 30.000000 20.000000 90.000000 TAG=D1@-10.000000,15.000000\n");
}

TEST_F(InsertBlockJig, TheAttributesFollowAScaleAfterABasePoint) {
  // The base point 1,1 under the pointer at 20,20, then X scale 2: the
  // reference at 18,18 (factors 20), its attribute 0.5,0.5 of the block
  // 10,10 from there.
  ASSERT_EQ(place(L"B\n1,1\n20,20\n2\n\n\n", blockId), RTNORM) << transcript();
  // The reference has to stay open while its attributes are iterated.
  OdDbBlockReferencePtr reference = references().back().safeOpenObject();
  OdDbObjectIteratorPtr it = reference->attributeIterator();
  ASSERT_FALSE(it->done());
  OdDbAttributePtr attribute = OdDbAttribute::cast(it->entity());
  EXPECT_TRUE(attribute->position().isEqualTo(OdGePoint3d(28, 28, 0), OdGeTol(1e-9)))
      << attribute->position().x << "," << attribute->position().y;
  // The definition's height 0.2 times the factor 20.
  EXPECT_NEAR(attribute->height(), 4.0, 1e-9);
}

// A dynamic block read from a drawing another program wrote (a door with
// an attribute and grips at 1,1 and 2,0 that insertion cycles through, in
// that order, and one at 0,2 that it does not), placed as the scripts give
// it: a bare Control tap ("~CTRL") puts the next grip under the pointer;
// Control held with a click or a typed character does not.
class DynamicInsertBlockJig : public InsertBlockJig {
 protected:
  // The base SetUp makes its Door in the session's first drawing. The drawing opened here then
  // becomes the one insertDb() returns, so tests use doorId and not blockId.
  void SetUp() override {
    InsertBlockJig::SetUp();
    std::wstring error;
    ASSERT_TRUE(zarnOpenDrawing(L"" ZARN_DYNAMIC_BLOCK_DXF, &error)) << zarnToUtf8(error);
    doorId = OdDbBlockTablePtr(insertDb()->getBlockTableId().safeOpenObject())->getAt(L"DOORDYN");
    ASSERT_TRUE(OdDbDynBlockReference::isDynamicBlock(doorId));
    // Later counts are relative to this, since the drawing does not start empty.
    existing = references().size();  // the drawing's own reference
    // Replaces the base fixture's count, which was taken on the other database.
    opensBefore = insertDb()->numOpenObjects();
  }
  OdDbObjectId doorId;
  size_t existing = 0;
};

// The position is the picked point less the grip's offset: 5,5 less 1,1 is 4,4, and less 2,0 is
// 3,5. No factor of 10 comes in for this block. The third tap wraps round to the origin, so the
// grip at 0,2 is never reached.
TEST_F(DynamicInsertBlockJig, AControlTapPutsTheNextGripUnderThePointer) {
  const struct {
    const char* name;
    const wchar_t* answers;
    OdGePoint3d position;
  } cases[] = {
      {"the origin", L"~1,1 5,5\n\n\n\n", {5, 5, 0}},
      {"one tap: the grip at 1,1", L"~1,1 ~CTRL 5,5\n\n\n\n", {4, 4, 0}},
      {"two taps: the grip at 2,0", L"~1,1 ~CTRL ~ctrl 5,5\n\n\n\n", {3, 5, 0}},
      {"three taps: the origin again", L"~1,1 ~CTRL ~CTRL ~CTRL 5,5\n\n\n\n", {5, 5, 0}},
      {"a typed character with Control", L"~1,1 ~CTRL+A 5,5\n\n\n\n", {5, 5, 0}},
      {"a click with Control", L"~1,1 ~CTRL+5,5\n\n\n\n", {5, 5, 0}},
      {"a tap, then a click with Control", L"~1,1 ~CTRL ~CTRL+5,5\n\n\n\n", {4, 4, 0}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    ASSERT_EQ(place(test.answers, doorId), RTNORM) << transcript();
    const std::vector<OdDbObjectId> placed = references();
    ASSERT_EQ(placed.size(), existing + 1);
    // Opened for write because the case erases the reference at its end.
    OdDbBlockReferencePtr reference = placed.back().safeOpenObject(OdDb::kForWrite);
    EXPECT_TRUE(reference->position().isEqualTo(test.position, OdGeTol(1e-9)))
        << reference->position().x << "," << reference->position().y;
    EXPECT_EQ(reference->blockTableRecord(), doorId);
    EXPECT_EQ(reference->ownerId(), insertDb()->getModelSpaceId());
    // Takes the reference out again, so the next case also finds exactly one more than the drawing
    // had.
    ASSERT_EQ(reference->erase(), eOk);
  }
}

TEST_F(DynamicInsertBlockJig, TheReferenceIsInTheDrawingWhileDraggedAndLeavesItOnCancel) {
  // The answers end in the middle of the drag, after a tap, which makes the jig cancel.
  zarnEditorInput().queue(L"~1,1 ~CTRL");
  OdDbObjectId dragged;
  {
    CKvInsertBlockRefJig jig;
    EXPECT_EQ(jig.dragInsert(doorId), RTCAN);
    // The id is copied out because it is checked after the jig is gone. That it is not null shows
    // that the reference had been added to the database.
    dragged = jig.entity()->objectId();
    EXPECT_FALSE(dragged.isNull());
  }
  // The id still answers after the cancel: the reference was erased and not merely forgotten by
  // the jig.
  EXPECT_TRUE(dragged.isErased());
  EXPECT_EQ(references().size(), existing);
  EXPECT_EQ(insertDb()->numOpenObjects(), opensBefore);
}

TEST_F(DynamicInsertBlockJig, ThePlacedReferenceIsSavedScaledWithItsAttribute) {
  // The tap fixes the position at 4,4, and the scale given afterwards does not move it, unlike a
  // base point, which stays under the pointer. The attribute is then at 4 + 0.5 x 2 = 5 and 4 +
  // 0.5 x 3 = 5.5.
  ASSERT_EQ(place(L"~1,1 ~CTRL 5,5\n2\n3\n\n", doorId), RTNORM) << transcript();
  const std::string dir = zarnTestTempDir() + "/DynamicInsertBlockJig";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const std::wstring drawing = zarnFromUtf8(dir) + L"/dynamic.dxf";
  zarnEditorInput().queue((L"SAVEAS " + drawing + L"\n").c_str());
  zarnRunScript();
  const std::string command = ztesting::python3() + " '" ZARN_DXF_INSERTS "' '" + dir + "/dynamic.dxf' >'" + dir +
                              "/inserts' 2>'" + dir + "/errors'";
  // The output is compared whole, so it must also list the drawing's own reference, unchanged and
  // ahead of the new one.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  // The grip at 1,1 picked at 5,5, then X 2 and Y 3: the reference at 4,4
  // and its attribute (0.5,0.5 in the block) at 5,5.5.
  EXPECT_EQ(zarnReadFile(dir + "/inserts"),
            "*U2 10.000000,5.000000,0.000000 1.000000 1.000000 1.000000 0.000000\n"
            "DOORDYN 4.000000,4.000000,0.000000 2.000000 3.000000 2.000000 0.000000 TAG=D1@5.000000,5.500000\n");
}

}  // namespace
