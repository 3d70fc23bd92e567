/*
 * Exercises linked lists of result buffers: building them from argument lists, copying, releasing,
 * and the string and byte helpers they rest on. A buffer owns its text or binary chunk, so
 * releasing a list frees those along with the links, and copies must not share them. The fixture
 * notes the live buffer and heap block counts before each test and compares them afterwards, which
 * makes each of its tests a leak check too. A separate test maps group codes to their data types.
 */
#include <drawing/DwgDataType.h>
#include <drawing/OdAlloc.h>
#include <drawing/ResBuf.h>

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>

namespace {

// Every test must give back each buffer, text and chunk it made.
class ResBufTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counts are compared with these starting values, not with zero, so blocks that were alive
    // before the test do not matter.
    buffersBefore = odutRbLiveCount();
    blocksBefore = odrxAllocCount();
  }
  // This also runs when an ASSERT ends a test early; a list not yet released then shows up here as
  // a further failure.
  void TearDown() override {
    EXPECT_EQ(odutRbLiveCount(), buffersBefore);
    EXPECT_EQ(odrxAllocCount(), blocksBefore);
  }
  long buffersBefore = 0;
  long blocksBefore = 0;
};

// Follows the links to the end; a null list counts as 0.
int lengthOf(const resbuf* list) {
  int count = 0;
  for (; list; list = list->rbnext)
    ++count;
  return count;
}

TEST_F(ResBufTest, BuildsAListOfEveryValueType) {
  double point[3] = {1.0, 2.0, 3.0};
  long name[2] = {7, 8};
  char bytes[] = {1, 2, 3};
  tdx_binary chunk = {3, bytes};
  OdChar text[] = L"text";
  // Arguments come as a type followed by its value, and a 0 in the place of a type ends the list.
  // RTLB and RTLE stand alone without a value, yet each still gets a buffer of its own, giving 12.
  resbuf* list = odutBuildList(RTREAL, 1.5, RTSHORT, -2, RTLONG, 70000, RTSTR, text, RT3DPOINT,
                               point, RTPOINT, point, RTENAME, name, RTLB, RTANG, 0.5, RTLE,
                               RTBINARY, &chunk, RTINT64, static_cast<OdInt64>(1) << 40, 0);
  // Both checks are ASSERTs because the walk below follows rbnext without testing it.
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(lengthOf(list), 12);

  resbuf* rb = list;
  EXPECT_EQ(rb->restype, RTREAL);
  EXPECT_EQ(rb->resval.rreal, 1.5);
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.rint, -2);
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.rlong, 70000);
  rb = rb->rbnext;
  EXPECT_STREQ(rb->resval.rstring, L"text");
  EXPECT_NE(rb->resval.rstring, text);  // a copy of its own
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.rpoint[2], 3.0);
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.rpoint[1], 2.0);
  EXPECT_EQ(rb->resval.rpoint[2], 0.0);  // a 2D point takes x and y only
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.rlname[1], 8);
  rb = rb->rbnext;
  EXPECT_EQ(rb->restype, RTLB);
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.rreal, 0.5);
  rb = rb->rbnext;
  EXPECT_EQ(rb->restype, RTLE);
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.rbinary.clen, 3);
  EXPECT_EQ(std::memcmp(rb->resval.rbinary.buf, bytes, 3), 0);
  EXPECT_NE(rb->resval.rbinary.buf, bytes);
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.mnInt64, static_cast<OdInt64>(1) << 40);
  EXPECT_EQ(rb->rbnext, nullptr);

  EXPECT_EQ(odutRelRb(list), RTNORM);
}

TEST_F(ResBufTest, BuildsFilterListsOfGroupCodes) {
  double center[3] = {0.0, 0.0, 0.0};
  // Plain group codes serve as types here, and the code decides how its value is read: 40 a real,
  // 62 a short, 90 a long. Group 0 needs RTDXF0, since a bare 0 would end the list.
  resbuf* list = odutBuildList(-4, L"<OR", RTDXF0, L"SPLINE", RTDXF0, L"HELIX", -4, L"OR>", 8,
                               L"0", 10, center, 40, 2.5, 62, 1, 90, 5, 1000, L"x", 0);
  ASSERT_EQ(lengthOf(list), 10);
  EXPECT_EQ(list->restype, -4);
  EXPECT_STREQ(list->resval.rstring, L"<OR");
  EXPECT_EQ(list->rbnext->restype, 0);  // RTDXF0 stands for group 0
  EXPECT_STREQ(list->rbnext->resval.rstring, L"SPLINE");
  resbuf* rb = list;
  // Six steps pass the buffers of -4, 0, 0, -4, 8 and 10 and stop at 40.
  for (int i = 0; i < 6; ++i)
    rb = rb->rbnext;
  EXPECT_EQ(rb->restype, 40);
  EXPECT_EQ(rb->resval.rreal, 2.5);
  EXPECT_EQ(rb->rbnext->resval.rint, 1);
  EXPECT_EQ(rb->rbnext->rbnext->resval.rlong, 5);
  odutRelRb(list);
}

