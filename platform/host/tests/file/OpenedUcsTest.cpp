// A drawing opens in the model UCS it was saved with, held by its "*Active"
// viewport record, so what is typed is read in the UCS the record names.
#include "HostTestSupport.h"

#include <testing/TestSupport.h>

#include <drawing/Db.h>
#include <drawing/DbLine.h>
#include <drawing/DbViewportTable.h>
#include <drawing/GeMatrix3d.h>
#include <host/Coordinates.h>
#include <host/Documents.h>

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

}  // namespace
