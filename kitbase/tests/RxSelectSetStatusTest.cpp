// How host answers become SelSetStatus, and what the set holds afterwards.
#include "RxSelectSetTestSupport.h"

#include <functional>
#include <ostream>

namespace {

// Queries on an object without a host set have to fail quietly. The status before any selection is
// kSelCancel, not a value of its own, so isInited() tells a fresh set from one that holds
// something.
TEST_F(SelectionTest, AFreshSetHoldsNothing) {
  RxSelectSet set;
  OdDbObjectId id;
  EXPECT_FALSE(set.isInited());
  EXPECT_EQ(set.length(), 0);
  EXPECT_FALSE(set.objectIdAt(0, id));
  EXPECT_EQ(set.status(), RxSelectSet::kSelCancel);
  OdGePoint3d point;
  int marker = 0;
  EXPECT_FALSE(set.pickPointAt(0, point));
  EXPECT_FALSE(set.gsMarkAt(0, marker));
  OdGeVector3d dir;
  // pickDirAt returns a host code where its neighbours return a bool, hence the different check.
  EXPECT_EQ(set.pickDirAt(0, dir), RTERROR) << "the host's answer for no set";
}

// Real host answers: what the user does and what the host says.
struct HostAnswer {
  const char* name;
  const wchar_t* typed;  // null: nothing left to read
  std::function<int(RxSelectSet&)> select;
  RxSelectSet::SelSetStatus status;
  long members;
};
// Test listings name the case, not its bytes.
void PrintTo(const HostAnswer& c, std::ostream* os) { *os << c.name; }

int userSelection(RxSelectSet& s) { return s.userSelect(nullptr); }
int emptyWindow(RxSelectSet& s) { return s.windowSelect({50, 50, 0}, {60, 60, 0}); }
// A point that hits nothing ends as kSelError, while an empty window ends as kSelNone. The table
// below pins down this difference.
int emptyPoint(RxSelectSet& s) { return s.pointSelect({50, 50, 0}); }
// One point makes no fence, so the host refuses the mode. The list is not empty, so the call does
// reach the host, unlike a selection without points.
int shortFence(RxSelectSet& s) { return s.fenceSelect({{0, 0, 0}}); }

// Each row runs a real selection, so the host supplies both its return code and ERRNO.
// HandleResult below feeds the codes in directly instead.
const HostAnswer kAnswers[] = {
    {"Picked", L"0.5,0.5\n\n", userSelection, RxSelectSet::kSelNormal, 1},
    {"EnterWithNothing", L"\n", userSelection, RxSelectSet::kSelEmpty, 0},
    {"InputRanOut", nullptr, userSelection, RxSelectSet::kSelCancel, 0},
    {"FixedModeFindsNothing", nullptr, emptyWindow, RxSelectSet::kSelNone, 0},
    {"PointFindsNothing", nullptr, emptyPoint, RxSelectSet::kSelError, 0},
    {"ModeRefused", nullptr, shortFence, RxSelectSet::kSelError, 0},
};

class HostAnswers : public SelectionTest, public ::testing::WithParamInterface<HostAnswer> {};

TEST_P(HostAnswers, MapToTheirStatus) {
  addLine(0);
  // Without typed text the input queue stays empty. An interactive selection then ends as
  // cancelled, which is not the same as Enter with nothing picked.
  if (GetParam().typed)
    input(GetParam().typed);
  RxSelectSet set;
  EXPECT_EQ(GetParam().select(set), GetParam().status);
  // The returned value and the stored status have to agree, since callers may use either.
  EXPECT_EQ(set.status(), GetParam().status);
  EXPECT_EQ(set.length(), GetParam().members);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostAnswers, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// One row for the mapping alone, without a selection: the host's code, the ERRNO value at that
// moment, and the status they must give together.
struct StatusCase {
  int hostStatus;
  short errorNumber;
  RxSelectSet::SelSetStatus status;
};
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.hostStatus << " errno " << c.errorNumber; }

class HandleResult : public SelectionTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(HandleResult, MapsTheHostStatusWithERRNO) {
  // Has to be set before handleResult, which reads the variable to tell the meanings of RTERROR
  // apart.
  setShortVar(L"ERRNO", GetParam().errorNumber);
  RxSelectSet set;
  EXPECT_EQ(set.handleResult(GetParam().hostStatus), GetParam().status);
  EXPECT_EQ(set.status(), GetParam().status);
}

// ERRNO counts just for RTERROR: 52 gives kSelEmpty, 0 gives kSelNone, and 2 and 7 give kSelError.
// RTNORM stays normal even with 52 left over from earlier. Codes without a meaning of their own,
// such as RTKWORD, become kSelNone.
INSTANTIATE_TEST_SUITE_P(Table, HandleResult,
                         ::testing::Values(StatusCase{RTNORM, 0, RxSelectSet::kSelNormal},
                                           StatusCase{RTCAN, 0, RxSelectSet::kSelCancel},
                                           StatusCase{RTREJ, 0, RxSelectSet::kSelRejected},
                                           StatusCase{RTERROR, 52, RxSelectSet::kSelEmpty},
                                           StatusCase{RTERROR, 0, RxSelectSet::kSelNone},
                                           StatusCase{RTERROR, 7, RxSelectSet::kSelError},
                                           StatusCase{RTERROR, 2, RxSelectSet::kSelError},
                                           StatusCase{RTNORM, 52, RxSelectSet::kSelNormal},
                                           StatusCase{RTNONE, 0, RxSelectSet::kSelNone},
                                           StatusCase{RTKWORD, 0, RxSelectSet::kSelNone},
                                           StatusCase{RTFAIL, 0, RxSelectSet::kSelNone}),
                         [](const auto& info) {
                           // Test names may not contain a minus sign, so the sign is spelled out:
                           // a status of -3 with ERRNO 7 would be named Minus3Errno7.
                           int status = info.param.hostStatus;
                           return (status < 0 ? "Minus" + std::to_string(-status) : std::to_string(status)) +
                                  "Errno" + std::to_string(info.param.errorNumber);
                         });

TEST_F(SelectionTest, AnUnexpectedAnswerLeavesAValidEmptySet) {
  RxSelectSet set;
  EXPECT_EQ(set.handleResult(RTNONE), RxSelectSet::kSelNone);
  EXPECT_TRUE(set.isInited());
  EXPECT_EQ(set.length(), 0);
  // The empty set is a real one in the host that this object owns, so the count rises by one.
  EXPECT_EQ(zarnSelectionSetCount(), setsBefore + 1);
}

TEST_F(SelectionTest, EmptySetsAreMadeAndReplaced) {
  RxSelectSet set;
  EXPECT_EQ(set.createEmptySet(), RxSelectSet::kSelNormal);
  EXPECT_TRUE(set.isInited());
  EXPECT_EQ(set.createEmptySet(), RxSelectSet::kSelNormal);
  // Two sets were created, but the count is one above the start, so the second call did not leak
  // the first.
  EXPECT_EQ(zarnSelectionSetCount(), setsBefore + 1) << "the first one was freed";
}

TEST_F(SelectionTest, APointSelectionWithoutPointsDoesNotAskTheHost) {
  addLine(0);
  RxSelectSet set;
  // Gives the object a set to lose and leaves "_A" as the last mode, so a host call made in the
  // loop would show up as a different string.
  ASSERT_EQ(set.allSelect(), RxSelectSet::kSelNormal);
  for (auto select :
       {&RxSelectSet::polygonSelect, &RxSelectSet::crossPolygonSelect, &RxSelectSet::fenceSelect}) {
    // The status is kSelCancel, and the old members are gone as well: a caller cannot go on with a
    // stale selection.
    EXPECT_EQ((set.*select)(OdArray<OdGePoint3d>(), nullptr), RxSelectSet::kSelCancel);
    EXPECT_EQ(lastMode(), L"_A") << "no host call";
    EXPECT_FALSE(set.isInited()) << "the held set was freed";
    EXPECT_EQ(set.length(), 0);
  }
  EXPECT_EQ(RxSelectSet::pointsToResBuf(OdArray<OdGePoint3d>()), nullptr);
}

TEST_F(SelectionTest, PointsBecomeAChainOf3dPoints) {
  resbuf* list = RxSelectSet::pointsToResBuf({{1, 2, 3}, {4, 5, 6}});
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->rbnext, nullptr);
  EXPECT_EQ(list->restype, RT3DPOINT);
  // Index 2 is z of the first point and index 0 below is x of the second, so both the order of the
  // points and that of the coordinates are covered.
  EXPECT_EQ(list->resval.rpoint[2], 3.0);
  EXPECT_EQ(list->rbnext->restype, RT3DPOINT);
  EXPECT_EQ(list->rbnext->resval.rpoint[0], 4.0);
  EXPECT_EQ(list->rbnext->rbnext, nullptr);
  // The chain belongs to the caller. Releasing its head releases the nodes linked behind it.
  odutRelRb(list);
}

TEST_F(SelectionTest, EveryHeldSetIsFreed) {
  addLine(0);
  {
    RxSelectSet set;
    for (int i = 0; i < 3; ++i)
      ASSERT_EQ(set.allSelect(), RxSelectSet::kSelNormal);
    EXPECT_EQ(zarnSelectionSetCount(), setsBefore + 1) << "each selection frees the one before";
    set.clear();
    EXPECT_EQ(zarnSelectionSetCount(), setsBefore);
    // Selects again after clear(), so that the destructor has a set to free when the block ends.
    set.allSelect();
  }
  EXPECT_EQ(zarnSelectionSetCount(), setsBefore) << "the destructor frees the set";
}

}  // namespace
