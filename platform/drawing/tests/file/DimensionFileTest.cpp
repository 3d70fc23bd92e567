// Dimensions of the seven kinds, leaders and feature control frames in
// saved drawings: ezdxf reads each with its points and overrides, our
// reader gives every value back, and a drawing ezdxf made of them is read
// into these classes and saved again as ezdxf wrote it.
#include "DrawingFileTestSupport.h"

#include <drawing/DbDimStyleTable.h>
#include <drawing/DbDimension.h>
#include <drawing/DbFcf.h>
#include <drawing/DbKeptObject.h>
#include <drawing/DbLeader.h>
#include <drawing/DbLinetypeTable.h>

#include <sstream>

namespace dimension_file_test {

std::string text(const OdString& value) {
  std::string out;
  for (int i = 0; i < value.getLength(); ++i)
    out += static_cast<char>(value[i]);
  return out;
}
std::string text(const OdGePoint3d& p) {
  std::ostringstream out;
  out << p.x << "," << p.y << "," << p.z;
  return out.str();
}
std::string text(const OdGeVector3d& v) { return text(OdGePoint3d(v.x, v.y, v.z)); }
std::string handleOf(const OdDbObjectId& id) { return id.isNull() ? "-" : text(id.getHandle().ascii()); }

// What the classes answer of a dimension, leader or frame: its kind's
// points and values, the values every dimension has, and some variables
// (overridden or not).
std::string describe(const OdDbEntity* entity) {
  std::ostringstream out;
  out << text(entity->isA()->name()) << ":";
  if (const auto* d = OdDbRotatedDimension::cast(entity).get())
    out << " " << text(d->dimLinePoint()) << " " << text(d->xLine1Point()) << " " << text(d->xLine2Point()) << " "
        << d->rotation() << " " << d->oblique();
  if (const auto* d = OdDbAlignedDimension::cast(entity).get())
    out << " " << text(d->dimLinePoint()) << " " << text(d->xLine1Point()) << " " << text(d->xLine2Point()) << " "
        << d->oblique();
  if (const auto* d = OdDb2LineAngularDimension::cast(entity).get())
    out << " " << text(d->arcPoint()) << " " << text(d->xLine1Start()) << " " << text(d->xLine1End()) << " "
        << text(d->xLine2Start()) << " " << text(d->xLine2End());
  if (const auto* d = OdDb3PointAngularDimension::cast(entity).get())
    out << " " << text(d->arcPoint()) << " " << text(d->centerPoint()) << " " << text(d->xLine1Point()) << " "
        << text(d->xLine2Point());
  if (const auto* d = OdDbRadialDimension::cast(entity).get())
    out << " " << text(d->center()) << " " << text(d->chordPoint()) << " " << d->leaderLength();
  if (const auto* d = OdDbDiametricDimension::cast(entity).get())
    out << " " << text(d->chordPoint()) << " " << text(d->farChordPoint()) << " " << d->leaderLength();
  if (const auto* d = OdDbOrdinateDimension::cast(entity).get())
    out << " " << text(d->origin()) << " " << text(d->definingPoint()) << " " << text(d->leaderEndPoint()) << " "
        << d->isUsingXAxis() << d->isUsingYAxis();
  if (const auto* d = OdDbArcDimension::cast(entity).get())
    out << " " << text(d->arcPoint()) << " " << text(d->centerPoint()) << " " << text(d->xLine1Point()) << " "
        << text(d->xLine2Point()) << " " << d->arcStartParam() << " " << d->arcEndParam() << " " << d->isPartial()
        << d->hasLeader() << " " << text(d->leader1Point()) << " " << text(d->leader2Point());
  if (const auto* d = OdDbDimension::cast(entity).get())
    out << " | block " << text(OdDbSymbolTableRecordPtr(d->dimBlockId().safeOpenObject())->getName()) << " at "
        << text(d->dimBlockPosition()) << " style " << handleOf(d->dimensionStyle()) << " text '"
        << text(d->dimensionText()) << "' at " << text(d->textPosition()) << " " << d->isUsingDefaultTextPosition()
        << " rotation " << d->textRotation() << " attachment " << d->textAttachment() << " spacing "
        << d->textLineSpacingStyle() << "/" << d->textLineSpacingFactor() << " horizontal "
        << d->horizontalRotation() << " normal " << text(d->normal()) << " measures " << d->measurement()
        << " | dimasz " << d->dimasz() << " dimclrd " << d->dimclrd().colorIndex() << " dimpost '"
        << text(d->dimpost()) << "' dimblk " << handleOf(d->dimblk()) << " dimltex1 " << handleOf(d->dimltex1())
        << " dimsah " << d->dimsah() << " dimlwd " << d->dimlwd() << " dimjogang " << d->dimjogang();
  if (const auto* l = OdDbLeader::cast(entity).get()) {
    for (int i = 0; i < l->numVertices(); ++i)
      out << " " << text(l->vertexAt(i));
    out << " | style " << handleOf(l->dimensionStyle()) << " splined " << l->isSplined() << " arrow "
        << l->hasArrowHead() << " hook " << l->hasHookLine() << l->isHookLineOnXDir() << " anno "
        << l->annoType() << " " << l->annoHeight() << "x" << l->annoWidth() << " normal " << text(l->normal())
        << " horizontal " << text(l->horizontalDirection()) << " offsets " << text(l->annotationOffset()) << " "
        << text(l->blockOffset()) << " | dimasz " << l->dimasz() << " dimclrd " << l->dimclrd().colorIndex()
        << " dimgap " << l->dimgap();
  }
  if (const auto* f = OdDbFcf::cast(entity).get())
    out << " '" << text(f->text()) << "' " << f->numLines() << " at " << text(f->location()) << " along "
        << text(f->direction()) << " normal " << text(f->normal()) << " | style " << handleOf(f->dimensionStyle())
        << " dimtxt " << f->dimtxt() << " dimclrt " << f->dimclrt().colorIndex() << " dimgap " << f->dimgap();
  return out.str();
}

class DimensionFileTest : public DrawingFileTest {
 protected:
  OdDbObjectId append(OdDbEntity* entity) {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = model->appendOdDbEntity(entity);
    return id;
  }
  OdDbObjectId record(const OdDbObjectId& tableId, const OdString& name) {
    OdDbSymbolTablePtr table = tableId.safeOpenObject();
    return table->getAt(name);
  }
  // A picture block of one line, as dimensions have.
  OdDbObjectId addPictureBlock(const OdString& name) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = table->add(block);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    block->appendOdDbEntity(line);
    return id;
  }
  // Sets what every dimension has and appends it; the first gets
  // overrides of each kind of variable.
  void addDimension(OdDbDimensionPtr dimension, int number) {
    dimension->setDimBlockId(addPictureBlock(OdString(L"DimPicture") + OdString(std::to_wstring(number).c_str())));
    dimension->setDimensionStyle(record(db->getDimStyleTableId(), L"Metric"));
    dimension->setTextPosition(OdGePoint3d(number, 10, 0));
    append(dimension);
    if (number == 1) {
      dimension->setDimBlockPosition(OdGePoint3d(0.5, 0.25, 0));
      dimension->setDimensionText(L"<> typ.");
      dimension->useSetTextPosition();
      dimension->setTextRotation(0.5);
      dimension->setTextAttachment(OdDbMText::kTopLeft);
      dimension->setTextLineSpacingStyle(OdDb::kExactly);
      dimension->setTextLineSpacingFactor(1.5);
      dimension->setHorizontalRotation(0.25);
      dimension->setDimasz(4);
      dimension->setDimclrd(OdCmColor::fromIndex(1));
      dimension->setDimpost(L"<> mm");
      dimension->setDimblk(record(db->getBlockTableId(), L"DimPicture1"));
      dimension->setDimltex1(record(db->getLinetypeTableId(), L"Dashed"));
      dimension->setDimsah(true);
      dimension->setDimlwd(OdDb::kLnWt050);
      dimension->setDimjogang(kPi / 3);
    }
  }
  void addEveryKind() {
    OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::createObject();
    rotated->setXLine1Point(OdGePoint3d(0, 0, 0));
    rotated->setXLine2Point(OdGePoint3d(4, 3, 0));
    rotated->setDimLinePoint(OdGePoint3d(0, 5, 0));
    rotated->setRotation(kPi / 2);
    rotated->setOblique(0.25);
    addDimension(rotated, 1);
    OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
    aligned->setXLine1Point(OdGePoint3d(0, 0, 0));
    aligned->setXLine2Point(OdGePoint3d(4, 3, 0));
    aligned->setDimLinePoint(OdGePoint3d(-0.6, 0.8, 0));
    addDimension(aligned, 2);
    OdDb2LineAngularDimensionPtr twoLines = OdDb2LineAngularDimension::createObject();
    twoLines->setXLine1Start(OdGePoint3d(0, 0, 0));
    twoLines->setXLine1End(OdGePoint3d(10, 0, 0));
    twoLines->setXLine2Start(OdGePoint3d(0, 0, 0));
    twoLines->setXLine2End(OdGePoint3d(10, 10, 0));
    twoLines->setArcPoint(OdGePoint3d(5, 2, 0));
    addDimension(twoLines, 3);
    OdDb3PointAngularDimensionPtr threePoints = OdDb3PointAngularDimension::createObject();
    threePoints->setCenterPoint(OdGePoint3d(1, 1, 0));
    threePoints->setXLine1Point(OdGePoint3d(11, 1, 0));
    threePoints->setXLine2Point(OdGePoint3d(1, 11, 0));
    threePoints->setArcPoint(OdGePoint3d(6, 6, 0));
    addDimension(threePoints, 4);
    OdDbRadialDimensionPtr radial = OdDbRadialDimension::createObject();
    radial->setCenter(OdGePoint3d(20, 0, 0));
    radial->setChordPoint(OdGePoint3d(23, 4, 0));
    radial->setLeaderLength(2);
    addDimension(radial, 5);
    OdDbDiametricDimensionPtr diametric = OdDbDiametricDimension::createObject();
    diametric->setChordPoint(OdGePoint3d(27, 0, 0));
    diametric->setFarChordPoint(OdGePoint3d(33, 0, 0));
    diametric->setLeaderLength(1.5);
    addDimension(diametric, 6);
    OdDbOrdinateDimensionPtr ordinate = OdDbOrdinateDimension::createObject();
    ordinate->setOrigin(OdGePoint3d(1, 1, 0));
    ordinate->setDefiningPoint(OdGePoint3d(4, 2, 0));
    ordinate->setLeaderEndPoint(OdGePoint3d(4, 5, 0));
    ordinate->useXAxis();
    addDimension(ordinate, 7);
    OdDbArcDimensionPtr arc = OdDbArcDimension::createObject();
    arc->setCenterPoint(OdGePoint3d(0, 0, 0));
    arc->setXLine1Point(OdGePoint3d(10, 0, 0));
    arc->setXLine2Point(OdGePoint3d(0, 10, 0));
    arc->setArcPoint(OdGePoint3d(8, 8, 0));
    arc->setArcStartParam(0);
    arc->setArcEndParam(kPi / 2);
    arc->setIsPartial(true);
    arc->setHasLeader(true);
    arc->setLeader1Point(OdGePoint3d(7, 7, 0));
    arc->setLeader2Point(OdGePoint3d(9, 9, 0));
    addDimension(arc, 8);

    OdDbLeaderPtr leader = OdDbLeader::createObject();
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(3, 3, 0), OdGePoint3d(6, 3, 0)})
      leader->appendVertex(p);
    leader->setDimensionStyle(record(db->getDimStyleTableId(), L"Metric"));
    leader->setToSplineLeader();
    leader->setHasHookLine(true);
    leader->setHookLineOnXDir(false);
    leader->setAnnoSize(2.5, 10);
    leader->setAnnotationOffset(OdGeVector3d(0.5, 0, 0));
    append(leader);
    leader->setDimgap(0.75);
    OdDbFcfPtr frame = OdDbFcf::createObject();
    frame->setText(L"{\\Fgdt;j}%%v0.1\n{\\Fgdt;u}%%v0.2");
    frame->setLocation(OdGePoint3d(2, 8, 0));
    frame->setDirection(OdGeVector3d(0, 1, 0));
    frame->setDimensionStyle(record(db->getDimStyleTableId(), L"Standard"));
    append(frame);
    frame->setDimclrt(OdCmColor::fromIndex(3));
  }
  // Every dimension, leader and frame of model space described, in order.
  static std::vector<std::string> describeAll(OdDbDatabase* database) {
    std::vector<std::string> all;
    OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity();
      if (entity->isKindOf(OdDbDimension::desc()) || entity->isKindOf(OdDbLeader::desc()) ||
          entity->isKindOf(OdDbFcf::desc()))
        all.push_back(describe(entity));
    }
    return all;
  }
  static int keptEntities(OdDbDatabase* database) {
    int kept = 0;
    OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
      kept += it->entity()->isKindOf(OdDbKeptEntity::desc()) ? 1 : 0;
    return kept;
  }
  // The drawing read back; a failure names the reader's reason.
  OdDbDatabasePtr readBack(const std::string& file) {
    try {
      return oddbHostApplicationServices()->readFile(wide(file));
    } catch (const OdError& error) {
      ADD_FAILURE() << text(error.description());
      return OdDbDatabasePtr();
    }
  }
  std::string listed(const std::string& file) {
    const ScriptRun run = runScript(ZARN_DXF_DIMENSIONS, "'" + file + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
  }
};

