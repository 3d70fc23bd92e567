// Expressions to the texts the calculator writes: precedence, signs, the
// nine-digit format, points and vector operators, typed distances and
// angles.
#include "CalcTestSupport.h"

#include <cmath>
#include <iterator>

namespace {

struct Case {
  const wchar_t* expression;
  const wchar_t* output;
};

void expectOutputs(const Case* first, const Case* last) {
  for (const Case* c = first; c != last; ++c) {
    CString output;
    EXPECT_TRUE(CKvCalcEngine::instancePtr()->execute(c->expression, output)) << c->expression;
    EXPECT_STREQ(output.GetString(), c->output) << c->expression;
  }
}

using CalcResults = CalcTest;

TEST_F(CalcResults, OperatorsBindByPriorityAndGroupToTheLeftWithSignsFirst) {
  const Case cases[] = {
      {L"1+2*3", L"7\n"},     {L"(1+2)*3", L"9\n"}, {L"8/2/2", L"2\n"},   {L"2^3^2", L"64\n"},
      {L"-2^2", L"4\n"},      {L"2^-1", L"0.5\n"},  {L"2*-3", L"-6\n"},   {L"1--2", L"3\n"},
      {L"+5", L"5\n"},        {L"((2))", L"2\n"},   {L"2 * ( 3 + 4 )", L"14\n"},
      {L"10-4-3", L"3\n"},    {L"1/0.001", L"1000\n"},
  };
  expectOutputs(std::begin(cases), std::end(cases));
}

TEST_F(CalcResults, RealsShowNineDigitsWithoutTrailingZerosAndScientificOutsideTheirRange) {
  const Case cases[] = {
      {L"0.1+0.2", L"0.3\n"},
      {L"0", L"0\n"},
      {L"pi", L"3.14159265\n"},
      {L"-1234.56789", L"-1234.56789\n"},
      {L"123456789.5", L"123456790\n"},
      {L"100000*100000", L"1e+010\n"},
      {L"1.5*10^10", L"1.5e+010\n"},
      {L"1/100000", L"1e-005\n"},
      {L"-0.00002", L"-2e-005\n"},
      {L"0.0001", L"0.0001\n"},
      {L"1.5E+3", L"1500\n"},  // one number, though "+" splits it
      {L"3000000000.0", L"3e+009\n"},
  };
  expectOutputs(std::begin(cases), std::end(cases));
}

TEST_F(CalcResults, PointsAndTheirOperators) {
  const Case cases[] = {
      {L"[1,2]+[3,4,5]", L"4,6,5\n"},   {L"[1,2,3]*[4,5,6]", L"32\n"},  {L"[1,0,0]&[0,1,0]", L"0,0,1\n"},
      {L"2*[1,2,3]", L"2,4,6\n"},       {L"[1,2,3]*2", L"2,4,6\n"},     {L"[1,2,3]/2", L"0.5,1,1.5\n"},
      {L"[5,5,5]-[1,2,3]", L"4,3,2\n"}, {L"-[1,-2,3]", L"-1,2,-3\n"},   {L"[,2]", L"0,2,0\n"},
      {L"[]", L"0,0,0\n"},              {L"[1]", L"1,0,0\n"},           {L"[1+1,2*3,(4)]", L"2,6,4\n"},
      {L"[2<0,7]", L"2,0,7\n"},
  };
  expectOutputs(std::begin(cases), std::end(cases));
}

TEST_F(CalcResults, PolarAndSphericalPointsTakeDegrees) {
  const struct {
    const wchar_t* expression;
    OdGePoint3d point;
  } cases[] = {
      {L"[1<90]", {0, 1, 0}},
      {L"[1<0<90]", {0, 0, 1}},
      {L"[2<90<30]", {0, 2 * std::cos(M_PI / 6), 1}},
      {L"[2<45,3]", {std::sqrt(2.0), std::sqrt(2.0), 3}},
  };
  for (const auto& c : cases) {
    resbuf* value = nullptr;
    ASSERT_TRUE(engine().getResult(c.expression, value)) << c.expression;
    ASSERT_EQ(value->restype, RT3DPOINT) << c.expression;
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(value->resval.rpoint[i], (&c.point.x)[i], 1e-12) << c.expression << " coordinate " << i;
  }
}

TEST_F(CalcResults, TypedDistancesAndAnglesAreRead) {
  const Case cases[] = {
      {L"1'", L"1'\n"},           // feet switch the output to engineering units
      {L"2'+6", L"2'-6\"\n"},
      {L"5'-6", L"5'-6\"\n"},     // one length, though "-" splits it
      {L"30d", L"30\n"},          // angles are degrees
      {L"10d30'", L"10.5\n"},
      {L"N", L"90\n"},            // a bearing: the direction it names
      {L"N45E", L"45\n"},
  };
  expectOutputs(std::begin(cases), std::end(cases));
}

TEST_F(CalcResults, AnglesAreMeasuredFromTheDrawingsBaseAngleInItsDirection) {
  ASSERT_EQ(setReal(L"ANGBASE", M_PI / 2), RTNORM);
  ASSERT_EQ(setShort(L"ANGDIR", 1), RTNORM);
  const Case cases[] = {
      {L"30d", L"30\n"},   // a typed angle stays as typed
      {L"W", L"-90\n"},    // west is 90 degrees clockwise from north
      {L"N", L"0\n"},
  };
  expectOutputs(std::begin(cases), std::end(cases));
}

TEST_F(CalcResults, DimzinIsPutBackAfterEveryFormatting) {
  ASSERT_EQ(setShort(L"DIMZIN", 3), RTNORM);
  EXPECT_EQ(execute(L"1.5+1").output, L"2.5\n");
  EXPECT_EQ(execute(L"1e12").output, L"1e+012\n");
  EXPECT_EQ(readShort(L"DIMZIN"), 3);
}

}  // namespace
