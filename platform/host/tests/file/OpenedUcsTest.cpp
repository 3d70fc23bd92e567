// A drawing opens in the model UCS and view it was saved with, held by its
// "*Active" viewport record, so what is typed is read in the UCS the record
// names and what the model shows (a new layout viewport too) is its view.
#include "HostTestSupport.h"

#include <testing/TestSupport.h>

#include <drawing/Db.h>
#include <drawing/DbLine.h>
#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/GeMatrix3d.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/Views.h>

#include <win32/Utf16.h>

#include <cstdlib>
#include <string>

namespace {

// Turned about z and tilted up, and moved off the origin.
const OdGePoint3d kSavedOrigin(100.0, 50.0, 7.0);
const OdGeVector3d kSavedX(0.0, 1.0, 0.0);
const OdGeVector3d kSavedY(0.0, 0.0, 1.0);

class OpenedUcsTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = zarnTestTempDir() + "/" + test->name();
        ASSERT_EQ(std::system(("rm -rf '" + m_folder + "' && mkdir -p '" + m_folder + "'").c_str()), 0);
    }

    std::wstring widePath(const std::string& name) const { return zarnFromUtf8(m_folder + "/" + name); }

    static void run(const std::wstring& script)
    {
        input(script.c_str());
        zarnRunScript();
    }

    static OdGeMatrix3d savedUcs()
    {
        return OdGeMatrix3d().setCoordSystem(kSavedOrigin, kSavedX, kSavedY, kSavedX.crossProduct(kSavedY));
    }

    static OdGeMatrix3d currentUcs()
    {
        OdGeMatrix3d ucs;
        EXPECT_EQ(kvedGetCurrentUCS(ucs), eOk);
        return ucs;
    }

    // The last line drawn, in world coordinates.
    static std::pair<OdGePoint3d, OdGePoint3d> lastLine()
    {
        OdDbDatabase* database = kvDocManagerPtr()->curDocument()->database();
        OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
        OdDbObjectId last;
        for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
            last = it->objectId();
        OdDbLinePtr line = OdDbLine::cast(last.openObject().get());
        if (line.isNull())
            return {};
        return {line->startPoint(), line->endPoint()};
    }

private:
    std::string m_folder;
};

TEST_F(OpenedUcsTest, ADrawingOpensInTheUcsItWasSavedWith)
{
    ASSERT_EQ(kvedSetCurrentUCS(savedUcs()), eOk);
    run(L"SAVEAS " + widePath("turned.dxf") + L"\n");
    ASSERT_EQ(kvedRestorePreviousUCS(), eOk);
    ASSERT_TRUE(currentUcs().isEqualTo(OdGeMatrix3d::kIdentity));

    run(L"OPEN " + widePath("turned.dxf") + L"\nLINE 1,2,3 4,5,6\n\n");
    EXPECT_TRUE(currentUcs().isEqualTo(savedUcs()));
    // Nothing earlier to go back to: the drawing has just been opened.
    EXPECT_EQ(kvedRestorePreviousUCS(), eNotApplicable);
    const auto line = lastLine();
    EXPECT_TRUE(line.first.isEqualTo(OdGePoint3d(1, 2, 3).transformBy(savedUcs())))
        << line.first.x << "," << line.first.y << "," << line.first.z;
    EXPECT_TRUE(line.second.isEqualTo(OdGePoint3d(4, 5, 6).transformBy(savedUcs())))
        << line.second.x << "," << line.second.y << "," << line.second.z;

    // Each drawing keeps its own UCS as the user goes from one to another.
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* opened = manager->curDocument();
    ASSERT_NE(manager->newDocument(L"Drawing2"), nullptr);
    EXPECT_TRUE(currentUcs().isEqualTo(OdGeMatrix3d::kIdentity));
    ASSERT_TRUE(manager->activateDocument(opened));
    EXPECT_TRUE(currentUcs().isEqualTo(savedUcs()));
    EXPECT_EQ(opened->database()->numOpenObjects(), 0);
}

