// What the calculator says about expressions it cannot evaluate, and the
// expressions it refuses without a word.
#include "CalcTestSupport.h"

#include <cstdlib>
#include <iterator>
#include <string>

namespace {

using CalcErrors = CalcTest;

constexpr const wchar_t* kSyntax = L"表达式语法错误";

TEST_F(CalcErrors, EachFailureWrapsItsMessageInTheErrorText) {
  const struct {
    const wchar_t* expression;
    const wchar_t* message;
  } cases[] = {
      // Syntax.
      {L"(1,2)", kSyntax}, {L"()", kSyntax}, {L"1,2", kSyntax}, {L"1<2", kSyntax}, {L"1 2", kSyntax},
      {L"(1]", kSyntax}, {L"1)", kSyntax}, {L"(,1)", kSyntax}, {L"(1,)", kSyntax}, {L"--2", kSyntax},
      {L"[1<2<3,4]", kSyntax}, {L"[1,2,3,4]", kSyntax}, {L"2X", kSyntax},
      {L"(1", L"缺少右括号“)”"}, {L"[1,2", L"缺少右括号“]”"}, {L"[(1", L"缺少右括号“)”"},
      {L"2+", L"意外的表达式结尾"}, {L"(", L"意外的表达式结尾"}, {L"[", L"意外的表达式结尾"},
      {L"[@", L"意外的表达式结尾"}, {L"[*", L"意外的表达式结尾"},
      // Operands.
      {L"1{2", L"非法字符“{”"}, {L"A:B", L"非法字符“:”"},
      {L"3000000000", L"整数必须介于 2147483647 和 -2147483648 之间"},
      {L"-3000000000", L"整数必须介于 2147483647 和 -2147483648 之间"},
      {L"1.2.3", L"实数“.”错误"},
      {L"$y", L"未定义全局变量"}, {L"x$1", L"未定义全局变量"},
      {L"foo", L"AutoLISP 变量 FOO 没有值"},
      // Points.
      {L"[1,2<3]", L"点 (矢量) 语法错误"}, {L"[[1,2],3]", L"矢量分量必须是实数"},
      // Operators.
      {L"[1,2]+3", L"运算符“+”和“-”必须有相同类型的操作数"},
      {L"3-[1,2]", L"运算符“+”和“-”必须有相同类型的操作数"},
      {L"1/0", L"除数为 0"}, {L"1/0.00000000001", L"除数为 0"}, {L"[1,2]/0", L"除数为 0"},
      {L"2/[1,2,3]", L"运算符“/”必须有实数-实数或矢量-实数操作数"},
      {L"2^[1,2]", L"乘方运算符“^”需要实数作为操作数"},
      {L"2&3", L"运算符“&”必须有矢量操作数"},
      {L"1e300*1e300", L"数值溢出"}, {L"10^400", L"数值溢出"}, {L"(0-8)^0.5", L"数值溢出"},
      {L"1e308+1e308", L"数值溢出"},
      // Assignments.
      {L"PI=3", kSyntax}, {L"1=2", kSyntax}, {L"=2", kSyntax}, {L"A=", kSyntax}, {L"A==2", kSyntax},
      {L"A B=2", kSyntax}, {L"A.B=2", kSyntax}, {L"$X=LUNITS*2", kSyntax},
  };
  for (const auto& c : cases) {
    const Outcome outcome = execute(c.expression);
    EXPECT_FALSE(outcome.succeeded) << c.expression;
    EXPECT_EQ(outcome.output, errorOutput(c.message)) << c.expression;
  }
}

TEST_F(CalcErrors, NamesOfSystemVariablesAndUnitsHaveNoValue) {
  Outcome outcome = execute(L"lunits");
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.output, errorOutput(L"AutoLISP 变量 LUNITS 没有值"));
  EXPECT_STREQ(engine().getErrStr().GetString(), L"AutoLISP 变量 LUNITS 没有值");

  outcome = execute(L"mm");
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.output, errorOutput(L"AutoLISP 变量 MM 没有值"));

  EXPECT_EQ(execute(L"3*LUNITS").output, errorOutput(kSyntax));
}

TEST_F(CalcErrors, AnEmptyExpressionOrARefusedCharacterFailsWithoutAMessage) {
  for (const wchar_t* expression : {L"", L"1#2", L"~", L"2%", L"?", L"1+2?"}) {
    const Outcome outcome = execute(expression);
    EXPECT_FALSE(outcome.succeeded) << expression;
    EXPECT_EQ(outcome.output, L"untouched") << expression;
    EXPECT_TRUE(engine().getErrStr().IsEmpty()) << expression;
  }
  resbuf* value = nullptr;
  EXPECT_FALSE(engine().getResult(L"", value));
  EXPECT_EQ(value, nullptr);
}

TEST_F(CalcErrors, AFailureClearsTheLastErrorOnlyWhenTheNextEvaluationStarts) {
  execute(L"1/0");
  EXPECT_STREQ(engine().getErrStr().GetString(), L"除数为 0");
  EXPECT_TRUE(execute(L"1+1").succeeded);
  EXPECT_TRUE(engine().getErrStr().IsEmpty());
}

// Brackets nested in one expression: each level is a call deeper, so a
// long typed or passed expression is refused before the stack runs out.
TEST_F(CalcErrors, BracketsNestAHundredDeepAtMost) {
  const auto nested = [](int depth, const wchar_t* open, const wchar_t* close) {
    std::wstring text;
    for (int i = 0; i < depth; ++i) text += open;
    text += L"1";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  EXPECT_TRUE(execute(nested(100, L"(", L")").c_str()).succeeded);
  EXPECT_TRUE(execute(nested(99, L"(", L"+1)").c_str()).succeeded);

  const char* saved = std::getenv("ZARN_LANGUAGE");
  const std::string previous = saved ? saved : "";
  setenv("ZARN_LANGUAGE", "en", 1);
  for (const int depth : {101, 100000}) {
    const Outcome outcome = execute(nested(depth, L"(", L")").c_str());
    EXPECT_FALSE(outcome.succeeded) << depth;
    EXPECT_STREQ(engine().getErrStr().GetString(), L"Brackets nest deeper than 100 levels") << depth;
  }
  EXPECT_FALSE(execute((L"[" + nested(100, L"(", L")") + L",2]").c_str()).succeeded) << "points count as brackets";
  EXPECT_STREQ(engine().getErrStr().GetString(), L"Brackets nest deeper than 100 levels");
  EXPECT_FALSE(execute(nested(10000, L"[", L",0]").c_str()).succeeded);
  EXPECT_STREQ(engine().getErrStr().GetString(), L"Brackets nest deeper than 100 levels");
  if (saved)
    setenv("ZARN_LANGUAGE", previous.c_str(), 1);
  else
    unsetenv("ZARN_LANGUAGE");
}

}  // namespace
