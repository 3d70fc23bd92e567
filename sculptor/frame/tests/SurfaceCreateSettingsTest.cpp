// The surface settings: which defining objects a command erases for each
// DELOBJ and SURFACEASSOCIATIVITY, the deletion question and its
// remembered answer, the erasing itself and the draw-order hand-over.
#include "SurfacesTestSupport.h"

#include <sculptor/frame/surfaces/EraseEntities.h>
#include <sculptor/frame/surfaces/SurfaceCreateSettings.h>

#include <host/CommandContext.h>
#include <host/DrawOrderInherit.h>
#include <drawing/DbCircle.h>
#include <drawing/DbExtrudedSurface.h>
#include <drawing/DbNurbSurface.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/DbLine.h>
#include <drawing/DbPoint.h>

#include <ostream>

namespace {

// The two prompts share their wording and differ only in the default between the angle brackets,
// so finding one or the other in the transcript shows which answer Enter would take.
const wchar_t kQuestionYes[] = L"删除定义对象？[是(Y)/否(N)] <是>: ";
const wchar_t kQuestionNo[] = L"删除定义对象？[是(Y)/否(N)] <否>: ";

// Yields -1 both when there is no store and when the key holds no value. The answers themselves
// are 0 for No and 1 for Yes, so -1 cannot be confused with either.
short rememberedAnswer() {
  short value = -1;
  KvGlobalVarManager* store = KvGlobalVarManager::instancePtr();
  if (!store || store->get(kDeleteOptionKey, value) != 0) return -1;
  return value;
}

// Searches for the stem that both prompts share, so the count does not depend on the default being
// offered. Each search starts one character past the last match; without that step the loop would
// find the same match forever.
int questionsAsked() {
  const std::wstring text = zarnCommandLine().text();
  int count = 0;
  for (size_t at = text.find(L"删除定义对象"); at != std::wstring::npos; at = text.find(L"删除定义对象", at + 1)) ++count;
  return count;
}

enum Groups { kPrimary, kSecondary, kBoth };

// One row of the decision table: the variables and groups going in, the typed answer if a question
// is due, and the three flags that must come out.
struct DeletionCase {
  short delObj;
  Groups groups;
  short associativity;
  const wchar_t* answer;  // typed at the question; null: no question expected
  bool primary, secondary, others;
};

// GoogleTest uses this operator to describe a failing row; without it the parameter would be shown
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const DeletionCase& c) {
  return out << "DELOBJ " << c.delObj << " groups " << c.groups << " SURFACEASSOCIATIVITY "
             << c.associativity;
}

class DeletionDecision : public SurfacesTest, public ::testing::WithParamInterface<DeletionCase> {};

// The variables are set before readSystemVariables because the settings take their values there,
// and the answer is queued before decideDeletion because the question is asked inside that call.
TEST_P(DeletionDecision, ErasesTheGroupsDelObjNames) {
  const DeletionCase& c = GetParam();
  ASSERT_EQ(setShort(L"DELOBJ", c.delObj), RTNORM);
  ASSERT_EQ(setShort(L"SURFACEASSOCIATIVITY", c.associativity), RTNORM);
  if (c.answer) input(c.answer);

  SurfaceCreateSettings settings;
  // Turns the group into two presence flags: kBoth gives true and true, kPrimary gives true and
  // false, kSecondary gives false and true. The last argument asks for SURFACEASSOCIATIVITY to be
  // read as well.
  ASSERT_EQ(settings.readSystemVariables(c.groups != kSecondary, c.groups != kPrimary, true), RTNORM);
  // All three start as true, so a false in the table has to be written by decideDeletion and
  // cannot be a leftover.
  bool primary = true, secondary = true, others = true;
  EXPECT_EQ(settings.decideDeletion(primary, secondary, others), RTNORM);
  EXPECT_EQ(primary, c.primary);
  EXPECT_EQ(secondary, c.secondary);
  EXPECT_EQ(others, c.others);
  // Checks the silent rows too: a positive DELOBJ, or a negative one with nothing to erase, must
  // print no question.
  EXPECT_EQ(questionsAsked(), c.answer ? 1 : 0);
}

