// Picking one object with keywords and the window fallback, and reading
// how a member was picked.
#include "RxSelectSetTestSupport.h"

#include <kitbase/utils/EntitySelectPlus.h>

#include <host/CommandLine.h>
#include <host/LispControl.h>

#include <drawing/DbAdsName.h>

#include <testing/TestLanguage.h>

#include <algorithm>

namespace {

// These tests feed scripted input to kvedEntSelPlus and check its return code, the members of the
// resulting set, the mode string and what was printed. The fixture's one set name, ss, receives
// the result and TearDown frees it, so a test that calls twice must free and zero it in between. A
// pick and a box window take different paths, and the last two tests read back through
// kvedGetSelectPoint how a member got in. Tests that choose no language expect the Chinese
// messages.
const wchar_t kInvalidWindow[] = L"窗口说明无效。\n";

class EntSelPlus : public SelectionTest {
 protected:
  // The set is freed before the base class takes its own state down. A name of two zeros means
  // there is no set, so a test that freed its set must also zero the name, or it would be freed
  // twice.
  void TearDown() override {
    if (ss[0] || ss[1]) kvedSSFree(ss);
    SelectionTest::TearDown();
  }
  // Lists the ids in the set's own order. The length starts at zero, so a call that sets no length
  // gives an empty list, and a member without an id is left out.
  std::vector<OdDbObjectId> members() {
    std::vector<OdDbObjectId> ids;
    long length = 0;
    kvedSSLength(ss, &length);
    for (long i = 0; i < length; ++i) {
      AdsName name = {0, 0};
      OdDbObjectId id;
      if (kvedSSName(ss, i, name) == RTNORM && oddbGetObjectId(id, name) == eOk) ids.push_back(id);
    }
    return ids;
  }
  // Searches the whole command line text, so messages from earlier calls count too unless the text
  // is cleared first.
  static size_t timesPrinted(const std::wstring& text) {
    const std::wstring all = zarnCommandLine().text();
    size_t count = 0;
    for (size_t at = all.find(text); at != std::wstring::npos; at = all.find(text, at + 1)) ++count;
    return count;
  }

