// The entity kinds beside curves and annotations in the database: a mesh's
// vertices join the database with it, are erased, moved (and undone) and
// copied with it; and the setters refuse values the kinds cannot hold.
#include "DbTestSupport.h"

#include <drawing/DbDgnReference.h>
#include <drawing/DbLight.h>
#include <drawing/DbLine.h>
#include <drawing/DbMText.h>
#include <drawing/DbText.h>
#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/DbRasterImage.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>

#include <cmath>
#include <functional>

namespace {

// A polyface mesh of a triangle and a quadrilateral over four vertices.
OdDbPolyFaceMeshPtr sampleFaces() {
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 1, 0), OdGePoint3d(0, 1, 3)})
    mesh->appendVertex(new OdDbPolyFaceMeshVertex(p));
  OdDbFaceRecord* face = new OdDbFaceRecord;
  for (OdUInt16 corner = 0; corner < 4; ++corner)
    face->setVertexAt(corner, static_cast<OdInt16>(corner + 1));
  mesh->appendFaceRecord(face);
  return mesh;
}

std::vector<OdGePoint3d> meshPositions(const OdDbPolyFaceMesh* mesh) {
  std::vector<OdGePoint3d> positions;
  for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step()) {
    OdDbEntityPtr vertex = it->entity();
    if (OdDbPolyFaceMeshVertex* point = OdDbPolyFaceMeshVertex::cast(vertex.get()).get())
      positions.push_back(point->position());
  }
  return positions;
}

class EntityKindsTest : public DatabaseTest {};

TEST_F(EntityKindsTest, AMeshsVerticesAreErasedMovedAndUndoneWithIt) {
  const OdDbObjectId id = append(sampleFaces());
  OdDbObjectIdArray owned;
  {
    OdDbPolyFaceMeshPtr mesh = id.safeOpenObject();
    EXPECT_EQ(mesh->numVertices(), 4);
    EXPECT_EQ(mesh->numFaces(), 1);
    for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step()) {
      EXPECT_EQ(it->objectId().safeOpenObject()->ownerId(), id);
      owned.append(it->objectId());
    }
    OdGeExtents3d extents;
    ASSERT_EQ(mesh->getGeomExtents(extents), eOk);
    EXPECT_EQ(extents.minPoint(), OdGePoint3d(0, 0, 0));
    EXPECT_EQ(extents.maxPoint(), OdGePoint3d(2, 1, 3));
  }
  ASSERT_EQ(owned.length(), 5u);

  db->startTransaction();
  {
    OdDbPolyFaceMeshPtr mesh = id.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(mesh->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0))), eOk);
    EXPECT_EQ(meshPositions(mesh)[3], OdGePoint3d(10, 1, 3));
  }
  EXPECT_EQ(db->abortTransaction(), eOk);
  EXPECT_EQ(meshPositions(OdDbPolyFaceMeshPtr(id.safeOpenObject()))[3], OdGePoint3d(0, 1, 3));

  {
    OdDbObjectPtr mesh = id.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(mesh->erase(), eOk);
  }
  for (const OdDbObjectId& vertex : owned)
    EXPECT_TRUE(vertex.isErased());
  {
    OdDbObjectPtr mesh = id.safeOpenObject(OdDb::kForWrite, true);
    ASSERT_EQ(mesh->erase(false), eOk);
  }
  for (const OdDbObjectId& vertex : owned)
    EXPECT_FALSE(vertex.isErased());
}

TEST_F(EntityKindsTest, ACopyOfAMeshHasVerticesOfItsOwn) {
  const OdDbObjectId id = append(sampleFaces());
  OdDbPolyFaceMeshPtr copy = OdDbPolyFaceMesh::cast(OdDbObjectPtr(id.safeOpenObject())->clone().get());
  ASSERT_TRUE(copy.get());
  copy->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 1)));
  const OdDbObjectId copyId = append(copy);
  copy.release();
  OdDbPolyFaceMeshPtr added = copyId.safeOpenObject();
  EXPECT_EQ(added->numFaces(), 1);
  for (OdDbObjectIteratorPtr it = added->vertexIterator(); !it->done(); it->step())
    EXPECT_EQ(it->objectId().safeOpenObject()->ownerId(), copyId);
  EXPECT_EQ(meshPositions(added)[0], OdGePoint3d(0, 0, 1));
  EXPECT_EQ(meshPositions(OdDbPolyFaceMeshPtr(id.safeOpenObject()))[0], OdGePoint3d(0, 0, 0));
}

