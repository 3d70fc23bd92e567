/*
 * Checks how an entity deals with paths to its parts. Marker queries answer that they do not
 * apply, a path compares by value, and highlighted parts are listed apart from the highlight of
 * the whole entity. Both tests use one line added to the drawing.
 */
#include "DbTestSupport.h"

namespace {

using SubentPathTest = DatabaseTest;

TEST_F(SubentPathTest, EntitiesHaveNoSubentitiesYet) {
  OdDbObjectId line = addLine();
  OdDbEntityPtr entity = line.safeOpenObject();
  // Both outputs start with values no answer would give, so the checks below prove that the call
  // resets them even as it refuses.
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
  // The two paths differ in the index alone, 2 against 3, and that must be enough.
  EXPECT_NE(path, OdDbFullSubentPath(line, OdDbSubentId(OdDb::kEdgeSubentType, 3)));
}

}  // namespace

namespace {

TEST_F(SubentPathTest, SubentitiesAreHighlightedOneByOne) {
  OdDbObjectId line = addLine();
  OdDbEntityPtr entity = line.safeOpenObject();
  const OdDbFullSubentPath first(line, OdDbSubentId(OdDb::kEdgeSubentType, 1));
  const OdDbFullSubentPath second(line, OdDbSubentId(OdDb::kEdgeSubentType, 2));
  entity->highlight(first);
  entity->highlight(second);
  entity->highlight(first);
  EXPECT_EQ(entity->highlightedSubents(), (OdDbFullSubentPathArray{first, second})) << "each once, in order";
  EXPECT_FALSE(entity->isHighlighted());
  entity->unhighlight(first);
  EXPECT_EQ(entity->highlightedSubents(), (OdDbFullSubentPathArray{second}));
  entity->highlight(OdDbFullSubentPath());
  EXPECT_TRUE(entity->isHighlighted()) << "the null path stands for the whole entity";
  entity->unhighlight(OdDbFullSubentPath());
  EXPECT_FALSE(entity->isHighlighted());
  // The second path was still listed before the two calls with the null path, and nobody took it
  // out by name, so those calls clear the list too.
  EXPECT_TRUE(entity->highlightedSubents().isEmpty());
  OdArray<OdGsMarker> markers;
  EXPECT_EQ(entity->getGsMarkersAtSubentPath(first, markers), eNotApplicable);
  EXPECT_TRUE(markers.isEmpty());
}

}  // namespace