TEST_F(ResBufTest, AnUnknownTypeGivesNullAndLeaksNothing) {
  // The string buffer already exists when 4999 is refused, so the failing build has to release it;
  // TearDown checks that it did.
  EXPECT_EQ(odutBuildList(RTSTR, L"kept until failure", 4999, 1, 0), nullptr);
  // A list without entries is null as well, so null alone does not tell failure from empty.
  EXPECT_EQ(odutBuildList(0), nullptr);
}

TEST_F(ResBufTest, ReleasingFreesTheChainWithItsTexts) {
  resbuf* head = odutNewRb(RTSTR);
  // The text must come from the library's own allocator, because releasing the chain frees it; a
  // literal could not be given back that way.
  head->resval.rstring = odutNewString(L"owned");
  resbuf* chunk = odutNewRb(RTBINARY);
  chunk->resval.rbinary.clen = 4;
  chunk->resval.rbinary.buf = static_cast<char*>(odutNewBuffer(4));
  head->rbnext = chunk;
  chunk->rbnext = odutNewRb(1000);  // a text group code with no text yet
  chunk->rbnext->rbnext = odutNewRb(RTVOID);
  chunk->rbnext->rbnext->resval.mnPtr = &head;  // a pointer is not freed
  // Four links make four buffers; the text and the chunk are not part of this count but of the
  // block count.
  EXPECT_EQ(odutRbLiveCount(), buffersBefore + 4);
  odutRelRb(head);
  EXPECT_EQ(odutRelRb(nullptr), RTNORM);
}

TEST_F(ResBufTest, NewBuffersAreZeroedAndUnlinked) {
  resbuf* rb = odutNewRb(RT3DPOINT);
  EXPECT_EQ(rb->restype, RT3DPOINT);
  EXPECT_EQ(rb->rbnext, nullptr);
  EXPECT_EQ(rb->resval.rpoint[0], 0.0);
  EXPECT_EQ(rb->resval.rpoint[2], 0.0);
  odutRelRb(rb);
}

TEST_F(ResBufTest, DuplicatesDeeply) {
  char bytes[] = {9, 8};
  tdx_binary chunk = {2, bytes};
  resbuf* list = odutBuildList(RTSTR, L"a", RTBINARY, &chunk, RTSHORT, 3, 0);
  // If the copy shared a text or chunk with its source, releasing both lists would free it twice.
  resbuf* copy = odutRbDup(list);
  ASSERT_EQ(lengthOf(copy), 3);
  EXPECT_NE(copy->resval.rstring, list->resval.rstring);
  EXPECT_STREQ(copy->resval.rstring, L"a");
  EXPECT_NE(copy->rbnext->resval.rbinary.buf, list->rbnext->resval.rbinary.buf);
  EXPECT_EQ(copy->rbnext->resval.rbinary.buf[1], 8);
  EXPECT_EQ(copy->rbnext->rbnext->resval.rint, 3);
  odutRelRb(list);
  EXPECT_STREQ(copy->resval.rstring, L"a");  // survives the original
  odutRelRb(copy);
  EXPECT_EQ(odutRbDup(nullptr), nullptr);
}

TEST_F(ResBufTest, StringsAreCopiesOnTheLibraryHeap) {
  OdChar* copy = odutNewString(L"abc");
  EXPECT_STREQ(copy, L"abc");
  EXPECT_EQ(odrxAllocCount(), blocksBefore + 1);
  odutDelString(copy);
  // Null in gives null out without a block, so there is nothing to delete here.
  EXPECT_EQ(odutNewString(nullptr), nullptr);
  auto* bytes = static_cast<unsigned char*>(odutNewBuffer(8));
  EXPECT_EQ(bytes[7], 0);
  odutDelBuffer(bytes);
}

TEST(DwgDataTypeTest, ClassesGroupCodes) {
  // Neighbouring codes can differ in kind: 10 is a whole point but 20 a single real, and 330, 340
  // and 360 part soft pointers, hard pointers and hard owners. 150 and 5001 belong to no type.
  const struct {
    int code;
    OdDb::DwgDataType type;
  } cases[] = {
      {0, OdDb::kDwgText},        {5, OdDb::kDwgHandle},   {10, OdDb::kDwg3Real},
      {20, OdDb::kDwgReal},       {40, OdDb::kDwgReal},    {62, OdDb::kDwgInt16},
      {90, OdDb::kDwgInt32},      {160, OdDb::kDwgInt64},  {210, OdDb::kDwg3Real},
      {280, OdDb::kDwgInt8},      {310, OdDb::kDwgBChunk}, {330, OdDb::kDwgSoftPointerId},
      {340, OdDb::kDwgHardPointerId}, {360, OdDb::kDwgHardOwnershipId}, {1000, OdDb::kDwgText},
      {1004, OdDb::kDwgBChunk},   {1010, OdDb::kDwg3Real}, {1040, OdDb::kDwgReal},
      {1070, OdDb::kDwgInt16},    {1071, OdDb::kDwgInt32}, {-1, OdDb::kDwgSoftPointerId},
      {-4, OdDb::kDwgText},       {150, OdDb::kDwgNotRecognized}, {5001, OdDb::kDwgNotRecognized},
  };
  for (const auto& c : cases)
    EXPECT_EQ(oddbGroupCodeToType(c.code), c.type) << "group code " << c.code;
}

}  // namespace
