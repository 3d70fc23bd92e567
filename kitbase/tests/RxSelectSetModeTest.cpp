// The mode string built from the options, and the process-wide callbacks
// that an interactive selection installs for its host call only.
#include "RxSelectSetTestSupport.h"

#include <functional>
#include <ostream>

namespace {

// A handler that does nothing. The mode cases need just a non-null pointer, since a null handler
// adds no flag.
resbuf* ignoreInput(const wchar_t*) { return nullptr; }

// One row of the table: options prepares the set, select runs one kind of selection, and mode is
// the exact string the host must then have received.
struct ModeCase {
  const char* name;
  std::function<void(RxSelectSet&)> options;
  std::function<int(RxSelectSet&)> select;
  const wchar_t* mode;
};
// Test listings name the case, not its bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

int interactive(RxSelectSet& set) { return set.userSelect(nullptr); }
// Calls the overload with two prompts. An empty and a null prompt are enough to take that path,
// which adds ":$" to the mode.
int ownPrompts(RxSelectSet& set) { return set.userSelect(nullptr, L"", nullptr); }
int implied(RxSelectSet& set) { return set.impliedSelect(); }
int atPoint(RxSelectSet& set) { return set.pointSelect(OdGePoint3d(0.5, 0.5, 0)); }

// Turns on each option that adds to the mode string. Single-only and once-only both write ":S",
// which is why the expected string has it twice in a row.
void everyOption(RxSelectSet& set) {
  set.setSingleOnly(true, true);
  set.setOnceOnly(true);
  set.setAllowDuplicate(true);
  set.setAllAtPickBox(true);
  set.setFilterLockedLayer(true, true);
  set.setRejectNonCurrentSpace(true);
  set.setRejectPaperSpaceViewport(true);
  set.SetViewportEntity(true);
  set.setSubentity(true);
  set.setArea(true);
  set.setKeywordCallback(L"Mine", ignoreInput);
  set.setOtherCallback(ignoreInput);
}

// The order of the flags is part of what is checked, so each string is compared whole. An option
// that depends on another adds nothing alone: allowing Last without single-only leaves a bare "_".
const ModeCase kModes[] = {
    {"NoOptions", [](RxSelectSet&) {}, interactive, L"_"},
    {"SingleOnly", [](RxSelectSet& s) { s.setSingleOnly(true, false); }, interactive, L"_+.:S"},
    {"SingleOnlyAllowingLast", [](RxSelectSet& s) { s.setSingleOnly(true, true); }, interactive, L"_+L+.:S"},
    {"LastAloneAddsNothing", [](RxSelectSet& s) { s.setSingleOnly(false, true); }, interactive, L"_"},
    {"LockedLayers", [](RxSelectSet& s) { s.setFilterLockedLayer(true, false); }, interactive, L"_:L"},
    {"LockedLayersAndWorkSet", [](RxSelectSet& s) { s.setFilterLockedLayer(true, true); }, interactive,
     L"_:L:R"},
    {"SingleLockedKeywords",
     [](RxSelectSet& s) {
       // Traced through: single-only with Last gives "+L+.:S", locked layers add ":L" and the
       // keyword handler adds ":K", all after the leading "_".
       s.setSingleOnly(true, true);
       s.setFilterLockedLayer(true, false);
       s.setKeywordCallback(L"Mine", ignoreInput);
     },
     interactive, L"_+L+.:S:L:K"},
    {"KeywordsWithoutHandler", [](RxSelectSet& s) { s.setKeywordCallback(L"Mine", nullptr); }, interactive,
     L"_"},
    {"OtherInput", [](RxSelectSet& s) { s.setOtherCallback(ignoreInput); }, interactive, L"_:?"},
    {"EveryOptionInOrder", everyOption, interactive, L"_+L+.:S:S:D:E:L:R:C:P:T:N:U:A:K:?"},
    {"OwnPromptsOnceOnly", [](RxSelectSet& s) { s.setOnceOnly(true); }, ownPrompts, L"_:S:$"},
    {"ImpliedHasNoUnderscore",
     [](RxSelectSet& s) {
       // The same options as in SingleLockedKeywords, so the two strings differ in their first
       // character alone: "I" replaces "_".
       s.setSingleOnly(true, true);
       s.setFilterLockedLayer(true, false);
       s.setKeywordCallback(L"Mine", ignoreInput);
     },
     implied, L"I+L+.:S:L:K"},
    {"PointSelection", [](RxSelectSet& s) { s.setRejectNonCurrentSpace(true); }, atPoint, L"_:C"},
};

class ModeString : public SelectionTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeString, IsBuiltFromTheOptionsInTheirFixedOrder) {
  addLine(0);
  // Cases that ask the user end at this Enter. The selected members do not matter, since the mode
  // alone is compared.
  input(L"\n");  // Enter at the interactive selections
  RxSelectSet set;
  GetParam().options(set);
  GetParam().select(set);
  EXPECT_EQ(lastMode(), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Options, ModeString, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, ControlBitsFollowTheirOptions) {
  const struct {
    std::function<void(RxSelectSet&)> options;
    unsigned bits;
  } cases[] = {
      {[](RxSelectSet&) {}, 0u},
      {[](RxSelectSet& s) { s.setSimple(true); }, 0x10000000u},
      {[](RxSelectSet& s) { s.setNoPromptInReactor(true); }, 0x8000000u},
      {[](RxSelectSet& s) { s.setPalse(true); }, 0x2000000u},
      {[](RxSelectSet& s) {
         // The bits are independent and add up: 0x10000000 + 0x8000000 + 0x2000000 = 0x1A000000.
         s.setSimple(true);
         s.setNoPromptInReactor(true);
         s.setPalse(true);
       },
       0x1A000000u},
  };
  for (const auto& c : cases) {
    input(L"\n");
    // A new set for each case, so that no option carries over from the case before.
    RxSelectSet set;
    c.options(set);
    set.userSelect(nullptr);
    EXPECT_EQ(lastControlBits(), c.bits);
  }
}

// What the host's callbacks were while the selection ran, seen from inside.
struct SeenDuringSelection {
  KvSSInputCallback keyword = nullptr;
  KvSSInputCallback other = nullptr;
  std::wstring text;
};
// Global because the host takes plain function pointers, which cannot carry a pointer to the test.
// SetUp resets it for each test.
SeenDuringSelection seen;

resbuf* outerKeyword(const wchar_t*) { return nullptr; }
resbuf* outerOther(const wchar_t*) { return nullptr; }

// As the system's commands answer a keyword: note it, end the selection.
resbuf* onKeyword(const wchar_t* keyword) {
  kvedSSGetKwordCallbackPtr(&seen.keyword);
  kvedSSGetOtherCallbackPtr(&seen.other);
  seen.text = keyword;
  return odutNewRb(RTENAME);
}

// Puts recognisable callbacks in place before each test and checks in TearDown that they are back.
// Each test in the suite therefore also tests the restoring, without a line of its own for it.
class SelectionCallbacks : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    seen = {};
    // Non-null on purpose: with null here, restoring the old callback and merely clearing it would
    // look the same.
    kvedSSSetKwordCallbackPtr(outerKeyword);
    kvedSSSetOtherCallbackPtr(outerOther);
  }
  void TearDown() override {
    KvSSInputCallback keyword = nullptr, other = nullptr;
    kvedSSGetKwordCallbackPtr(&keyword);
    kvedSSGetOtherCallbackPtr(&other);
    EXPECT_EQ(keyword, outerKeyword) << "the host's keyword callback is put back";
    EXPECT_EQ(other, outerOther) << "the host's other callback is put back";
    // Cleared after the checks, so the outer callbacks do not reach tests of other suites.
    kvedSSSetKwordCallbackPtr(nullptr);
    kvedSSSetOtherCallbackPtr(nullptr);
    SelectionTest::TearDown();
  }
};

