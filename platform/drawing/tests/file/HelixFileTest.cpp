// Helices and primitive solids in a saved drawing: read back with the same
// values, and read by ezdxf as helices with their turns, turn height,
// radius and handedness.
#include "DrawingFileTestSupport.h"

#include <testing/Python.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbHelix.h>

#include <sys/wait.h>

#include <sstream>

namespace {

// Puts helices and primitive solids into the fixture's drawing, saves it and checks what comes
// back. There are two ways back: a Python process runs ezdxf over the file and prints a line for
// each helix, or the database's own reader reopens it and the copies are compared with the
// originals. The ids returned on appending lead to those originals, which remain in the first
// database after the save, so the test need not repeat each value as a literal.
class HelixFileTest : public DrawingFileTest {
 protected:
  // Closes the entity once model space holds it, so a caller goes on with the returned id and not
  // with the pointer it passed.
  OdDbObjectId append(OdDbEntity* entity) {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = model->appendOdDbEntity(entity);
    entity->close();
    return id;
  }

  static std::vector<OdDbObjectId> entitiesOf(OdDbDatabase* database, const OdRxClass* type) {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      // Matches the exact class: an entity of a class derived from the type is left out. The ids
      // keep the order of model space, which the solids' test relies on.
      if (it->objectId().safeOpenObject()->isA() == type)
        ids.push_back(it->objectId());
    }
    return ids;
  }

  // ezdxf's lines for the file's helices; fails the test when it cannot
  // read the file cleanly.
  std::vector<std::string> helicesAsEzdxfReadsThem(const std::string& file) {
    const std::string command = ztesting::python3() + " '" ZARN_DXF_HELICES "' '" + file + "' >'" + path("helices") +
                                "' 2>'" + path("errors") + "'";
    const int status = std::system(command.c_str());
    // EXPECT and not ASSERT, since ASSERT returns without a value and this method must return one.
    // After a failure the lines that were printed still come back.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(path("errors"));
    std::vector<std::string> lines;
    std::istringstream listing(zarnReadFile(path("helices")));
    for (std::string line; std::getline(listing, line);)
      lines.push_back(line);
    return lines;
  }
};

TEST_F(HelixFileTest, EzdxfReadsItsTurnsTurnHeightRadiusAndHandedness) {
  OdDbHelix* right = new OdDbHelix;
  ASSERT_EQ(right->setBaseRadius(5), eOk);
  ASSERT_EQ(right->setTopRadius(5), eOk);
  ASSERT_EQ(right->setTurns(4), eOk);
  ASSERT_EQ(right->setTurnHeight(2.5), eOk);
  append(right);
  OdDbHelix* left = new OdDbHelix;
  ASSERT_EQ(left->setAxisPoint(OdGePoint3d(20, 0, 0)), eOk);
  ASSERT_EQ(left->setBaseRadius(3), eOk);
  ASSERT_EQ(left->setTopRadius(1), eOk);
  left->setTwist(false);
  ASSERT_EQ(left->setTurns(500), eOk);
  left->setConstrain(OdDbHelix::kHeight);
  // With 500 turns over a height of 50 the turn height is 50 / 500 = 0.1, the second value
  // expected of this helix below.
  ASSERT_EQ(left->setHeight(50), eOk);
  append(left);

  db->writeFile(wide(path("helices.dxf")));
  const std::vector<std::string> read = helicesAsEzdxfReadsThem(path("helices.dxf"));
  ASSERT_EQ(read.size(), 2u);
  // rfind from position 0 compares only the start of the line. The second helix settles the order
  // of the radii, top 1 before base 3, which the equal radii of the first cannot show.
  EXPECT_EQ(read[0].rfind("4.000000 2.500000 5.000000 5.000000 1 1 ", 0), 0u) << read[0];
  EXPECT_EQ(read[1].rfind("500.000000 0.100000 1.000000 3.000000 0 2 ", 0), 0u) << read[1];
}

TEST_F(HelixFileTest, AHelixComesBackWithItsValuesAndCurve) {
  OdDbHelix* helix = new OdDbHelix;
  ASSERT_EQ(helix->setAxisPoint(OdGePoint3d(1, 2, 3)), eOk);
  ASSERT_EQ(helix->setAxisVector(OdGeVector3d(1, 0, 1)), eOk);
  ASSERT_EQ(helix->setBaseRadius(2), eOk);
  ASSERT_EQ(helix->setTopRadius(4), eOk);
  ASSERT_EQ(helix->setTurns(3.5), eOk);
  // A negative height with unequal radii: the sign and the taper must both survive the file.
  ASSERT_EQ(helix->setHeight(-7), eOk);
  const OdDbObjectId id = append(helix);

  OdDbDatabasePtr read = reopen(db, "helix.dxf");
  const std::vector<OdDbObjectId> helices = entitiesOf(read, OdDbHelix::desc());
  ASSERT_EQ(helices.size(), 1u);
  OdDbHelixPtr original = id.safeOpenObject();
  OdDbHelixPtr copy = helices[0].safeOpenObject();
  EXPECT_TRUE(copy->axisPoint().isEqualTo(original->axisPoint()));
  EXPECT_TRUE(copy->axisVector().isEqualTo(original->axisVector()));
  EXPECT_TRUE(copy->startPoint().isEqualTo(original->startPoint()));
  EXPECT_DOUBLE_EQ(copy->baseRadius(), 2);
  EXPECT_DOUBLE_EQ(copy->topRadius(), 4);
  EXPECT_DOUBLE_EQ(copy->turns(), 3.5);
  EXPECT_DOUBLE_EQ(copy->height(), -7);
  EXPECT_EQ(copy->twist(), original->twist());
  EXPECT_NEAR(copy->arcLength(), original->arcLength(), 1e-9);
}

TEST_F(HelixFileTest, PrimitiveSolidsComeBackWithTheirRecords) {
  // The product turns a solid first and moves it afterwards.
  const OdGeMatrix3d placement = OdGeMatrix3d::translation(OdGeVector3d(5, 6, 7)) *
                                 OdGeMatrix3d::rotation(0.5, OdGeVector3d::kYAxis);
  std::vector<OdDbObjectId> ids;
  for (int kind = 0; kind < 5; ++kind) {
    OdDb3dSolid* solid = new OdDb3dSolid;
    const OdResult made = kind == 0   ? solid->createFrustum(12, 4, 2, 1, placement)
                          : kind == 1 ? solid->createWedge(10, 20, 30, placement)
                          : kind == 2 ? solid->createSphere(5, placement)
                          : kind == 3 ? solid->createTorus(-3, 4, placement)
                                      : solid->createPyramid(12, 6, 5, 2, placement);
    ASSERT_EQ(made, eOk) << kind;
    ids.push_back(append(solid));
  }
  OdDbDatabasePtr read = reopen(db, "primitives.dxf");
  const std::vector<OdDbObjectId> solids = entitiesOf(read, OdDb3dSolid::desc());
  // Stops the test before the subtraction below, which in size_t would wrap round if fewer solids
  // came back than were appended.
  ASSERT_GE(solids.size(), ids.size());
  // The sample's own solids come first.
  const size_t first = solids.size() - ids.size();
  for (size_t i = 0; i < ids.size(); ++i) {
    OdDb3dSolidPtr original = ids[i].safeOpenObject();
    OdDb3dSolidPtr copy = solids[first + i].safeOpenObject();
    // Without this, an original and a copy that both lack a record could compare equal and pass.
    EXPECT_NE(original->primitive().kind, OdDb3dSolidPrimitive::kNone);
    EXPECT_TRUE(copy->primitive() == original->primitive()) << i;
  }
}

}  // namespace
