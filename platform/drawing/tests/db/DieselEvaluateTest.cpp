// DIESEL expressions: each function on a table of cases, header variables
// through getvar, errors in the call's place, and a result that does not fit.
#include "DbTestSupport.h"

#include <drawing/DieselEvaluate.h>

#include <string>

namespace {

using DieselEvaluate = DatabaseTest;

// Evaluates into 512 characters and reports a failed status with the expression, so that callers
// compare only the text. An unknown function or a bad argument still gives eOk, with $? in the
// result.
std::wstring diesel(const wchar_t* expression, OdDbDatabase* database)
{
    wchar_t result[512] = {};
    EXPECT_EQ(OdDieselEvaluate(expression, result, 512, database), eOk) << expression;
    return result;
}

TEST_F(DieselEvaluate, FunctionsGiveTheirResultsInPlace)
{
    resbuf base{};
    base.restype = RTSTR;
    base.resval.rstring = const_cast<OdChar*>(L"http://x/");
    ASSERT_EQ(db->setSysVar(OdString(L"HYPERLINKBASE"), &base), eOk);
    const struct {
        const wchar_t* expression;
        const wchar_t* result;
    } cases[] = {
        {L"plain text", L"plain text"},
        {L"Base: $(getvar,hyperlinkbase).", L"Base: http://x/."},
        {L"$(getvar,NOSUCHVARIABLE)", L""},
        {L"$(if,1,yes,no) $(if,0,yes,no) $(if,0,yes)", L"yes no "},
        {L"$(eq,a,a)$(eq,a,b)", L"10"},
        {L"$(=,2,2.0)$(<,1,2)$(>,1,2)", L"110"},
        {L"$(+,1,2,3) $(-,10,4) $(*,2,2.5) $(/,7,2)", L"6 6 5 3.5"},
        {L"$(and,6,3) $(or,4,1)", L"2 5"},
        {L"$(upper,abc)$(strlen,hello)", L"ABC5"},
        {L"$(substr,drawing,3,4)|$(substr,drawing,5)|$(substr,ab,9)", L"awin|ing|"},
        {L"$(if,$(eq,$(upper,x),X),nested)", L"nested"},
        {L"$(nosuch,1) $(/,1,0) $(+,a) $(eq,1)", L"$? $? $? $?"},
    };
    // Positions in substr count from 1: from drawing, 3 and 4 take awin, and 5 alone takes the
    // rest, ing. The bitwise cases are 6 and 3, binary 110 and 011, giving 2, and 4 or 1 giving 5.
    for (const auto& each : cases)
        EXPECT_EQ(diesel(each.expression, db.get()), each.result) << each.expression;
    EXPECT_EQ(diesel(L"[$(getvar,hyperlinkbase)]", nullptr), L"[]") << "without a database";
}

TEST_F(DieselEvaluate, AResultThatDoesNotFitIsCutAtTheBuffersEnd)
{
    // The array has 8 characters but the calls are told of 6, so the last two show whether
    // anything is written too far.
    wchar_t result[8];
    for (wchar_t& c : result)
        c = L'#';
    // Six characters hold five letters and the terminating null, so ABCDE remains of the ten.
    EXPECT_EQ(OdDieselEvaluate(L"$(upper,abcdefghij)", result, 6, db.get()), eBufferTooSmall);
    EXPECT_EQ(std::wstring(result), L"ABCDE");
    EXPECT_EQ(result[6], L'#') << "nothing written past the buffer";
    EXPECT_EQ(OdDieselEvaluate(nullptr, result, 6, db.get()), eInvalidInput);
    EXPECT_EQ(OdDieselEvaluate(L"x", result, 0, db.get()), eInvalidInput);
}

}  // namespace
