// Per-document records: one for each document, made on first request,
// gone with the document, and no listening left once the manager goes.
#include "HostTestSupport.h"

#include <host/DataManager.h>

namespace {

struct Record {
    int value = 0;
};

using DataManager = HostTest;

TEST_F(DataManager, EachDocumentHasARecordOfItsOwn)
{
    KvApDataManager<Record> records;
    KvApDocumentManager* documents = kvDocManagerPtr();
    KvApDocument* first = documents->curDocument();
    EXPECT_FALSE(records.hasData(first));
    records.docData().value = 7;
    EXPECT_TRUE(records.hasData(first));

    KvApDocument* second = documents->newDocument(L"Drawing2.dwg");
    ASSERT_EQ(documents->curDocument(), second);
    EXPECT_EQ(records.docData().value, 0) << "made on first request, default-constructed";
    records.docData().value = 9;
    EXPECT_EQ(records.docData(first).value, 7);

    ASSERT_TRUE(documents->activateDocument(first));
    EXPECT_EQ(records.docData().value, 7);
}

TEST_F(DataManager, ARecordGoesWithItsDocument)
{
    KvApDataManager<Record> records;
    KvApDocumentManager* documents = kvDocManagerPtr();
    KvApDocument* second = documents->newDocument(L"Drawing2.dwg");
    records.docData(second).value = 3;
    ASSERT_TRUE(documents->closeDocument(second));
    EXPECT_FALSE(records.hasData(second));
    // A document opened again starts afresh, whatever address it gets.
    KvApDocument* again = documents->newDocument(L"Drawing2.dwg");
    EXPECT_EQ(records.docData(again).value, 0);
}

// Closing documents after the manager went must not reach it (ASan sees it).
TEST_F(DataManager, AManagerGoneNoLongerListens)
{
    KvApDocumentManager* documents = kvDocManagerPtr();
    KvApDocument* second = documents->newDocument(L"Drawing2.dwg");
    {
        KvApDataManager<Record> records;
        records.docData(second).value = 1;
    }
    EXPECT_TRUE(documents->closeDocument(second));
}

TEST_F(DataManager, AManagerMadeBeforeTheHostListensOnceAsked)
{
    auto records = std::make_unique<KvApDataManager<Record>>();
    restartSession();
    KvApDocumentManager* documents = kvDocManagerPtr();
    KvApDocument* second = documents->newDocument(L"Drawing2.dwg");
    records->docData(second).value = 5;
    ASSERT_TRUE(documents->closeDocument(second));
    EXPECT_FALSE(records->hasData(second));
    records.reset();
    EXPECT_TRUE(documents->closeDocument(documents->curDocument()));
}

}  // namespace
