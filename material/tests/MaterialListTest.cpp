// The drawing's material list: the fixed materials, the tags and their
// positions (repeats mended), lookups by position and name, the use in
// model space, and the name rule.
#include "MaterialTestSupport.h"

#include <drawing/DbBlockReference.h>
#include <drawing/DbLine.h>

#include <testing/TestLanguage.h>

namespace {

// Runs the material list functions against a drawing database and compares what they leave in the
// dictionary, the tags and the list. A typical test adds materials, calls prepare() to create what
// is absent and assign positions, then reads the result through listed() or the tag text. The
// state lives in the drawing, so a test that edits a material directly must close it before
// calling the list functions again. Several tests call prepare() twice, because a refresh must
// settle and leave a correct drawing as it is.
class MaterialListTest : public MaterialSessionTest {
 protected:
  // The order matters: the dictionary has to exist before the fixed materials can go into it, and
  // positions come last so that they cover the materials just added.
  static void prepare() {
    EnsureMaterialDictionary();
    EnsureFixedMaterials();
    AssignMissingPositions();
  }
  // Walks the positions from 0 to the count, so the result shows order as well as membership. Each
  // wide character is narrowed to one char, which suits the ASCII names used here.
  static std::vector<std::string> listed() {
    std::vector<std::string> names;
    for (int index = 0; index < CountListedMaterials(); ++index) {
      CString name;
      int shape = 0;
      if (!FindMaterialAtPosition(index, name, shape)) {
        // A position without a material leaves a visible mark instead of shortening the list, so a
        // hole fails the comparison at its own place.
        names.push_back("?");
        continue;
      }
      names.push_back(std::string(name.GetString(), name.GetString() + name.GetLength()));
    }
    return names;
  }
};

TEST_F(MaterialListTest, ADrawingWithoutDictionaryGetsTheFixedMaterialsAndGlobalAlone) {
  // A new drawing has the dictionary: this one has lost it.
  {
    OdDbDictionaryPtr named = database()->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    // The id is taken before the entry is removed, since the name no longer leads to the
    // dictionary afterwards. The object itself is then erased too.
    const OdDbObjectId materials = named->getAt(L"ACAD_MATERIAL");
    ASSERT_EQ(named->remove(L"ACAD_MATERIAL"), eOk);
    materials.safeOpenObject(OdDb::kForWrite)->erase();
  }
  // Passing false asks for the id without creating the dictionary, so the lookup itself cannot
  // bring it back and prepare() has to.
  ASSERT_TRUE(database()->getMaterialDictionaryId(false).isNull());
  prepare();
  OdDbDictionaryPtr materials = database()->getMaterialDictionaryId(false).safeOpenObject();
  for (const wchar_t* name : {L"ByBlock", L"ByLayer", L"Global"})
    EXPECT_FALSE(materials->getAt(name).isNull());
  // Global carries position -1 in its tag yet is listed at index 0. ByLayer exists in the
  // dictionary but gets no tag and stays out of the list.
  EXPECT_EQ(tagOf(materials->getAt(L"Global")), "1001 ACAD|1070 -1|1070 3|1070 0|1000 |1071 0");
  EXPECT_EQ(tagOf(materials->getAt(L"ByLayer")), "");
  OdDbMaterialPtr global = materials->getAt(L"Global").safeOpenObject();
  OdGiMaterialColor color;
  OdGiMaterialMap map;
  global->diffuse(color, map);
  EXPECT_EQ(color.method(), OdGiMaterialColor::kOverride);
  EXPECT_EQ(color.color().red(), 128);
  EXPECT_EQ(global->channelFlags(), 0x7Fu);
  EXPECT_DOUBLE_EQ(global->reflectivity(), 0.5);
  EXPECT_EQ(listed(), std::vector<std::string>{"Global"});
}

// Ordinary materials count from 1, after Global at index 0. With Red and Blue both tagged 1 and
// Green untagged, Red keeps 1, Blue moves to 2 and Green follows at 3. With Red at 3 and Blue at
// 1, the list still reads Global, Blue, Red without a hole.
TEST_F(MaterialListTest, PositionsFollowTheDictionaryAndRepeatsMoveToTheNextFreeOne) {
  const struct {
    const char* what;
    std::vector<std::pair<const wchar_t*, int>> materials;  // name, tagged position (0: untagged)
    std::vector<std::string> expected;                      // the list after preparing
  } kCases[] = {
      {"untagged in dictionary order", {{L"Red", 0}, {L"Blue", 0}, {L"Green", 0}}, {"Global", "Red", "Blue", "Green"}},
      {"tagged keep their places", {{L"Red", 2}, {L"Blue", 1}}, {"Global", "Blue", "Red"}},
      {"untagged after the largest held", {{L"Red", 0}, {L"Blue", 1}}, {"Global", "Blue", "Red"}},
      {"a repeated position moves on", {{L"Red", 1}, {L"Blue", 1}, {L"Green", 0}}, {"Global", "Red", "Blue", "Green"}},
      {"a pasted material at a held place", {{L"Red", 1}, {L"Blue", 2}, {L"Pasted", 2}}, {"Global", "Red", "Blue", "Pasted"}},
      {"a gap closes up", {{L"Red", 3}, {L"Blue", 1}}, {"Global", "Blue", "Red"}},
  };
  for (const auto& c : kCases) {
    // Each case needs a fresh drawing, or materials of the previous case would take up positions.
    // The framework's own final TearDown matches the last SetUp made here.
    TearDown();
    SetUp();
    for (const auto& [name, position] : c.materials) addMaterial(name, position);
    prepare();
    EXPECT_EQ(listed(), c.expected) << c.what;
    prepare();
    EXPECT_EQ(listed(), c.expected) << c.what << ", unchanged by a second refresh";
  }
}

// "ACAD" data of another program on a material, without a tag: the tag goes
// in front of it and the material is listed; the other data stays.
TEST_F(MaterialListTest, AMaterialWithAnotherProgramsDataIsTaggedAndListed) {
  prepare();
  for (const wchar_t* name : {L"Red", L"Global"}) {
    OdDbObjectId id;
    GetMaterialIdByName(name, id);
    // Red does not exist yet and is added, while Global already does. Setting the data replaces
    // what Global held under "ACAD", so its tag is lost and must be restored.
    if (id.isNull()) id = addMaterial(name);
    OdDbObjectPtr material = id.safeOpenObject(OdDb::kForWrite);
    resbuf* data = odutBuildList(1001, L"ACAD", 1000, L"kept", 1070, 7, RTNONE);
    ASSERT_EQ(material->setXData(data), eOk);
    odutRelRb(data);
  }
  prepare();
  EXPECT_EQ(listed(), (std::vector<std::string>{"Global", "Red"}));
  OdDbObjectId red;
  GetMaterialIdByName(L"Red", red);
  EXPECT_EQ(tagOf(red), "1001 ACAD|1070 1|1070 3|1070 0|1000 |1071 0|1000 kept|1070 7");
  OdDbObjectId global;
  GetMaterialIdByName(L"Global", global);
  EXPECT_EQ(tagOf(global), "1001 ACAD|1070 -1|1070 3|1070 0|1000 |1071 0|1000 kept|1070 7");
  prepare();
  // The tag must be recognised in front of the other data; otherwise each refresh would put
  // another one before it.
  EXPECT_EQ(tagOf(red), "1001 ACAD|1070 1|1070 3|1070 0|1000 |1071 0|1000 kept|1070 7") << "a second refresh";
}

// Global is given position 4 and the column shape. The refresh puts the position back to -1 but
// leaves the shape, which shows as 2 in the tag.
TEST_F(MaterialListTest, AMovedGlobalComesBackToItsPlaceKeepingItsShape) {
  prepare();
  {
    OdDbMaterial* global = OpenMaterialByName(L"global", OdDb::kForWrite);
    ASSERT_NE(global, nullptr);
    resbuf* data = global->xData(L"ACAD");
    // The first node holds the application name, so the position is the second node and the shape
    // the third.
    data->rbnext->resval.rint = 4;
    data->rbnext->rbnext->resval.rint = kSwatchColumn;
    global->setXData(data);
    odutRelRb(data);
    // This is a plain pointer, which leaving the scope would not close; the material must be
    // closed before prepare() works on it.
    global->close();
  }
  prepare();
  OdDbObjectId id;
  GetMaterialIdByName(L"GLOBAL", id);
  EXPECT_EQ(tagOf(id), "1001 ACAD|1070 -1|1070 2|1070 0|1000 |1071 0");
}

// Case is ignored, but the whole name must match: a trailing letter or an inner space makes it an
// ordinary name.
TEST_F(MaterialListTest, FixedNamesInAnyCase) {
  for (const wchar_t* name : {L"global", L"BYLAYER", L"ByBlock", L"Global"}) EXPECT_TRUE(IsFixedMaterialName(name));
  for (const wchar_t* name : {L"Globals", L"", L"By Layer"}) EXPECT_FALSE(IsFixedMaterialName(name));
}

TEST_F(MaterialListTest, PositionsBeyondTheListFindNothing) {
  prepare();
  // Starting from a non-empty name shows that a failed lookup clears its outputs instead of
  // leaving the old values.
  CString name = L"x";
  int shape = 0;
  EXPECT_TRUE(FindMaterialAtPosition(0, name, shape));
  EXPECT_EQ(name, CString(L"Global"));
  EXPECT_FALSE(FindMaterialAtPosition(5, name, shape));
  EXPECT_TRUE(name.IsEmpty());
  EXPECT_EQ(shape, kSwatchSphere);
  int position = 0;
  CString text = L"x";
  ReadMaterialTag(L"Missing", position, shape, text);
  // A missing material reads as -1, the same number Global has in its tag, so the position alone
  // does not tell the two apart.
  EXPECT_EQ(position, -1);
  EXPECT_EQ(shape, kSwatchSphere);
  EXPECT_TRUE(text.IsEmpty());
}

// Use is found by an entity in model space, paper space or a block definition, or by a layer. The
// block Part counts although no reference to it is inserted, and OnLayer counts without an entity
// that names it.
TEST_F(MaterialListTest, EntitiesOfEveryBlockAndLayersPutAMaterialInUse) {
  prepare();
  addMaterial(L"Used");
  addMaterial(L"InBlock");
  addMaterial(L"OnPaper");
  const OdDbObjectId onLayer = addMaterial(L"OnLayer");
  addMaterial(L"Unused");
  auto lineWith = [](const wchar_t* material) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setMaterial(OdString(material));
    return line;
  };
  {
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(lineWith(L"Used"));
    OdDbBlockTableRecordPtr paper = database()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    paper->appendOdDbEntity(lineWith(L"OnPaper"));
    OdDbBlockTablePtr blocks = database()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"Part");
    blocks->add(block);
    block->appendOdDbEntity(lineWith(L"InBlock"));
  }
  {
    OdDbLayerTableRecordPtr zero = database()->getLayerZeroId().safeOpenObject(OdDb::kForWrite);
    zero->setMaterialId(onLayer);
  }
  // The lower-case "used" also checks that the lookup ignores case.
  for (const wchar_t* name : {L"used", L"InBlock", L"OnPaper", L"OnLayer"})
    EXPECT_TRUE(IsMaterialInUse(name)) << OdString(name).c_str();
  EXPECT_FALSE(IsMaterialInUse(L"Unused"));
  EXPECT_FALSE(IsMaterialInUse(L"Global"));
}