// By size, DELOBJ 1 names primary and secondary, 2 adds the others, and 3 names primary and
// others. A negative value means the same after a Yes, and a No clears all three flags.
// Associativity 1 with a secondary group present leaves just the primary: 2 with kBoth gives true,
// false, false, while 2 with kPrimary still gives true, false, true. DELOBJ -3 with kSecondary has
// nothing to erase, so no question comes.
INSTANTIATE_TEST_SUITE_P(
    Table, DeletionDecision,
    ::testing::Values(
        DeletionCase{0, kBoth, 0, nullptr, false, false, false},
        DeletionCase{1, kBoth, 0, nullptr, true, true, false},
        DeletionCase{1, kBoth, 1, nullptr, true, false, false},
        DeletionCase{1, kPrimary, 0, nullptr, true, false, false},
        DeletionCase{1, kSecondary, 1, nullptr, false, false, false},
        DeletionCase{2, kBoth, 0, nullptr, true, true, true},
        DeletionCase{2, kBoth, 1, nullptr, true, false, false},
        DeletionCase{2, kPrimary, 1, nullptr, true, false, true},
        DeletionCase{2, kSecondary, 0, nullptr, false, true, true},
        DeletionCase{3, kBoth, 0, nullptr, true, false, true},
        DeletionCase{3, kSecondary, 0, nullptr, false, false, false},
        DeletionCase{-1, kBoth, 0, L"Y", true, true, false},
        DeletionCase{-2, kBoth, 0, L"Y", true, true, true},
        DeletionCase{-2, kBoth, 0, L"N", false, false, false},
        DeletionCase{-2, kBoth, 1, L"Y", true, false, false},
        DeletionCase{-2, kPrimary, 0, L"Y", true, false, true},
        DeletionCase{-2, kSecondary, 0, L"Y", false, true, true},
        DeletionCase{-3, kBoth, 0, L"Y", true, false, true},
        DeletionCase{-3, kBoth, 0, L"N", false, false, false},
        DeletionCase{-3, kSecondary, 0, nullptr, false, false, false}));

TEST_F(SurfacesTest, NoPromptTakesANegativeDelObjAsPositive) {
  ASSERT_EQ(setShort(L"DELOBJ", -2), RTNORM);
  ASSERT_EQ(setShort(L"SURFACEASSOCIATIVITY", 0), RTNORM);
  SurfaceCreateSettings settings;
  ASSERT_EQ(settings.readSystemVariables(true, true, true), RTNORM);
  // No answer is queued in this test, so a question would run out of input and return RTCAN
  // instead of RTNORM.
  settings.setNoPrompt(true);
  // Starting from false makes the expected trues the work of decideDeletion, the reverse of the
  // table test.
  bool primary = false, secondary = false, others = false;
  EXPECT_EQ(settings.decideDeletion(primary, secondary, others), RTNORM);
  EXPECT_TRUE(primary && secondary && others);
  // The sign is dropped in the settings themselves, so code that looks at m_delObj afterwards sees
  // 2 and not -2.
  EXPECT_EQ(settings.m_delObj, 2);
  EXPECT_EQ(transcript().find(L"删除定义对象"), std::wstring::npos);
}

TEST_F(SurfacesTest, ProgramCallsAreNotAsked) {
  ASSERT_EQ(setShort(L"DELOBJ", -2), RTNORM);
  ASSERT_EQ(setShort(L"SURFACEASSOCIATIVITY", 0), RTNORM);
  // The mark is on the command context, not in the settings, and it covers both the reading and
  // the decision. It is taken off again before the results are checked.
  kvedCurrentCommandContext()->setCalledByProgram(true);
  SurfaceCreateSettings settings;
  ASSERT_EQ(settings.readSystemVariables(true, true, true), RTNORM);
  bool primary = false, secondary = false, others = false;
  EXPECT_EQ(settings.decideDeletion(primary, secondary, others), RTNORM);
  kvedCurrentCommandContext()->setCalledByProgram(false);
  EXPECT_TRUE(primary && secondary && others);
  EXPECT_EQ(settings.m_delObj, 2);
  EXPECT_EQ(transcript().find(L"删除定义对象"), std::wstring::npos);
}