TEST_F(DimensionFileTest, EzdxfReadsEachKindWithItsPointsAndOverrides) {
  addEveryKind();
  ASSERT_EQ(db->numOpenObjects(), 0);
  db->writeFile(wide(path("dimensions.dxf")));
  // The first dimension's overrides: dimasz, dimclrd, dimpost, dimblk and
  // dimltex1 (by handle), dimsah, dimlwd, dimjogang (in degrees). ezdxf
  // does not read a rotated dimension's oblique angle (52).
  // Handles as the drawing gave them.
  std::string expected =
      R"(DIMENSION geometry=DimPicture1 dimstyle=Metric defpoint=0,5,0 text_midpoint=1,10,0 insert=0.5,0.25,0 dimtype=160 attachment_point=1 line_spacing_style=2 line_spacing_factor=1.5 text=<> typ. text_rotation=28.6479 horizontal_direction=14.3239 extrusion=0,0,1 defpoint2=0,0,0 defpoint3=4,3,0 angle=90 41=4 176=1 3=<> mm 342=71 346=3A 173=1 371=50 50=60
DIMENSION geometry=DimPicture2 dimstyle=Metric defpoint=-0.6,0.8,0 text_midpoint=2,10,0 insert=0,0,0 dimtype=33 attachment_point=5 line_spacing_style=1 line_spacing_factor=1 text= text_rotation=0 horizontal_direction=0 extrusion=0,0,1 defpoint2=0,0,0 defpoint3=4,3,0
DIMENSION geometry=DimPicture3 dimstyle=Metric defpoint=10,10,0 text_midpoint=3,10,0 insert=0,0,0 dimtype=34 attachment_point=5 line_spacing_style=1 line_spacing_factor=1 text= text_rotation=0 horizontal_direction=0 extrusion=0,0,1 defpoint2=0,0,0 defpoint3=10,0,0 defpoint4=0,0,0 defpoint5=5,2,0
DIMENSION geometry=DimPicture4 dimstyle=Metric defpoint=6,6,0 text_midpoint=4,10,0 insert=0,0,0 dimtype=37 attachment_point=5 line_spacing_style=1 line_spacing_factor=1 text= text_rotation=0 horizontal_direction=0 extrusion=0,0,1 defpoint2=11,1,0 defpoint3=1,11,0 defpoint4=1,1,0
DIMENSION geometry=DimPicture5 dimstyle=Metric defpoint=20,0,0 text_midpoint=5,10,0 insert=0,0,0 dimtype=36 attachment_point=5 line_spacing_style=1 line_spacing_factor=1 text= text_rotation=0 horizontal_direction=0 extrusion=0,0,1 defpoint4=23,4,0 leader_length=2
DIMENSION geometry=DimPicture6 dimstyle=Metric defpoint=33,0,0 text_midpoint=6,10,0 insert=0,0,0 dimtype=35 attachment_point=5 line_spacing_style=1 line_spacing_factor=1 text= text_rotation=0 horizontal_direction=0 extrusion=0,0,1 defpoint4=27,0,0 leader_length=1.5
DIMENSION geometry=DimPicture7 dimstyle=Metric defpoint=1,1,0 text_midpoint=7,10,0 insert=0,0,0 dimtype=102 attachment_point=5 line_spacing_style=1 line_spacing_factor=1 text= text_rotation=0 horizontal_direction=0 extrusion=0,0,1 defpoint2=4,2,0 defpoint3=4,5,0
ARC_DIMENSION geometry=DimPicture8 dimstyle=Metric defpoint=8,8,0 text_midpoint=8,10,0 insert=0,0,0 dimtype=37 attachment_point=5 line_spacing_style=1 line_spacing_factor=1 text= text_rotation=0 horizontal_direction=0 extrusion=0,0,1 defpoint2=10,0,0 defpoint3=0,10,0 defpoint4=0,0,0 start_angle=0 end_angle=1.5708 is_partial=1 has_leader=1 leader_point1=7,7,0 leader_point2=9,9,0
LEADER dimstyle=Metric has_arrowhead=1 path_type=1 annotation_type=3 has_hookline=1 normal_vector=0,0,1 0,0,0 3,3,0 6,3,0 147=0.75
TOLERANCE dimstyle=Standard insert=2,8,0 content={\Fgdt;j}%%v0.1^J{\Fgdt;u}%%v0.2 extrusion=0,0,1 x_axis_vector=0,1,0 178=3
)";
  const std::pair<std::string, OdDbObjectId> kHandles[] = {
      {"342=71", record(db->getBlockTableId(), L"DimPicture1")}, {"346=3A", record(db->getLinetypeTableId(), L"Dashed")}};
  for (const auto& [code, id] : kHandles) expected.replace(expected.find(code), code.size(), code.substr(0, 4) + handleOf(id));
  EXPECT_EQ(listed(path("dimensions.dxf")), expected);
}

