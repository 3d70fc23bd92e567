// The second selection set: its mode strings, how host answers map to its
// status, ERRNO through the free selection functions, transforms that leave
// viewports alone, deep clones; the database manager and block names.
#include "RxSelectSetTestSupport.h"

#include <kitbase/utils/KvxSelSetOpt.h>

#include <host/Editor.h>

#include <drawing/DbViewport.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

// Drives a selection-set class with scripted input and compares the mode string sent to the host,
// the status kept by the set and the members it ends up with. The tests prepare lines, set
// options, queue input and only then select, since options and input must be in place before the
// host is asked. Free functions that return an ERRNO value, and a database manager with helpers
// for block names, are checked in the same session. Tests of block names without a drawing have a
// fixture of their own.
resbuf* acceptNothing(const wchar_t*) { return nullptr; }

// A callback is a plain function pointer and can capture nothing, so what it hears goes through
// this global. A test has to clear it first.
std::wstring g_keywordHeard;
// Ends the selection at once, as a keyword that leaves it does.
resbuf* leaveOnKeyword(const wchar_t* keyword) {
  g_keywordHeard = keyword ? keyword : L"";
  // The answer is one entity name with both halves zero, thus no entity. A null answer, as from
  // acceptNothing, would not carry this request to leave.
  resbuf* leave = odutNewRb(RTENAME);
  leave->resval.rlname[0] = leave->resval.rlname[1] = 0;
  return leave;
}

class KvxSelSet : public SelectionTest {
 protected:
  void TearDown() override {
    // Destroys the test's set while the base fixture is still up. Left to the member's own
    // destructor, it would go only after SelectionTest::TearDown had run.
    set = std::make_unique<CjwKvxEDSelSetOpt>();
    SelectionTest::TearDown();
  }
  OdGePoint3d startOf(const OdDbObjectId& id) {
    OdDbLinePtr line = id.safeOpenObject();
    return line->startPoint();
  }
  static short errnoValue() {
    resbuf value{};
    EXPECT_EQ(kvedGetVar(L"ERRNO", &value), RTNORM);
    return value.resval.rint;
  }
  std::unique_ptr<CjwKvxEDSelSetOpt> set = std::make_unique<CjwKvxEDSelSetOpt>();
};

struct KvxModeCase {
  const char* name;
  std::function<void(CjwKvxEDSelSetOpt&)> options;
  // Chooses the overload of kvxedUserSelect that takes two prompts. Calling it is enough to add
  // ":$" to the mode, even when both prompts are null.
  bool ownPrompts;
  const wchar_t* mode;
};
// The test framework finds this by argument lookup and prints the case's name; without it a
// failing case would be shown as raw bytes.
void PrintTo(const KvxModeCase& c, std::ostream* os) { *os << c.name; }

const KvxModeCase kKvxModeCases[] = {
    {"Plain", [](CjwKvxEDSelSetOpt&) {}, false, L"_"},
    {"SingleWithLast", [](CjwKvxEDSelSetOpt& s) { s.kvxedSetSingleOnly(true, true); }, false, L"_+L+.:S"},
    {"SingleWithoutLast", [](CjwKvxEDSelSetOpt& s) { s.kvxedSetSingleOnly(true, false); }, false, L"_+.:S"},
    {"OwnPrompts", [](CjwKvxEDSelSetOpt&) {}, true, L"_:$"},
    {"EveryOptionInItsPlace",
     [](CjwKvxEDSelSetOpt& s) {
       // The setters are called in the reverse of the order in which their pieces appear: the
       // first one here yields the final ":?", the last one "+L+.:S". A mode string built in call
       // order would therefore fail.
       s.kvxedSetOtherCallback(acceptNothing);
       s.kvxedSetKeywordCallback(L"Local", acceptNothing);
       s.kvxedSetRejectPaperSpaceViewport(true);
       s.kvxedSetRejectNonCurrentSpace(true);
       s.kvxedSetFilterLockedLayer(true);
       s.kvxedSetAllAtPickBox(true);
       s.kvxedSetAllowDuplicate(true);
       s.kvxedSetSingleOnly(true, true);
     },
     true, L"_+L+.:S:$:D:E:L:C:P:K:?"},
};

class KvxSelSetModes : public KvxSelSet, public ::testing::WithParamInterface<KvxModeCase> {};

