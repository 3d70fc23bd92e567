// LISP symbols that modules set and read: copies in and out, case, taking
// a value away, and a fresh session without them.
#include "HostTestSupport.h"

#include <host/LispSymbols.h>

namespace {

using LispSymbols = HostTest;

TEST_F(LispSymbols, ASymbolHoldsACopyOfWhatWasPut)
{
    resbuf* list = odutBuildList(RTREAL, 2.5, RTSTR, L"two", 0);
    ASSERT_EQ(kvedPutSym(L"Width", list), RTNORM);
    // Released before the symbol is read, so the values below can only come from a copy. The name
    // is put as "Width" and read as "WIDTH".
    odutRelRb(list);

    resbuf* value = nullptr;
    ASSERT_EQ(kvedGetSym(L"WIDTH", &value), RTNORM);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->restype, RTREAL);
    EXPECT_EQ(value->resval.rreal, 2.5);
    ASSERT_NE(value->rbnext, nullptr);
    EXPECT_STREQ(value->rbnext->resval.rstring, L"two");
    // The list read is the caller's to release.
    odutRelRb(value);
}

TEST_F(LispSymbols, ASymbolWithoutValueReadsAsNil)
{
    resbuf real{};
    real.restype = RTREAL;
    ASSERT_EQ(kvedPutSym(L"gone", &real), RTNORM);
    resbuf nil{};
    nil.restype = RTNIL;
    // Putting nil takes the value away. Reading then still succeeds with a single RTNIL item, just
    // as for a name never set, so callers must look at the type and not the return code.
    ASSERT_EQ(kvedPutSym(L"GONE", &nil), RTNORM);

    for (const wchar_t* name : {L"GONE", L"NEVERSET"}) {
        resbuf* value = nullptr;
        ASSERT_EQ(kvedGetSym(name, &value), RTNORM) << name;
        EXPECT_EQ(value->restype, RTNIL) << name;
        odutRelRb(value);
    }
}

TEST_F(LispSymbols, BadArgumentsAreErrorsAndLeaveTheOutputAlone)
{
    // Its address serves as a mark: after both failed reads the pointer must still hold it.
    resbuf untouched{};
    resbuf* value = &untouched;
    EXPECT_EQ(kvedGetSym(L"", &value), RTERROR);
    EXPECT_EQ(kvedGetSym(nullptr, &value), RTERROR);
    EXPECT_EQ(value, &untouched);
    EXPECT_EQ(kvedGetSym(L"X", nullptr), RTERROR);
    EXPECT_EQ(kvedPutSym(L"", nullptr), RTERROR);
}

TEST_F(LispSymbols, ANewSessionStartsWithoutSymbols)
{
    resbuf real{};
    real.restype = RTREAL;
    ASSERT_EQ(kvedPutSym(L"KEPT", &real), RTNORM);
    // The symbol was put successfully just before, so nil afterwards is the work of the restart.
    restartSession();
    resbuf* value = nullptr;
    ASSERT_EQ(kvedGetSym(L"KEPT", &value), RTNORM);
    EXPECT_EQ(value->restype, RTNIL);
    odutRelRb(value);
}

}  // namespace