TEST_F(SurfacesTest, CancelledQuestionReachesTheCaller) {
  ASSERT_EQ(setShort(L"DELOBJ", -2), RTNORM);
  SurfaceCreateSettings settings;
  ASSERT_EQ(settings.readSystemVariables(true, true, true), RTNORM);
  bool primary = true, secondary = true, others = true;
  EXPECT_EQ(settings.decideDeletion(primary, secondary, others), RTCAN);  // the input ran out
  // The flags went in as true, so a cancel has to clear them; a caller that looked at them without
  // the status would then erase nothing.
  EXPECT_FALSE(primary || secondary || others);
  EXPECT_EQ(rememberedAnswer(), -1);
}

// The steps build on one another: each Enter takes what the step before stored, so they cannot be
// reordered. The store starts empty because the fixture deletes it in SetUp.
TEST_F(SurfacesTest, QuestionRemembersTheLastAnswer) {
  bool answer = false;
  input(L"\n");
  EXPECT_EQ(askDeleteDefiningObjects(answer), RTNORM);
  EXPECT_TRUE(answer) << "Enter takes Yes before any answer";
  EXPECT_NE(transcript().find(kQuestionYes), std::wstring::npos);
  EXPECT_EQ(rememberedAnswer(), 1);

  input(L"N");
  EXPECT_EQ(askDeleteDefiningObjects(answer), RTNORM);
  EXPECT_FALSE(answer);
  EXPECT_EQ(rememberedAnswer(), 0);

  // Empties the transcript so that the prompt found below comes from this question and not from
  // the two before it.
  zarnCommandLine().clear();
  input(L"\n");
  EXPECT_EQ(askDeleteDefiningObjects(answer), RTNORM);
  EXPECT_FALSE(answer) << "Enter takes the remembered No";
  EXPECT_NE(transcript().find(kQuestionNo), std::wstring::npos);

  // The whole word is accepted as well as the single letter typed earlier.
  input(L"Yes");
  EXPECT_EQ(askDeleteDefiningObjects(answer), RTNORM);
  EXPECT_TRUE(answer);
  EXPECT_EQ(rememberedAnswer(), 1);

  // Set to true again so that the false expected after the cancel must have been written by the
  // call. Nothing is queued here, which is what cancels the question.
  answer = true;
  EXPECT_EQ(askDeleteDefiningObjects(answer), RTCAN);
  EXPECT_FALSE(answer);
  EXPECT_EQ(rememberedAnswer(), 1) << "a cancelled question changes nothing";
}

TEST_F(SurfacesTest, ReadsTheVariablesInOrder) {
  ASSERT_EQ(setShort(L"DELOBJ", 3), RTNORM);
  ASSERT_EQ(setShort(L"SURFACEASSOCIATIVITY", 0), RTNORM);
  ASSERT_EQ(setShort(L"SURFACEMODELINGMODE", 1), RTNORM);
  SurfaceCreateSettings settings;
  // The first two arguments end up in m_hasPrimary and m_hasSecondary. The third decides about
  // SURFACEASSOCIATIVITY alone; DELOBJ and SURFACEMODELINGMODE are read either way.
  EXPECT_EQ(settings.readSystemVariables(true, false, false), RTNORM);
  EXPECT_TRUE(settings.m_hasPrimary);
  EXPECT_FALSE(settings.m_hasSecondary);
  EXPECT_EQ(settings.m_delObj, 3);
  EXPECT_EQ(settings.m_surfaceAssociativity, 0) << "not read when not asked for";
  EXPECT_EQ(settings.m_surfaceModelingMode, 1);
  EXPECT_EQ(settings.readSystemVariables(true, true, true), RTNORM);
  EXPECT_EQ(settings.m_surfaceAssociativity, 0);
}

