// Visual styles keep their display settings through the setters' checks,
// copies and drawing files; ezdxf reads each group as written, and groups
// the stand-in does not model come back where they stood.
#include "DrawingFileTestSupport.h"

#include <drawing/DbDictionary.h>
#include <drawing/OdAnsiString.h>
#include <drawing/DbViewportTable.h>
#include <drawing/DbVisualStyle.h>
#include <drawing/DbXrecord.h>

namespace {

typedef OdGiVisualStyleProperties VsProps;

// Packs the colour method into the top byte and the index below it. An index has to fit in the low
// 24 bits, or it would change the method.
OdCmEntityColor aciColor(int index) {
  OdCmEntityColor color;
  color.setColor((OdUInt32(OdCmEntityColor::kByACI) << 24) | OdUInt32(index));
  return color;
}
// For methods that need no index, such as by layer or by block; the low 24 bits stay zero.
OdCmEntityColor methodColor(OdCmEntityColor::ColorMethod method) {
  OdCmEntityColor color;
  color.setColor(OdUInt32(method) << 24);
  return color;
}

// A property with the value to set. The variant's kind matters as much as its number, because
// setTrait refuses a value of another kind.
struct TraitValue {
  VsProps::Property property;
  OdGiVariant value;
};

// Every modelled setting away from the value of a new style.
std::vector<TraitValue> changedTraits() {
  // The literal picks the variant's kind: 40.0 makes a real and 12 an integer. The values must be
  // ones setTrait accepts, as addChangedStyle expects eOk for them. The order is also that of the
  // fields ezdxf lists, so a setting added or moved here needs the same change in the expected row
  // of the test that reads the groups through ezdxf. The modifiers 4, 16 and 64 show up there as
  // their sum, 84.
  return {
      {VsProps::kFaceLightingModel, OdGiVariant(3)},
      {VsProps::kFaceLightingQuality, OdGiVariant(2)},
      {VsProps::kFaceColorMode, OdGiVariant(5)},
      {VsProps::kFaceModifiers, OdGiVariant(3)},
      {VsProps::kFaceOpacity, OdGiVariant(0.25)},
      {VsProps::kFaceSpecular, OdGiVariant(55.5)},
      {VsProps::kEdgeModel, OdGiVariant(2)},
      {VsProps::kEdgeStyles, OdGiVariant(11)},
      {VsProps::kEdgeIntersectionColor, OdGiVariant(aciColor(3))},
      {VsProps::kEdgeObscuredColor, OdGiVariant(methodColor(OdCmEntityColor::kByLayer))},
      {VsProps::kEdgeObscuredLinePattern, OdGiVariant(4)},
      {VsProps::kEdgeIntersectionLinePattern, OdGiVariant(11)},
      {VsProps::kEdgeCreaseAngle, OdGiVariant(40.0)},
      {VsProps::kEdgeModifiers, OdGiVariant(4 | 16 | 64)},
      {VsProps::kEdgeColor, OdGiVariant(methodColor(OdCmEntityColor::kNone))},
      {VsProps::kEdgeOpacity, OdGiVariant(0.75)},
      {VsProps::kEdgeWidth, OdGiVariant(3)},
      {VsProps::kEdgeOverhang, OdGiVariant(12)},
      {VsProps::kEdgeJitterAmount, OdGiVariant(3)},
      {VsProps::kEdgeSilhouetteColor, OdGiVariant(methodColor(OdCmEntityColor::kByBlock))},
      {VsProps::kEdgeSilhouetteWidth, OdGiVariant(7)},
      {VsProps::kEdgeHaloGap, OdGiVariant(9)},
      {VsProps::kEdgeIsolines, OdGiVariant(12)},
      {VsProps::kEdgeHidePrecision, OdGiVariant(true)},
      {VsProps::kDisplayStyles, OdGiVariant(5)},
      {VsProps::kDisplayBrightness, OdGiVariant(-2.5)},
      {VsProps::kDisplayShadowType, OdGiVariant(2)},
  };
}

::testing::AssertionResult sameValue(const OdGiVariant& expected, const OdGiVariant& actual) {
  // Kinds are compared first, so an integer 1 does not pass for a real 1.0.
  if (expected.type() != actual.type())
    return ::testing::AssertionFailure() << "kind " << actual.type() << " instead of " << expected.type();
  // Reading the variant in all four ways lets one helper serve integers, reals, booleans and
  // colours without a switch on the kind.
  const bool same = expected.asInt() == actual.asInt() && expected.asDouble() == actual.asDouble() &&
                    expected.asBoolean() == actual.asBoolean() && expected.asColor() == actual.asColor();
  if (!same)
    return ::testing::AssertionFailure() << "int " << actual.asInt() << " real " << actual.asDouble() << " colour "
                                         << std::hex << actual.asColor().color();
  return ::testing::AssertionSuccess();
}

// Uses EXPECT inside the loop, so one run reports all the properties that differ, by number,
// instead of stopping at the first.
void expectChangedTraits(const OdDbVisualStyle* style) {
  for (const TraitValue& trait : changedTraits())
    EXPECT_TRUE(sameValue(trait.value, style->trait(trait.property))) << "property " << trait.property;
}

// Builds on the base fixture's drawing and folder. Some helpers make a style or a file to test,
// the others look at the result through our classes or through ezdxf, so a mistake shared by our
// reader and writer can still show.
class VisualStyleFileTest : public DrawingFileTest {
 protected:
  // The description is more than decoration: later tests search the file's text for it to find
  // this style. The checks are EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  OdDbObjectId addChangedStyle(const wchar_t* name) {
    OdDbDictionaryPtr styles = db->getVisualStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
    style->setDescription(L"every setting");
    for (const TraitValue& trait : changedTraits())
      EXPECT_EQ(style->setTrait(trait.property, &trait.value), eOk) << "property " << trait.property;
    return styles->setAt(name, style);
  }
  // The dictionary closes on return but the style stays open for reading. Callers release it, or
  // let it go out of scope, before they count open objects. They also test it for null before
  // using it.
  OdDbVisualStylePtr styleOf(OdDbDatabase* database, const wchar_t* name) {
    OdDbDictionaryPtr styles = database->getVisualStyleDictionaryId().safeOpenObject();
    return styles->getAt(name, OdDb::kForRead);
  }
  // The text of a drawing holding the style "Mine" of addChangedStyle, and
  // where its internal-use flag's line begins (npos when it is missing).
  std::string fileWithChangedStyle(size_t& flag) {
    // The style has to be in the drawing before the save, since the text returned is that of the
    // saved file.
    addChangedStyle(L"Mine");
    db->writeFile(wide(path("plain.dxf")));
    const std::string text = zarnReadFile(path("plain.dxf"));
    const size_t begin = text.find("every setting");
    // The search starts at the description, so an earlier style's flag is not taken by mistake.
    // The position is that of the newline before 291: flag + 1 is where a group can go in before
    // the flag, and flag + 5 is the first character of the flag's value.
    flag = begin == std::string::npos ? begin : text.find("\n291\n", begin);
    return text;
  }
  // ezdxf's listing split into lines of fields, by style name.
  std::map<std::string, std::vector<std::string>> listStyles(const std::string& file) {
    const ScriptRun run = runScript(std::string(ZARN_DXF_FIXTURES) + "/list_dxf_visual_styles.py", "'" + file + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::map<std::string, std::vector<std::string>> rows;
    std::istringstream lines(run.out);
    std::string line;
    // The rows are keyed by their first field, and a later line with the same key replaces an
    // earlier one. Besides the styles there are rows for viewports, such as "active", whose field
    // 1 holds the handle of the style shown. In a style's row field 1 is its own handle.
    while (std::getline(lines, line)) {
      std::vector<std::string> fields;
      std::istringstream parts(line);
      std::string field;
      while (std::getline(parts, field, '|'))
        fields.push_back(field);
      // A blank line gives no fields, and fields[0] would then be out of range.
      if (!fields.empty())
        rows[fields[0]] = fields;
    }
    return rows;
  }
  // A drawing written by ezdxf (write_visual_styles_sample.py) in the
  // test's folder, its path.
  std::string writtenElsewhere(const std::string& variant) {
    // The variant names both the file and the kind of drawing the script writes, so two variants
    // in one test do not overwrite each other.
    const std::string file = path(variant + ".dxf");
    const ScriptRun run = runScript(std::string(ZARN_DXF_FIXTURES) + "/write_visual_styles_sample.py",
                                    "'" + file + "' " + variant);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return file;
  }
};

// Narrows a style's wide name so that it can be looked up among the keys of listStyles, which are
// plain strings.
std::string narrowName(const wchar_t* name) {
  return std::string(OdAnsiString(OdString(name)).c_str());
}

TEST_F(VisualStyleFileTest, StandardStylesOfANewDrawingHaveTheirUsualSettings) {
  const struct {
    const wchar_t* name;
    int lightingModel;
    int edgeModel;
  } cases[] = {
      {L"2dWireframe", VsProps::kInvisible, VsProps::kIsolines},
      {L"Wireframe", VsProps::kInvisible, VsProps::kIsolines},
      {L"Hidden", VsProps::kConstant, VsProps::kFacetEdges},
      {L"Realistic", VsProps::kPhong, VsProps::kNoEdges},
      {L"Conceptual", VsProps::kGooch, VsProps::kFacetEdges},
      {L"Shaded", VsProps::kPhong, VsProps::kNoEdges},
      {L"Shaded with edges", VsProps::kPhong, VsProps::kFacetEdges},
      {L"Sketchy", VsProps::kConstant, VsProps::kFacetEdges},
  };
  for (const auto& c : cases) {
    OdDbVisualStylePtr style = styleOf(db, c.name);
    // A missing style ends the test here, because the next lines use the pointer.
    ASSERT_FALSE(style.isNull());
    EXPECT_EQ(style->trait(VsProps::kFaceLightingModel).asInt(), c.lightingModel) << OdString(c.name).c_str();
    EXPECT_EQ(style->trait(VsProps::kEdgeModel).asInt(), c.edgeModel);
  }
  // Hidden shares its lighting and edge models with Sketchy in the table above, so its face colour
  // mode and silhouette edges are checked as well.
  OdDbVisualStylePtr hidden = styleOf(db, L"Hidden");
  EXPECT_EQ(hidden->trait(VsProps::kFaceColorMode).asInt(), VsProps::kBackgroundColor);
  EXPECT_EQ(hidden->trait(VsProps::kEdgeStyles).asInt(), VsProps::kVisible | VsProps::kSilhouette);
}

TEST_F(VisualStyleFileTest, SetTraitRefusesOtherKindsRangesAndPropertiesAndChangesNothing) {
  OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
  // A row should be wrong in one way, so that a refusal proves the check it names. Opacity as
  // integer uses 1, which is in range as a real, and the row with operation 4 uses edge model 2,
  // which is accepted elsewhere.
  const struct {
    const char* what;
    VsProps::Property property;
    OdGiVariant value;
    OdGiVisualStyleOperations::Operation operation;
  } cases[] = {
      {"lighting model above 3", VsProps::kFaceLightingModel, OdGiVariant(4), OdGiVisualStyleOperations::kSet},
      {"lighting model as real", VsProps::kFaceLightingModel, OdGiVariant(1.0), OdGiVisualStyleOperations::kSet},
      {"quality below 0", VsProps::kFaceLightingQuality, OdGiVariant(-1), OdGiVisualStyleOperations::kSet},
      {"colour mode 7", VsProps::kFaceColorMode, OdGiVariant(7), OdGiVisualStyleOperations::kSet},
      {"face modifiers 4", VsProps::kFaceModifiers, OdGiVariant(4), OdGiVisualStyleOperations::kSet},
      {"opacity above 1", VsProps::kFaceOpacity, OdGiVariant(1.5), OdGiVisualStyleOperations::kSet},
      {"opacity as integer", VsProps::kFaceOpacity, OdGiVariant(1), OdGiVisualStyleOperations::kSet},
      {"edge model 3", VsProps::kEdgeModel, OdGiVariant(3), OdGiVisualStyleOperations::kSet},
      {"edge styles 16", VsProps::kEdgeStyles, OdGiVariant(16), OdGiVisualStyleOperations::kSet},
      {"obscured colour as integer", VsProps::kEdgeObscuredColor, OdGiVariant(7), OdGiVisualStyleOperations::kSet},
      {"line pattern 0", VsProps::kEdgeObscuredLinePattern, OdGiVariant(0), OdGiVisualStyleOperations::kSet},
      {"crease angle 181", VsProps::kEdgeCreaseAngle, OdGiVariant(181.0), OdGiVisualStyleOperations::kSet},
      {"edge modifiers 512", VsProps::kEdgeModifiers, OdGiVariant(512), OdGiVisualStyleOperations::kSet},
      {"edge colour as real", VsProps::kEdgeColor, OdGiVariant(1.0), OdGiVisualStyleOperations::kSet},
      {"overhang 0", VsProps::kEdgeOverhang, OdGiVariant(0), OdGiVisualStyleOperations::kSet},
      {"jitter 4", VsProps::kEdgeJitterAmount, OdGiVariant(4), OdGiVisualStyleOperations::kSet},
      {"halo gap 101", VsProps::kEdgeHaloGap, OdGiVariant(101), OdGiVisualStyleOperations::kSet},
      {"hide precision as integer", VsProps::kEdgeHidePrecision, OdGiVariant(1), OdGiVisualStyleOperations::kSet},
      {"shadow type 4", VsProps::kDisplayShadowType, OdGiVariant(4), OdGiVisualStyleOperations::kSet},
      {"mono colour not modelled", VsProps::kFaceMonoColor, OdGiVariant(aciColor(1)),
       OdGiVisualStyleOperations::kSet},
      {"operation out of range", VsProps::kEdgeModel, OdGiVariant(2), OdGiVisualStyleOperations::Operation(4)},
      {"undefined value", VsProps::kEdgeModel, OdGiVariant(), OdGiVisualStyleOperations::kSet},
  };
  for (const auto& c : cases) {
    // Taken before the call, so a setter that stores the value first and checks it afterwards
    // fails here even though it returns the right error. For the mono colour both readings are
    // undefined, which sameValue accepts as equal.
    const OdGiVariant before = style->trait(c.property);
    EXPECT_EQ(style->setTrait(c.property, &c.value, c.operation), eInvalidInput) << c.what;
    EXPECT_TRUE(sameValue(before, style->trait(c.property))) << c.what;
  }
  // The cast selects the overload that takes a pointer to a variant; the typed overloads take
  // their values directly.
  EXPECT_EQ(style->setTrait(VsProps::kEdgeModel, static_cast<const OdGiVariant*>(nullptr)), eInvalidInput);
  EXPECT_EQ(style->setTrait(VsProps::Property(28), 1), eInvalidInput);
  // Reading a property that is not modelled gives an undefined variant, not a default colour.
  EXPECT_EQ(style->trait(VsProps::kFaceMonoColor).type(), OdGiVariant::kUndefined);
}

TEST_F(VisualStyleFileTest, SetTraitKeepsTheOperationAndTheTypedOverloadsWork) {
  OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
  // The literal's type chooses the overload: 12.5 the real one, true the boolean, 3 the integer. A
  // wrong choice would show as eInvalidInput, since values of another kind are refused.
  EXPECT_EQ(style->setTrait(VsProps::kEdgeCreaseAngle, 12.5, OdGiVisualStyleOperations::kInherit), eOk);
  // Starts at a value other than the expected one, so the check fails if trait() does not fill it
  // in.
  OdGiVisualStyleOperations::Operation operation = OdGiVisualStyleOperations::kInvalidOperation;
  EXPECT_DOUBLE_EQ(style->trait(VsProps::kEdgeCreaseAngle, &operation).asDouble(), 12.5);
  EXPECT_EQ(operation, OdGiVisualStyleOperations::kInherit);
  EXPECT_EQ(style->setTrait(VsProps::kEdgeHidePrecision, true), eOk);
  EXPECT_TRUE(style->trait(VsProps::kEdgeHidePrecision).asBoolean());
  EXPECT_EQ(style->setTrait(VsProps::kEdgeColor, aciColor(5)), eOk);
  EXPECT_EQ(style->trait(VsProps::kEdgeColor).asColor(), aciColor(5));
  EXPECT_EQ(style->setTrait(VsProps::kDisplayShadowType, 3), eOk);
  EXPECT_EQ(style->trait(VsProps::kDisplayShadowType).asInt(), 3);
}

TEST_F(VisualStyleFileTest, ACloneHoldsEverySettingOutsideAnyDatabase) {
  const OdDbObjectId id = addChangedStyle(L"Mine");
  OdDbVisualStylePtr original = id.safeOpenObject();
  OdDbVisualStylePtr copy = OdDbVisualStyle::cast(original->clone());
  // The original is closed before the copy is examined, so the copy's settings are read with the
  // original no longer open.
  original.release();
  ASSERT_FALSE(copy.isNull());
  // A clone has no object id until it is added to a database.
  EXPECT_TRUE(copy->objectId().isNull());
  EXPECT_EQ(copy->description(), OdString(L"every setting"));
  expectChangedTraits(copy);
}

TEST_F(VisualStyleFileTest, UndoTakesEverySettingBack) {
  // Only the id outlives the block. The style is opened again after the undo, so the values
  // checked are those the database holds then.
  OdDbObjectId hidden;
  {
    OdDbDictionaryPtr styles = db->getVisualStyleDictionaryId().safeOpenObject();
    hidden = styles->getAt(L"Hidden");
  }
  // The record starts before the style is opened for writing, so that the changes fall inside it
  // and one undo() takes them all back.
  db->startUndoRecord(L"TRAITS");
  {
    // The block closes the style before undo() runs, so no pointer is held on the object being
    // restored.
    OdDbVisualStylePtr style = hidden.safeOpenObject(OdDb::kForWrite);
    for (const TraitValue& trait : changedTraits())
      EXPECT_EQ(style->setTrait(trait.property, &trait.value), eOk);
  }
  db->undo();
  OdDbVisualStylePtr style = hidden.safeOpenObject();
  // The changed style had lighting model 3, an obscured colour by layer and hide precision on, so
  // these readings show that the values of Hidden are back.
  EXPECT_EQ(style->trait(VsProps::kFaceLightingModel).asInt(), VsProps::kConstant);
  EXPECT_DOUBLE_EQ(style->trait(VsProps::kEdgeCreaseAngle).asDouble(), 40.0);
  EXPECT_EQ(style->trait(VsProps::kEdgeObscuredColor).asColor().colorMethod(), OdCmEntityColor::kNone);
  EXPECT_FALSE(style->trait(VsProps::kEdgeHidePrecision).asBoolean());
}

TEST_F(VisualStyleFileTest, EverySettingComesBackFromADrawingFileAndEzdxfReadsItsGroups) {
  addChangedStyle(L"Mine");
  OdDbDatabasePtr reread = reopen(db, "styles.dxf");
  OdDbVisualStylePtr style = styleOf(reread, L"Mine");
  ASSERT_FALSE(style.isNull());
  expectChangedTraits(style);
  style.release();
  OdDbVisualStylePtr hidden = styleOf(reread, L"Hidden");
  EXPECT_EQ(hidden->trait(VsProps::kEdgeObscuredColor).asColor().colorMethod(), OdCmEntityColor::kNone);
  hidden.release();

  // Lists the same file that reopen() wrote above, so ezdxf and our reader are judged on one text.
  auto rows = listStyles(path("styles.dxf"));
  ASSERT_EQ(rows.count("Mine"), 1u);
  // The handle is given by the drawing, so it is taken from the row itself. From the fifth field
  // on, the values follow the order of changedTraits(). Colours appear as numbers: index 3 as 3,
  // by layer as 256, none as 257 and by block as 0. The boolean appears as 1.
  const std::vector<std::string> expected = {
      "Mine", rows["Mine"][1], "10", "every setting", "3", "2", "5", "3", "0.25", "55.5", "2", "11", "3", "256",
      "4", "11", "40.0", "84", "257", "0.75", "3", "12", "3", "0", "7", "9", "12", "1", "5", "-2.5", "2", "0"};
  EXPECT_EQ(rows["Mine"], expected);
  ASSERT_EQ(rows.count("Hidden"), 1u);
  EXPECT_EQ(rows["Hidden"][4], "1");   // constant lighting
  EXPECT_EQ(rows["Hidden"][10], "2");  // facet edges
  // The active viewport refers to its style by handle, so this also shows that the reference was
  // written correctly.
  EXPECT_EQ(rows["active"][1], rows["2dWireframe"][1]);
}

TEST_F(VisualStyleFileTest, GroupsNotModelledStayWhereTheyStood) {
  size_t flag = 0;
  std::string text = fileWithChangedStyle(flag);
  ASSERT_NE(flag, std::string::npos);
  // Within the style named "every setting": a group before the internal-use
  // flag, an out-of-range jitter, and the writer's own groups after the flag.
  const size_t flagEnd = text.find('\n', flag + 5);
  // The later position is filled first. Inserting before the flag would shift the text, and
  // flagEnd would no longer point at the end of the flag's value.
  text.insert(flagEnd + 1, " 70\n     2\n 62\n     5\n176\n     1\n");
  // The style already has a 78 with the jitter 3 that addChangedStyle set. This second one is out
  // of range, so it must be kept as a group without replacing that 3.
  text.insert(flag + 1, "177\n     3\n 78\n     9\n");
  ASSERT_TRUE(zarnWriteFile(path("kept.dxf"), text));

  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("kept.dxf")));
  OdDbVisualStylePtr style = styleOf(read, L"Mine");
  ASSERT_FALSE(style.isNull());
  EXPECT_EQ(style->type(), OdGiVisualStyle::kCustom);  // the 70 after the flag is not the type
  EXPECT_EQ(style->trait(VsProps::kEdgeJitterAmount).asInt(), 3);
  style.release();
  read->writeFile(wide(path("again.dxf")));
  const std::string again = zarnReadFile(path("again.dxf"));
  const size_t start = again.find("every setting");
  ASSERT_NE(start, std::string::npos);
  // The searches start at the description, because other styles in the file may hold the same
  // groups.
  const size_t extra = again.find("\n177\n", start);
  const size_t badJitter = again.find("\n 78\n     9\n", start);
  const size_t flagAgain = again.find("\n291\n", start);
  // Matched as one string, so the three groups must come back next to each other, in order and
  // with their padding.
  const size_t count = again.find("\n 70\n     2\n 62\n     5\n176\n     1\n", start);
  EXPECT_LT(extra, flagAgain);
  EXPECT_LT(badJitter, flagAgain);
  // A failed search gives npos, the largest size_t. The two comparisons above fail by themselves
  // when their group is missing, but flagAgain < npos would hold, so the count needs this check of
  // its own.
  EXPECT_NE(count, std::string::npos);
  EXPECT_LT(flagAgain, count);
}

