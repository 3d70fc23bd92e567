// Text along an arc: its text, arc and circle kept by drawing files; moved
// with its circle; refused a transform that would not keep it a circle.
#include "DbTestSupport.h"
#include "ViewFileSupport.h"

#include <drawing/DbArcAlignedText.h>
#include <drawing/GeExtents3d.h>

#include <cmath>

namespace {

class ArcAlignedText : public ViewFileTest {
 protected:
  OdDbObjectId addArc() {
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(OdGePoint3d(5, 5, 0));
    arc->setRadius(2);
    arc->setEndAngle(3);
    return append(arc);
  }
};

TEST_F(ArcAlignedText, ADrawingFileKeepsTextArcAndCircle) {
  const OdDbObjectId arc = addArc();
  OdDbArcAlignedTextPtr text = OdDbArcAlignedText::createObject();
  text->setTextString(L"文字 along");
  text->setArcId(arc);
  text->setCenter(OdGePoint3d(5, 5, 1));
  ASSERT_EQ(text->setRadius(2), eOk);
  // The normal is given with length √2 and expected back as a unit vector, about (0, 0.707,
  // 0.707).
  text->setNormal(OdGeVector3d(0, 1, 1));
  const OdDbObjectId id = append(text);

  OdDbDatabasePtr read = reopen("text.dxf");
  // Ids belong to one database, so the text is found in the other by its handle, which the file
  // keeps.
  OdDbArcAlignedTextPtr back = read->getOdDbObjectId(id.getHandle()).safeOpenObject();
  EXPECT_EQ(back->textString(), L"文字 along");
  EXPECT_EQ(back->arcId().getHandle(), arc.getHandle());
  EXPECT_EQ(back->center(), OdGePoint3d(5, 5, 1));
  EXPECT_DOUBLE_EQ(back->radius(), 2);
  EXPECT_TRUE(back->normal().isEqualTo(OdGeVector3d(0, 1, 1).normal()));
  back.release();
  const std::string handle = zarnToUtf8(id.getHandle().ascii().c_str());
  EXPECT_NE(listViewObjects("text.dxf").find("ARCALIGNEDTEXT " + handle), std::string::npos);
}

TEST_F(ArcAlignedText, MovesScalesAndRefusesAStretch) {
  OdDbArcAlignedTextPtr text = OdDbArcAlignedText::createObject();
  text->setCenter(OdGePoint3d(1, 0, 0));
  ASSERT_EQ(text->setRadius(2), eOk);
  // The refused radius must not be stored: the scaling below doubles 2 to 4, which would fail had
  // -1 been kept.
  EXPECT_EQ(text->setRadius(-1), eInvalidInput);
  ASSERT_EQ(text->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0))), eOk);
  // The move has put the center at 1 + 10 = 11, the fixed point of this scaling, so only the
  // radius changes.
  ASSERT_EQ(text->transformBy(OdGeMatrix3d::scaling(2, OdGePoint3d(11, 0, 0))), eOk);
  EXPECT_EQ(text->center(), OdGePoint3d(11, 0, 0));
  EXPECT_DOUBLE_EQ(text->radius(), 4);
  OdGeMatrix3d stretch;
  // The matrix starts as the identity, so this stretches x alone and would turn the circle into an
  // ellipse. Had it been applied, the center would have gone to x = 33.
  stretch(0, 0) = 3;
  EXPECT_EQ(text->transformBy(stretch), eCannotScaleNonUniformly);
  EXPECT_EQ(text->center(), OdGePoint3d(11, 0, 0));
  OdGeExtents3d extents;
  ASSERT_EQ(text->getGeomExtents(extents), eOk);
  // The box reaches the radius from the center along each axis, z too: 11 - 4 = 7, 0 - 4 = -4.
  EXPECT_EQ(extents.minPoint(), OdGePoint3d(7, -4, -4));
}

}  // namespace
