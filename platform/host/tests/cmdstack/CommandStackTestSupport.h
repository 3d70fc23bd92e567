#pragma once
// A host session with a drawing, and commands of the test's own on the
// command stack, all taken off again after each test.
#include "../selection/SelectionTestSupport.h"

#include <drawing/EdCommandStack.h>

class CommandStackTest : public SelectionTest {
protected:
    static constexpr const wchar_t* kGroup = L"CMDSTACK_TEST_GROUP";

    void TearDown() override
    {
        odedRegCmds()->removeGroup(kGroup);
        SelectionTest::TearDown();
    }

    static void addCommand(const wchar_t* globalName, const wchar_t* localName, OdInt32 flags,
                           OdEdCommandFunction function)
    {
        ASSERT_EQ(odedRegCmds()->addCommand(kGroup, globalName, localName, flags, function), eOk) << globalName;
    }

    static void run(const wchar_t* script)
    {
        input(script);
        zarnRunScript();
    }

    // The entities of model space that are not erased.
    static std::vector<OdDbObjectId> modelSpace()
    {
        std::vector<OdDbObjectId> ids;
        OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database()->getModelSpaceId().openObject().get());
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
            ids.push_back(it->objectId());
        return ids;
    }
};