TEST_F(SelectionCallbacks, AreInstalledOnlyForTheHostCall) {
  addLine(0);
  input(L"Mine\n");
  RxSelectSet set;
  set.setKeywordCallback(L"Mine", onKeyword);
  EXPECT_EQ(set.userSelect(nullptr), RxSelectSet::kSelNone) << "a keyword is no selection";
  EXPECT_EQ(seen.text, L"Mine");
  EXPECT_EQ(seen.keyword, onKeyword);
  EXPECT_EQ(seen.other, outerOther) << "a callback the set lacks leaves the host's";
  // Although the status is kSelNone, the object holds a host set of length 0, so later calls have
  // something to work on.
  EXPECT_TRUE(set.isInited()) << "an empty set to work with";
  EXPECT_EQ(set.length(), 0);
}

TEST_F(SelectionCallbacks, AreInstalledForOwnPromptsToo) {
  input(L"Mine\n");
  RxSelectSet set;
  set.setKeywordCallback(L"Mine", onKeyword);
  set.setOtherCallback(ignoreInput);
  // Enters through the other overload, with both callbacks set this time, so neither of the outer
  // ones may be seen.
  set.userSelect(L"Pick: ", L"Unpick: ");
  EXPECT_EQ(seen.keyword, onKeyword);
  EXPECT_EQ(seen.other, ignoreInput);
}

