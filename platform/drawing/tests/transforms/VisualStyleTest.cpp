// Visual styles: the standard ones every new drawing holds, the 2D
// wireframe its viewports start with, and their filing, read back by the
// database and by ezdxf.
#include "DbTestSupport.h"
#include "ViewFileSupport.h"

#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>
#include <drawing/DbVisualStyle.h>

#include <map>

namespace {

// Compares the styles a drawing holds, by name and type, with the table kStandard, so that a
// missing, an extra and a wrongly typed style all fail the same check. Most tests here work on the
// fixture's db, follow ids into its style dictionary and compare those ids. The last test adds one
// style, points the active viewport at it, files the drawing and compares what was read with the
// table plus that entry. Objects opened for write sit in inner blocks, so that they are let go
// before the next step uses the drawing.
std::map<std::wstring, OdGiVisualStyle::Type> stylesOf(OdDbDatabase* database) {
  std::map<std::wstring, OdGiVisualStyle::Type> styles;
  OdDbDictionaryPtr dictionary = database->getVisualStyleDictionaryId().safeOpenObject();
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) {
    OdDbVisualStylePtr style = OdDbVisualStyle::cast(it->getObject().get());
    // An entry that is not a visual style fails the cast and is left out of the map.
    if (style) styles[it->name().c_str()] = style->type();
  }
  return styles;
}

// Twelve names share ten types: Wireframe and 3dWireframe are one type, 3D Hidden and Hidden
// another. The names are compared case and all.
const std::map<std::wstring, OdGiVisualStyle::Type> kStandard = {
    {L"2dWireframe", OdGiVisualStyle::k2DWireframe},   {L"Wireframe", OdGiVisualStyle::k3DWireframe},
    {L"3dWireframe", OdGiVisualStyle::k3DWireframe},   {L"3D Hidden", OdGiVisualStyle::kHidden},
    {L"Hidden", OdGiVisualStyle::kHidden},             {L"Realistic", OdGiVisualStyle::kRealistic},
    {L"Conceptual", OdGiVisualStyle::kConceptual},     {L"Shaded", OdGiVisualStyle::kShaded},
    {L"Shaded with edges", OdGiVisualStyle::kShadedWithEdges},
    {L"Shades of Gray", OdGiVisualStyle::kShadesOfGray}, {L"Sketchy", OdGiVisualStyle::kSketchy},
    {L"X-Ray", OdGiVisualStyle::kXRay},
};

class VisualStyles : public DatabaseTest {};

TEST_F(VisualStyles, ANewDrawingHoldsTheStandardStyles) {
  EXPECT_EQ(stylesOf(db), kStandard);
  unsigned int count = 0;
  const OdDbStandardVisualStyle* standard = oddbStandardVisualStyles(count);
  // The built-in table must be as long as the map. The test stops here otherwise, because the
  // first entry is read next.
  ASSERT_EQ(count, kStandard.size());
  EXPECT_STREQ(standard[0].name, L"2dWireframe");
}

TEST_F(VisualStyles, ItsViewportsShowTwoDWireframe) {
  // The id is compared, not the name, so each viewport must refer to this drawing's own entry.
  const OdDbObjectId wireframe = OdDbDictionaryPtr(db->getVisualStyleDictionaryId().safeOpenObject())
                                     ->getAt(L"2dWireframe");
  OdDbViewportTableRecordPtr active = db->getActiveViewportId().safeOpenObject();
  EXPECT_EQ(active->visualStyle(), wireframe);
  OdDbBlockTableRecordPtr paper = db->getPaperSpaceId().safeOpenObject();
  OdDbViewportPtr sheet = OdDbViewport::cast(paper->newIterator()->entity().get());
  // The first entity of paper space has to be a viewport; the cast gives null for anything else,
  // so this stands before the use below.
  ASSERT_FALSE(sheet.isNull());
  EXPECT_EQ(sheet->visualStyle(), wireframe);
}

TEST_F(VisualStyles, ADrawingWithoutTheDictionaryGetsOneOnRequest) {
  OdDbDatabasePtr empty = OdDbDatabase::createObject();
  empty->initialize();
  {
    // The dictionary is open for write only inside this block, so the lookups below find it
    // closed.
    OdDbDictionaryPtr named = empty->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(named->remove(L"ACAD_VISUALSTYLE"), eOk);
  }
  // A plain lookup must not create the dictionary. Only the call with true does, and the next
  // plain lookup must then find that same one.
  EXPECT_TRUE(empty->getVisualStyleDictionaryId().isNull());
  const OdDbObjectId made = empty->getVisualStyleDictionaryId(true);
  EXPECT_FALSE(made.isNull());
  EXPECT_EQ(empty->getVisualStyleDictionaryId(), made);
  EXPECT_EQ(empty->numOpenObjects(), 0);
}

