#include "DbTestSupport.h"

namespace {

using SubentPathTest = DatabaseTest;

TEST_F(SubentPathTest, EntitiesHaveNoSubentitiesYet) {
  OdDbObjectId line = addLine();
  OdDbEntityPtr entity = line.safeOpenObject();
  int count = 7;
  OdDbFullSubentPath* paths = reinterpret_cast<OdDbFullSubentPath*>(1);
  EXPECT_EQ(entity->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 1, OdGePoint3d(), OdGeMatrix3d(), count,
                                             paths),
            eNotApplicable);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(paths, nullptr);

  OdDbFullSubentPath path(line, OdDbSubentId(OdDb::kEdgeSubentType, 2));
  EXPECT_EQ(path.objectIds(), (OdDbObjectIdArray{line}));
  EXPECT_EQ(path.subentId().type(), OdDb::kEdgeSubentType);
  EXPECT_EQ(path.subentId().index(), 2);
  EXPECT_NE(path, OdDbFullSubentPath(line, OdDbSubentId(OdDb::kEdgeSubentType, 3)));
}

}  // namespace