TEST_F(MaterialListTest, NamesWithForbiddenCharactersAreRefusedNamingTheCharacter) {
  // The expected messages are English text, so the language is fixed for the length of the test.
  ScopedLanguage english("en");
  for (const wchar_t c : std::wstring(L"<>/\\\":;?*|'`")) {
    // Clearing the records for each character makes the count of one mean one message per refused
    // name.
    zarnClearMessageBoxRecords();
    const std::wstring name = std::wstring(L"Bad") + c + L"Name";
    EXPECT_TRUE(RejectMaterialName(name.c_str())) << char(c);
    ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
    EXPECT_EQ(zarnMessageBoxRecords()[0].text, std::wstring(L"A material name cannot contain ") + c + L".");
  }
  zarnClearMessageBoxRecords();
  // A name of blanks counts as empty and gets its own message. Blanks around or inside a real name
  // are no reason to refuse it.
  EXPECT_TRUE(RejectMaterialName(L"   "));
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_EQ(zarnMessageBoxRecords()[0].text, L"A material name cannot be empty.");
  zarnClearMessageBoxRecords();
  EXPECT_FALSE(RejectMaterialName(L"  Brushed steel  "));
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
}

// The source is found by name, ignoring case, and the target is passed already open for writing.
// Name, description and ambient colour stay the target's own.
TEST_F(MaterialListTest, CopyingTakesTheListedPropertiesAndNoOthers) {
  prepare();
  const OdDbObjectId source = addMaterial(L"Source");
  const OdDbObjectId target = addMaterial(L"Target");
  OdGiMaterialColor red(OdCmEntityColor(255, 0, 0));
  OdGiMaterialMap brick;
  brick.setSourceFileName(L"brick.png");
  {
    OdDbMaterialPtr material = source.safeOpenObject(OdDb::kForWrite);
    material->setDescription(L"from");
    material->setIlluminationModel(OdDbMaterial::kMetalShader);
    material->setDiffuse(red, brick);
    // Set on the source so that the check below can tell an ambient colour left alone from one
    // copied over.
    material->setAmbient(red);
    material->setReflectivity(0.25);
    material->setRefraction(1.5, brick);
    material->setTranslucence(0.5);
    material->setSelfIllumination(2.0);
    material->setOpacity(0.75, brick);
    material->setBump(brick);
  }
  {
    OdDbMaterialPtr material = target.safeOpenObject(OdDb::kForWrite);
    CopyMaterialProperties(material.get(), L"source");
  }
  OdDbMaterialPtr copy = target.safeOpenObject();
  EXPECT_EQ(copy->name(), OdString(L"Target"));
  EXPECT_TRUE(copy->description().isEmpty());
  EXPECT_EQ(copy->illuminationModel(), OdDbMaterial::kMetalShader);
  OdGiMaterialColor color;
  OdGiMaterialMap map;
  copy->diffuse(color, map);
  EXPECT_TRUE(color == red);
  EXPECT_EQ(map.sourceFileName(), OdString(L"brick.png"));
  copy->ambient(color);
  EXPECT_EQ(color.method(), OdGiMaterialColor::kInherit) << "the ambient colour is not copied";
  double value = 0;
  copy->opacity(value, map);
  EXPECT_DOUBLE_EQ(value, 0.75);
  copy->refraction(value, map);
  EXPECT_DOUBLE_EQ(value, 1.5);
  EXPECT_DOUBLE_EQ(copy->translucence(), 0.5);
  EXPECT_DOUBLE_EQ(copy->selfIllumination(), 2.0);
  EXPECT_DOUBLE_EQ(copy->reflectivity(), 0.25);
  EXPECT_EQ(tagOf(target), "") << "nor the tag";
}

TEST_F(MaterialListTest, TheCurrentSwatchShapeGoesIntoTheTag) {
  addMaterial(L"Red");
  prepare();
  // The shape goes to the material named here, matched without regard to case. Red already has its
  // tag from prepare(), so position 1 stays and the shape changes from 3 to 2.
  currentMaterialName = L"red";
  SetCurrentSwatchShape(kSwatchColumn);
  OdDbObjectId id;
  GetMaterialIdByName(L"Red", id);
  EXPECT_EQ(tagOf(id), "1001 ACAD|1070 1|1070 2|1070 0|1000 |1071 0");
}

}  // namespace