TEST_F(SurfacesTest, EraseEntitiesSkipsWhatCannotBeOpened) {
  const OdDbObjectId line = post(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  const OdDbObjectId circle = post(new OdDbCircle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 2.0));
  // The null id stands between two real ones, so the circle is erased only if the loop carries on
  // after the id it cannot open.
  eraseEntities({line, OdDbObjectId(), circle});
  EXPECT_TRUE(line.isErased());
  EXPECT_TRUE(circle.isErased());
}

TEST_F(SurfacesTest, OnlyCurvesInheritTheDrawOrder) {
  const OdDbObjectId line = post(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  const OdDbObjectId point = post(new OdDbPoint(OdGePoint3d(5, 5, 0)));
  const OdDbObjectId circle = post(new OdDbCircle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 2.0));
  SurfaceCreateSettings settings;
  settings.m_hasSecondary = true;
  settings.m_surfaceAssociativity = 1;
  // The host's record keeps a running count, so the test compares against the value before its own
  // call.
  const int callsBefore = zarnLastDrawOrderInherit().calls;
  settings.inheritDrawOrder({line, point, OdDbObjectId(), circle});
  ASSERT_EQ(zarnLastDrawOrderInherit().calls, callsBefore + 1);
  // The point and the null id drop out, and the two curves keep the order in which they were
  // passed.
  EXPECT_EQ(zarnLastDrawOrderInherit().children, OdArray<OdDbObjectId>({line, circle}));
  EXPECT_TRUE(zarnLastDrawOrderInherit().parent.isNull());
  EXPECT_EQ(zarnLastDrawOrderInherit().commandType, 2);

  settings.m_surfaceModelingMode = 1;  // NURBS surfaces keep no association
  settings.inheritDrawOrder({line});
  EXPECT_EQ(zarnLastDrawOrderInherit().calls, callsBefore + 1);
}

TEST_F(SurfacesTest, ConvertToNurbsReplacesTheSurface) {
  // The profile lives on the stack and never enters the drawing; only the surface made from it is
  // posted.
  OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  OdDbExtrudedSurface* made = new OdDbExtrudedSurface;
  OdDbSweepOptions options;
  ASSERT_EQ(made->createExtrudedSurface(&line, OdGeVector3d(0, 0, 3), options), eOk);
  const OdDbObjectId surface = post(made);
  // Gives the surface a colour that the conversion must carry over. The temporary pointer is gone
  // at the end of the statement, so the surface is no longer held for writing when convertToNurbs
  // needs it.
  OdDbEntityPtr(surface.safeOpenObject(OdDb::kForWrite))->setColorIndex(3);

  SurfaceCreateSettings settings;
  OdArray<OdDbObjectId> newIds;
  EXPECT_FALSE(settings.convertToNurbs(surface, newIds)) << "SURFACEMODELINGMODE 0 keeps procedural surfaces";
  EXPECT_FALSE(surface.isErased());

  settings.m_surfaceModelingMode = 1;
  // A null id fails even with conversion switched on, and newIds still has to be empty for the
  // size check that follows the real conversion.
  EXPECT_FALSE(settings.convertToNurbs(OdDbObjectId(), newIds));
  ASSERT_TRUE(settings.convertToNurbs(surface, newIds));
  EXPECT_TRUE(surface.isErased());
  ASSERT_EQ(newIds.size(), 1u);
  OdDbObjectPtr converted = newIds[0].openObject();
  ASSERT_TRUE(converted->isKindOf(OdDbNurbSurface::desc()));
  EXPECT_EQ(OdDbEntity::cast(converted.get())->colorIndex(), 3);
  // Lets go of the new surface before the next call works on it; TearDown also fails if an object
  // stays open.
  converted = nullptr;

  // A surface that is NURBS already counts as success but adds no id, so a true result does not
  // promise an entry in the list.
  OdArray<OdDbObjectId> again;
  EXPECT_TRUE(settings.convertToNurbs(newIds[0], again)) << "already NURBS";
  EXPECT_TRUE(again.isEmpty());
  // A circle is no surface, so it is turned down although the modeling mode asks for NURBS.
  const OdDbObjectId circle = post(new OdDbCircle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 2.0));
  EXPECT_FALSE(settings.convertToNurbs(circle, again));
}

}  // namespace
