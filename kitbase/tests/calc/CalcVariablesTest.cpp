// Values from outside the expression: LISP variables, the calculator's $
// variables, the last point and the user coordinate system; the engine's
// life and the buffer it hands out.
#include "CalcTestSupport.h"

#include <host/LispSymbols.h>
#include <drawing/GeMatrix3d.h>

namespace {

using CalcVariables = CalcTest;

resbuf* lispValue(const wchar_t* name) {
  resbuf* value = nullptr;
  EXPECT_EQ(kvedGetSym(name, &value), RTNORM);
  return value;
}

void putLispInteger(const wchar_t* name, short type, int value) {
  resbuf buffer{};
  buffer.restype = type;
  if (type == RTSHORT)
    buffer.resval.rint = static_cast<short>(value);
  else
    buffer.resval.rlong = value;
  ASSERT_EQ(kvedPutSym(name, &buffer), RTNORM);
}

TEST_F(CalcVariables, AnAssignmentSetsTheLispVariableAndGivesItsValue) {
  EXPECT_EQ(execute(L"a=3").output, L"3\n");
  resbuf* value = lispValue(L"A");
  ASSERT_EQ(value->restype, RTREAL);
  EXPECT_EQ(value->resval.rreal, 3.0);
  odutRelRb(value);

  EXPECT_EQ(execute(L" a * 2 ").output, L"6\n");
  EXPECT_EQ(execute(L"p = [1,2]").output, L"1,2,0\n");
  EXPECT_EQ(execute(L"p+[0,0,5]").output, L"1,2,5\n");
}

TEST_F(CalcVariables, LispIntegersAreNotCalculatedWithAndAloneLeaveTheOutputAlone) {
  putLispInteger(L"k", RTSHORT, 5);
  putLispInteger(L"big", RTLONG, 70000);
  EXPECT_EQ(execute(L"K").succeeded, true);
  EXPECT_EQ(execute(L"K").output, L"untouched");
  EXPECT_EQ(execute(L"BIG").output, L"untouched");
  EXPECT_EQ(execute(L"K+1").output, errorOutput(L"运算符“+”和“-”必须有相同类型的操作数"));
}

TEST_F(CalcVariables, DollarVariablesLiveInTheEngineUntilItIsReleased) {
  EXPECT_EQ(execute(L"$x=2").output, L"2\n");
  EXPECT_EQ(execute(L"$X*2").output, L"4\n");
  EXPECT_EQ(execute(L"$x = $x + 1").output, L"3\n");
  EXPECT_EQ(execute(L"$v=[1,2,3]").output, L"1,2,3\n");
  EXPECT_EQ(execute(L"$v&[0,0,1]").output, L"2,-1,0\n");
  // A $ variable is no LISP variable.
  resbuf* value = lispValue(L"$X");
  EXPECT_EQ(value->restype, RTNIL);
  odutRelRb(value);

  // LISP integers are kept as reals.
  putLispInteger(L"K", RTLONG, 7);
  putLispInteger(L"J", RTSHORT, -3);
  EXPECT_EQ(execute(L"$k=K").output, L"untouched");
  EXPECT_EQ(execute(L"$k+0.5").output, L"7.5\n");
  execute(L"$j=J");
  EXPECT_EQ(execute(L"$j*2").output, L"-6\n");

  CKvCalcEngine::ReleaseInstance();
  EXPECT_EQ(execute(L"$X").output, errorOutput(L"未定义全局变量"));
}

// An assignment whose value cannot be kept says why and leaves the
// variable, a $ one or a LISP one, as it was.
TEST_F(CalcVariables, AnAssignmentWithoutAValueToKeepLeavesTheVariable) {
  const struct {
    const wchar_t* value;
    const wchar_t* message;
  } cases[] = {
      {L"LUNITS", L"AutoLISP 变量 LUNITS 没有值"},  // a name standing for itself
      {L"1e308+1e308", L"数值溢出"},
      {L"[1e308,0]-[-1e308,0]", L"数值溢出"},
  };
  for (const auto& c : cases) {
    for (const CString name : {L"$x", L"a"}) {
      EXPECT_EQ(execute(name + L"=3").output, L"3\n");
      EXPECT_EQ(execute(name + L"=" + c.value).output, errorOutput(c.message)) << name.GetString() << c.value;
      EXPECT_EQ(execute(name + L"*2").output, L"6\n") << name.GetString() << c.value;
    }
  }
  EXPECT_EQ(execute(L"$y=LUNITS").output, errorOutput(L"AutoLISP 变量 LUNITS 没有值"));
  EXPECT_EQ(execute(L"$y").output, errorOutput(L"未定义全局变量")) << "never given a value";

  resbuf* result = nullptr;
  EXPECT_FALSE(engine().getResult(L"1e308+1e308", result)) << "no result out of range";
  EXPECT_EQ(result, nullptr);
  EXPECT_STREQ(engine().getErrStr().GetString(), L"数值溢出");
}

TEST_F(CalcVariables, TheLastPointStandsAloneOrPrefixesAPoint) {
  ASSERT_EQ(setPoint(L"LASTPOINT", 1, 2, 3), RTNORM);
  const struct {
    const wchar_t* expression;
    const wchar_t* output;
  } cases[] = {
      {L"@", L"1,2,3\n"},        {L"@+[1,0]", L"2,2,3\n"}, {L"[@]", L"1,2,3\n"},
      {L"[@1,0]", L"2,2,3\n"},   {L"[@1<90]", L"1,3,3\n"}, {L"2*@", L"2,4,6\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(execute(c.expression).output, c.output) << c.expression;
}

TEST_F(CalcVariables, AStarPrefixGivesTheWorldPointInUserCoordinates) {
  ASSERT_EQ(setPoint(L"LASTPOINT", 1, 1, 0), RTNORM);
  EXPECT_EQ(execute(L"[*1,2]").output, L"1,2,0\n");
  ASSERT_EQ(kvedSetCurrentUCS(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0))), eOk);
  EXPECT_EQ(execute(L"[*1,2]").output, L"-9,2,0\n");
  EXPECT_EQ(execute(L"[@*1,2]").output, L"-8,3,0\n");
  EXPECT_EQ(execute(L"[1,2]").output, L"1,2,0\n");
}

TEST_F(CalcVariables, TheResultBufferLivesUntilTheNextEvaluation) {
  resbuf* value = nullptr;
  ASSERT_TRUE(engine().getResult(L"[1,2,3]*2", value));
  ASSERT_EQ(value->restype, RT3DPOINT);
  EXPECT_EQ(value->resval.rpoint[2], 6.0);

  resbuf* kept = value;
  EXPECT_FALSE(engine().getResult(L"1/0", value));
  EXPECT_EQ(value, kept) << "a failure leaves the caller's pointer alone";

  ASSERT_TRUE(engine().getResult(L"2", value));
  EXPECT_EQ(value->restype, RTREAL);
}

TEST_F(CalcVariables, OneEngineUntilReleased) {
  CKvCalcEngine* first = CKvCalcEngine::instancePtr();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(&CKvCalcEngine::instance(), first);
  CKvCalcEngine::ReleaseInstance();
  CKvCalcEngine::ReleaseInstance();  // nothing to release
  EXPECT_NE(CKvCalcEngine::instancePtr(), nullptr);
}

}  // namespace