TEST_F(DimensionFileTest, EachKindComesBackWithEveryValue) {
  addEveryKind();
  const std::vector<std::string> before = describeAll(db);
  ASSERT_EQ(before.size(), 10u);
  db->writeFile(wide(path("dimensions.dxf")));
  OdDbDatabasePtr read = readBack(path("dimensions.dxf"));
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(keptEntities(read), 0);
  EXPECT_EQ(describeAll(read), before);
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// Text positions, picture block positions and a two-line angle's arc point
// are filed in the object coordinate system: a tilted dimension keeps its
// world points.
TEST_F(DimensionFileTest, ATiltedDimensionKeepsItsWorldPoints) {
  const OdGeVector3d normal = OdGeVector3d(0, 1, 1).normal();
  OdDb2LineAngularDimensionPtr dimension = OdDb2LineAngularDimension::createObject();
  dimension->setNormal(normal);
  dimension->setXLine1End(OdGePoint3d(1, 0, 0));
  dimension->setXLine2End(OdGePoint3d(0, 1, -1));
  dimension->setArcPoint(OdGePoint3d(2, 1, -1));
  dimension->setTextPosition(OdGePoint3d(3, 2, -2));
  dimension->setDimBlockPosition(OdGePoint3d(1, 3, -3));
  const OdDbHandle handle = append(dimension).getHandle();
  dimension.release();
  OdDbDatabasePtr read = reopen(db, "tilted.dxf");
  OdDb2LineAngularDimensionPtr back = read->getOdDbObjectId(handle).safeOpenObject();
  EXPECT_TRUE(back->normal().isEqualTo(normal));
  EXPECT_TRUE(back->arcPoint().isEqualTo(OdGePoint3d(2, 1, -1)));
  EXPECT_TRUE(back->textPosition().isEqualTo(OdGePoint3d(3, 2, -2)));
  EXPECT_TRUE(back->dimBlockPosition().isEqualTo(OdGePoint3d(1, 3, -3)));
  EXPECT_TRUE(back->xLine2End().isEqualTo(OdGePoint3d(0, 1, -1)));
  EXPECT_NEAR(back->measurement(), kPi / 2, 1e-12);
}

// What ezdxf made is read into the classes (nothing kept) and saved so that
// ezdxf reads the same values back.
TEST_F(DimensionFileTest, AnEzdxfDrawingOfDimensionsIsReadAndSavedAgain) {
  const ScriptRun made = runScript(ZARN_DXF_DIMENSIONS_WRITER, "'" + path("ezdxf.dxf") + "'");
  ASSERT_EQ(made.exitCode, 0) << made.err;
  OdDbDatabasePtr read = readBack(path("ezdxf.dxf"));
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(keptEntities(read), 0);
  std::vector<std::string> classes;
  {
    OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
      classes.push_back(text(it->entity()->isA()->name()));
  }
  // ezdxf writes its aligned dimension as a rotated one.
  EXPECT_EQ(classes, (std::vector<std::string>{"OdDbRotatedDimension", "OdDbRotatedDimension",
                                               "OdDb2LineAngularDimension", "OdDb3PointAngularDimension",
                                               "OdDbRadialDimension", "OdDbDiametricDimension",
                                               "OdDbOrdinateDimension", "OdDbArcDimension", "OdDbLeader",
                                               "OdDbFcf"}));
  {
    OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject();
    OdDbObjectIteratorPtr it = model->newIterator();
    OdDbRotatedDimensionPtr linear = it->entity();
    EXPECT_DOUBLE_EQ(linear->dimasz(), 4.0) << "the override ezdxf wrote";
    EXPECT_DOUBLE_EQ(linear->measurement(), 5.0);
  }
  read->writeFile(wide(path("saved.dxf")));
  EXPECT_EQ(listed(path("saved.dxf")), listed(path("ezdxf.dxf")));
  // Read and saved again, the drawing gives the same text.
  OdDbDatabasePtr again = readBack(path("saved.dxf"));
  ASSERT_FALSE(again.isNull());
  again->writeFile(wide(path("again.dxf")));
  EXPECT_EQ(zarnReadFile(path("again.dxf")), zarnReadFile(path("saved.dxf")));
}

}  // namespace dimension_file_test