// The list a writer of release 2010 or later puts after the flag (a count,
// then each property's value groups closed by its operation in 176) takes
// what is set, in the writer's group codes; a true colour beside its
// nearest index, an index colour's own only where the writer gave one. A
// kept out-of-range value of a setting goes once the setting is set; a list
// shorter than a property is left alone.
TEST_F(VisualStyleFileTest, SettingsSetReachTheListAfterTheFlagAndReplaceKeptValues) {
  size_t flag = 0;
  std::string text = fileWithChangedStyle(flag);
  ASSERT_NE(flag, std::string::npos);
  // The count comes first and must agree with the number of properties the loop adds, here 16.
  std::string list = " 70\n16\n";
  // Property 9 gets an index and a true colour, 10 and 15 an index alone, 4 a real and the rest a
  // whole number. That gives the checks below one place for each way a value can be written back.
  for (int property = 0; property < 16; ++property) {
    if (property == 9)
      list += " 62\n7\n420\n16777215\n";
    else if (property == 10 || property == 15)
      list += " 62\n257\n";
    else if (property == 4)
      list += " 40\n0.6\n";
    else
      list += "280\n0\n";  // a writer's own code for a whole number
    list += "176\n1\n";
  }
  // Goes in after the flag's value, and before the insertion at the flag, while the position in
  // flag still holds for both.
  text.insert(text.find('\n', flag + 5) + 1, list);
  text.insert(flag + 1, " 78\n     9\n");
  ASSERT_TRUE(zarnWriteFile(path("listed.dxf"), text));

  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("listed.dxf")));
  OdDbObjectId id;
  {
    OdDbDictionaryPtr styles = read->getVisualStyleDictionaryId().safeOpenObject();
    id = styles->getAt(L"Mine");
  }
  {
    OdDbVisualStylePtr style = id.safeOpenObject(OdDb::kForWrite);
    // Sets an operation other than the 1 the list holds, so that its 176 has to change together
    // with its value.
    EXPECT_EQ(style->setTrait(VsProps::kFaceLightingModel, 2, OdGiVisualStyleOperations::kDisable), eOk);
    EXPECT_EQ(style->setTrait(VsProps::kFaceOpacity, 0.25), eOk);
    EXPECT_EQ(style->setTrait(VsProps::kEdgeIntersectionColor, OdCmEntityColor(1, 2, 3)), eOk);
    EXPECT_EQ(style->setTrait(VsProps::kEdgeObscuredColor, aciColor(5)), eOk);
    EXPECT_EQ(style->setTrait(VsProps::kEdgeColor, OdCmEntityColor(10, 20, 30)), eOk);
    EXPECT_EQ(style->setTrait(VsProps::kEdgeJitterAmount, 1), eOk);  // beyond the list
  }
  // The style must be closed before the save, and a pointer left open would show here.
  EXPECT_EQ(read->numOpenObjects(), 0);
  read->writeFile(wide(path("saved.dxf")));
  const std::string saved = zarnReadFile(path("saved.dxf"));
  const size_t start = saved.find("every setting");
  ASSERT_NE(start, std::string::npos);
  const size_t end = saved.find("\n  0\n", start);
  // The slice runs from the description to the next object's 0 group, so the searches below cannot
  // reach another style.
  const std::string style = saved.substr(start, end - start);
  const size_t flagAgain = style.find("\n291\n");
  ASSERT_NE(flagAgain, std::string::npos);
  // The style's own groups stand before the flag and use some of the same codes, so the list is
  // searched for in the part after it.
  const std::string after = style.substr(flagAgain);
  // Returns the text of one property in the list. Property 0 begins at the count line. Property n
  // begins at the nth 176, which closes the property before it, so the expected texts for later
  // properties open with that neighbour's operation.
  const auto nth = [&](int property) {
    size_t from = after.find("\n 70\n16\n");
    for (int i = 0; i < property && from != std::string::npos; ++i)
      from = after.find("\n176\n", from + 1);
    // Through the line of its operation.
    const size_t to = after.find("\n176\n", from + 1);
    // to + 5 skips the newline, the code 176 and its newline, so the text ends after the
    // operation's value. The "?" for a property not found equals none of the expected texts.
    return from == std::string::npos || to == std::string::npos ? std::string("?")
                                                                  : after.substr(from, after.find('\n', to + 5) - from);
  };
  // The 280 stays and its value goes from 0 to 2; the operation becomes 2, for kDisable.
  EXPECT_EQ(nth(0), "\n 70\n16\n280\n2\n176\n2") << "the writer's code, the value and the operation";
  EXPECT_EQ(nth(4), "\n176\n1\n 40\n0.25\n176\n1");
  // The true colour is one number made from its parts: 1 * 65536 + 2 * 256 + 3 = 66051. The index
  // before it is the nearest one, as lookUpACI gives it.
  EXPECT_EQ(nth(9), "\n176\n1\n 62\n" + std::to_string(OdCmEntityColor::lookUpACI(1, 2, 3)) + "\n420\n66051\n176\n1");
  EXPECT_EQ(nth(10), "\n176\n1\n 62\n5\n176\n1") << "no true colour where the writer gave none";
  // The writer gave an index alone here, so the 420 has to be added: 10 * 65536 + 20 * 256 + 30 =
  // 660510.
  EXPECT_EQ(nth(15), "\n176\n1\n 62\n" + std::to_string(OdCmEntityColor::lookUpACI(10, 20, 30)) +
                         "\n420\n660510\n176\n1")
      << "a true colour needs its own group";
  EXPECT_EQ(nth(3), "\n176\n1\n280\n0\n176\n1") << "a property not set stays as read";
  // The jitter once, as set: the kept 9 would have followed it.
  EXPECT_EQ(style.find("\n 78\n"), style.rfind("\n 78\n"));
  // The test above allows one 78, and this one makes sure that it holds the new value.
  EXPECT_NE(style.find("\n 78\n1\n"), std::string::npos);

  // Undo takes the list back with the settings.
  read->startUndoRecord(L"TRAITS");
  {
    OdDbVisualStylePtr again = id.safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(again->setTrait(VsProps::kFaceLightingModel, 3), eOk);
  }
  // The style was closed at the end of the block above, so the change is complete when it is
  // undone.
  read->undo();
  read->writeFile(wide(path("undone.dxf")));
  // The slice saved earlier starts with the description, so it is found at the description's
  // position just when the style's whole text, list included, is the same again. Any difference
  // gives npos on the left.
  EXPECT_EQ(zarnReadFile(path("undone.dxf")).find(style), zarnReadFile(path("undone.dxf")).find("every setting"));
}

