// What kept tables and wipeouts of other programs show, and the leader
// lines of multileaders, read from drawings ezdxf wrote (the table entity
// put in by hand as AutoCAD files it): their placement and extents, the
// drawing's wipeout frame setting, and their data unchanged by a save.
#include "DrawingFileTestSupport.h"

#include <drawing/DbKeptShapes.h>
#include <drawing/DbMLeader.h>
#include <drawing/GeExtents3d.h>

#include <win32/Utf16.h>

namespace {

// Checks what tables, wipeouts and multileaders show once a drawing holding them has been read. A
// script writes a drawing of a named kind, the library reads it into a database, and the checks
// open the first entity of model space from there. Tables and wipeouts arrive as one kept entity
// class and are asked through free functions, while multileaders have a class of their own. Entity
// pointers live in an inner block, because the count of open objects checked after it reaches zero
// only once they are released. The save test instead compares script listings of the file before
// and after, and the frame tests ask the database itself.
class KeptShapesTest : public DrawingFileTest {
 protected:
  // The kind is both the script's first argument and the file's stem, so "table" gives table.dxf.
  // A failing script is only recorded here, since a fatal assertion needs a void function; callers
  // therefore test the returned database for null before using it.
  OdDbDatabasePtr readKind(const std::string& kind) {
    const std::string file = path(kind + ".dxf");
    const ScriptRun run = runScript(ZARN_DXF_FIXTURES "/write_kept_shapes.py", kind + " '" + file + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return oddbHostApplicationServices()->readFile(wide(file));
  }
  // The first entity of model space.
  static OdDbObjectId firstEntity(OdDbDatabase* database) {
    OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
    OdDbObjectIteratorPtr it = model->newIterator();
    // An empty model space gives a null id. Only the id leaves the function, so the block and its
    // iterator are released on return and do not count as open objects later.
    return it->done() ? OdDbObjectId() : it->objectId();
  }
  // Returns the listing script's whole output as one text, so two files are alike when their texts
  // are equal.
  std::string shapesIn(const std::string& file) {
    const ScriptRun run = runScript(ZARN_DXF_FIXTURES "/list_kept_shapes.py", "'" + file + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
  }
};

::testing::AssertionResult sameBox(const OdGeExtents3d& extents, const OdGePoint3d& low, const OdGePoint3d& high) {
  // Turned placements carry rounding from sines and cosines, so the corners are compared within
  // 1e-9 and not exactly.
  if (extents.minPoint().isEqualTo(low, OdGeTol(1e-9)) && extents.maxPoint().isEqualTo(high, OdGeTol(1e-9)))
    return ::testing::AssertionSuccess();
  const auto text = [](const OdGePoint3d& p) {
    return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
  };
  // Carrying both corners in the result lets a failed EXPECT_TRUE print the box that was found and
  // not merely "false".
  return ::testing::AssertionFailure() << "extents " << text(extents.minPoint()) << " to " << text(extents.maxPoint());
}

struct TableCase {
  // Also becomes the test's name through the generator below, so it must be unique and hold only
  // letters, digits and underscores.
  const char* kind;
  // When false, the three fields of points below are not read and may stay empty.
  bool pictured;
  OdGePoint3d corner;         // where the picture's far corner (60,-20 in the block) lands
  OdGePoint3d low, high;      // the table's extents
};

class KeptTable : public KeptShapesTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(KeptTable, APictureIsPlacedAsItsBlockReferenceAndGivesTheExtents) {
  const TableCase& c = GetParam();
  OdDbDatabasePtr read = readKind(c.kind);
  ASSERT_FALSE(read.isNull());
  {
    OdDbKeptEntityPtr table = OdDbKeptEntity::cast(firstEntity(read).safeOpenObject());
    ASSERT_FALSE(table.isNull());
    ASSERT_EQ(table->originalDxfName(), OdString(L"ACAD_TABLE"));
    OdDbKeptTablePicture picture;
    OdGeExtents3d extents;
    // The picture is filled for use only when the call returns true, so a mismatch has to stop the
    // test before the transform is read.
    ASSERT_EQ(oddbKeptTablePicture(*table, picture), c.pictured);
    if (!c.pictured) {
      // A table without a picture has nothing to measure and must say so, not return an empty box
      // as a success.
      EXPECT_EQ(table->getGeomExtents(extents), eInvalidExtents);
    } else {
      // One point is enough to tell shift, turn and scale apart, as its x and y differ in size and
      // sign. For "scaledtable" 60,-20 doubles to 120,-40, turns a quarter left to 40,120, and
      // from 100,50 lands on 140,170.
      const OdGePoint3d corner = picture.blockTransform * OdGePoint3d(60, -20, 0);
      EXPECT_TRUE(corner.isEqualTo(c.corner, OdGeTol(1e-9))) << corner.x << "," << corner.y << "," << corner.z;
      ASSERT_EQ(table->getGeomExtents(extents), eOk);
      EXPECT_TRUE(sameBox(extents, c.low, c.high));
    }
    // Moving a kept table is refused whether or not it has a picture, so callers must expect this
    // status and not a moved table.
    EXPECT_EQ(table->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))), eNotApplicable);
  }
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// The block's box runs from 0,0 to 60,-20. Turned a quarter left, its far corner becomes 20,60, so
// "turnedtable" covers 100,50 to 120,110 and its insertion point becomes the low corner, where the
// unturned table has its top left there.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptTable,
    ::testing::Values(
        // The grid 60 wide and 20 high hangs down from 100,50.
        TableCase{"table", true, OdGePoint3d(160, 30, 0), OdGePoint3d(100, 30, 0), OdGePoint3d(160, 50, 0)},
        // Turned a quarter left by its direction: the grid's width runs up.
        TableCase{"turnedtable", true, OdGePoint3d(120, 110, 0), OdGePoint3d(100, 50, 0), OdGePoint3d(120, 110, 0)},
        // Its block by handle alone, turned by its rotation and twice the size.
        TableCase{"scaledtable", true, OdGePoint3d(140, 170, 0), OdGePoint3d(100, 50, 0), OdGePoint3d(140, 170, 0)},
        TableCase{"lostpicture", false, {}, {}, {}},
        // Tables in the picture naming the picture itself add nothing, and
        // measuring them ends.
        TableCase{"selftable", true, OdGePoint3d(160, 30, 0), OdGePoint3d(100, 30, 0), OdGePoint3d(160, 50, 0)}),
    [](const auto& info) { return std::string(info.param.kind); });