struct RefusedValue {
  const char* name;
  std::function<OdResult()> set;
  OdResult expected;
};

class RefusedValueTest : public ::testing::TestWithParam<RefusedValue> {};

TEST_P(RefusedValueTest, IsRefusedWithItsCode) {
  EXPECT_EQ(GetParam().set(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedValueTest,
    ::testing::Values(
        RefusedValue{"FaceCornerFour", [] { return OdDbFaceRecord::createObject()->setVertexAt(4, 1); }, eInvalidIndex},
        RefusedValue{"FaceVertexNegative", [] { return OdDbFaceRecord::createObject()->setVertexAt(0, -1); },
                     eInvalidInput},
        RefusedValue{"MeshSizeOne", [] { return OdDbPolygonMesh::createObject()->setMSize(1); }, eInvalidInput},
        RefusedValue{"MeshDensityOne", [] { return OdDbPolygonMesh::createObject()->setNSurfaceDensity(1); },
                     eInvalidInput},
        RefusedValue{"ImageBrightness", [] { return OdDbRasterImage::createObject()->setBrightness(101); }, eOutOfRange},
        RefusedValue{"ImageFadeNegative", [] { return OdDbRasterImage::createObject()->setFade(-1); }, eOutOfRange},
        RefusedValue{"ImageVectorsNotSquare",
                     [] {
                       return OdDbRasterImage::createObject()->setOrientation(
                           OdGePoint3d::kOrigin, OdGeVector3d(1, 0, 0), OdGeVector3d(1, 1, 0));
                     },
                     eInvalidInput},
        RefusedValue{"ImageClipRectangleOfThree",
                     [] {
                       return OdDbRasterImage::createObject()->setClipBoundary(
                           OdDbRasterImage::kRect, {OdGePoint2d(0, 0), OdGePoint2d(1, 1), OdGePoint2d(2, 2)});
                     },
                     eInvalidInput},
        RefusedValue{"ImageClipPolygonOfTwo",
                     [] {
                       return OdDbRasterImage::createObject()->setClipBoundary(
                           OdDbRasterImage::kPoly, {OdGePoint2d(0, 0), OdGePoint2d(1, 1)});
                     },
                     eInvalidInput},
        RefusedValue{"LightHotspotBeyondFalloff",
                     [] { return OdDbLight::createObject()->setHotspotAndFalloff(0.6, 0.5); }, eInvalidInput},
        RefusedValue{"LightFalloffBeyond160Degrees",
                     [] { return OdDbLight::createObject()->setHotspotAndFalloff(0.5, 2.8); }, eInvalidInput}),
    [](const ::testing::TestParamInfo<RefusedValue>& info) { return info.param.name; });

// A refused value leaves what was there.
TEST(EntityKindsValuesTest, ARefusedValueLeavesThePreviousOne) {
  OdDbLightPtr light = OdDbLight::createObject();
  ASSERT_EQ(light->setHotspotAndFalloff(0.5, 0.75), eOk);
  EXPECT_EQ(light->setHotspotAndFalloff(0.9, 0.75), eInvalidInput);
  EXPECT_EQ(light->hotspotAngle(), 0.5);
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  EXPECT_EQ(image->setContrast(120), eOutOfRange);
  EXPECT_EQ(image->contrast(), 50);
  // A polygon is closed by repeating its first vertex.
  ASSERT_EQ(image->setClipBoundary(OdDbRasterImage::kPoly, {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(2, 3)}),
            eOk);
  EXPECT_EQ(image->clipBoundary().size(), 4u);
  EXPECT_EQ(image->clipBoundary().back(), OdGePoint2d(0, 0));
}

// A light turned or mirrored points where it is turned to: a distant
// light's own direction along with its position and target.
TEST(EntityKindsValuesTest, ALightsDirectionTurnsWithIt) {
  const OdGeMatrix3d quarterTurnAboutX = OdGeMatrix3d::rotation(std::acos(0.0), OdGeVector3d::kXAxis);
  OdDbLightPtr distant = OdDbLight::createObject();
  distant->setLightType(OdDbLight::kDistantLight);
  ASSERT_EQ(distant->setLightDirection(OdGeVector3d(0, 0, 1)), eOk);
  ASSERT_EQ(distant->transformBy(quarterTurnAboutX), eOk);
  EXPECT_TRUE(distant->lightDirection().isEqualTo(OdGeVector3d(0, -1, 0))) << distant->lightDirection().z;
  OdGeMatrix3d mirror;
  mirror.setToMirroring(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis));
  ASSERT_EQ(distant->transformBy(mirror), eOk);
  EXPECT_TRUE(distant->lightDirection().isEqualTo(OdGeVector3d(0, 1, 0)));
  // A spot light's direction is from its position to its target.
  OdDbLightPtr spot = OdDbLight::createObject();
  spot->setLightType(OdDbLight::kSpotLight);
  spot->setPosition(OdGePoint3d(0, 0, 10));
  spot->setTargetLocation(OdGePoint3d(0, 0, 0));
  ASSERT_EQ(spot->transformBy(quarterTurnAboutX), eOk);
  EXPECT_TRUE(spot->lightDirection().normal().isEqualTo(OdGeVector3d(0, 1, 0)));
}

}  // namespace

