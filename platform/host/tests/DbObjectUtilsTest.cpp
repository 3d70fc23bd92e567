/*
 * Checks that an application name can be registered once in the current document's database, and
 * that persistent and transient entries in an object's reactor list can be told apart. The list
 * test puts a line into a group and adds a stack reactor, so both kinds of entry are present. A
 * second fixture changes the session options and expects registration to fail there.
 */
#include <host/DbObjectUtils.h>

#include <drawing/Db.h>

#include "HostTestSupport.h"

namespace {

using DbObjectUtils = HostTest;

// A reactor on the stack: not counted.
class PlainReactor : public OdDbObjectReactor {
public:
    void addRef() override {}
    void release() override {}
};

OdDbDatabase* currentDatabase() { return kvDocManagerPtr()->curDocument()->database(); }

TEST_F(DbObjectUtils, RegistersAnApplicationOnce) {
    EXPECT_EQ(kvdbRegApp(L"AcadAnnotative"), RTNORM);
    EXPECT_TRUE(currentDatabase()->regApp(L"AcadAnnotative").isValid());
    EXPECT_EQ(kvdbRegApp(L"AcadAnnotative"), RTERROR) << "registered already";
    EXPECT_EQ(kvdbRegApp(nullptr), RTERROR);
}

TEST_F(DbObjectUtils, ReadsTheReactorList) {
    OdDbDatabase* db = currentDatabase();
    OdDbObjectId groupId;
    OdDbObjectId lineId;
    {
        // The inner block releases the space and the line at its end, so the line can be opened
        // for write again below.
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbLinePtr line = OdDbLine::createObject();
        lineId = space->appendOdDbEntity(line);
    }
    {
        OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
        OdDbGroupPtr group = OdDbGroup::createObject();
        group->setName(L"G");
        group->append(lineId);
        groupId = groups->setAt(L"G", group);
    }
    PlainReactor transient;
    OdDbObjectPtr line = lineId.safeOpenObject(OdDb::kForWrite);
    line->addReactor(&transient);
    const OdArray<void*>* reactors = line->reactors();
    ASSERT_NE(reactors, nullptr);
    int persistent = 0;
    // An entry is an untyped pointer that may stand for an object id, so it must be classified
    // before it is used.
    for (void* reactor : *reactors) {
        if (kvdbIsPersistentReactor(reactor)) {
            ++persistent;
            EXPECT_EQ(kvdbPersistentReactorObjectId(reactor), groupId);
        } else {
            EXPECT_EQ(reactor, static_cast<void*>(&transient));
            EXPECT_TRUE(kvdbPersistentReactorObjectId(reactor).isNull());
        }
    }
    // Appending the line to the group made the group its persistent reactor. With the transient
    // one that gives 2 entries.
    EXPECT_EQ(persistent, 1);
    EXPECT_EQ(reactors->length(), 2u);
    // The list holds the bare address of a stack object, so it is taken out before that object
    // goes.
    line->removeReactor(&transient);
}

class DbObjectUtilsWithoutDocument : public HostTest {
protected:
    ZarnSessionOptions sessionOptions() const override { return ZarnSessionOptions{false}; }
};

TEST_F(DbObjectUtilsWithoutDocument, CannotRegisterAnApplication) {
    EXPECT_EQ(kvdbRegApp(L"AcadAnnotative"), RTERROR);
}

}  // namespace
