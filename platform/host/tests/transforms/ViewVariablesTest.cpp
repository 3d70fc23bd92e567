// WORLDVIEW, kept with the drawing, and VPROTATEASSOC, kept with the
// profile: their defaults, ranges and where they live.
#include "HostTestSupport.h"

#include <testing/TestSupport.h>

#include <oda/DbDatabase.h>

#include <cstdlib>

namespace {

OdDbDatabase* database()
{
    return kvDocManagerPtr()->curDocument()->database();
}

using ViewVariables = HostTest;

TEST_F(ViewVariables, WorldviewStartsAtOneAndTakesZeroOrOne)
{
    EXPECT_EQ(shortVar(L"WORLDVIEW"), 1);
    EXPECT_EQ(setShortVar(L"WORLDVIEW", 2), RTREJ);
    EXPECT_EQ(setShortVar(L"WORLDVIEW", 0), RTNORM);
    EXPECT_EQ(database()->getWORLDVIEW(), 0);
}

TEST_F(ViewVariables, WorldviewIsKeptWithTheDrawing)
{
    const std::string file = zarnTestTempDir() + "/worldview.dxf";
    std::remove(file.c_str());
    ASSERT_EQ(setShortVar(L"WORLDVIEW", 0), RTNORM);
    input((L"SAVEAS " + std::wstring(file.begin(), file.end()) + L"\nSETVAR WORLDVIEW 1\nOPEN " +
           std::wstring(file.begin(), file.end()) + L"\n").c_str());
    zarnRunScript();
    EXPECT_EQ(shortVar(L"WORLDVIEW"), 0) << "the drawing opened keeps its value";
    kvDocManagerPtr()->newDocument(L"Drawing2.dwg");
    EXPECT_EQ(shortVar(L"WORLDVIEW"), 1) << "a new drawing starts with the default";
}

TEST_F(ViewVariables, VprotateassocStartsAtOneAndIsKeptWithTheProfile)
{
    EXPECT_EQ(shortVar(L"VPROTATEASSOC"), 1);
    EXPECT_EQ(setShortVar(L"VPROTATEASSOC", -1), RTREJ);
    ASSERT_EQ(setShortVar(L"VPROTATEASSOC", 0), RTNORM);
    kvDocManagerPtr()->newDocument(L"Drawing2.dwg");
    EXPECT_EQ(shortVar(L"VPROTATEASSOC"), 0);
    restartSession();
    EXPECT_EQ(shortVar(L"VPROTATEASSOC"), 0);
}

}  // namespace