// The host's library gives a drawing it loads the standard styles it lacks,
// as it gives a new drawing; without them the shade commands find nothing.
TEST_F(VisualStyleFileTest, ADrawingWrittenElsewhereGetsTheStandardStylesOfANewDrawing) {
  // A new drawing, saved and listed by the same route as the others, serves as the reference.
  db->writeFile(wide(path("new.dxf")));
  auto standard = listStyles(path("new.dxf"));
  unsigned int count = 0;
  const OdDbStandardVisualStyle* styles = oddbStandardVisualStyles(count);
  // With an empty table the loop below would check nothing and the test would pass.
  ASSERT_GT(count, 0u);
  // ezdxf's empty dictionary, a drawing with no dictionary at all, and one
  // whose active viewport names a style the file lacks.
  for (const std::string variant : {"plain", "nodictionary", "dangling"}) {
    // Adds the variant to failure messages, which would otherwise look alike for the three
    // drawings.
    SCOPED_TRACE(variant);
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(writtenElsewhere(variant)));
    {
      OdDbDictionaryPtr dictionary = read->getVisualStyleDictionaryId().safeOpenObject();
      // An equal count shows that the styles were added once and that no others were.
      EXPECT_EQ(dictionary->numEntries(), count);
      OdDbViewportTableRecordPtr active = read->getActiveViewportId().safeOpenObject();
      EXPECT_FALSE(active->visualStyle().isNull());
      // Holds for all three variants, so a viewport naming a style the file lacks is given
      // 2dWireframe like one that names none.
      EXPECT_EQ(active->visualStyle(), dictionary->getAt(L"2dWireframe"));
    }
    EXPECT_EQ(read->numOpenObjects(), 0);
    read->writeFile(wide(path(variant + "-saved.dxf")));
    auto rows = listStyles(path(variant + "-saved.dxf"));
    for (unsigned int i = 0; i < count; ++i) {
      const std::string name = narrowName(styles[i].name);
      ASSERT_EQ(rows.count(name), 1u) << name;
      // Copies, because the handle is overwritten below while the check after the loop still needs
      // the real ones in rows.
      std::vector<std::string> mine = rows[name];
      std::vector<std::string> fresh = standard[name];
      // Indexing standard by a name it lacks adds an empty row. The sizes then differ and the test
      // stops before field 1 is touched.
      ASSERT_EQ(mine.size(), fresh.size()) << name;
      // Handles depend on the drawing, so both are replaced by the same word and the remaining
      // fields are compared in full.
      mine[1] = fresh[1] = "handle";
      EXPECT_EQ(mine, fresh) << name;
    }
    EXPECT_EQ(rows["active"][1], rows["2dWireframe"][1]);
  }
}

