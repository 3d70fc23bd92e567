// The 3D helpers that work on entities, on the drag aids, on input and on
// the registry, through an in-process host.
#include "SpacekitTestSupport.h"

#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/geometry/KvCalcEngine.h>

#include <host/RefEditWorkingSet.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbPolyline.h>

#include <ostream>
#include <string>

namespace {

using Helpers = CJwThrDimenComnFun;

// The tests compare these texts with the transcript character by character, leading newline
// included, so they have to change together with the messages the helpers print.
const wchar_t kLockedLayerMessage[] = L"\n该对象在锁定的图层上。";
const wchar_t kOutsideWorkingSetMessage[] = L"\n此对象不在工作集中。";
const wchar_t kBadExpressionMessage[] = L"\n语法不正确或变量未定义。请重新输入表达式或值。";
const wchar_t kNoMeshMessage[] = L"\n无法创建 SUBDMESH 对象。";

// The search resumes one character after each hit rather than after its end, so overlapping hits
// would count separately. The messages looked for here all begin with a newline and cannot overlap
// themselves.
size_t occurrences(const std::wstring& text, const std::wstring& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

using ThrDimenServicesTest = SpacekitTest;

// ---------------------------------------------------------------- drag aids

struct DragAidCase {
  short ortho;
  short autosnap;
  int closed;  // what closeOrthoOrSnap answers
  short orthoDuring;
  short autosnapDuring;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DragAidCase. Without it a failing case would be reported as raw bytes.
void PrintTo(const DragAidCase& c, std::ostream* os) {
  *os << "ORTHOMODE " << c.ortho << ", AUTOSNAP " << c.autosnap;
}

class DragAidTest : public SpacekitTest, public ::testing::WithParamInterface<DragAidCase> {};

TEST_P(DragAidTest, ClosingSwitchesOneAidOffAndResumingPutsItBack) {
  const DragAidCase& c = GetParam();
  ASSERT_EQ(setShort(L"ORTHOMODE", c.ortho), RTNORM);
  ASSERT_EQ(setShort(L"AUTOSNAP", c.autosnap), RTNORM);

  // The returned code is all that links the two calls: it names the aid that was switched off, and
  // resumeOrthoOrSnap gets nothing else to work from.
  const int code = Helpers::closeOrthoOrSnap();
  EXPECT_EQ(code, c.closed);
  EXPECT_EQ(readShort(L"ORTHOMODE"), c.orthoDuring);
  EXPECT_EQ(readShort(L"AUTOSNAP"), c.autosnapDuring);

  // After code 0 nothing was switched off, so resuming has nothing to restore and still answers
  // RTNORM.
  EXPECT_EQ(Helpers::resumeOrthoOrSnap(code), RTNORM);
  EXPECT_EQ(readShort(L"ORTHOMODE"), c.ortho);
  EXPECT_EQ(readShort(L"AUTOSNAP"), c.autosnap);
}

// Ortho is looked at first, and at most one aid is closed. With {1, 63} polar tracking stays on
// because ortho was closed; with {0, 63} bit 8 is cleared, 63 - 8 = 55, and 8 is also the code
// returned.
INSTANTIATE_TEST_SUITE_P(OrthoFirstThenPolar, DragAidTest,
                         ::testing::Values(DragAidCase{1, 63, 1, 0, 63},  // ortho alone is switched off
                                           DragAidCase{0, 63, 8, 0, 55},  // polar tracking (bit 8)
                                           DragAidCase{0, 55, 0, 0, 55},  // neither is on
                                           DragAidCase{1, 55, 1, 0, 55}));

// Only 1 and 8 name an aid. Other codes must succeed without writing either variable; ORTHOMODE is
// expected at 0, the value the test starts with, since it is not set here.
TEST_F(ThrDimenServicesTest, ResumingAnUnknownCodeChangesNothing) {
  ASSERT_EQ(setShort(L"AUTOSNAP", 55), RTNORM);
  EXPECT_EQ(Helpers::resumeOrthoOrSnap(0), RTNORM);
  EXPECT_EQ(Helpers::resumeOrthoOrSnap(4), RTNORM);
  EXPECT_EQ(readShort(L"ORTHOMODE"), 0);
  EXPECT_EQ(readShort(L"AUTOSNAP"), 55);
}

// ---------------------------------------------------------------- solid history

struct HistoryCase {
  short solidHist;
  short showHist;
  bool recorded;
  bool shown;
};

void PrintTo(const HistoryCase& c, std::ostream* os) {
  *os << "SOLIDHIST " << c.solidHist << ", SHOWHIST " << c.showHist;
}

class SolidHistoryTest : public SpacekitTest, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(SolidHistoryTest, RecordsWhenSolidhistIsOneAndShowsWhenShowhistIsTwo) {
  const HistoryCase& c = GetParam();
  ASSERT_EQ(setShort(L"SOLIDHIST", c.solidHist), RTNORM);
  ASSERT_EQ(setShort(L"SHOWHIST", c.showHist), RTNORM);
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  // A new primitive records its history until the settings say otherwise.
  solid->setRecordHistory(true);
  // Both flags start on, so a case that expects false passes only if the helper really switches
  // that flag off.
  solid->setShowHistory(true);
  OdDbEntity* entity = solid.get();
  Helpers::setSoildHistory(entity);
  EXPECT_EQ(solid->recordHistory(), c.recorded);
  EXPECT_EQ(solid->showHistory(), c.shown);
}

// Each setting drives its own flag: {0, 2} shows a history that is not recorded, and {1, 1}
// records one that is not shown, because 1 is not enough for SHOWHIST.
INSTANTIATE_TEST_SUITE_P(EveryPair, SolidHistoryTest,
                         ::testing::Values(HistoryCase{0, 0, false, false}, HistoryCase{0, 1, false, false},
                                           HistoryCase{0, 2, false, true}, HistoryCase{1, 0, true, false},
                                           HistoryCase{1, 1, true, false}, HistoryCase{1, 2, true, true}));

// A null pointer and an entity that is not a solid must both pass through without a crash, and the
// caller's pointer must still refer to the same entity afterwards.
TEST_F(ThrDimenServicesTest, HistoryLeavesOtherEntitiesAlone) {
  OdDbEntity* nothing = nullptr;
  Helpers::setSoildHistory(nothing);
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  OdDbEntity* entity = polyline.get();
  Helpers::setSoildHistory(entity);
  EXPECT_EQ(entity, polyline.get());
}

// ---------------------------------------------------------------- entities

TEST_F(ThrDimenServicesTest, BoundingBoxOfAnEntityAndOfAnId) {
  // The end points are mixed on purpose: the smallest x comes from the second point and the
  // smallest y from the first, so the expected corner (-2, -1, 0) is neither end of the line.
  const OdDbObjectId line = addLine(OdGePoint3d(3, -1, 5), OdGePoint3d(-2, 4, 0));
  OdGePoint3d min, max;
  ASSERT_TRUE(Helpers::getBoundBox(line, min, max));
  EXPECT_EQ(min, OdGePoint3d(-2, -1, 0));
  EXPECT_EQ(max, OdGePoint3d(3, 4, 5));

  const OdGePoint3d untouched(7, 7, 7);
  // A value no box here would give, so the checks at the end show that none of the three failing
  // calls wrote to its outputs.
  min = max = untouched;
  EXPECT_FALSE(Helpers::getBoundBox(OdDbObjectId(), min, max));
  db()->failNextOpen(eWasOpenForWrite);
  EXPECT_FALSE(Helpers::getBoundBox(line, min, max)) << "an entity that does not open";
  OdDbEntity* nothing = nullptr;
  EXPECT_FALSE(Helpers::getBoundBox(nothing, min, max));
  EXPECT_EQ(min, untouched);
  EXPECT_EQ(max, untouched);
}

// True therefore does not prove that there is a box. A caller has to look for min greater than
// max, here 1e20 against -1e20, before using the corners.
TEST_F(ThrDimenServicesTest, AnEntityWithoutExtentsGivesTheEmptyBoxAndTrue) {
  OdDbPolylinePtr empty = OdDbPolyline::createObject();
  OdDbEntity* entity = empty.get();
  OdGePoint3d min, max;
  EXPECT_TRUE(Helpers::getBoundBox(entity, min, max));
  EXPECT_EQ(min, OdGePoint3d(1e20, 1e20, 1e20));
  EXPECT_EQ(max, OdGePoint3d(-1e20, -1e20, -1e20));

  // A solid just created has no body yet and so no extents, like the polyline without vertices
  // above.
  OdDb3dSolidPtr null = OdDb3dSolid::createObject();
  entity = null.get();
  EXPECT_TRUE(Helpers::getBoundBox(entity, min, max));
  EXPECT_EQ(min, OdGePoint3d(1e20, 1e20, 1e20));
  EXPECT_EQ(max, OdGePoint3d(-1e20, -1e20, -1e20));
}

TEST_F(ThrDimenServicesTest, ANeverPostedEntityIsDeleted) {
  // Made with plain new because the helper deletes it; a smart pointer from createObject would
  // release the same object a second time.
  OdDbEntity* entity = new OdDbPolyline;
  Helpers::deleteOrCloseEntity(entity, false);
  EXPECT_EQ(entity, nullptr);  // the sanitizer sees a leak otherwise
  // The pointer is null by now, so this call checks that null is accepted even when erasing is
  // asked for.
  Helpers::deleteOrCloseEntity(entity, true);
  EXPECT_EQ(entity, nullptr);
}

TEST_F(ThrDimenServicesTest, APostedEntityIsClosedAndErasedOnlyWhenAsked) {
  const OdDbObjectId kept = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdDbObjectId gone = addLine(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0));
  // One line is closed only, the other is erased as well. Both are opened for write, which erasing
  // requires.
  for (const auto& [id, erase] : {std::pair{kept, false}, std::pair{gone, true}}) {
    OdDbEntity* entity = nullptr;
    ASSERT_EQ(oddbOpenObject(entity, id, OdDb::kForWrite), eOk);
    Helpers::deleteOrCloseEntity(entity, erase);
    EXPECT_EQ(entity, nullptr);
    // Checked in each round, so an entity left open is reported for the case that caused it.
    EXPECT_EQ(db()->numOpenObjects(), opensBefore) << "closed";
  }
  EXPECT_EQ(modelSpace(), std::vector<OdDbObjectId>{kept});
}

TEST_F(ThrDimenServicesTest, InformationIsRefusedOnLockedLayersAndOutsideTheWorkingSet) {
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  EXPECT_TRUE(Helpers::isObjectCouldGetInfo(line));
  EXPECT_TRUE(transcript().empty());

  {
    // The inner scope matters: the smart pointer closes the layer record at its end, so the helper
    // can open the layer and see the lock.
    OdDbLayerTableRecordPtr zero = OdDbLayerTableRecord::cast(db()->getLayerZeroId().openObject(OdDb::kForWrite).get());
    zero->setIsLocked(true);
  }
  EXPECT_FALSE(Helpers::isObjectCouldGetInfo(line));
  EXPECT_EQ(transcript(), kLockedLayerMessage);
  {
    OdDbLayerTableRecordPtr zero = OdDbLayerTableRecord::cast(db()->getLayerZeroId().openObject(OdDb::kForWrite).get());
    zero->setIsLocked(false);
  }

  // The transcript accumulates, so the locked-layer message has to go before the next exact
  // comparison.
  zarnCommandLine().clear();
  CJwRefEditWorkingSet* workingSet = zarnBeginRefEdit();
  ASSERT_NE(workingSet, nullptr);
  // The working set has just been started and is still empty, so even a line on an unlocked layer
  // is outside it until it is added below.
  EXPECT_FALSE(Helpers::isObjectCouldGetInfo(line));
  EXPECT_EQ(transcript(), kOutsideWorkingSetMessage);
  workingSet->add(line);
  EXPECT_TRUE(Helpers::isObjectCouldGetInfo(line));
  zarnEndRefEdit();
}

// ---------------------------------------------------------------- input

// The calculator keeps its last result for the process: each test ends it.
class ExpressionTest : public SpacekitTest {
 protected:
  void TearDown() override {
    CKvCalcEngine::ReleaseInstance();
    SpacekitTest::TearDown();
  }
};

TEST_F(ExpressionTest, AnExpressionIsAskedUntilItGivesADistance) {
  double value = -1.0;
  // One line for each round: the letter is refused, and the second round reads 2*3.
  input(L"n\n2*3\n");
  EXPECT_EQ(Helpers::calExpress(value), RTNORM);
  EXPECT_DOUBLE_EQ(value, 6.0);
  // Two prompts against one error message show that the question was repeated only for the refused
  // answer.
  EXPECT_EQ(occurrences(transcript(), L"\n输入表达式: "), 2u);
  EXPECT_EQ(occurrences(transcript(), kBadExpressionMessage), 1u) << "a compass letter is wrong input";
}

TEST_F(ExpressionTest, AnExpressionTheCalculatorRefusesIsAskedAgain) {
  double value = -1.0;
  // The first line lacks its closing parenthesis. The second gives (1 + 2) * 4 - 0.5 = 11.5 and
  // contains spaces, so a space must not end the input.
  input(L"2*(3\n(1+2)*4 - 0.5\n");
  EXPECT_EQ(Helpers::calExpress(value), RTNORM);
  EXPECT_DOUBLE_EQ(value, 11.5);
  EXPECT_EQ(occurrences(transcript(), kBadExpressionMessage), 1u);
}

// A feet operand makes the calculator answer in engineering units, which
// the drawing's decimal units do not read: the answer is still a distance.
TEST_F(ExpressionTest, AnExpressionInFeetGivesItsDistanceInDecimalUnits) {
  ASSERT_EQ(setShort(L"LUNITS", 2), RTNORM);
  double value = -1.0;
  // Five feet are 60 inches and the bare 6 counts as inches, which gives 66.
  input(L"5'+6\n");
  EXPECT_EQ(Helpers::calExpress(value), RTNORM);
  EXPECT_DOUBLE_EQ(value, 66.0);
  EXPECT_EQ(occurrences(transcript(), kBadExpressionMessage), 0u);
}

TEST_F(ExpressionTest, ACancelledExpressionKeepsTheValue) {
  double value = 4.0;
  // The only line is refused, so the repeated question finds no input left and ends as a cancel.
  // The value passed in must survive both the refusal and the cancel.
  input(L"w\n");
  EXPECT_EQ(Helpers::calExpress(value), RTCAN) << "the input ran out";
  EXPECT_DOUBLE_EQ(value, 4.0);
  EXPECT_EQ(occurrences(transcript(), kBadExpressionMessage), 1u);
}

// Both ends of the range are allowed: with a maximum of 4, the levels 0 and 4 pass while -1 and 5
// are refused.
TEST_F(ThrDimenServicesTest, MeshSmoothnessFromZeroToTheMaximum) {
  ASSERT_EQ(setShort(L"SMOOTHMESHMAXLEV", 4), RTNORM);
  const struct {
    short level;
    bool accepted;
  } cases[] = {{-1, false}, {0, true}, {1, true}, {4, true}, {5, false}};
  for (const auto& c : cases) {
    zarnCommandLine().clear();
    EXPECT_EQ(Helpers::isRightMeshSmoothLevel(c.level, true), c.accepted) << c.level;
    EXPECT_EQ(transcript(), c.accepted ? L"" : kNoMeshMessage) << c.level;
  }
  zarnCommandLine().clear();
  EXPECT_FALSE(Helpers::isRightMeshSmoothLevel(5, false));
  EXPECT_TRUE(transcript().empty()) << "silent when not asked to report";
}

// ---------------------------------------------------------------- registry

TEST_F(ThrDimenServicesTest, TheCurrentProfilesKey) {
  CString path = L"untouched";
  EXPECT_EQ(Helpers::GetCurrentRegistryPath(path), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(path.GetString()),
            std::wstring(kvrxProductKey()) + L"\\Profiles\\" + kZarnUnnamedProfile);

  // With the product key gone there is no current profile to read. The call must report an error
  // and leave the caller's text as it was.
  RegDeleteTreeW(HKEY_CURRENT_USER, kvrxProductKey());
  path = L"untouched";
  EXPECT_NE(Helpers::GetCurrentRegistryPath(path), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(path.GetString()), L"untouched");
}

TEST_F(ThrDimenServicesTest, ASettingWrittenAndReadBack) {
  // The path is relative to HKEY_CURRENT_USER, the root under which the test opens it again at the
  // end.
  const CString key = CString(kvrxProductKey()) + L"\\Sculptor\\Options";
  DWORD value = 77;
  EXPECT_EQ(Helpers::ReadCurSetupParamFromReg(key, L"Smooth", value), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(value, 77u) << "untouched when the key is missing";

  EXPECT_EQ(Helpers::WriteCurSetupParamToReg(CRegKey(), key, L"Smooth", 1), ERROR_SUCCESS) << "the key is made";
  EXPECT_EQ(Helpers::ReadCurSetupParamFromReg(key, L"Smooth", value), ERROR_SUCCESS);
  EXPECT_EQ(value, 1u);

  // A 1 is stored at this point, so reading 0 afterwards proves that 5 was written as 0 and not
  // skipped.
  EXPECT_EQ(Helpers::WriteCurSetupParamToReg(CRegKey(), key, L"Smooth", 5), ERROR_SUCCESS);
  EXPECT_EQ(Helpers::ReadCurSetupParamFromReg(key, L"Smooth", value), ERROR_SUCCESS);
  EXPECT_EQ(value, 0u) << "anything but 1 is stored as 0";

  CRegKey opened;
  // Reads the value without the helpers, so an error made alike in writing and reading would still
  // show. QueryDWORDValue fails on other value types, and the 9 set beforehand cannot be mistaken
  // for a stored 0.
  ASSERT_EQ(opened.Open(HKEY_CURRENT_USER, key, KEY_READ), ERROR_SUCCESS);
  DWORD stored = 9;
  EXPECT_EQ(opened.QueryDWORDValue(L"Smooth", stored), ERROR_SUCCESS) << "a REG_DWORD";
  EXPECT_EQ(stored, 0u);
}

}  // namespace
