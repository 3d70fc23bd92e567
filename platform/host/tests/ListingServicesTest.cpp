// What the listing commands use of the host: the text screen and paging,
// a listing cancelled by the user, alerts, full-line strings, the ids of
// the last selection and the modeler's bulletins.
#include "HostTestSupport.h"

#include <mfc/MessageBox.h>

#include <drawing/Db.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbLine.h>

namespace {

using ListingServices = HostTest;

OdDbObjectId addListedLine(double y) {
  OdDbBlockTableRecordPtr space =
      kvDocManagerPtr()->curDocument()->database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, y, 0));
  line->setEndPoint(OdGePoint3d(10, y, 0));
  return space->appendOdDbEntity(line);
}

TEST_F(ListingServices, ScreenSwitchesAndPagingAreRecorded) {
  EXPECT_EQ(kvedTextScr(), RTNORM);
  EXPECT_EQ(kvedSetPrintfPageMode(1), RTNORM);
  EXPECT_EQ(kvedSetPrintfPageMode(0), RTNORM);
  EXPECT_EQ(kvedGraphScr(), RTNORM);
  const std::vector<std::wstring> expected = {L"text", L"page on", L"page off", L"graphics"};
  EXPECT_EQ(zarnScreenLog(), expected);
  restartSession();
  EXPECT_TRUE(zarnScreenLog().empty()) << "a new session forgets them";
}

TEST_F(ListingServices, AListingIsCancelledOnlyWhenATestSaysSoAndPagingIsOn) {
  kvedSetPrintfPageMode(1);
  EXPECT_EQ(kvedListCancelled(), 0) << "the host never cancels by itself";
  zarnSetListCancelled(true);
  EXPECT_EQ(kvedListCancelled(), 1);
  kvedSetPrintfPageMode(0);
  EXPECT_EQ(kvedListCancelled(), 0) << "no paging, no page prompt to cancel at";
  restartSession();
  kvedSetPrintfPageMode(1);
  EXPECT_EQ(kvedListCancelled(), 0) << "a new session starts uncancelled";
}

TEST_F(ListingServices, AnAlertIsAMessageBoxWithOk) {
  zarnClearMessageBoxRecords();
  EXPECT_EQ(kvedAlert(L"\"x.mpr\"\n无法打开文件"), RTNORM);
  const std::vector<ZarnMessageBoxRecord> boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"\"x.mpr\"\n无法打开文件");
  EXPECT_EQ(boxes[0].type & 0xF, static_cast<UINT>(MB_OK));
  EXPECT_EQ(kvedAlert(nullptr), RTERROR);
}

TEST_F(ListingServices, AFullStringTakesTheRestOfTheLineWithItsSpaces) {
  input(L"my report name\n");
  wchar_t text[64] = {};
  ASSERT_EQ(kvedGetFullString(1, L"Name: ", text, 64), RTNORM);
  EXPECT_STREQ(text, L"my report name");
  EXPECT_EQ(zarnPromptLog().back().function, L"kvedGetFullString");
  wchar_t small[3] = {};
  input(L"long\nok\n");
  ASSERT_EQ(kvedGetFullString(1, L"Name: ", small, 3), RTNORM) << "too long is asked again";
  EXPECT_STREQ(small, L"ok");
  EXPECT_EQ(kvedGetFullString(1, L"Name: ", small, 0), RTERROR);
}

TEST_F(ListingServices, TheCurrentSelectionSetIsTheLastSelection) {
  OdArray<OdDbObjectId> ids;
  ASSERT_EQ(kvedGetCurrentSelectionSet(ids), eOk);
  EXPECT_TRUE(ids.isEmpty());
  const OdDbObjectId a = addListedLine(0), b = addListedLine(5);
  (void)a;
  AdsName set = {0, 0};
  input(L"ALL\n\n");
  ASSERT_EQ(kvedSSGet(nullptr, nullptr, nullptr, nullptr, set), RTNORM);
  kvedSSFree(set);
  ASSERT_EQ(kvedGetCurrentSelectionSet(ids), eOk);
  ASSERT_EQ(ids.length(), 2u);
  EXPECT_EQ(ids[1], b);
}

TEST_F(ListingServices, DeletingTheModelersBulletinsIsCounted) {
  const long before = zarnModelerBulletinsDeletions();
  EXPECT_EQ(kvdbAcisDeleteModelerBulletins(), RTNORM);
  EXPECT_EQ(zarnModelerBulletinsDeletions(), before + 1);
}

}  // namespace