// A DGN reference is known as a class, so that code can tell one apart.
TEST(EntityKindsClassTest, ADgnReferenceIsAnEntityClass) {
  ASSERT_NE(OdDbDgnReference::desc(), nullptr);
  EXPECT_TRUE(OdDbDgnReference::desc()->isDerivedFrom(OdDbEntity::desc()));
  OdDbDgnReferencePtr reference = OdDbDgnReference::createObject();
  EXPECT_FALSE(reference->isKindOf(OdDbBlockReference::desc()));
}

// A multiline text explodes into one single-line text per line that shows
// characters, codes left out, each line's baseline below the one before.
TEST(MTextExplodeTest, OneTextPerShownLine) {
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setContents(L"{\\C1;Red} \\\\one\\P\\P%%Utwo\\~x\\P");
  text->setTextHeight(3.0);
  text->setLocation(OdGePoint3d(10, 20, 0));
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(text->explode(pieces), eOk);
  ASSERT_EQ(pieces.size(), 2u) << "empty lines give no text";
  const struct {
    const wchar_t* string;
    double y;
  } expected[] = {{L"Red \\one", 20 - 3.0}, {L"%%Utwo x", 20 - 3.0 - 2 * 5.0}};
  for (unsigned i = 0; i < 2; ++i) {
    OdDbTextPtr piece = OdDbText::cast(pieces[i]);
    ASSERT_FALSE(piece.isNull());
    EXPECT_EQ(piece->textString(), OdString(expected[i].string));
    EXPECT_DOUBLE_EQ(piece->height(), 3.0);
    EXPECT_NEAR(piece->position().x, 10.0, 1e-9);
    EXPECT_NEAR(piece->position().y, expected[i].y, 1e-9);
  }
}

// Multiline text shows its contents' formats as a reader sees them: each
// piece explodes at its place in its glyphs' height, width and lean. The
// text has no style, so every character is a cell of its height times its
// width factor (2 wide for the text height of 2), the box's top at y 20.
struct MTextPiece {
  const wchar_t* text;
  double x, y, height, widthFactor, obliqueDegrees;
};
struct MTextFormatCase {
  const char* name;
  const wchar_t* contents;
  double width;  // the box's width, 0 for none
  std::vector<MTextPiece> pieces;
  int bars;  // stacked fractions' bars, exploded as lines
};

class MTextFormats : public ::testing::TestWithParam<MTextFormatCase> {};