TEST_P(KvxSelSetModes, PiecesComeInTheirOrder) {
  addLine(0);
  GetParam().options(*set);
  // Picks at (0.5, 0.5); the empty line after it ends those selections that go on after one pick.
  input(L"0.5,0.5\n\n");
  const int status = GetParam().ownPrompts ? set->kvxedUserSelect(nullptr, nullptr) : set->kvxedUserSelect();
  EXPECT_EQ(status, CjwKvxEDSelSetOpt::kSelNormal);
  EXPECT_EQ(lastMode(), GetParam().mode);
  EXPECT_EQ(lastControlBits(), 0u) << "no control bits";
  EXPECT_EQ(set->kvxedSSLength(), 1);
}

INSTANTIATE_TEST_SUITE_P(Options, KvxSelSetModes, ::testing::ValuesIn(kKvxModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KvxSelSet, OwnPromptsDefaultToTheSelectionTexts) {
  input(L"\n");
  // An empty prompt counts as no prompt, just like a null one, so the user still sees the standard
  // text. The single Enter ends the selection at its first prompt, which makes the last log entry
  // the one to check.
  set->kvxedUserSelect(L"", nullptr);
  EXPECT_EQ(zarnPromptLog().back().prompt, L"\n选择对象: ");
}

TEST_F(KvxSelSet, KeywordsReachTheSetsCallbackForTheSelectionOnly) {
  addLine(0);
  g_keywordHeard.clear();
  set->kvxedSetKeywordCallback(L"Local", leaveOnKeyword);
  input(L"Local\n");
  // The typed keyword runs the callback, whose zero entity name ends the selection with nothing
  // picked. This gives kSelNone and not a cancel.
  EXPECT_EQ(set->kvxedUserSelect(L"\nPick or [Local]: ", nullptr), CjwKvxEDSelSetOpt::kSelNone);
  EXPECT_EQ(g_keywordHeard, L"Local");
  // Starts as a valid pointer, so the null seen below must have been written by the host. A
  // callback left installed would go on hearing the keywords of later selections.
  KvSSInputCallback installed = acceptNothing;
  kvedSSGetKwordCallbackPtr(&installed);
  EXPECT_EQ(installed, nullptr) << "the host's own callback is back";
}

TEST_F(KvxSelSet, ImpliedSelectionTakesNoOptions) {
  const OdDbObjectId line = addLine(0);
  AdsName name = {0, 0}, pickSet = {0, 0};
  oddbGetAdsName(name, line);
  ASSERT_EQ(kvedSSAdd(name, nullptr, pickSet), RTNORM);
  kvedSSSetFirst(pickSet, nullptr);
  // The pick set is freed before the selection that reads it, so the selection does not depend on
  // this name.
  kvedSSFree(pickSet);
  // Both options would add pieces to the mode of a user selection, "+L+.:S" and ":D". Here the
  // mode must stay a bare "_I".
  set->kvxedSetSingleOnly(true, true);
  set->kvxedSetAllowDuplicate(true);
  ASSERT_EQ(set->kvxedImpliedSelect(), CjwKvxEDSelSetOpt::kSelNormal);
  EXPECT_EQ(lastMode(), L"_I");
  OdDbObjectIdArray ids;
  EXPECT_EQ(set->kvxedSSAsIdArray(ids), RTNORM);
  EXPECT_EQ(ids, OdDbObjectIdArray{line});
}

// Every host answer but done, refused and cancelled leaves an empty set.
TEST_F(KvxSelSet, HostAnswersMapToTheStatus) {
  addLine(0);
  const struct {
    const char* name;
    const wchar_t* input;
    std::function<int(CjwKvxEDSelSetOpt&)> select;
    int status;
    long length;
  } cases[] = {
      {"done", nullptr, [](CjwKvxEDSelSetOpt& s) { return s.kvxedAllSelect(); }, CjwKvxEDSelSetOpt::kSelNormal, 1},
      {"Enter with nothing", L"\n", [](CjwKvxEDSelSetOpt& s) { return s.kvxedUserSelect(); },
       CjwKvxEDSelSetOpt::kSelNone, 0},
      {"a window on nothing", nullptr,
       [](CjwKvxEDSelSetOpt& s) { return s.kvxedWindowSelect({50, 50, 0}, {60, 60, 0}); },
       CjwKvxEDSelSetOpt::kSelNone, 0},
      {"input ran out", nullptr, [](CjwKvxEDSelSetOpt& s) { return s.kvxedUserSelect(); },
       CjwKvxEDSelSetOpt::kSelCancel, 0},
  };
  // One set object goes through all the cases, so each selection has to replace what the last one
  // left. The first case ends with one member and the second must bring the length back to 0.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    if (test.input)
      input(test.input);
    EXPECT_EQ(test.select(*set), test.status);
    // The status is kept as well as returned, so code that did not make the selection can still
    // ask for it.
    EXPECT_EQ(set->kvxedStatus(), test.status);
    EXPECT_EQ(set->kvxedSSLength(), test.length);
    AdsName name = {0, 0};
    set->kvxedGetSSName(name);
    // A length of 0 does not tell the two outcomes apart, but the name does: after kSelNone it
    // names a real set without members, after kSelCancel it is zero.
    EXPECT_EQ(name[0] != 0, test.status != CjwKvxEDSelSetOpt::kSelCancel) << "an empty set is held";
  }
}

