// Function calls and re-entry, on an engine built into this program with a
// function table of the test's own (kitbase's table is empty).
#include "CalcTestFunctions.h"
#include "CalcTestSupport.h"

#include <iterator>

namespace {

using CalcFunctions = CalcTest;

TEST_F(CalcFunctions, FunctionsTakeTheirArgumentsInOrder) {
  const struct {
    const wchar_t* expression;
    const wchar_t* output;
  } cases[] = {
      {L"SUM(1,2,3)", L"6\n"},       {L"sum(1,(2+3)*2)", L"11\n"}, {L"SUM()", L"0\n"},
      {L"SUM", L"0\n"},              {L"SUM+1", L"1\n"},           {L"2*SUM(SUM(1,2),-4)", L"-2\n"},
      {L"[SUM(1,1),3]", L"2,3,0\n"}, {L"$t=SUM(4,5)", L"9\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = execute(c.expression);
    EXPECT_TRUE(outcome.succeeded) << c.expression;
    EXPECT_EQ(outcome.output, c.output) << c.expression;
  }
}

TEST_F(CalcFunctions, AFunctionsFailureIsReportedWithItsOwnText) {
  EXPECT_EQ(execute(L"SUM(1,[1,2])").output, errorOutput(L"需要实数"));
  EXPECT_EQ(execute(L"1+FAIL(2)").output, errorOutput(L"函数失败"));
  // No result and no text: a failure without a message.
  const Outcome outcome = execute(L"NORESULT(1)");
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.output, L"untouched");
}

TEST_F(CalcFunctions, ArgumentListsAndNamesFollowTheSyntax) {
  for (const wchar_t* expression : {L"SUM(1,)", L"SUM(,1)", L"SUM(1 2)", L"SUM=3", L"SUM 1"})
    EXPECT_EQ(execute(expression).output, errorOutput(L"表达式语法错误")) << expression;
  EXPECT_EQ(execute(L"SUM(").output, errorOutput(L"意外的表达式结尾"));
}

TEST_F(CalcFunctions, AnEvaluationStartedDuringAnotherIsRefused) {
  EXPECT_EQ(execute(L"NESTED(7,8)+1").output, L"3\n");
  EXPECT_FALSE(calcNestedCall().succeeded);
  EXPECT_STREQ(calcNestedCall().error.GetString(), L"命令正在执行");
  // The engine is free again afterwards.
  EXPECT_EQ(execute(L"1+1").output, L"2\n");
}

}  // namespace
