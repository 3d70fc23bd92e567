// WORLDVIEW, kept with the drawing, and VPROTATEASSOC, kept with the
// profile: their defaults, ranges and where they live. A view given to the
// current layout viewport while it is open for write is the one shown.
#include "HostTestSupport.h"

#include <testing/TestSupport.h>
#include <win32/Utf16.h>

#include <host/Viewports.h>
#include <host/Views.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbViewport.h>

#include <cstdlib>

namespace {

// Sets WORLDVIEW and VPROTATEASSOC by name and follows their values across documents and sessions,
// then gives views to two layout viewports and compares each with what the screen shows. The
// database is fetched from the current document at each call, because a pointer kept from before
// could belong to another drawing once a document is opened or created.
OdDbDatabase* viewDatabase()
{
    return kvDocManagerPtr()->curDocument()->database();
}

using ViewVariables = HostTest;

TEST_F(ViewVariables, WorldviewStartsAtOneAndTakesZeroOrOne)
{
    EXPECT_EQ(shortVar(L"WORLDVIEW"), 1);
    EXPECT_EQ(setShortVar(L"WORLDVIEW", 2), RTREJ);
    EXPECT_EQ(setShortVar(L"WORLDVIEW", 0), RTNORM);
    // Read from the database itself, to show that setting the variable by name reaches the
    // drawing.
    EXPECT_EQ(viewDatabase()->getWORLDVIEW(), 0);
}

TEST_F(ViewVariables, WorldviewIsKeptWithTheDrawing)
{
    const std::string file = zarnTestTempDir() + "/worldview.dxf";
    // Removes a file left by an earlier run, so that SAVEAS writes a new one.
    std::remove(file.c_str());
    ASSERT_EQ(setShortVar(L"WORLDVIEW", 0), RTNORM);
    // The drawing is saved with 0 and the variable then set to 1 before the file is opened. A 0
    // afterwards can therefore come from the file and not from the session.
    input((L"SAVEAS " + zarnFromUtf8(file) + L"\nSETVAR WORLDVIEW 1\nOPEN " +
           zarnFromUtf8(file) + L"\n").c_str());
    zarnRunScript();
    EXPECT_EQ(shortVar(L"WORLDVIEW"), 0) << "the drawing opened keeps its value";
    kvDocManagerPtr()->newDocument(L"Drawing2.dwg");
    EXPECT_EQ(shortVar(L"WORLDVIEW"), 1) << "a new drawing starts with the default";
}

TEST_F(ViewVariables, VprotateassocStartsAtOneAndIsKeptWithTheProfile)
{
    EXPECT_EQ(shortVar(L"VPROTATEASSOC"), 1);
    EXPECT_EQ(setShortVar(L"VPROTATEASSOC", -1), RTREJ);
    ASSERT_EQ(setShortVar(L"VPROTATEASSOC", 0), RTNORM);
    // The same step that brings WORLDVIEW back to 1 must leave this variable at 0.
    kvDocManagerPtr()->newDocument(L"Drawing2.dwg");
    EXPECT_EQ(shortVar(L"VPROTATEASSOC"), 0);
    restartSession();
    EXPECT_EQ(shortVar(L"VPROTATEASSOC"), 0);
}

TEST_F(ViewVariables, AViewGivenToTheCurrentLayoutViewportIsShown)
{
    OdDbObjectId id;
    OdDbObjectId other;
    {
        // The block closes the paper space record and both viewports at its end, so they can be
        // opened for write again below.
        OdDbBlockTableRecordPtr paper = viewDatabase()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbViewportPtr viewport = OdDbViewport::createObject();
        id = paper->appendOdDbEntity(viewport);
        OdDbViewportPtr another = OdDbViewport::createObject();
        other = paper->appendOdDbEntity(another);
    }
    ASSERT_EQ(setShortVar(L"TILEMODE", 0), RTNORM);
    // The viewport appended first answers to number 2; the assertion on its id confirms this
    // before the views are given.
    ASSERT_EQ(setShortVar(L"CVPORT", 2), RTNORM);
    ASSERT_EQ(kvedGetCurViewportObjectId(), id);

    OdDbViewTableRecordPtr record = OdDbViewTableRecord::createObject();
    record->setHeight(20.0);
    record->setWidth(20.0);
    record->setViewDirection(OdGeVector3d(1.0, -1.0, 1.0));
    {
        OdDbViewportPtr viewport = id.safeOpenObject(OdDb::kForWrite);
        EXPECT_TRUE(zarn::host::isCurrentLayoutViewport(*viewport));
        // The viewport is still open for write here, so the call has to work through the pointer
        // it is given.
        ASSERT_EQ(kvedSetCurrentView(record.get(), viewport.get()), eOk);
    }
    // The direction comes back with its components as given, not scaled to unit length.
    EXPECT_TRUE(zarnCurrentView().direction.isEqualTo(OdGeVector3d(1.0, -1.0, 1.0)));
    EXPECT_DOUBLE_EQ(zarnCurrentView().height, 20.0);

    // Another viewport of the layout takes the view, the screen does not.
    record->setViewDirection(OdGeVector3d(0.0, -1.0, 0.0));
    {
        OdDbViewportPtr viewport = other.safeOpenObject(OdDb::kForWrite);
        EXPECT_FALSE(zarn::host::isCurrentLayoutViewport(*viewport));
        ASSERT_EQ(kvedSetCurrentView(record.get(), viewport.get()), eOk);
        // The view is stored in the viewport itself, which shows that the call did its work
        // although the screen keeps the earlier direction.
        EXPECT_TRUE(viewport->viewDirection().isEqualTo(OdGeVector3d(0.0, -1.0, 0.0)));
    }
    EXPECT_TRUE(zarnCurrentView().direction.isEqualTo(OdGeVector3d(1.0, -1.0, 1.0)));
    // Returns to model space, undoing the switch made above.
    ASSERT_EQ(setShortVar(L"TILEMODE", 1), RTNORM);
}

}  // namespace
