// The drawing information a document device reads at every page: the
// user, the plot time, the sheet's name or the drawing's title, and the
// drawing's properties in their fixed order.
#include "PrintcoreTestSupport.h"

#include <printcore/engine/DrawingInfo.h>

#include <drawing/DbLayoutManager.h>
#include <drawing/DbSummaryInfo.h>
#include <win32/UserName.h>

#include <ctime>
#include <functional>
#include <regex>
#include <ostream>
#include <string>

namespace {

// Checks what a document device is told about the drawing being plotted. A test prepares the
// database or the layout, hands the layout's id to a KvDrawingInfo and reads back the title and
// the numbered properties. Properties are gathered per page: marking the object makes the next
// collection replace the earlier set. The user and the plot time come from the process and need no
// layout. The edge cases are a table of pairs, one function that prepares and one that checks.
class DrawingInfo : public PrintcoreTest {
 protected:
  OdDbObjectId layout1() const { return OdDbLayoutManager::findLayoutNamed(db, L"Layout1"); }

  // tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2. With
  // tm_isdst at -1, mktime itself decides whether summer time applies, and 14:07 stays 14:07 in
  // the local zone.
  static std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    when.tm_isdst = -1;
    return std::mktime(&when);
  }
};

TEST_F(DrawingInfo, PropertiesComeInTheirFixedOrderWithTheDrawingsValues) {
  OdDbDatabaseSummaryInfo summary;
  summary.title = L"Bridge";
  summary.subject = L"Deck";
  summary.author = L"Wen";
  summary.keywords = L"steel";
  summary.comments = L"draft";
  summary.customEntries.push_back({L"Client", L"City"});
  summary.customEntries.push_back({L"Stage", L"2"});
  oddbPutSummaryInfo(db, summary);
  oddbSetDrawingTimes(db, localTime(2024, 3, 5, 14, 7, 9), localTime(2025, 11, 30, 9, 0, 1));
  db->setFilename(L"C:\\jobs\\bridge.dwg");

  KvDrawingInfo info;
  info.setLayoutId(layout1());
  // Twelve fixed properties plus the two custom entries, which follow the fixed ones in the order
  // they were added.
  ASSERT_EQ(info.propertyCount(), 14);
  const wchar_t* names[] = {L"Author",      L"Comments",   L"Copyright",   L"Creation Time",     L"Creator",
                            L"Description", L"File Name",  L"Keywords",    L"Layout Name",       L"Modification Time",
                            L"Subject",     L"Title",      L"Client",      L"Stage"};
  const wchar_t* values[] = {L"Wen",    L"draft",      L"",        L"03/05/2024 02:07:09 PM", L"Tessarix Zarn",
                             L"Bridge", L"bridge.dwg", L"steel",   L"Layout1",                L"11/30/2025 09:00:01 AM",
                             L"Deck",   L"Bridge",     L"City",    L"2"};
  for (int i = 0; i < 14; ++i) {
    HI_Property* entry = info.propertyAt(i);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::wstring(entry->name()), names[i]);
    EXPECT_EQ(std::wstring(entry->value()), values[i]) << names[i];
    EXPECT_EQ(std::wstring(entry->group()), L"Tessarix Drawing");
  }
  EXPECT_EQ(std::wstring(info.title()), L"Bridge");
}

TEST_F(DrawingInfo, TheUserAndThePlotTimeOfTheProcess) {
  KvDrawingInfo info;
  wchar_t user[256] = {};
  // Goes in as the buffer's capacity in characters; GetUserNameW overwrites it with the length it
  // used.
  DWORD size = 256;
  ASSERT_TRUE(GetUserNameW(user, &size));
  EXPECT_EQ(std::wstring(info.userName()), user);
  const std::wstring time = info.plotTime();
  // The moment of the test cannot be known in advance, so only the form of the text is checked.
  EXPECT_TRUE(std::regex_match(time, std::wregex(L"\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d (AM|PM)"))) << time;
  EXPECT_EQ(std::wstring(info.plotTimeText()), time);
}

// act brings the information into the state to test, and check reads it afterwards. Both get the
// same object, which is new for each case.
struct InfoCase {
  const char* name;
  std::function<void(OdDbDatabase*, KvDrawingInfo&, OdDbObjectId)> act;
  std::function<void(KvDrawingInfo&)> check;
};

// Failures name the case, not its bytes.
void PrintTo(const InfoCase& which, std::ostream* out) { *out << which.name; }

class DrawingInfoCases : public DrawingInfo, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(DrawingInfoCases, AnswersTheDevice) {
  KvDrawingInfo info;
  GetParam().act(db, info, layout1());
  GetParam().check(info);
}