// A drawing saved in the world UCS, one written elsewhere and one whose
// record holds axes that span no plane all open in the world UCS.
TEST_F(OpenedUcsTest, OtherDrawingsOpenInTheWorldUcs)
{
    run(L"SAVEAS " + widePath("world.dxf") + L"\n");
    {
        OdDbDatabase* database = kvDocManagerPtr()->curDocument()->database();
        OdDbViewportTableRecordPtr record =
            OdDbViewportTableRecord::cast(database->getActiveViewportId().openObject(OdDb::kForWrite).get());
        ASSERT_FALSE(record.isNull());
        record->setUcs(kSavedOrigin, kSavedX, -kSavedX);
    }
    run(L"SAVEAS " + widePath("flat.dxf") + L"\n");

    const std::wstring files[] = {widePath("world.dxf"), zarnFromUtf8(ZARN_DRAWING_FIXTURES "/curves.dxf"),
                                  widePath("flat.dxf")};
    for (const std::wstring& file : files) {
        SCOPED_TRACE(zarnToUtf8(file));
        // A UCS set in the drawing open before must not carry over.
        ASSERT_EQ(kvedSetCurrentUCS(savedUcs()), eOk);
        run(L"OPEN " + file + L"\nLINE 1,2,3 4,5,6\n\n");
        ASSERT_STREQ(kvDocManagerPtr()->curDocument()->fileName(), file.c_str());
        EXPECT_TRUE(currentUcs().isEqualTo(OdGeMatrix3d::kIdentity));
        const auto line = lastLine();
        EXPECT_TRUE(line.first.isEqualTo(OdGePoint3d(1, 2, 3)));
        EXPECT_TRUE(line.second.isEqualTo(OdGePoint3d(4, 5, 6)));
        EXPECT_EQ(kvDocManagerPtr()->curDocument()->database()->numOpenObjects(), 0);
    }
}

// The model's view as the drawing was saved: its centre and height (a
// record of another writer's too, here one as ezdxf writes it), and a
// layout viewport MVIEW makes shows it. A record that holds no view that
// can be shown leaves a new drawing's.
TEST_F(OpenedUcsTest, ADrawingOpensInTheViewItWasSavedWith)
{
    run(L"CIRCLE 50,50 40\nZOOM E\n");
    const KvViewState zoomed = zarnCurrentView();
    run(L"SAVEAS " + widePath("zoomed.dxf") + L"\n");
    const auto setRecord = [](const OdGePoint2d& center, double height) {
        OdDbDatabase* database = kvDocManagerPtr()->curDocument()->database();
        OdDbViewportTableRecordPtr record =
            OdDbViewportTableRecord::cast(database->getActiveViewportId().openObject(OdDb::kForWrite).get());
        ASSERT_FALSE(record.isNull());
        record->setCenterPoint(center);
        record->setHeight(height);
    };
    setRecord(OdGePoint2d(0, 0), 1000);
    run(L"SAVEAS " + widePath("wide.dxf") + L"\n");
    setRecord(OdGePoint2d(5, 5), 0);
    run(L"SAVEAS " + widePath("flat.dxf") + L"\n");

    const struct {
        const char* file;
        OdGePoint2d center;
        double height;
    } cases[] = {{"zoomed.dxf", zoomed.center, zoomed.height},
                 {"wide.dxf", OdGePoint2d(0, 0), 1000},
                 {"flat.dxf", KvViewState().center, KvViewState().height}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        run(L"ZOOM E\nOPEN " + widePath(c.file) + L"\n");
        const KvViewState view = zarnCurrentView();
        EXPECT_TRUE(view.center.isEqualTo(c.center)) << view.center.x << "," << view.center.y;
        EXPECT_DOUBLE_EQ(view.height, c.height);
        EXPECT_TRUE(view.direction.isEqualTo(OdGeVector3d::kZAxis));
    }

    run(L"OPEN " + widePath("wide.dxf") + L"\nLAYOUT Set Layout1\nMVIEW 10,10 280,200\n");
    OdDbDatabase* database = kvDocManagerPtr()->curDocument()->database();
    OdDbBlockTableRecordPtr paper = database->getPaperSpaceId().safeOpenObject();
    OdDbViewportPtr made;
    for (OdDbObjectIteratorPtr it = paper->newIterator(); !it->done(); it->step())
        if (OdDbViewportPtr viewport = OdDbViewport::cast(it->objectId().openObject().get()))
            made = viewport;
    ASSERT_FALSE(made.isNull());
    EXPECT_TRUE(made->viewCenter().isEqualTo(OdGePoint2d(0, 0)));
    EXPECT_GE(made->viewHeight(), 1000.0) << "the whole of what the model shows";
    made.release();
    paper.release();
    EXPECT_EQ(database->numOpenObjects(), 0);
}

}  // namespace