// Nothing is added where the dictionary belongs but something else stands;
// the drawing still reads, as it did before styles were added on reading.
TEST_F(VisualStyleFileTest, AnEntryThatIsNoDictionaryIsKeptAndTheDrawingStillReads) {
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(writtenElsewhere("xrecord")));
  ASSERT_FALSE(read.isNull());
  {
    // Opened as a plain object, since what stands under the dictionary's id here is an xrecord.
    OdDbObjectPtr entry = read->getVisualStyleDictionaryId().safeOpenObject();
    EXPECT_TRUE(entry->isKindOf(OdDbXrecord::desc()));
    OdDbViewportTableRecordPtr active = read->getActiveViewportId().safeOpenObject();
    // With no dictionary to take 2dWireframe from, the active viewport stays without a style.
    EXPECT_TRUE(active->visualStyle().isNull());
  }
  EXPECT_EQ(read->numOpenObjects(), 0);
}

TEST_F(VisualStyleFileTest, AFileKeepsItsOwnStylesAndTheStylesItsViewportsName) {
  const std::string file = writtenElsewhere("own");
  // Lists the file as ezdxf wrote it, before our reader has touched it, to compare with the saved
  // copy.
  auto before = listStyles(file);
  ASSERT_EQ(before.count("Mine"), 1u);
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  {
    OdDbVisualStylePtr shaded = styleOf(read, L"Shaded");
    ASSERT_FALSE(shaded.isNull());
    // In a new drawing Shaded has the Phong model, so finding Gooch shows that the file's style
    // was not replaced by the standard one of the same name.
    EXPECT_EQ(shaded->trait(VsProps::kFaceLightingModel).asInt(), VsProps::kGooch);
    EXPECT_DOUBLE_EQ(shaded->trait(VsProps::kEdgeCreaseAngle).asDouble(), 12.5);
    OdDbVisualStylePtr wireframe = styleOf(read, L"2dWireframe");
    EXPECT_EQ(wireframe->description(), OdString(L"the file's wireframe"));
    // The file's own styles do not stop the missing standard ones from being added.
    EXPECT_FALSE(styleOf(read, L"Realistic").isNull());
  }
  EXPECT_EQ(read->numOpenObjects(), 0);
  read->writeFile(wide(path("saved.dxf")));
  auto after = listStyles(path("saved.dxf"));
  // What the file said of its styles, handles included, comes back as it was.
  for (const std::string name : {"Shaded", "2dWireframe", "Mine"}) {
    ASSERT_EQ(after.count(name), 1u) << name;
    ASSERT_EQ(after[name].size(), before[name].size()) << name;
    // Starts at 1 because field 0 is the name used as the key. Field 1 is the handle, which must
    // survive the save too.
    for (size_t field = 1; field < before[name].size(); ++field) {
      // A dash stands for a value the file does not give. The saved copy may fill such a field, so
      // it is not compared.
      if (before[name][field] != "-") {
        EXPECT_EQ(after[name][field], before[name][field]) << name << " field " << field;
      }
    }
  }
  EXPECT_EQ(after.count("Realistic"), 1u);
  // The model viewport that named no style shows the file's own 2D
  // wireframe; saved configurations stay as they were.
  EXPECT_EQ(before["active"][1], "-");
  // Compared with the handle from before the save, so the viewport must show the file's own
  // 2dWireframe and not a second one added on reading.
  EXPECT_EQ(after["active"][1], before["2dWireframe"][1]);
  EXPECT_EQ(after["viewport Four"][1], before["Mine"][1]);
  // Spare named no style and still names none; the default is given to the active viewport and not
  // to this saved one.
  EXPECT_EQ(after["viewport Spare"][1], "-");
}

}  // namespace
