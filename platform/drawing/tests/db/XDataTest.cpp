#include "DbTestSupport.h"

namespace {

class XDataTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    lineId = addLine();
    liveBuffers = odutRbLiveCount();
  }
  // The drawing goes first: the extended data it keeps goes with it.
  void TearDown() override {
    DatabaseTest::TearDown();
    db.release();
    EXPECT_EQ(odutRbLiveCount(), liveBuffers) << "a result buffer was not freed";
  }
  OdResult setXData(resbuf* chain) {
    OdDbObjectPtr line = lineId.openObject(OdDb::kForWrite);
    OdResult status = line->setXData(chain);
    odutRelRb(chain);
    return status;
  }
  // The items of the application's group as "code:value" texts.
  OdString readBack(const OdChar* appName) {
    OdDbObjectPtr line = lineId.openObject();
    resbuf* chain = line->xData(appName);
    OdString text;
    for (const resbuf* item = chain; item; item = item->rbnext) {
      OdString part;
      if (item->restype == 1070)
        part.format(L"%d:%d ", item->restype, item->resval.rint);
      else
        part.format(L"%d:%s ", item->restype, item->resval.rstring);
      text += part;
    }
    odutRelRb(chain);
    return text;
  }

  OdDbObjectId lineId;
  long liveBuffers = 0;
};

TEST_F(XDataTest, UnregisteredApplicationIsRefused) {
  EXPECT_EQ(setXData(odutBuildList(1001, L"MyApp", 1000, L"value", 0)), eRegappIdNotFound);
  EXPECT_TRUE(db->newRegApp(L"MyApp"));
  EXPECT_FALSE(db->newRegApp(L"MYAPP"));
  EXPECT_EQ(setXData(odutBuildList(1001, L"MyApp", 1000, L"value", 0)), eOk);
  EXPECT_EQ(readBack(L"myapp"), L"1001:MyApp 1000:value ");
}

TEST_F(XDataTest, GroupsOfOtherApplicationsStay) {
  db->newRegApp(L"First");
  db->newRegApp(L"Second");
  ASSERT_EQ(setXData(odutBuildList(1001, L"First", 1070, 1, 1001, L"Second", 1070, 2, 0)), eOk);
  ASSERT_EQ(setXData(odutBuildList(1001, L"First", 1070, 3, 0)), eOk);
  EXPECT_EQ(readBack(nullptr), L"1001:First 1070:3 1001:Second 1070:2 ");
  // A group of the name alone removes that application's data.
  ASSERT_EQ(setXData(odutBuildList(1001, L"Second", 0)), eOk);
  EXPECT_EQ(readBack(nullptr), L"1001:First 1070:3 ");
  EXPECT_EQ(readBack(L"Second"), L"");
}

TEST_F(XDataTest, AnnotativeMarkerIsKeptAsWritten) {
  db->newRegApp(L"AcadAnnotative");
  ASSERT_EQ(setXData(odutBuildList(1001, L"AcadAnnotative", 1000, L"AnnotativeData", 1002, L"{", 1070, 1,
                                   1070, 0, 1002, L"}", 0)),
            eOk);
  EXPECT_EQ(readBack(L"AcadAnnotative"), L"1001:AcadAnnotative 1000:AnnotativeData 1002:{ 1070:1 1070:0 1002:} ");
}

TEST_F(XDataTest, MalformedChainsAreRefusedAndChangeNothing) {
  db->newRegApp(L"MyApp");
  ASSERT_EQ(setXData(odutBuildList(1001, L"MyApp", 1070, 9, 0)), eOk);
  struct Case {
    resbuf* chain;
    OdResult expected;
  };
  const double point[3] = {0, 0, 0};
  const Case cases[] = {
      {odutBuildList(1000, L"no application first", 0), eInvalidResBuf},
      {odutBuildList(1001, L"MyApp", 10, point, 0), eInvalidResBuf},
      {odutBuildList(1001, L"MyApp", 1002, L"{", 0), eInvalidResBuf},
      {odutBuildList(1001, L"MyApp", 1002, L"}", 0), eInvalidResBuf},
      {odutBuildList(1001, L"MyApp", 1002, L"(", 1002, L")", 0), eInvalidResBuf},
  };
  for (const Case& c : cases)
    EXPECT_EQ(setXData(c.chain), c.expected);
  EXPECT_EQ(readBack(L"MyApp"), L"1001:MyApp 1070:9 ");
}

TEST_F(XDataTest, SizeIsLimited) {
  db->newRegApp(L"Big");
  std::wstring text(4000, L'x');
  resbuf* chain = odutBuildList(1001, L"Big", 0);
  resbuf* tail = chain;
  for (int i = 0; i < 3; ++i) {
    tail->rbnext = odutBuildList(1000, text.c_str(), 0);
    tail = tail->rbnext;
  }
  EXPECT_EQ(setXData(odutRbDup(chain)), eXdataSizeExceeded);
  odutRelRb(chain->rbnext->rbnext->rbnext);
  chain->rbnext->rbnext->rbnext = nullptr;
  EXPECT_EQ(setXData(chain), eOk);
}

TEST_F(XDataTest, NeedsWriteOpen) {
  db->newRegApp(L"MyApp");
  resbuf* chain = odutBuildList(1001, L"MyApp", 0);
  OdDbObjectPtr line = lineId.openObject();
  EXPECT_EQ(line->setXData(chain), eNotOpenForWrite);
  odutRelRb(chain);
}

}  // namespace