TEST_P(MTextFormats, ExplodeIntoThePiecesAReaderSees) {
  const MTextFormatCase& c = GetParam();
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setContents(c.contents);
  text->setTextHeight(2.0);
  text->setWidth(c.width);
  text->setLocation(OdGePoint3d(0, 20, 0));
  OdRxObjectPtrArray exploded;
  ASSERT_EQ(text->explode(exploded), eOk);
  std::vector<OdDbTextPtr> pieces;
  int bars = 0;
  for (const OdRxObjectPtr& object : exploded) {
    if (OdDbText::cast(object).get())
      pieces.push_back(OdDbText::cast(object));
    else if (OdDbLine::cast(object).get())
      ++bars;
  }
  EXPECT_EQ(bars, c.bars);
  ASSERT_EQ(pieces.size(), c.pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(i);
    const MTextPiece& want = c.pieces[i];
    EXPECT_EQ(pieces[i]->textString(), OdString(want.text));
    EXPECT_NEAR(pieces[i]->position().x, want.x, 1e-9);
    EXPECT_NEAR(pieces[i]->position().y, want.y, 1e-9);
    EXPECT_NEAR(pieces[i]->height(), want.height, 1e-9);
    EXPECT_NEAR(pieces[i]->widthFactor(), want.widthFactor, 1e-9);
    EXPECT_NEAR(pieces[i]->oblique(), want.obliqueDegrees * 3.14159265358979323846 / 180.0, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, MTextFormats,
    ::testing::Values(
        MTextFormatCase{"WidthFactor", L"\\W0.5;AB\\W2;CD", 0, {{L"AB", 0, 18, 2, 0.5, 0}, {L"CD", 2, 18, 2, 2, 0}}, 0},
        MTextFormatCase{"Oblique", L"A{\\Q15;B}C", 0,
                        {{L"A", 0, 18, 2, 1, 0}, {L"B", 2, 18, 2, 1, 15}, {L"C", 4, 18, 2, 1, 0}}, 0},
        // The line's baseline lies the tallest piece's height below the top.
        MTextFormatCase{"Height", L"A\\H2x;B", 0, {{L"A", 0, 16, 2, 1, 0}, {L"B", 2, 16, 4, 1, 0}}, 0},
        MTextFormatCase{"HeightCentred", L"\\A1;A\\H4;B", 0, {{L"A", 0, 17, 2, 1, 0}, {L"B", 2, 16, 4, 1, 0}}, 0},
        MTextFormatCase{"Tracking", L"\\T2;AB", 0, {{L"A", 0, 18, 2, 1, 0}, {L"B", 4, 18, 2, 1, 0}}, 0},
        // Codes stay as written: the single-line texts show them.
        MTextFormatCase{"Specials", L"90%%d %%p1 %%c5 100%%%\\S1/2;", 0,
                        {{L"90%%d %%p1 %%c5 100%%%", 0, 18, 2, 1, 0}, {L"1", 28, 18 + 0.9 + 0.21, 1.4, 1, 0},
                         {L"2", 28, 18 + 0.9 - 0.21 - 1.4, 1.4, 1, 0}},
                        1},
        // Numerator over denominator at seven tenths, about a bar at 0.9.
        MTextFormatCase{"Fraction", L"1\\S1/2;", 0,
                        {{L"1", 0, 18, 2, 1, 0}, {L"1", 2, 18 + 0.9 + 0.21, 1.4, 1, 0}, {L"2", 2, 18 + 0.9 - 0.21 - 1.4, 1.4, 1, 0}},
                        1},
        MTextFormatCase{"Tolerance", L"\\S+1^-2;", 0,
                        {{L"+1", 0, 18 + 0.9 + 0.21, 1.4, 1, 0}, {L"-2", 0, 18 + 0.9 - 0.21 - 1.4, 1.4, 1, 0}}, 0},
        MTextFormatCase{"Diagonal", L"\\S3#4;", 0, {{L"3/4", 0, 18, 1.4, 1, 0}}, 0},
        // Words wrap at the box's width (10: five cells), at their spaces.
        MTextFormatCase{"Wrap", L"AAA BBB CCC", 10,
                        {{L"AAA", 0, 18, 2, 1, 0}, {L"BBB", 0, 18 - 10.0 / 3.0, 2, 1, 0},
                         {L"CCC", 0, 18 - 20.0 / 3.0, 2, 1, 0}},
                        0},
        MTextFormatCase{"ParagraphAndSpace", L"A\\~B\\PC", 0, {{L"A B", 0, 18, 2, 1, 0}, {L"C", 0, 18 - 10.0 / 3.0, 2, 1, 0}},
                        0},
        MTextFormatCase{"KeptSpaceDoesNotWrap", L"AA\\~BB", 8, {{L"AA BB", 0, 18, 2, 1, 0}}, 0}),
    [](const ::testing::TestParamInfo<MTextFormatCase>& info) { return std::string(info.param.name); });

// Damaged or cut-off codes (a file's, or typed) lay out without reading
// past the contents: unmatched braces, codes without their ";" or value,
// values that are no numbers, a stack without its parts.
TEST(MTextFormatsTest, DamagedCodesLayOutSafely) {
  const wchar_t* const damaged[] = {L"}}A{{", L"A\\H", L"A\\H;B", L"\\Hx;A", L"\\W-1;A\\Wnan;B", L"\\Q1e999;A",
                                    L"\\S", L"\\S;", L"\\S^;", L"A\\S1/", L"\\f|b1;A", L"\\f;A", L"A\\", L"%%", L"A%%",
                                    L"\\A9;A\\T0;B", L"\\H1e300;A\\PB"};
  for (const wchar_t* contents : damaged) {
    SCOPED_TRACE(OdString(contents).str().size());
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setContents(contents);
    text->setTextHeight(2.0);
    text->setWidth(5.0);
    OdRxObjectPtrArray pieces;
    EXPECT_EQ(text->explode(pieces), eOk);
    OdGeExtents3d extents;
    EXPECT_EQ(text->getGeomExtents(extents), eOk);
    for (const OdRxObjectPtr& piece : pieces) {
      OdDbTextPtr single = OdDbText::cast(piece);
      if (single.isNull()) continue;
      EXPECT_TRUE(single->height() > 0.0 && std::isfinite(single->height()));
      EXPECT_TRUE(single->widthFactor() > 0.0 && std::isfinite(single->widthFactor()));
      EXPECT_TRUE(std::isfinite(std::tan(single->oblique())));
    }
  }
}

// Columns: lines flow into the next column past the column's height or at a
// column break, each column the width and gutter right of the one before.
TEST(MTextColumnsTest, LinesFlowIntoTheirColumns) {
  struct Case {
    const wchar_t* contents;
    OdDbMText::ColumnType type;
    bool reversed;
    std::vector<OdGePoint2d> starts;
  };
  const double pitch = 10.0 / 3.0;
  const Case cases[] = {
      // Two lines fit the height of 6 (baselines 2 and 5.3 down).
      {L"A\\PB\\PC\\PD", OdDbMText::kStaticColumns, false, {{0, 18}, {0, 18 - pitch}, {12, 18}, {12, 18 - pitch}}},
      {L"A\\NB", OdDbMText::kStaticColumns, false, {{0, 18}, {12, 18}}},
      {L"A\\PB\\PC", OdDbMText::kDynamicColumns, false, {{0, 18}, {0, 18 - pitch}, {12, 18}}},
      {L"A\\PB\\PC", OdDbMText::kStaticColumns, true, {{12, 18}, {12, 18 - pitch}, {0, 18}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(OdString(c.contents).str().size());
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setContents(c.contents);
    text->setTextHeight(2.0);
    text->setLocation(OdGePoint3d(0, 20, 0));
    text->setColumnType(c.type);
    if (c.type == OdDbMText::kStaticColumns) {
      ASSERT_EQ(text->setColumnCount(2), eOk);
    }
    ASSERT_EQ(text->setColumnWidth(10), eOk);
    ASSERT_EQ(text->setColumnGutterWidth(2), eOk);
    ASSERT_EQ(text->setHeight(6), eOk);
    text->setColumnAutoHeight(true);
    text->setColumnFlowReversed(c.reversed);
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(text->explode(pieces), eOk);
    ASSERT_EQ(pieces.size(), c.starts.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
      OdDbTextPtr piece = OdDbText::cast(pieces[i]);
      ASSERT_FALSE(piece.isNull());
      EXPECT_NEAR(piece->position().x, c.starts[i].x, 1e-9) << i;
      EXPECT_NEAR(piece->position().y, c.starts[i].y, 1e-9) << i;
    }
    // The extents hold the far column's glyphs.
    OdGeExtents3d extents;
    ASSERT_EQ(text->getGeomExtents(extents), eOk);
    EXPECT_GE(extents.maxPoint().x, 14.0 - 1e-9);
  }
}

// The pieces lie where the lines are drawn (a centred line in the middle of
// the box) and take the glyphs' width factor and slant of the text's style.
class MTextExplodeInStyle : public DatabaseTest {};

TEST_F(MTextExplodeInStyle, PiecesKeepTheStylesGlyphFormAndTheLinesPlaces) {
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setTextStyle(addTextStyle(L"NarrowSlanted", 0.5, 0.5));
  text->setContents(L"AB\\PABCD");
  text->setTextHeight(2.0);
  text->setAttachment(OdDbMText::kTopCenter);
  text->setLocation(OdGePoint3d(10, 20, 0));
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(text->explode(pieces), eOk);
  ASSERT_EQ(pieces.size(), 2u);
  // The box is "ABCD" wide, 4 cells of 1, about x 10.
  const OdGePoint3d starts[] = {{9, 18, 0}, {8, 18 - 10.0 / 3.0, 0}};
  for (unsigned i = 0; i < 2; ++i) {
    OdDbTextPtr piece = OdDbText::cast(pieces[i]);
    ASSERT_FALSE(piece.isNull());
    EXPECT_DOUBLE_EQ(piece->widthFactor(), 0.5);
    EXPECT_DOUBLE_EQ(piece->oblique(), 0.5);
    EXPECT_TRUE(piece->position().isEqualTo(starts[i], OdGeTol(1e-9)))
        << i << ": " << piece->position().x << ", " << piece->position().y;
  }
}
