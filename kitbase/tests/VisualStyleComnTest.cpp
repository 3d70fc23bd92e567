// The visual-style helpers: the active viewport's style and its names,
// the standard style of a type, the wireframe switches and where they
// refuse, and whether a viewport uses a style.
#include "EditorSessionTest.h"

#include <kitbase/utils/VisualStyleComn.h>

#include <host/CommandLine.h>

#include <mfc/MessageBox.h>
#include <drawing/DbVisualStyle.h>

namespace {

// Checks how the visual-style helpers read, name, find and switch styles, using the style
// dictionary of a fresh drawing. In model space the switches act on the active viewport record;
// inside a layout viewport they act on that viewport entity, and on the sheet itself they refuse.
// The fixture's helpers look styles up by dictionary name, add or remove them, and set up a layout
// viewport, optionally on a locked layer. Message boxes are recorded globally, so the record is
// cleared before each test.
class VisualStyles : public EditorSessionTest {
 protected:
  void SetUp() override {
    EditorSessionTest::SetUp();
    zarnClearMessageBoxRecords();
  }
  OdDbObjectId style(const wchar_t* name) {
    OdDbDictionaryPtr styles = db->getVisualStyleDictionaryId().safeOpenObject();
    return styles->getAt(name);
  }
  OdDbObjectId addStyle(const wchar_t* name, OdGiVisualStyle::Type type) {
    OdDbDictionaryPtr styles = db->getVisualStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbVisualStylePtr made = OdDbVisualStyle::createObject();
    made->setType(type);
    made->setInternalUseOnly(true);
    const OdDbObjectId id = styles->setAt(name, made);
    made->close();
    return id;
  }
  // Removing the entry takes the name out of the dictionary and hands back the id; the style
  // object still exists and is erased separately.
  void removeStyle(const wchar_t* name) {
    OdDbDictionaryPtr styles = db->getVisualStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id;
    ASSERT_EQ(styles->remove(name, id), eOk);
    id.safeOpenObject(OdDb::kForWrite)->erase();
  }
  // Reads the active viewport record of model space. It does not follow CVPORT into a layout
  // viewport, which lets tests check that the record stayed as it was.
  OdDbObjectId activeStyle() {
    OdDbViewportTableRecordPtr active = db->getActiveViewportId().safeOpenObject();
    return active->visualStyle();
  }
  // A layout viewport into model space made current (CVPORT 2), on the layer given.
  OdDbObjectId enterLayoutViewport(bool lockedLayer = false) {
    OdDbObjectId layer = db->getLayerZeroId();
    if (lockedLayer) {
      OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
      OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
      record->setName(L"Frames");
      layer = layers->add(record);
    }
    OdDbObjectId id;
    {
      // The scope closes the sheet and the viewport before the layer is locked and the variables
      // change, so the code under test can open them.
      OdDbBlockTableRecordPtr paper = db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
      OdDbViewportPtr viewport = OdDbViewport::createObject();
      viewport->setLayer(layer);
      // Set explicitly, so that tests know the style the viewport starts with.
      viewport->setVisualStyle(style(L"2dWireframe"));
      id = paper->appendOdDbEntity(viewport);
    }
    // Locked only after the viewport has been placed on the layer.
    if (lockedLayer) OdDbLayerTableRecordPtr(layer.safeOpenObject(OdDb::kForWrite))->setIsLocked(true);
    EXPECT_EQ(setShort(L"TILEMODE", 0), RTNORM);
    EXPECT_EQ(setShort(L"CVPORT", 2), RTNORM);
    return id;
  }
};

TEST_F(VisualStyles, TheActiveViewportShowsTwoDWireframeByItsLocalName) {
  VisualStyle current;
  ASSERT_EQ(VisualStyleComn::getCurrentVisualStyle(current), RTNORM);
  EXPECT_EQ(current.id, style(L"2dWireframe"));
  EXPECT_EQ(current.type, OdGiVisualStyle::k2DWireframe);
  EXPECT_EQ(current.globalName, L"2dWireframe");
  EXPECT_EQ(current.localName, L"二维线框");
  EXPECT_TRUE(current.standard);
  EXPECT_FALSE(current.internalUseOnly);
}

TEST_F(VisualStyles, AUserStyleKeepsItsNameAndIsNoStandardOne) {
  VisualStyle vs;
  // The caller supplies id and type; getVisualStyleName() fills in both names and the standard
  // flag from them.
  vs.id = addStyle(L"Mine", OdGiVisualStyle::kCustom);
  vs.type = OdGiVisualStyle::kCustom;
  VisualStyleComn::getVisualStyleName(vs);
  EXPECT_EQ(vs.localName, L"Mine");
  EXPECT_EQ(vs.globalName, L"Mine");
  EXPECT_FALSE(vs.standard);
}

TEST_F(VisualStyles, StandardNamesTranslateByTypeAndName) {
  CString local;
  VisualStyleComn::translateVisualStyleName2Local(OdGiVisualStyle::k3DWireframe, CString(L"3dWireframe"), local);
  EXPECT_EQ(std::wstring(local.GetString()), L"三维线框");
  // The name is matched without regard to case, so "3D HIDDEN" finds the local name of "3D
  // Hidden".
  VisualStyleComn::translateVisualStyleName2Local(OdGiVisualStyle::kHidden, CString(L"3D HIDDEN"), local);
  EXPECT_EQ(std::wstring(local.GetString()), L"三维隐藏");
  // Type and name must both fit. "Hidden" is a standard name, but not one of the realistic type,
  // so it comes back untranslated.
  VisualStyleComn::translateVisualStyleName2Local(OdGiVisualStyle::kRealistic, CString(L"Hidden"), local);
  EXPECT_EQ(std::wstring(local.GetString()), L"Hidden") << "a name of another type";
}

TEST_F(VisualStyles, TheStandardStyleOfATypeIsFoundByName) {
  OdDbObjectId id;
  // The type leads to the entry named "Wireframe", which is not the name the type suggests.
  ASSERT_TRUE(VisualStyleComn::getVSObjIdFromType(OdGiVisualStyle::k3DWireframe, id));
  EXPECT_EQ(id, style(L"Wireframe")) << "not 3dWireframe";
  ASSERT_TRUE(VisualStyleComn::getVSObjIdFromType(OdGiVisualStyle::kConceptual, id));
  EXPECT_EQ(id, style(L"Conceptual"));
  // With "Hidden" gone, a style named "3D Hidden" must not be taken in its place: the whole name
  // has to match, not just the type.
  removeStyle(L"Hidden");
  EXPECT_FALSE(VisualStyleComn::getVSObjIdFromType(OdGiVisualStyle::kHidden, id)) << "3D Hidden is no Hidden";
  // The lower-case name is accepted, so the search ignores case.
  const OdDbObjectId lower = addStyle(L"hidden", OdGiVisualStyle::kHidden);
  ASSERT_TRUE(VisualStyleComn::getVSObjIdFromType(OdGiVisualStyle::kHidden, id));
  EXPECT_EQ(id, lower);
}

TEST_F(VisualStyles, ThreeDWireframeIsMadeCurrentAndTwoDBack) {
  VisualStyle before;
  // The argument receives the style that was current before the switch, which is what a caller
  // needs to put it back later.
  ASSERT_EQ(VisualStyleComn::vscurrent3D(before), RTNORM);
  EXPECT_EQ(before.id, style(L"2dWireframe"));
  EXPECT_EQ(activeStyle(), style(L"Wireframe"));
  VisualStyle during;
  ASSERT_EQ(VisualStyleComn::vscurrent2D(during), RTNORM);
  EXPECT_EQ(during.id, style(L"Wireframe"));
  EXPECT_EQ(activeStyle(), style(L"2dWireframe"));
}

TEST_F(VisualStyles, PaperSpaceItselfRefusesWithAMessage) {
  ASSERT_EQ(setShort(L"TILEMODE", 0), RTNORM);
  ASSERT_EQ(setShort(L"CVPORT", 1), RTNORM);
  // Emptied so that the transcript holds nothing but the refusal.
  zarnCommandLine().clear();
  VisualStyle current;
  EXPECT_EQ(VisualStyleComn::vscurrent2D(current), RTCAN);
  EXPECT_EQ(transcript(), L"\n** 不能在图纸空间中设定视觉样式 **");
  // On refusal the output is left without a style, so there is nothing to restore.
  EXPECT_TRUE(current.id.isNull());
}

TEST_F(VisualStyles, ALayoutViewportIsSwitchedItself) {
  const OdDbObjectId viewport = enterLayoutViewport();
  VisualStyle before;
  ASSERT_EQ(VisualStyleComn::vscurrent3D(before), RTNORM);
  EXPECT_EQ(OdDbViewportPtr(viewport.safeOpenObject())->visualStyle(), style(L"Wireframe"));
  // The switch changed the layout viewport alone; the record of the model-space viewport keeps its
  // style.
  EXPECT_EQ(activeStyle(), style(L"2dWireframe"));
}

TEST_F(VisualStyles, ALockedViewportWarnsOnlyWhenItWouldChange) {
  const OdDbObjectId viewport = enterLayoutViewport(true);
  VisualStyle current;
  // The viewport already shows 2D wireframe, so there is nothing to write and the locked layer
  // does not matter.
  ASSERT_EQ(VisualStyleComn::vscurrent2D(current), RTNORM);
  EXPECT_TRUE(zarnMessageBoxRecords().empty()) << "2D wireframe is current already";
  // The answer is RTNORM although the style could not be changed. The message box is the sign of
  // it, and the viewport keeps 2D wireframe.
  ASSERT_EQ(VisualStyleComn::vscurrent3D(current), RTNORM);
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_EQ(zarnMessageBoxRecords()[0].text,
            L"对象位于锁定的图层上，无法更新视觉样式。");
  EXPECT_EQ(OdDbViewportPtr(viewport.safeOpenObject())->visualStyle(), style(L"2dWireframe"));
}

TEST_F(VisualStyles, AStyleIsUsedWhenARecordOrALayoutViewportShowsIt) {
  EXPECT_TRUE(VisualStyleComn::isUsedbyViewport(style(L"2dWireframe")));
  EXPECT_FALSE(VisualStyleComn::isUsedbyViewport(style(L"Conceptual")));
  EXPECT_FALSE(VisualStyleComn::isUsedbyViewport(OdDbObjectId()));
  const OdDbObjectId viewport = enterLayoutViewport();
  // The temporary pointer closes the viewport at the end of the statement, before
  // isUsedbyViewport() looks at it. No viewport record shows Conceptual, so the true answer must
  // come from the layout viewport.
  OdDbViewportPtr(viewport.safeOpenObject(OdDb::kForWrite))->setVisualStyle(style(L"Conceptual"));
  EXPECT_TRUE(VisualStyleComn::isUsedbyViewport(style(L"Conceptual")));
}

TEST_F(VisualStyles, ListsAreAppendedTo) {
  // Starts with one null id so that appending can be told from replacing: one viewport record
  // makes 2, and the sheet's own viewport makes 3.
  OdArray<OdDbObjectId> ids{OdDbObjectId()};
  EXPECT_EQ(VisualStyleComn::getAllViewportTableRecord(ids), eOk);
  EXPECT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[1], db->getActiveViewportId());
  EXPECT_EQ(VisualStyleComn::getAllViewportFromPaperSpaceID(db->getPaperSpaceId(), ids), eOk);
  EXPECT_EQ(ids.size(), 3u) << "the sheet's own viewport";
  // A layer's id is not a block, so the call reports an error.
  EXPECT_NE(VisualStyleComn::getAllViewportFromPaperSpaceID(db->getLayerZeroId(), ids), eOk);
}

}  // namespace