struct WipeoutCase {
  const char* kind;
  // A closed ring: the first point is repeated at the end, so a triangle has four entries and a
  // rectangle five.
  std::vector<OdGePoint3d> frame;
};

class KeptWipeout : public KeptShapesTest, public ::testing::WithParamInterface<WipeoutCase> {};

TEST_P(KeptWipeout, TheFrameIsTheClipBoundaryPlacedAsAnImagesAndGivesTheExtents) {
  const WipeoutCase& c = GetParam();
  OdDbDatabasePtr read = readKind(c.kind);
  ASSERT_FALSE(read.isNull());
  {
    OdDbKeptEntityPtr wipeout = OdDbKeptEntity::cast(firstEntity(read).safeOpenObject());
    ASSERT_FALSE(wipeout.isNull());
    // The wipeout is turned into a raster image object made for the caller, which gives the frame
    // by the same code path as an image's vertices.
    OdDbRasterImagePtr image = oddbKeptWipeoutImage(*wipeout);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image->objectId().isNull()) << "in no database";
    OdGePoint3dArray frame;
    image->getVertices(frame);
    // The loop below indexes the expected points by the size of the found frame, so the sizes must
    // agree first.
    ASSERT_EQ(frame.size(), c.frame.size());
    OdGeExtents3d expected;
    for (size_t i = 0; i < frame.size(); ++i) {
      EXPECT_TRUE(frame[i].isEqualTo(c.frame[i], OdGeTol(1e-9))) << "vertex " << i << ": " << frame[i].x << ","
                                                                 << frame[i].y;
      // The expected box is gathered from the case's own vertices, so the extents must be those of
      // the clipped frame and not of the whole picture.
      expected.addPoint(c.frame[i]);
    }
    OdGeExtents3d extents;
    ASSERT_EQ(wipeout->getGeomExtents(extents), eOk);
    EXPECT_TRUE(sameBox(extents, expected.minPoint(), expected.maxPoint()));
  }
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// In "rectwipeout" a pixel is 40/4 = 10 wide and 20/2 = 10 high. Pixels 1 to 2 are two whole
// pixels, hence a frame 20 wide from 20 to 40, and rows 0 to 1 make it 20 high.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptWipeout,
    ::testing::Values(
        // ezdxf's polygon in the unit pixel space, rows counted down.
        WipeoutCase{"wipeout", {{10, 0, 0}, {30, 0, 0}, {30, 20, 0}, {10, 0, 0}}},
        // Pixels 1 to 2 across and 0 to 1 down of a 4 by 2 picture 40 by 20.
        WipeoutCase{"rectwipeout", {{20, 20, 0}, {40, 20, 0}, {40, 0, 0}, {20, 0, 0}, {20, 20, 0}}},
        WipeoutCase{"wholewipeout", {{10, 0, 0}, {50, 0, 0}, {50, 20, 0}, {10, 20, 0}, {10, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.kind); });

TEST_F(KeptShapesTest, TheFrameSettingIsTheDrawingsVariableElseItsWipeoutVariablesElseShown) {
  const std::pair<const char*, OdDbWipeoutFrame> cases[] = {{"frameshown", OdDbWipeoutFrame::kShown},
                                                            {"framehidden", OdDbWipeoutFrame::kHidden},
                                                            {"frameonscreen", OdDbWipeoutFrame::kShownNotPlotted}};
  for (const auto& [kind, frame] : cases) {
    OdDbDatabasePtr read = readKind(kind);
    ASSERT_FALSE(read.isNull()) << kind;
    EXPECT_EQ(oddbWipeoutFrame(read), frame) << kind;
    // Asking for the setting opens objects inside the database, and they must be closed again by
    // the time the answer is returned.
    EXPECT_EQ(read->numOpenObjects(), 0);
  }
  EXPECT_EQ(oddbWipeoutFrame(db), OdDbWipeoutFrame::kShown) << "a drawing that says nothing";
  // A null database is a valid argument and gets the same default as a drawing without the
  // setting.
  EXPECT_EQ(oddbWipeoutFrame(nullptr), OdDbWipeoutFrame::kShown);
}

// IMAGEFRAME is the raster variables' frame flag; a drawing without them
// shows and plots frames, as a new drawing does; wipeouts do not follow it.
TEST_F(KeptShapesTest, TheImageFrameSettingIsTheRasterVariablesElseShown) {
  const std::pair<const char*, OdDbImageFrame> cases[] = {{"imageframe0", OdDbImageFrame::kHidden},
                                                          {"imageframe1", OdDbImageFrame::kShown},
                                                          {"imageframe2", OdDbImageFrame::kShownNotPlotted}};
  for (const auto& [kind, frame] : cases) {
    OdDbDatabasePtr read = readKind(kind);
    ASSERT_FALSE(read.isNull()) << kind;
    EXPECT_EQ(oddbImageFrame(read), frame) << kind;
    // Holds for "imageframe0" too: hiding image frames leaves wipeout frames shown.
    EXPECT_EQ(oddbWipeoutFrame(read), OdDbWipeoutFrame::kShown) << kind;
    EXPECT_EQ(read->numOpenObjects(), 0);
  }
  // The reverse direction: this file's wipeout frames are shown but not plotted, yet its image
  // frames keep the default.
  OdDbDatabasePtr framed = readKind("frameonscreen");
  EXPECT_EQ(oddbImageFrame(framed), OdDbImageFrame::kShown) << "WIPEOUTFRAME is not it";
  EXPECT_EQ(oddbImageFrame(db), OdDbImageFrame::kShown) << "a drawing that says nothing";
  EXPECT_EQ(oddbImageFrame(nullptr), OdDbImageFrame::kShown);
}

// Other kept entities show nothing: no wipeout image, no table picture.
TEST_F(KeptShapesTest, AWipeoutIsNoTableAndATableNoWipeout) {
  OdDbDatabasePtr table = readKind("table");
  OdDbDatabasePtr wipeout = readKind("wipeout");
  {
    // Both entities are of the same kept class, so the cast succeeds for either and the functions
    // themselves must tell a table from a wipeout.
    OdDbKeptEntityPtr kept = OdDbKeptEntity::cast(firstEntity(table).safeOpenObject());
    EXPECT_TRUE(oddbKeptWipeoutImage(*kept).isNull());
    OdDbKeptEntityPtr other = OdDbKeptEntity::cast(firstEntity(wipeout).safeOpenObject());
    OdDbKeptTablePicture picture;
    EXPECT_FALSE(oddbKeptTablePicture(*other, picture));
  }
  EXPECT_EQ(table->numOpenObjects(), 0);
  EXPECT_EQ(wipeout->numOpenObjects(), 0);
}

// A save writes their data as it came: ezdxf reads the same groups.
TEST_F(KeptShapesTest, ASaveKeepsWhatEzdxfReads) {
  // The list holds plain character pointers; the loop variable is a std::string so that the file
  // names can be joined with +.
  for (const std::string kind : {"turnedtable", "rectwipeout", "mleaderpair", "mleaderblock", "mleadercolors"}) {
    OdDbDatabasePtr read = readKind(kind);
    ASSERT_FALSE(read.isNull()) << kind;
    // Saved under a second name, so the file as first written is still there to be listed.
    read->writeFile(wide(path(kind + "-saved.dxf")));
    const std::string before = shapesIn(path(kind + ".dxf"));
    // Two empty listings would compare equal, so the first must hold something for the next check
    // to mean anything.
    EXPECT_NE(before, "") << kind;
    EXPECT_EQ(shapesIn(path(kind + "-saved.dxf")), before) << kind;
  }
}

struct LeaderCase {
  const char* kind;
  std::vector<std::vector<OdGePoint3d>> lines;
  // Entry i belongs to lines[i], so both lists need the same length.
  std::vector<bool> arrowheads;
  // Only the low corner is exact, as it comes from a leader vertex; the high side depends on the
  // size of the text and gets a loose bound.
  OdGePoint3d low;  // of the extents
};

class MLeaderLines : public KeptShapesTest, public ::testing::WithParamInterface<LeaderCase> {};

TEST_P(MLeaderLines, TheLeaderLinesRunFromTheirVerticesToTheConnectionAndAlongTheLanding) {
  const LeaderCase& c = GetParam();
  OdDbDatabasePtr read = readKind(c.kind);
  ASSERT_FALSE(read.isNull());
  {
    OdDbMLeaderPtr leader = OdDbMLeader::cast(firstEntity(read).safeOpenObject());
    ASSERT_FALSE(leader.isNull());
    double arrowSize = 0.0;
    // The call returns the lines and sets the arrow size, one for the whole multileader, through
    // its argument.
    const std::vector<OdDbMLeader::LeaderLine> lines = leader->leaderLines(arrowSize);
    EXPECT_DOUBLE_EQ(arrowSize, 4.0);
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      ASSERT_EQ(lines[i].points.size(), c.lines[i].size()) << "line " << i;
      for (size_t k = 0; k < lines[i].points.size(); ++k)
        EXPECT_TRUE(lines[i].points[k].isEqualTo(c.lines[i][k])) << "line " << i << " point " << k;
      EXPECT_EQ(lines[i].arrowhead, c.arrowheads[i]) << "line " << i;
    }
    OdGeExtents3d extents;
    ASSERT_EQ(leader->getGeomExtents(extents), eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(c.low));
    // The lines reach no further than x = 8, the end of the landing, so an extent past 10 can only
    // come from the text.
    EXPECT_GT(extents.maxPoint().x, 10.0) << "the text at 10,10 is in";
  }
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// In "mleader" the landing is a line of its own, 8 long from 0,8.75 to 8,8.75 and without a head,
// so one leader gives two entries. In "mleaderpair" the two entries are two leaders meeting at the
// same connection.
INSTANTIATE_TEST_SUITE_P(
    Cases, MLeaderLines,
    ::testing::Values(LeaderCase{"mleader",
                                 {{{-20, -20, 0}, {0, 8.75, 0}}, {{0, 8.75, 0}, {8, 8.75, 0}}},
                                 {true, false},
                                 {-20, -20, 0}},
                      // Dogleg off, an arrowhead block: two lines without heads.
                      LeaderCase{"mleaderpair",
                                 {{{-20, -20, 0}, {0, 8.75, 0}}, {{-20, 30, 0}, {0, 8.75, 0}}},
                                 {false, false},
                                 {-20, -20, 0}}),
    [](const auto& info) { return std::string(info.param.kind); });

// A block content is the block as a reference places it, its attribute
// definitions showing the multileader's texts; the leader lines and the
// block take the colours the multileader gives them.
TEST_F(KeptShapesTest, AMultileadersBlockContentIsPlacedByItsInsertionGroups) {
  OdDbDatabasePtr read = readKind("mleaderblock");
  ASSERT_FALSE(read.isNull());
  {
    OdDbMLeaderPtr leader = OdDbMLeader::cast(firstEntity(read).safeOpenObject());
    ASSERT_FALSE(leader.isNull());
    EXPECT_EQ(leader->contentType(), OdDbMLeaderStyle::kBlockContent);
    OdDbMLeader::BlockContent content;
    ASSERT_TRUE(leader->blockContent(content));
    OdDbBlockTableRecordPtr block = content.blockId.safeOpenObject();
    EXPECT_EQ(block->getName(), OdString(L"MARK"));
    // Twice the size, turned a quarter left, at 10,20.
    const OdGePoint3d end = content.blockTransform * OdGePoint3d(1, 0, 0);
    EXPECT_TRUE(end.isEqualTo(OdGePoint3d(10, 22, 0), OdGeTol(1e-9))) << end.x << "," << end.y;
    ASSERT_EQ(content.attributes.size(), 1u);
    EXPECT_EQ(content.attributes[0]->textString(), OdString(L"A1"));
    EXPECT_EQ(content.attributes[0]->tag(), OdString(L"TAG"));
    // The attribute comes back already placed in the drawing, 1 to the right of the insertion at
    // 10,20, so the block transform must not be applied to it again.
    EXPECT_TRUE(content.attributes[0]->position().isEqualTo(OdGePoint3d(11, 20, 0), OdGeTol(1e-9)));
    EXPECT_TRUE(content.attributes[0]->objectId().isNull()) << "in no database";

    const OdDbMLeader::PartColors colors = leader->partColors();
    // The parts have separate colours: the block's index 1 does not spread to the leader or the
    // text, which stay by block.
    EXPECT_TRUE(colors.leader.isByBlock());
    EXPECT_TRUE(colors.text.isByBlock());
    EXPECT_EQ(colors.block.colorIndex(), 1);

    // The leader from -20,15 to the connection at 10,10; the circle of
    // radius 2 about 10,20 reaching 12 and 22.
    OdGeExtents3d extents;
    ASSERT_EQ(leader->getGeomExtents(extents), eOk);
    EXPECT_TRUE(sameBox(extents, OdGePoint3d(-20, 10, 0), OdGePoint3d(12, 22, 0)));
  }
  EXPECT_EQ(read->numOpenObjects(), 0);
}

TEST_F(KeptShapesTest, ATextOrAMissingBlockIsNoBlockContent) {
  OdDbDatabasePtr text = readKind("mleader");
  OdDbDatabasePtr lost = readKind("mleaderblock");
  ASSERT_FALSE(text.isNull());
  ASSERT_FALSE(lost.isNull());
  {
    OdDbMLeaderPtr leader = OdDbMLeader::cast(firstEntity(text).safeOpenObject());
    OdDbMLeader::BlockContent content;
    EXPECT_FALSE(leader->blockContent(content));
    // Its block erased, a block content shows nothing and measures its leader.
    OdDbBlockTablePtr blocks = lost->getBlockTableId().safeOpenObject();
    OdDbBlockTableRecordPtr block = blocks->getAt(L"MARK").safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(block->erase(), eOk);
    // Closes the block opened for writing before the multileader looks it up, and keeps it out of
    // the open count at the end.
    block.release();
    OdDbMLeaderPtr blockLeader = OdDbMLeader::cast(firstEntity(lost).safeOpenObject());
    EXPECT_FALSE(blockLeader->blockContent(content));
    OdGeExtents3d extents;
    ASSERT_EQ(blockLeader->getGeomExtents(extents), eOk);
    // With the block gone the high corner falls from 12,22 to 10,18, as the circle no longer
    // counts.
    EXPECT_TRUE(sameBox(extents, OdGePoint3d(-20, 10, 0), OdGePoint3d(10, 18, 0)));
  }
  EXPECT_EQ(text->numOpenObjects(), 0);
  EXPECT_EQ(lost->numOpenObjects(), 0);
}

TEST_F(KeptShapesTest, AMultileaderGivesItsLeaderAndTextColoursAndSplineLeaders) {
  OdDbDatabasePtr colored = readKind("mleadercolors");
  OdDbDatabasePtr spline = readKind("mleaderspline");
  ASSERT_FALSE(colored.isNull());
  ASSERT_FALSE(spline.isNull());
  {
    OdDbMLeaderPtr leader = OdDbMLeader::cast(firstEntity(colored).safeOpenObject());
    const OdDbMLeader::PartColors colors = leader->partColors();
    EXPECT_EQ(colors.leader.colorIndex(), 1);
    EXPECT_EQ(colors.text.colorIndex(), 5);
    // The reverse of "mleaderblock": here leader and text have colours and the block is by block.
    EXPECT_TRUE(colors.block.isByBlock());
    double arrowSize = 0.0;
    for (const OdDbMLeader::LeaderLine& line : leader->leaderLines(arrowSize))
      EXPECT_FALSE(line.spline);

    OdDbMLeaderPtr curved = OdDbMLeader::cast(firstEntity(spline).safeOpenObject());
    const std::vector<OdDbMLeader::LeaderLine> lines = curved->leaderLines(arrowSize);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].spline);
    // A spline leader still gives its three vertices, not points sampled along the curve; only the
    // flag says that the line is curved.
    ASSERT_EQ(lines[0].points.size(), 3u);
    EXPECT_TRUE(lines[0].points[1].isEqualTo(OdGePoint3d(-10, 0, 0)));
    EXPECT_FALSE(lines[1].spline) << "the landing is straight";
  }
  EXPECT_EQ(colored->numOpenObjects(), 0);
  EXPECT_EQ(spline->numOpenObjects(), 0);
}

}  // namespace