  AdsName ss = {0, 0};
};

TEST_F(EntSelPlus, APickSelectsOneObjectWithTheModeAndItsSuffix) {
  const OdDbObjectId line = addLine(0);
  addLine(5);
  input(onLine(0).c_str());
  ASSERT_EQ(kvedEntSelPlus(L"\nPick one: ", L":L", nullptr, ss), RTNORM);
  EXPECT_EQ(members(), std::vector<OdDbObjectId>{line});
  // The caller's suffix L":L" comes directly after the fixed part of the mode; the second call,
  // with a null suffix, shows the fixed part alone.
  EXPECT_EQ(lastMode(), L":S:?:$:K:N-P-B:L");
  EXPECT_EQ(zarnPromptLog().back().prompt, L"\nPick one: ");
  kvedSSFree(ss);
  ss[0] = ss[1] = 0;
  input(onLine(5).c_str());
  ASSERT_EQ(kvedEntSelPlus(nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(lastMode(), L":S:?:$:K:N-P-B");
}

TEST_F(EntSelPlus, BoxAsksForTwoCornersAndSelectsWhatTheyHold) {
  const OdDbObjectId a = addLine(0);
  const OdDbObjectId b = addLine(2);
  addLine(20);
  // The blank line is an Enter at the second corner: it is refused once, and 4,2 then closes the
  // window. The lines at 0 and 2 lie within x from -1 to 4, the one at 20 does not.
  input(L"box\n-1,-1\n\n4,2\n");
  ASSERT_EQ(kvedEntSelPlus(L"\nPick: ", nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(members(), (std::vector<OdDbObjectId>{a, b}));
  EXPECT_EQ(timesPrinted(kInvalidWindow), 1u) << "Enter at the other corner asks again";
  EXPECT_EQ(lastMode(), L"_B");
}

TEST_F(EntSelPlus, BoxPromptsAndMessagesAreInTheUsersLanguage) {
  const struct {
    const char* language;
    const wchar_t* firstCorner;
    const wchar_t* otherCorner;
    const wchar_t* invalidWindow;
  } languages[] = {
      {"en", L"\nSpecify first corner: ", L"Specify opposite corner: ", L"Invalid window specification.\n"},
      {"zh-CN", L"\n指定第一个角点: ", L"指定对角点: ", kInvalidWindow},
  };
  addLine(0);
  for (const auto& l : languages) {
    ScopedLanguage language(l.language);
    // Without this, the count below would also include text printed in the previous round.
    zarnCommandLine().clear();
    input(L"box\n\n-1,-1\n4,2\n");
    ASSERT_EQ(kvedEntSelPlus(L"\nPick: ", nullptr, nullptr, ss), RTNORM) << l.language;
    kvedSSFree(ss);
    ss[0] = ss[1] = 0;
    std::vector<std::wstring> prompts;
    for (const auto& asked : zarnPromptLog()) prompts.push_back(asked.prompt);
    // The first corner is searched for in the list because later prompts follow it, while the
    // opposite corner must be the last thing asked.
    EXPECT_NE(std::find(prompts.begin(), prompts.end(), l.firstCorner), prompts.end()) << l.language;
    EXPECT_EQ(prompts.back(), l.otherCorner) << l.language;
    EXPECT_EQ(timesPrinted(l.invalidWindow), 1u) << "Enter at the first corner, " << l.language;
  }
}

TEST_F(EntSelPlus, ANumberEndsWithNothingSelected) {
  addLine(0);
  input(L"12.5");
  EXPECT_EQ(kvedEntSelPlus(L"\nPick: ", nullptr, nullptr, ss), RTNONE);
  EXPECT_TRUE(members().empty());
}

TEST_F(EntSelPlus, OtherTextIsRefusedAndAskedAgain) {
  const OdDbObjectId line = addLine(0);
  // The refused word is followed by a pick, which answers the repeated question and ends the call
  // with RTNORM.
  input((L"what\n" + onLine(0)).c_str());
  ASSERT_EQ(kvedEntSelPlus(L"\nPick: ", nullptr, L"\nOnly objects.", ss), RTNORM);
  EXPECT_EQ(members(), std::vector<OdDbObjectId>{line});
  EXPECT_EQ(timesPrinted(L"\nOnly objects."), 1u);
}

TEST_F(EntSelPlus, OtherTextDuringALispExpressionEndsIt) {
  addLine(0);
  // While this object lives, a Lisp expression counts as running. Refused text then ends the call
  // with RTREJ, so the input holds no second answer, and the null message falls back to the
  // built-in one.
  ZarnLispExpression lisp;
  input(L"what");
  EXPECT_EQ(kvedEntSelPlus(L"\nPick: ", nullptr, nullptr, ss), RTREJ);
  EXPECT_EQ(timesPrinted(L"\n*无效选择*\n"), 1u);
}

int acceptsEggs(const wchar_t* text) { return std::wstring(text) == L"Eggs" ? 1 : 0; }

TEST_F(EntSelPlus, TheCallersKeywordsGoToItsCallback) {
  addLine(0);
  input(L"Eggs");
  // The callback returns 1 for the keyword, and the call then ends with RTNONE and an empty set.
  EXPECT_EQ(kvedEntSelPlus(L"\nPick: ", nullptr, nullptr, ss, L"Eggs _Eggs", &acceptsEggs), RTNONE);
  EXPECT_TRUE(members().empty());
}

// Serves as a recognisable address to compare with; its result plays no part in the checks.
resbuf* sentinel(const wchar_t*) { return nullptr; }

TEST_F(EntSelPlus, TheHostsCallbacksArePutBack) {
  addLine(0);
  kvedSSSetKwordCallbackPtr(&sentinel);
  kvedSSSetOtherCallbackPtr(&sentinel);
  input(onLine(0).c_str());
  ASSERT_EQ(kvedEntSelPlus(L"\nPick: ", nullptr, nullptr, ss), RTNORM);
  // Both start as null, so a getter that wrote nothing would fail the comparisons.
  KvSSInputCallback keyword = nullptr, other = nullptr;
  kvedSSGetKwordCallbackPtr(&keyword);
  kvedSSGetOtherCallbackPtr(&other);
  EXPECT_EQ(keyword, &sentinel);
  EXPECT_EQ(other, &sentinel);
  // The callbacks belong to the host and not to a set, so they would stay in place for later
  // tests.
  kvedSSSetKwordCallbackPtr(nullptr);
  kvedSSSetOtherCallbackPtr(nullptr);
}

TEST_F(EntSelPlus, APicksPointDirectionAndMarkerAreReadBack) {
  addPolyline(0);
  input(L"1.5,0");
  ASSERT_EQ(kvedEntSelPlus(L"\nPick: ", nullptr, nullptr, ss), RTNORM);
  // The direction starts at 9,9,9 so that reading the Z axis proves it was written.
  double point[3] = {0, 0, 0}, direction[3] = {9, 9, 9};
  int marker = 0;
  ASSERT_EQ(kvedGetSelectPoint(ss, 0, point, direction, &marker), RTNORM);
  EXPECT_EQ(OdGePoint3d(point[0], point[1], point[2]), OdGePoint3d(1.5, 0, 0));
  EXPECT_EQ(OdGeVector3d(direction[0], direction[1], direction[2]), OdGeVector3d::kZAxis);
  EXPECT_EQ(marker, 2) << "the polyline's second segment";
  EXPECT_EQ(kvedGetSelectPoint(ss, 0, point, direction, nullptr), RTNORM);
  // The set holds one member, at index 0, so index 1 is past the end.
  EXPECT_EQ(kvedGetSelectPoint(ss, 1, point, direction, &marker), RTERROR);
}

TEST_F(EntSelPlus, AMemberNotPickedHasNoPickPoint) {
  addLine(0);
  input(L"box\n-1,-1\n4,2\n");
  ASSERT_EQ(kvedEntSelPlus(L"\nPick: ", nullptr, nullptr, ss), RTNORM);
  double point[3] = {7, 7, 7}, direction[3] = {0, 0, 0};
  EXPECT_EQ(kvedGetSelectPoint(ss, 0, point, direction, nullptr), RTNONE);
  // With RTNONE the point keeps its 7, yet the direction is still filled in with the Z axis.
  EXPECT_EQ(point[0], 7);
  EXPECT_EQ(OdGeVector3d(direction[0], direction[1], direction[2]), OdGeVector3d::kZAxis);
}

}  // namespace
