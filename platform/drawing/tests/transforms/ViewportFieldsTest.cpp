// A viewport's clipping by an entity, its custom scale and its visual
// style: kept by copies, undo and drawing files, and read by ezdxf.
#include "DbTestSupport.h"
#include "ViewFileSupport.h"

#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>
#include <drawing/DbVisualStyle.h>

namespace {

// The database is an argument because each one has its own style dictionary, and the same name has
// a different id in each.
OdDbObjectId styleNamed(OdDbDatabase* database, const OdString& name) {
  OdDbDictionaryPtr styles = database->getVisualStyleDictionaryId().safeOpenObject();
  return styles->getAt(name);
}

class ViewportFields : public DatabaseTest {
 protected:
  OdDbObjectId addViewport() {
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(100, 80, 0));
    viewport->setWidth(60);
    viewport->setHeight(40);
    viewport->setViewCenter(OdGePoint2d(3, 4));
    // With the height of 40 this makes the custom scale 40 / 20 = 2, the value the tests below
    // start from.
    viewport->setViewHeight(20);
    viewport->setTwistAngle(0.5);
    viewport->setLocked();
    return append(viewport, db->getPaperSpaceId());
  }
  OdDbObjectId addBoundary() {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(100, 80, 0));
    // The circle shares the viewport's center and lies inside it: 15 is less than half the height,
    // 20.
    circle->setRadius(15);
    return append(circle, db->getPaperSpaceId());
  }
};

TEST_F(ViewportFields, CustomScaleIsTheHeightOverTheViewHeight) {
  OdDbViewportPtr viewport = addViewport().safeOpenObject(OdDb::kForWrite);
  EXPECT_DOUBLE_EQ(viewport->customScale(), 2.0);
  ASSERT_EQ(viewport->setCustomScale(0.5), eOk);
  // Setting the scale keeps the viewport's height and changes the view height: 40 / 0.5 = 80.
  EXPECT_DOUBLE_EQ(viewport->viewHeight(), 80.0);
  EXPECT_EQ(viewport->setCustomScale(0.0), eInvalidInput);
  EXPECT_EQ(viewport->setCustomScale(-1.0), eInvalidInput);
  // The scale set before the two refused values is still there.
  EXPECT_DOUBLE_EQ(viewport->customScale(), 0.5);
}

TEST_F(ViewportFields, ClippingIsOffUntilSwitchedOnAndNamesItsEntity) {
  const OdDbObjectId boundary = addBoundary();
  OdDbViewportPtr viewport = addViewport().safeOpenObject(OdDb::kForWrite);
  EXPECT_FALSE(viewport->isNonRectClipOn());
  EXPECT_TRUE(viewport->nonRectClipEntityId().isNull());
  viewport->setNonRectClipEntityId(boundary);
  // Naming the entity does not switch clipping on; entity and switch are kept apart.
  EXPECT_FALSE(viewport->isNonRectClipOn());
  viewport->setNonRectClipOn();
  EXPECT_TRUE(viewport->isNonRectClipOn());
  viewport->setNonRectClipOff();
  EXPECT_FALSE(viewport->isNonRectClipOn());
  // Switching off leaves the entity named, so clipping can be switched on again without setting it
  // anew.
  EXPECT_EQ(viewport->nonRectClipEntityId(), boundary);
}

TEST_F(ViewportFields, UndoPutsClipAndStyleBack) {
  const OdDbObjectId boundary = addBoundary();
  const OdDbObjectId id = addViewport();
  // The record starts after both entities are added, so the undo takes back the changes alone and
  // the viewport can still be opened.
  db->startUndoRecord(L"clip");
  {
    // The block closes the viewport, so that the changes are complete and nothing is held open
    // when undo runs.
    OdDbViewportPtr viewport = id.safeOpenObject(OdDb::kForWrite);
    viewport->setNonRectClipEntityId(boundary);
    viewport->setNonRectClipOn();
    viewport->setVisualStyle(styleNamed(db, L"Conceptual"));
    viewport->setCustomScale(4);
  }
  db->undo();
  OdDbViewportPtr viewport = id.safeOpenObject();
  EXPECT_FALSE(viewport->isNonRectClipOn());
  EXPECT_TRUE(viewport->nonRectClipEntityId().isNull());
  EXPECT_TRUE(viewport->visualStyle().isNull());
  // Back from 4 to the 40 / 20 that addViewport set up.
  EXPECT_DOUBLE_EQ(viewport->customScale(), 2.0);
}

class ViewportFile : public ViewFileTest {};

TEST_F(ViewportFile, KeepsClipScaleTwistLockAndStyle) {
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(15);
  const OdDbObjectId boundary = append(circle, db->getPaperSpaceId());
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setCenterPoint(OdGePoint3d(100, 80, 0));
  viewport->setWidth(60);
  viewport->setHeight(40);
  viewport->setViewCenter(OdGePoint2d(3, 4));
  // The height must be set by now, since the view height comes from it: 40 / 0.25 = 160, the value
  // checked after reading.
  ASSERT_EQ(viewport->setCustomScale(0.25), eOk);
  viewport->setTwistAngle(0.5);
  viewport->setLocked();
  viewport->setNonRectClipEntityId(boundary);
  viewport->setNonRectClipOn();
  const OdDbObjectId conceptual = styleNamed(db, L"Conceptual");
  viewport->setVisualStyle(conceptual);
  const OdDbObjectId id = append(viewport, db->getPaperSpaceId());

  OdDbDatabasePtr read = reopen("viewport.dxf");
  OdDbViewportPtr back = read->getOdDbObjectId(id.getHandle()).safeOpenObject();
  // Handles are compared, not ids, because the two entities are in different databases.
  EXPECT_EQ(back->nonRectClipEntityId().getHandle(), boundary.getHandle());
  EXPECT_TRUE(back->isNonRectClipOn());
  EXPECT_DOUBLE_EQ(back->customScale(), 0.25);
  EXPECT_DOUBLE_EQ(back->viewHeight(), 160.0);
  EXPECT_EQ(back->viewCenter(), OdGePoint2d(3, 4));
  EXPECT_DOUBLE_EQ(back->twistAngle(), 0.5);
  EXPECT_TRUE(back->isLocked());
  // The style is looked up by name in the database just read; the id in conceptual belongs to the
  // first one.
  EXPECT_EQ(back->visualStyle(), styleNamed(read, L"Conceptual"));
  back.release();

  const std::string listed = listViewObjects("viewport.dxf");
  const std::string handle = zarnToUtf8(id.getHandle().ascii().c_str());
  const std::string clip = zarnToUtf8(boundary.getHandle().ascii().c_str());
  // The two bits add up to 81920, written in decimal between the handles. The whole number is
  // matched, so a further bit set in the file would fail the test as surely as a missing one.
  EXPECT_NE(listed.find("VIEWPORT " + handle + "|" + std::to_string(0x4000 | 0x10000) + "|" + clip),
            std::string::npos)
      << listed;
}

}  // namespace