TEST_F(SelectionCallbacks, AreNotInstalledByTheFixedModes) {
  addLine(0);
  RxSelectSet set;
  set.setKeywordCallback(L"Mine", onKeyword);
  EXPECT_EQ(set.allSelect(), RxSelectSet::kSelNormal);
  // The handler would add ":K" in an interactive selection. The bare "_A" shows that a fixed mode
  // leaves the option out.
  EXPECT_EQ(lastMode(), L"_A");
}

// The keyword list the last selection prompt offered.
std::wstring offeredKeywords() {
  const std::vector<ZarnPromptRecord>& log = zarnPromptLog();
  return log.empty() ? L"(no prompt)" : log.back().keywords;
}

TEST_F(SelectionTest, KeywordsAreOfferedOnlyWithAHandler) {
  input(L"\n");
  RxSelectSet set;
  set.setKeywordCallback(L"Mine", nullptr);
  EXPECT_EQ(set.userSelect(nullptr), RxSelectSet::kSelEmpty);
  EXPECT_EQ(offeredKeywords(), L"");

  input(L"\n");
  set.setKeywordCallback(L"Mine", ignoreInput);
  set.userSelect(nullptr);
  EXPECT_EQ(offeredKeywords(), L"Mine");

  input(L"\n");
  // The handler stays valid here, so the empty result comes from the null list alone. The earlier
  // "Mine" must not survive in the set.
  set.setKeywordCallback(nullptr, ignoreInput);
  set.userSelect(nullptr);
  EXPECT_EQ(offeredKeywords(), L"") << "a null list empties the keywords";
}

TEST_F(SelectionTest, OwnPromptsFallBackToTheDefaults) {
  input(L"\n");
  RxSelectSet set;
  // Null and the empty string both count as no prompt. The default text appears, yet ":$" stays in
  // the mode because the overload was still the one with prompts.
  EXPECT_EQ(set.userSelect(nullptr, L"", nullptr), RxSelectSet::kSelEmpty);
  EXPECT_NE(zarnCommandLine().text().find(L"选择对象: "), std::wstring::npos);
  EXPECT_NE(lastMode().find(L":$"), std::wstring::npos);

  input(L"\n");
  set.userSelect(L"Pick the walls: ", nullptr);
  EXPECT_NE(zarnCommandLine().text().find(L"Pick the walls: "), std::wstring::npos);
}

}  // namespace