TEST_F(KvxSelSet, MembersWithoutASetAnswerNone) {
  const OdDbObjectId line = addLine(0);
  AdsName name = {0, 0};
  oddbGetAdsName(name, line);
  // Filled beforehand, so that an array merely left untouched cannot pass for an emptied one.
  OdDbObjectIdArray ids{line};
  EXPECT_EQ(set->kvxedSSRemove(name), RTNONE);
  EXPECT_EQ(set->kvxedSSAdd(line), RTNONE);
  EXPECT_EQ(set->kvxedSSAsIdArray(ids), RTNONE);
  EXPECT_TRUE(ids.isEmpty()) << "the caller's array is emptied";

  ASSERT_EQ(set->kvxedCreateEmptySet(), CjwKvxEDSelSetOpt::kSelNormal);
  // With a set but no members the answer changes from RTNONE to RTERROR. Callers can thus tell no
  // set from an empty one, but must not take an empty set for success.
  EXPECT_EQ(set->kvxedSSAsIdArray(ids), RTERROR) << "no member";
  EXPECT_EQ(set->kvxedSSAdd(OdDbObjectId()), RTNORM) << "an id of no entity changes nothing";
  EXPECT_EQ(set->kvxedSSAdd(line), RTNORM);
  EXPECT_TRUE(set->kvxedSSMember(line));
  // The line was added by its object id and is removed by its entity name; both overloads have to
  // reach the same member.
  EXPECT_EQ(set->kvxedSSRemove(name), RTNORM);
  EXPECT_FALSE(set->kvxedSSMember(name));
}

TEST_F(KvxSelSet, PicksKeepTheirPointsAndMarkers) {
  addLine(0);
  ASSERT_EQ(set->kvxedPointSelect({0.5, 0.5, 0}), CjwKvxEDSelSetOpt::kSelNormal);
  OdGePoint3d pick;
  int marker = -1;
  EXPECT_TRUE(set->kvxedPickPointAt(0, pick));
  EXPECT_TRUE(pick.isEqualTo(OdGePoint3d(0.5, 0.5, 0)));
  // Only the presence of a marker is checked, not its value. The failing call after it asks for
  // index 1, one past the only member.
  EXPECT_TRUE(set->kvxedGsMarkAt(0, marker));
  EXPECT_FALSE(set->kvxedPickPointAt(1, pick));
}

// The free functions answer an error by its ERRNO.
TEST_F(KvxSelSet, ErrorsAreAnsweredByErrno) {
  addLine(0);
  const struct {
    const char* name;
    const wchar_t* input;
    std::function<int()> call;
    int result;
  } cases[] = {
      {"selection ended on Enter", L"\n",
       [] {
         AdsName ss = {0, 0};
         return kvxedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
       },
       52},
      {"a point on nothing", nullptr,
       [] {
         AdsName ss = {0, 0};
         const double point[3] = {50, 50, 0};
         return kvxedSSGet(nullptr, point, nullptr, nullptr, ss);
       },
       7},
      {"a fixed mode finding nothing", nullptr,
       [] {
         AdsName ss = {0, 0};
         const double a[3] = {50, 50, 0}, b[3] = {60, 60, 0};
         return kvxedSSGet(L"_W", a, b, nullptr, ss);
       },
       7},
      {"a pick on nothing", L"50,50",
       [] {
         AdsName entity = {0, 0};
         double point[3] = {};
         return kvxedEntSel(nullptr, entity, point);
       },
       7},
      {"Enter where it is not allowed", L"\n",
       [] {
         AdsName entity = {0, 0};
         double point[3] = {};
         // Forbids an empty answer for the next request only, so it has to come directly before
         // the call. The following case sends the same Enter without it and gets RTNONE.
         kvedInitGet(RSG_NONULL, nullptr);
         return kvxedEntSelPlus(nullptr, L"Unused", entity, point);
       },
       52},
      {"Enter allowed", L"\n",
       [] {
         AdsName entity = {0, 0};
         double point[3] = {};
         return kvxedEntSel(nullptr, entity, point);
       },
       RTNONE},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    if (test.input)
      input(test.input);
    EXPECT_EQ(test.call(), test.result);
  }
}

