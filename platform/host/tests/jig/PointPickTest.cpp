// kvedGetPointEx: a point prompt that hands over a copy of the entity it
// picks.
#include "../HostTestSupport.h"

#include <host/Editor.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLine.h>

namespace {

// Drives kvedGetPointEx with scripted answers over a model space that holds one line from (0,0,0)
// to (10,0,0). The answers are queued with input before the call that reads them. In mode 2 a
// point on the line brings back the line's id and a copy of it, and a point off the line is
// rejected; in mode 0 the call is a plain point prompt. After a test the fixture checks that the
// pick left no database object open.
class PointPickTest : public HostTest {
protected:
    static OdDbDatabase* database() { return kvDocManagerPtr()->curDocument()->database(); }

    // The id returned is what a pick is compared with. The smart pointers close the line and the
    // space on return, which the count in TearDown relies on.
    static OdDbObjectId addLine()
    {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(OdGePoint3d(0.0, 0.0, 0.0));
        line->setEndPoint(OdGePoint3d(10.0, 0.0, 0.0));
        OdDbBlockTableRecordPtr space =
            OdDbBlockTableRecord::cast(database()->getModelSpaceId().openObject(OdDb::kForWrite).get());
        return space->appendOdDbEntity(line.get());
    }

    void TearDown() override
    {
        // Counted before the base TearDown, because database() needs a current document.
        EXPECT_EQ(database()->numOpenObjects(), 0) << "every object closed";
        HostTest::TearDown();
    }
};

TEST_F(PointPickTest, PickOnALineHandsOverACopyWithItsId)
{
    const OdDbObjectId lineId = addLine();
    input(L"5,0");
    double point[3] = {};
    // Starts at a value neither outcome gives, so 1 or 0 must have been written by the call.
    int flags = -1;
    OdDbObjectId id;
    OdDbEntity* entity = nullptr;
    EXPECT_EQ(kvedGetPointEx(2, nullptr, L"\nTangent: ", point, &flags, &id, &entity), RTNORM);

    EXPECT_EQ(point[0], 5.0);
    EXPECT_EQ(flags, 1);
    EXPECT_EQ(id, lineId);
    ASSERT_NE(entity, nullptr);
    EXPECT_FALSE(entity->isDBRO()) << "a copy outside the database";
    OdDbLine* copy = OdDbLine::cast(entity).get();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->endPoint().isEqualTo(OdGePoint3d(10.0, 0.0, 0.0)));
    // The copy belongs to the caller, as no database owns it; the pointer copy names the same
    // object and ends with it.
    delete entity;
    EXPECT_EQ(zarnPromptLog().back().function, L"kvedGetPointEx");
}

TEST_F(PointPickTest, PickOfEmptySpaceIsRejected)
{
    addLine();
    input(L"5,50");
    double point[3] = {};
    int flags = -1;
    OdDbObjectId id;
    OdDbEntity* entity = nullptr;
    EXPECT_EQ(kvedGetPointEx(2, nullptr, L"\nTangent: ", point, &flags, &id, &entity), RTREJ);
    // The point is handed back even though the pick is rejected.
    EXPECT_EQ(point[1], 50.0);
    EXPECT_EQ(flags, 0);
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(entity, nullptr);
    EXPECT_EQ(zarnPromptLog().back().status, RTREJ);
}

TEST_F(PointPickTest, OtherModesAreAPlainPointPrompt)
{
    addLine();
    kvedInitGet(RSG_OTHER, L"Exit");
    // Both answers are queued at once: the first call takes 5,0 and the second takes Exit.
    input(L"5,0\nExit");
    double point[3] = {};
    OdDbEntity* entity = nullptr;
    EXPECT_EQ(kvedGetPointEx(0, nullptr, L"\nPoint: ", point, nullptr, nullptr, &entity), RTNORM);
    // The point lies on the line, yet mode 0 looks for no entity.
    EXPECT_EQ(entity, nullptr);

    kvedInitGet(0, L"Exit");
    // A keyword ends a mode 2 prompt before there is a point to pick with. The flags and the id
    // may be null when the caller does not want them.
    EXPECT_EQ(kvedGetPointEx(2, nullptr, L"\nTangent: ", point, nullptr, nullptr, &entity), RTKWORD);
    EXPECT_EQ(entity, nullptr);
}

}  // namespace
