// EXTMIN and EXTMAX follow the entities of the space drawn in (model space,
// or paper space on a layout's sheet); kvedUpdateExtents puts model space's
// into the drawing's header.
#include "HostTestSupport.h"

#include <host/DrawingExtents.h>

#include <drawing/Db.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbLine.h>

namespace {

using ExtentsVariables = HostTest;

OdDbDatabase* database() { return kvDocManagerPtr()->curDocument()->database(); }

OdGePoint3d pointVar(const wchar_t* name)
{
    resbuf value{};
    EXPECT_EQ(kvedGetVar(name, &value), RTNORM);
    EXPECT_EQ(value.restype, RT3DPOINT);
    return OdGePoint3d(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
}

OdDbObjectId addLine(const OdDbObjectId& space, const OdGePoint3d& from, const OdGePoint3d& to)
{
    OdDbBlockTableRecordPtr block = space.safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    return block->appendOdDbEntity(line.get());
}

TEST_F(ExtentsVariables, AnEmptyDrawingHasTheMinimumAboveTheMaximum)
{
    EXPECT_EQ(pointVar(L"EXTMIN"), OdGePoint3d(1e20, 1e20, 1e20));
    EXPECT_EQ(pointVar(L"EXTMAX"), OdGePoint3d(-1e20, -1e20, -1e20));
}

TEST_F(ExtentsVariables, ModelSpaceEntitiesAloneCountAndErasedOnesDrop)
{
    const int opens = database()->numOpenObjects();
    addLine(database()->getModelSpaceId(), OdGePoint3d(1, 2, 3), OdGePoint3d(4, -5, 6));
    const OdDbObjectId far = addLine(database()->getModelSpaceId(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    addLine(database()->getPaperSpaceId(), OdGePoint3d(-50, -50, 0), OdGePoint3d(50, 50, 0));
    EXPECT_EQ(pointVar(L"EXTMIN"), OdGePoint3d(0, -5, 0));
    EXPECT_EQ(pointVar(L"EXTMAX"), OdGePoint3d(10, 2, 6));

    far.safeOpenObject(OdDb::kForWrite)->erase();
    EXPECT_EQ(pointVar(L"EXTMIN"), OdGePoint3d(1, -5, 3));
    EXPECT_EQ(database()->numOpenObjects(), opens);

    resbuf value{};
    value.restype = RT3DPOINT;
    EXPECT_EQ(kvedSetVar(L"EXTMIN", &value), RTREJ) << "read-only";
}

TEST_F(ExtentsVariables, UpdatingTheExtentsWritesThemIntoTheHeader)
{
    OdDbDatabase* drawing = database();
    EXPECT_EQ(kvedUpdateExtents(nullptr), RTERROR);
    ASSERT_EQ(kvedUpdateExtents(drawing), RTNORM);
    EXPECT_EQ(drawing->getEXTMIN(), OdGePoint3d(1e20, 1e20, 1e20)) << "no entities";
    drawing->setEXTMIN(OdGePoint3d(-7, -7, -7));
    addLine(drawing->getModelSpaceId(), OdGePoint3d(1, 2, 3), OdGePoint3d(4, -5, 6));
    EXPECT_EQ(drawing->getEXTMIN(), OdGePoint3d(-7, -7, -7)) << "only when asked";
    ASSERT_EQ(kvedUpdateExtents(drawing), RTNORM);
    EXPECT_EQ(drawing->getEXTMIN(), OdGePoint3d(1, -5, 3));
    EXPECT_EQ(drawing->getEXTMAX(), OdGePoint3d(4, 2, 6));
    EXPECT_EQ(drawing->numOpenObjects(), 0);
}

// The extents are kept between reads: a change of an entity,
// another drawing made current, and a drawing closed and a new one opened
// in its place each give their own extents.
TEST_F(ExtentsVariables, KeptExtentsFollowEveryChangeAndEveryDrawing)
{
    KvApDocumentManager& documents = *kvDocManagerPtr();
    KvApDocument* first = documents.curDocument();
    const OdDbObjectId id = addLine(database()->getModelSpaceId(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    EXPECT_EQ(pointVar(L"EXTMAX"), OdGePoint3d(10, 0, 0));
    for (double x : {20.0, 30.0}) {
        OdDbLinePtr(id.safeOpenObject(OdDb::kForWrite))->setEndPoint(OdGePoint3d(x, 5, 0));
        EXPECT_EQ(pointVar(L"EXTMAX"), OdGePoint3d(x, 5, 0));
    }

    KvApDocument* second = documents.newDocument(L"Drawing2.dwg");
    ASSERT_EQ(documents.curDocument(), second);
    EXPECT_EQ(pointVar(L"EXTMAX"), OdGePoint3d(-1e20, -1e20, -1e20)) << "the new drawing's own";
    addLine(database()->getModelSpaceId(), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
    EXPECT_EQ(pointVar(L"EXTMAX"), OdGePoint3d(1, 1, 0));
    documents.activateDocument(first);
    EXPECT_EQ(pointVar(L"EXTMAX"), OdGePoint3d(30, 5, 0));

    // A drawing measured while another is current (as plotting lists the
    // layouts of each drawing it publishes) gets its own, changed or not.
    OdDbDatabase* secondDrawing = second->database();
    addLine(secondDrawing->getModelSpaceId(), OdGePoint3d(0, 0, 0), OdGePoint3d(2, 3, 0));
    ASSERT_EQ(kvedUpdateExtents(secondDrawing), RTNORM);
    EXPECT_EQ(secondDrawing->getEXTMAX(), OdGePoint3d(2, 3, 0));
    EXPECT_EQ(pointVar(L"EXTMAX"), OdGePoint3d(30, 5, 0));
    ASSERT_EQ(kvedUpdateExtents(secondDrawing), RTNORM);
    EXPECT_EQ(secondDrawing->getEXTMAX(), OdGePoint3d(2, 3, 0));
    OdDbLinePtr(id.safeOpenObject(OdDb::kForWrite))->setEndPoint(OdGePoint3d(40, 5, 0));
    EXPECT_EQ(pointVar(L"EXTMAX"), OdGePoint3d(40, 5, 0));
    ASSERT_EQ(kvedUpdateExtents(database()), RTNORM);
    EXPECT_EQ(database()->getEXTMAX(), OdGePoint3d(40, 5, 0));

    documents.closeDocument(second);
    KvApDocument* third = documents.newDocument(L"Drawing3.dwg");
    ASSERT_EQ(documents.curDocument(), third);
    EXPECT_EQ(pointVar(L"EXTMAX"), OdGePoint3d(-1e20, -1e20, -1e20)) << "nothing of the closed drawing";
    documents.activateDocument(first);
    documents.closeDocument(third);
    EXPECT_EQ(database()->numOpenObjects(), 0);
}

}  // namespace

namespace {

// On a layout's sheet EXTMIN and EXTMAX are paper space's (its lines and
// viewports, the sheet's own viewport left out); through one of its
// viewports, as in the model tab, model space's.
TEST_F(ExtentsVariables, ALayoutsSheetAnswersPaperSpace)
{
    addLine(database()->getModelSpaceId(), OdGePoint3d(1, 2, 3), OdGePoint3d(4, -5, 6));
    addLine(database()->getPaperSpaceId(), OdGePoint3d(-1, -2, 0), OdGePoint3d(3, 4, 0));
    input(L"SETVAR TILEMODE 0\nMVIEW 10,10 50,30\n");
    zarnRunScript();
    const int opens = database()->numOpenObjects();
    const struct {
        short tileMode, viewport;
        OdGePoint3d low, high;
    } cases[] = {
        {0, 1, {-1, -2, 0}, {50, 30, 0}},
        {0, 2, {1, -5, 3}, {4, 2, 6}},
        {0, 1, {-1, -2, 0}, {50, 30, 0}},
        {1, 2, {1, -5, 3}, {4, 2, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "TILEMODE " << c.tileMode << " CVPORT " << c.viewport);
        ASSERT_EQ(setShortVar(L"TILEMODE", c.tileMode), RTNORM);
        if (c.tileMode == 0) {
            ASSERT_EQ(setShortVar(L"CVPORT", c.viewport), RTNORM);
        }
        EXPECT_EQ(pointVar(L"EXTMIN"), c.low);
        EXPECT_EQ(pointVar(L"EXTMAX"), c.high);
    }
    EXPECT_EQ(database()->numOpenObjects(), opens);
}

}  // namespace