TEST_F(KvxSelSet, TransformsLeaveViewportsAlone) {
  setShortVar(L"TILEMODE", 0);
  // Layout space is current at this point, so the line is put into model space by name. The
  // selection below must reach both spaces.
  const OdDbObjectId line = addLine(0, db->getModelSpaceId());
  OdDbObjectId viewport;
  {
    OdDbBlockTableRecordPtr paper = db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    auto* frame = new OdDbViewport;
    frame->setCenterPoint(OdGePoint3d(5, 4, 0));
    frame->setWidth(10);
    frame->setHeight(8);
    viewport = paper->appendOdDbEntity(frame);
    // Appending leaves the new object open. Unless it is closed here, opening the viewport later
    // through its id would conflict with it.
    frame->close();
  }
  ASSERT_EQ(set->kvxedFilterOnlySelect(), CjwKvxEDSelSetOpt::kSelNormal);
  ASSERT_TRUE(set->kvxedSSMember(viewport));
  set->kvxedTransformBy(OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1)));
  EXPECT_EQ(startOf(line), OdGePoint3d(0, 0, 0)) << "not uniformly scaled";
  set->kvxedTransformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 7)));
  EXPECT_EQ(startOf(line), OdGePoint3d(0, 0, 7));
  // The viewport was confirmed as a member above, so its unchanged centre shows that the transform
  // passed over it while moving the line by 7.
  EXPECT_EQ(OdDbViewportPtr(viewport.safeOpenObject())->centerPoint(), OdGePoint3d(5, 4, 0));
  // Nothing is asserted here; the calls only have to return with a viewport among the members,
  // once for the marker -1 and once for 0.
  set->kvxedHilight(true, -1);
  set->kvxedHilight(false, 0);
}