// Returns the first property of that name. The marker for an absent one differs from an empty
// string, so a property that is listed without a value can be told from one that is not listed.
std::wstring valueNamed(KvDrawingInfo& info, const wchar_t* name) {
  for (int i = 0; i < info.propertyCount(); ++i) {
    if (std::wstring(info.propertyAt(i)->name()) == name) return info.propertyAt(i)->value();
  }
  return L"<missing>";
}

INSTANTIATE_TEST_SUITE_P(
    Edges, DrawingInfoCases,
    ::testing::Values(
        InfoCase{"WithoutATitleTheLayoutNameIsTheTitle",
                 [](OdDbDatabase*, KvDrawingInfo& info, OdDbObjectId layout) { info.setLayoutId(layout); },
                 [](KvDrawingInfo& info) {
                   // The drawing has no title here, so the layout's name stands in for it in all
                   // three places.
                   EXPECT_EQ(std::wstring(info.title()), L"Layout1");
                   EXPECT_EQ(valueNamed(info, L"Description"), L"Layout1");
                   EXPECT_EQ(valueNamed(info, L"Title"), L"Layout1");
                 }},
        InfoCase{"IndexMinusOneAndTheCountAnswerNull",
                 [](OdDbDatabase*, KvDrawingInfo& info, OdDbObjectId layout) { info.setLayoutId(layout); },
                 [](KvDrawingInfo& info) {
                   // Without custom entries only the twelve fixed properties remain, so 0 to 11
                   // are valid and the indexes just outside, -1 and 12, give null.
                   const int count = info.propertyCount();
                   EXPECT_EQ(count, 12);
                   EXPECT_EQ(info.propertyAt(-1), nullptr);
                   EXPECT_EQ(info.propertyAt(count), nullptr);
                   EXPECT_NE(info.propertyAt(count - 1), nullptr);
                 }},
        InfoCase{"TheSheetNameStaysForTheFollowingPages",
                 [](OdDbDatabase*, KvDrawingInfo& info, OdDbObjectId layout) {
                   info.setLayoutId(layout);
                   // The sheet's name takes precedence in title() only and outlives a new
                   // collection; the Title property still comes from the drawing.
                   info.setSheetName(L"Sheet A-1");
                   info.markForCollection();
                   info.collect();  // the next page
                 },
                 [](KvDrawingInfo& info) {
                   EXPECT_EQ(std::wstring(info.title()), L"Sheet A-1");
                   EXPECT_EQ(valueNamed(info, L"Title"), L"Layout1") << "the drawing's title is unchanged";
                 }},
        InfoCase{"EachPageCollectsOneSetOfProperties",
                 [](OdDbDatabase*, KvDrawingInfo& info, OdDbObjectId layout) {
                   info.setLayoutId(layout);
                   info.collect();
                   // A second collection has to replace the first set: appending to it would give
                   // 24 properties instead of 12.
                   info.markForCollection();
                   info.collect();
                 },
                 [](KvDrawingInfo& info) { EXPECT_EQ(info.propertyCount(), 12); }},
        InfoCase{"ANewLayoutIsReadAtTheNextCollection",
                 [](OdDbDatabase* db, KvDrawingInfo& info, OdDbObjectId layout) {
                   info.setLayoutId(layout);
                   info.collect();
                   info.setLayoutId(OdDbLayoutManager::findLayoutNamed(db, L"Model"));
                   // The first layout has already been collected, so the new one is read only
                   // after this mark. collect() is not called again: reading the properties in the
                   // check is enough to gather them.
                   info.markForCollection();
                 },
                 [](KvDrawingInfo& info) { EXPECT_EQ(valueNamed(info, L"Layout Name"), L"Model"); }},
        InfoCase{"WithoutALayoutOnlyTheUserAndTime",
                 [](OdDbDatabase*, KvDrawingInfo&, OdDbObjectId) {},
                 [](KvDrawingInfo& info) {
                   // With no layout there is no drawing to read from, which leaves the properties
                   // and the title empty, but the plot time is still there.
                   EXPECT_EQ(info.propertyCount(), 0);
                   EXPECT_EQ(std::wstring(info.title()), L"");
                   EXPECT_NE(std::wstring(info.plotTime()), L"");
                 }},
        InfoCase{"ANewDrawingHasNoFileName",
                 [](OdDbDatabase*, KvDrawingInfo& info, OdDbObjectId layout) { info.setLayoutId(layout); },
                 [](KvDrawingInfo& info) {
                   // The property is present and empty, since an absent one would give
                   // "<missing>". Creator does not depend on the drawing having been saved.
                   EXPECT_EQ(valueNamed(info, L"File Name"), L"");
                   EXPECT_EQ(valueNamed(info, L"Creator"), L"Tessarix Zarn");
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
