// The recording world draw: whole shapes, primitives, nested drawables
// under pushed transforms, and regeneration aborts.
#include <host/Jig.h>

#include <drawing/DbLine.h>
#include <drawing/GiWorldDraw.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Draws entities into a ZarnRecordingWorldDraw and reads back the shapes it kept. Assembly nests
// drawables under transforms, Marker draws in primitives, and a plain OdDbLine does neither, so
// together they cover the ways a shape gets recorded. A drawable is entered through worldDraw,
// which reaches the subWorldDraw overrides here; those call the context's geometry, and each
// recorded shape carries the transform in force at that moment. The tests depend on the order of
// the shapes, which is the order of drawing.
OdGeMatrix3d moveBy(double x, double y, double z)
{
    OdGeMatrix3d matrix;
    matrix.setToTranslation(OdGeVector3d(x, y, z));
    return matrix;
}

// An entity that draws other drawables, each under its own transform, as
// drag previews of several entities do.
class Assembly : public OdDbEntity {
public:
    // The drawable is only pointed to, so it must outlive the drawing of the assembly that lists
    // it.
    struct Part {
        const OdGiDrawable* drawable;
        OdGeMatrix3d transform;
    };
    std::vector<Part> parts;

protected:
    bool subWorldDraw(OdGiWorldDraw* worldDraw) const override
    {
        for (const Part& part : parts) {
            // Asked before each part, so an abort raised while one part is drawn keeps the next
            // from starting. No transform is pushed at this point, so leaving the loop keeps the
            // stack balanced.
            if (worldDraw->regenAbort())
                break;
            // Push and pop enclose one part. Without the pop the next part would be drawn under
            // this transform as well as its own.
            worldDraw->geometry().pushModelTransform(part.transform);
            worldDraw->geometry().draw(part.drawable);
            worldDraw->geometry().popModelTransform();
        }
        return true;
    }
};

// An entity that draws itself in primitives.
class Marker : public OdDbEntity {
protected:
    bool subWorldDraw(OdGiWorldDraw* worldDraw) const override
    {
        // The points are given in the marker's own coordinates; a move comes only from the
        // transforms pushed around it.
        const OdGePoint3d points[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
        worldDraw->geometry().polyline(2, points);
        worldDraw->geometry().circle(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d::kZAxis);
        return true;
    }
};

TEST(RecordingWorldDrawTest, EntityWithoutPrimitivesIsOneShapeOfItsClass)
{
    OdDbLinePtr line = OdDbLine::createObject();
    ZarnRecordingWorldDraw context;
    EXPECT_TRUE(line->worldDraw(&context));
    ASSERT_EQ(context.shapes().size(), 1u);
    // The line's drawing yields no primitives here, so the recorder keeps the entity whole, under
    // its class name.
    EXPECT_EQ(context.shapes()[0].what, L"OdDbLine");
    EXPECT_TRUE(context.shapes()[0].transform.isEqualTo(OdGeMatrix3d::kIdentity));
    EXPECT_TRUE(line->cloneMeForDragging());
}

TEST(RecordingWorldDrawTest, NestedDrawablesTakeTheProductOfTheTransformsInForce)
{
    OdDbLinePtr line = OdDbLine::createObject();
    Assembly inner;
    // The line is used twice, once inside the inner assembly and once directly in the outer one,
    // so the two shapes can differ only by their transforms.
    inner.parts = {{line.get(), moveBy(0, 2, 0)}};
    Assembly outer;
    outer.parts = {{&inner, moveBy(1, 0, 0)}, {line.get(), OdGeMatrix3d::kIdentity}};

    ZarnRecordingWorldDraw context;
    outer.worldDraw(&context);
    ASSERT_EQ(context.shapes().size(), 2u);
    // The outer move (1,0,0) and the inner move (0,2,0) are both in force when the nested line is
    // drawn, which gives (1,2,0).
    EXPECT_TRUE(context.shapes()[0].transform.isEqualTo(moveBy(1, 2, 0)));
    EXPECT_TRUE(context.shapes()[1].transform.isEqualTo(OdGeMatrix3d::kIdentity)) << "pops undo pushes";
    EXPECT_EQ(context.transformDepth(), 0);
}

TEST(RecordingWorldDrawTest, PrimitivesKeepTheirPointsAndTransform)
{
    Marker marker;
    Assembly moved;
    moved.parts = {{&marker, moveBy(0, 0, 5)}};
    ZarnRecordingWorldDraw context;
    moved.worldDraw(&context);
    ASSERT_EQ(context.shapes().size(), 2u);
    EXPECT_EQ(context.shapes()[0].what, L"polyline");
    ASSERT_EQ(context.shapes()[0].points.size(), 2u);
    // The recorded point is still (1,0,0), not (1,0,5): the move is kept beside the points and not
    // applied to them.
    EXPECT_TRUE(context.shapes()[0].points[1].isEqualTo(OdGePoint3d(1, 0, 0)));
    EXPECT_TRUE(context.shapes()[0].transform.isEqualTo(moveBy(0, 0, 5)));
    EXPECT_EQ(context.shapes()[1].what, L"circle");
}

TEST(RecordingWorldDrawTest, AbortedRegenerationStopsTheDrawable)
{
    OdDbLinePtr line = OdDbLine::createObject();
    Assembly assembly;
    assembly.parts = {{line.get(), OdGeMatrix3d::kIdentity}, {line.get(), OdGeMatrix3d::kIdentity},
                      {line.get(), OdGeMatrix3d::kIdentity}};
    ZarnRecordingWorldDraw context;
    // The abort is due after one shape: the first part is recorded, then the check in Assembly's
    // loop ends it, leaving 1 shape of 3.
    context.abortAfter(1);
    assembly.worldDraw(&context);
    EXPECT_EQ(context.shapes().size(), 1u);
    EXPECT_TRUE(context.regenAbort());
}

TEST(RecordingWorldDrawTest, PlainDrawableDrawsNothingInTheWorld)
{
    class Decoration : public OdGiDrawable {
    public:
        // The object lives on the stack, so counting references must not delete it.
        void addRef() override {}
        void release() override {}
    } decoration;
    ZarnRecordingWorldDraw context;
    EXPECT_FALSE(decoration.worldDraw(&context)) << "asks for the viewport picture";
    EXPECT_TRUE(context.shapes().empty());
    EXPECT_FALSE(decoration.isPersistent());
}

}  // namespace