TEST_F(KvxSelSet, DeepClonesComeFromOneOwnerAndAreMoved) {
  const OdDbObjectId a = addLine(0), b = addLine(5);
  // The line in paper space is there to be left out. Were it copied too, there would be three
  // clones.
  addLine(9, db->getPaperSpaceId());
  ASSERT_EQ(set->kvxedCreateEmptySet(), CjwKvxEDSelSetOpt::kSelNormal);
  OdDbObjectId space = db->getModelSpaceId();
  OdArray<OdDbObjectId> clones;
  EXPECT_FALSE(set->kvxedDeepClone(space, clones, OdGeMatrix3d::kIdentity)) << "nothing to copy";
  OdDbObjectId notABlock = a;
  EXPECT_FALSE(set->kvxedDeepClone(notABlock, clones, OdGeMatrix3d::kIdentity)) << "a line is no block";

  // Both spaces' lines; the first member fixes the owner whose lines are copied.
  ASSERT_EQ(set->kvxedFilterOnlySelect(), CjwKvxEDSelSetOpt::kSelNormal);
  OdDbObjectId first;
  ASSERT_TRUE(set->kvxedObjectIdAt(0, first));
  // The rest of the test depends on this: had the paper space line come first, it would decide the
  // owner and the two model space lines would be left behind.
  ASSERT_EQ(ownerOf(first), space);
  ASSERT_TRUE(set->kvxedDeepClone(space, clones, OdGeMatrix3d::translation(OdGeVector3d(0, 3, 0))));
  ASSERT_EQ(clones.length(), 2u);
  std::vector<double> starts;
  for (const OdDbObjectId& clone : clones) {
    EXPECT_EQ(ownerOf(clone), space);
    // Packs both coordinates into one number that can be sorted, as the order of the clones is not
    // fixed. The line at 5 moved up by 3 gives 5 + 100 * 3 = 305.
    starts.push_back(startOf(clone).x + 100 * startOf(clone).y);
  }
  std::sort(starts.begin(), starts.end());
  EXPECT_EQ(starts, (std::vector<double>{300, 305}));
  EXPECT_EQ(startOf(a), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(startOf(b), OdGePoint3d(5, 0, 0));
}

TEST_F(KvxSelSet, RealsKeepTheirZerosAndDimzinStays) {
  // With 8, DIMZIN drops trailing zeros, and 1.5 would come out without the ones expected below.
  // They appear only if the variable is changed while formatting, so it has to be put back
  // afterwards.
  setShortVar(L"DIMZIN", 8);
  setShortVar(L"LUNITS", 2);
  setShortVar(L"LUPREC", 4);
  CjwKvxDBManger manager;
  wchar_t text[64] = {};
  EXPECT_EQ(manager.kvxdbRToS(1.5, 3, 0, text, 64), RTNORM);
  EXPECT_STREQ(text, L"1.5000");
  resbuf dimzin{};
  ASSERT_EQ(kvedGetVar(L"DIMZIN", &dimzin), RTNORM);
  EXPECT_EQ(dimzin.resval.rint, 8);
  // A buffer length of 0 makes the formatting fail. The early way out must restore DIMZIN too, or
  // the user's setting would be lost.
  EXPECT_EQ(manager.kvxdbRToS(1.5, 2, 4, text, 0), RTERROR);
  ASSERT_EQ(kvedGetVar(L"DIMZIN", &dimzin), RTNORM);
  EXPECT_EQ(dimzin.resval.rint, 8) << "restored after a failed formatting";
}

TEST_F(KvxSelSet, AddingAnEntityHandsItOver) {
  CjwKvxDBManger manager;
  const OdDbObjectId existing = addLine(0);
  OdDbEntity* entity = nullptr;
  ASSERT_EQ(oddbOpenObject(entity, existing, OdDb::kForRead), eOk);
  OdDbObjectId id;
  // The line already belongs to the drawing, so the call returns its existing id. The pointer is
  // taken by reference and cleared, in this case and in the two below, so the caller must neither
  // close nor delete the entity after success or failure.
  EXPECT_EQ(manager.kvxdbAddEntityToDb(id, entity, nullptr, nullptr), RTNORM);
  EXPECT_EQ(id, existing);
  EXPECT_EQ(entity, nullptr) << "closed and handed back";

  entity = new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  wchar_t missing[] = L"NoSuchBlock";
  EXPECT_EQ(manager.kvxdbAddEntityToDb(id, entity, missing, nullptr), RTERROR);
  EXPECT_EQ(entity, nullptr) << "deleted";

  addBlock(L"Target");
  // A new entity is needed because the failed call above already disposed of the previous one.
  entity = new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  wchar_t target[] = L"Target";
  EXPECT_EQ(manager.kvxdbAddEntityToDb(id, entity, target, db), RTNORM);
  EXPECT_FALSE(id.isNull());
}

TEST_F(KvxSelSet, BlockNamesSkipThoseInUseWhateverTheirCase) {
  addBlock(L"BLOCK0");
  addBlock(L"block1");
  const struct {
    const wchar_t* base;
    const wchar_t* name;
  } cases[] = {{L"Block", L"Block2"}, {L"Other", L"Other0"}, {L"BLOCK", L"BLOCK2"}};
  for (const auto& test : cases) {
    wchar_t name[64] = L"junk";
    EXPECT_TRUE(jwutads::getValidBTRName(test.base, name));
    EXPECT_STREQ(name, test.name);
  }
  wchar_t name[64] = L"junk";
  // A null base fails, yet the buffer is still overwritten with an empty string, so no old text
  // can be mistaken for a name.
  EXPECT_FALSE(jwutads::getValidBTRName(nullptr, name));
  EXPECT_STREQ(name, L"");
  EXPECT_FALSE(jwutads::isValidBTRName(L"Block0"));
  // Every drawing already has a block of this name. Valid here means not yet taken.
  EXPECT_FALSE(jwutads::isValidBTRName(L"*Model_Space"));
  EXPECT_TRUE(jwutads::isValidBTRName(L"Block2"));
}

class KvxNoDrawing : public DbHelpersTest {
 protected:
  ZarnSessionOptions sessionOptions() const override { return {false}; }
};

// Without a drawing nothing is written, and the caller is told so.
TEST_F(KvxNoDrawing, BlockNamesWithoutADrawing) {
  wchar_t name[64] = L"junk";
  // Without a drawing there is no block table to search, so no name is offered, not even one
  // ending in 0.
  EXPECT_FALSE(jwutads::getValidBTRName(L"Block", name));
  EXPECT_STREQ(name, L"");
  // With no blocks around, no name is taken and the answer is true. It therefore does not prove
  // that a drawing is open.
  EXPECT_TRUE(jwutads::isValidBTRName(L"Block0"));
}

}  // namespace