TEST_F(VisualStyles, TypesOutsideTheFileRangeAreRefused) {
  OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
  // The casts let plain numbers reach setType, so the refusal has to come at run time. The same
  // object must still take a valid type afterwards.
  EXPECT_THROW(style->setType(static_cast<OdGiVisualStyle::Type>(28)), OdError);
  EXPECT_THROW(style->setType(static_cast<OdGiVisualStyle::Type>(-1)), OdError);
  style->setType(OdGiVisualStyle::kSketchy);
  EXPECT_EQ(style->type(), OdGiVisualStyle::kSketchy);
}

OdDbObjectId styleNamed(OdDbDatabase* database, const wchar_t* name) {
  OdDbDictionaryPtr dictionary = database->getVisualStyleDictionaryId().safeOpenObject();
  return dictionary->getAt(name);
}

TEST_F(VisualStyles, InterferenceStylesStartAsRealisticAndWireframeAndFallBackWhenErased) {
  EXPECT_EQ(db->interfereObjVisStyle(), styleNamed(db, L"Realistic"));
  EXPECT_EQ(db->interfereVpVisStyle(), styleNamed(db, L"Wireframe"));
  const OdDbObjectId sketchy = styleNamed(db, L"Sketchy");
  // Both settings first move away from their defaults; otherwise the fallbacks below could not be
  // told from a value that never changed.
  db->setInterfereObjVisStyle(sketchy);
  db->setInterfereVpVisStyle(styleNamed(db, L"Hidden"));
  EXPECT_EQ(db->interfereObjVisStyle(), sketchy);
  EXPECT_EQ(db->interfereVpVisStyle(), styleNamed(db, L"Hidden"));
  // The temporary pointer lets the style go at the end of the statement. The setting was last
  // given this id, yet the getter must now answer Realistic.
  sketchy.safeOpenObject(OdDb::kForWrite)->erase();
  EXPECT_EQ(db->interfereObjVisStyle(), styleNamed(db, L"Realistic"));
  // An id that names no visual style is no style.
  db->setInterfereVpVisStyle(db->getLayerZeroId());
  // Hidden was in force before, so this also shows that a wrong id does not leave the earlier
  // style standing.
  EXPECT_EQ(db->interfereVpVisStyle(), styleNamed(db, L"Wireframe"));
  EXPECT_EQ(db->numOpenObjects(), 0);
}

class VisualStyleFile : public ViewFileTest {};

TEST_F(VisualStyleFile, StylesAndTheActiveRecordsStyleComeBack) {
  OdDbObjectId custom;
  {
    OdDbDictionaryPtr styles = db->getVisualStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
    style->setDescription(L"Mine");
    style->setType(OdGiVisualStyle::kCustom);
    style->setInternalUseOnly(true);
    custom = styles->setAt(L"Mine", style);
    // The style is still open after setAt and is closed here; its id is all that is needed from
    // now on.
    style->close();
  }
  {
    OdDbViewportTableRecordPtr active = db->getActiveViewportId().safeOpenObject(OdDb::kForWrite);
    active->setVisualStyle(custom);
  }
  OdDbDatabasePtr read = reopen("styles.dxf");
  std::map<std::wstring, OdGiVisualStyle::Type> expected = kStandard;
  expected[L"Mine"] = OdGiVisualStyle::kCustom;
  EXPECT_EQ(stylesOf(read), expected);
  OdDbViewportTableRecordPtr active = read->getActiveViewportId().safeOpenObject();
  // The style is reached through the id in the drawing that was read; custom belongs to db and
  // would prove nothing about the file.
  OdDbVisualStylePtr style = active->visualStyle().safeOpenObject();
  EXPECT_EQ(style->description(), L"Mine");
  EXPECT_TRUE(style->isInternalUseOnly());
  active.release();
  style.release();

  const std::string listed = listViewObjects("styles.dxf");
  // Each line holds the name, the type's number and the internal-use flag, so Mine ends in 1
  // because the flag was set above, and the standard styles end in 0.
  for (const char* line : {"VISUALSTYLE 2dWireframe|4|0", "VISUALSTYLE 3dWireframe|5|0", "VISUALSTYLE X-Ray|25|0",
                           "VISUALSTYLE Shaded with edges|26|0", "VISUALSTYLE Mine|10|1"})
    EXPECT_NE(listed.find(line), std::string::npos) << line << "\n" << listed;
}

}  // namespace
