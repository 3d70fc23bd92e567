// The sizes the primitives remember: some shared by several commands for
// the whole run of the host, others kept per document, checked across two
// documents.
#include "PrimitiveTestSupport.h"

#include <string>

using namespace primitivetest;

namespace {

// Types commands as a user would and reads the defaults the drag prompts offer in angle brackets,
// so a remembered value is checked through the text it produces. Each script leaves values behind
// for the next, which makes the order of the runs inside a test part of the test. The first three
// tests pass values from command to command in one document; the last moves to a second document
// and back to tell per-document values from run-wide ones.
class RememberedValues : public PrimitiveCommand {
 protected:
  // The prompts of the drags of one run, from a clean log.
  static std::vector<std::wstring> promptsOf(const wchar_t* script) {
    // dragPrompts reads the whole log, so prompts of an earlier run would otherwise count as this
    // one's.
    zarnClearPromptLog();
    run(script);
    return dragPrompts();
  }
  // rfind from position 0 can match only at the beginning. The expected texts often stop inside
  // the number, so "<30" accepts "<30.0000>" but would accept "<300" too.
  static bool anyStartsWith(const std::vector<std::wstring>& prompts, const std::wstring& start) {
    for (const std::wstring& prompt : prompts)
      if (prompt.rfind(start, 0) == 0) return true;
    return false;
  }
};

TEST_F(RememberedValues, TheHeightIsSharedByBoxWedgeConeCylinderAndPyramid) {
  run(L"BOX 0,0,0 10,20,0 30");
  // Each takes the remembered height with Enter.
  EXPECT_TRUE(anyStartsWith(promptsOf(L"WEDGE 20,0,0 10,20,0\n\n"), L"\n指定高度或 [两点(2P)] <30"));
  EXPECT_TRUE(anyStartsWith(promptsOf(L"CONE 40,0,0 3\n\n"), L"\n指定高度或 [两点(2P)/轴端点(A)/顶面半径(T)] <30"));
  run(L"CONE 50,0,0 3 12");
  EXPECT_TRUE(anyStartsWith(promptsOf(L"CYLINDER 60,0,0 3\n\n"), L"\n指定高度或 [两点(2P)/轴端点(A)] <12"));
  // A negative height is remembered with its sign; the pyramid must offer -7, not 7.
  run(L"CYLINDER 70,0,0 3 -7");
  EXPECT_TRUE(anyStartsWith(promptsOf(L"PYRAMID 80,0,0 3\n\n"), L"\n指定高度或 [两点(2P)/轴端点(A)/顶面半径(T)] <-7"));
  run(L"PYRAMID 90,0,0 3 9");
  EXPECT_TRUE(anyStartsWith(promptsOf(L"BOX 100,0,0 10,20,0\n\n"), L"\n指定高度或 [两点(2P)] <9"));
  const std::vector<Measured> all = solids();
  // One box, wedge and pyramid pair apart, every run counts: box, wedge, two cones, two cylinders,
  // two pyramids and the last box make nine.
  ASSERT_EQ(all.size(), 9u) << transcript();
  EXPECT_NEAR(all.back().extents.maxPoint().z - all.back().extents.minPoint().z, 9, 1e-6);
}

TEST_F(RememberedValues, TheRadiiAreSharedByConeCylinderAndPyramid) {
  run(L"CONE 0,0,0 4 T 1 12");
  // The two further Enters take the radius 4 and the height 12.
  EXPECT_TRUE(anyStartsWith(promptsOf(L"CYLINDER 20,0,0\n\n\n"), L"\n指定底面半径或 [直径(D)] <4"));
  // The cylinder's base radius is its top radius.
  EXPECT_TRUE(anyStartsWith(promptsOf(L"CONE 40,0,0\n\nT\n\n\n"), L"\n指定顶面半径 <4"));
  // Sets the top radius back to 1, so that the pyramid's two defaults, 4 and 1, can be told apart.
  run(L"CONE 60,0,0 4 T 1 12");
  const std::vector<std::wstring> pyramid = promptsOf(L"PYRAMID 80,0,0\n\nT\n\n\n");
  EXPECT_TRUE(anyStartsWith(pyramid, L"\n指定底面半径或 [内接(I)] <4"));
  EXPECT_TRUE(anyStartsWith(pyramid, L"\n指定顶面半径 <1"));
  EXPECT_EQ(solids().size(), 5u) << transcript();
}

TEST_F(RememberedValues, ThePyramidsSidesAndBaseKindLastTheRun) {
  run(L"PYRAMID S 5 0,0,0 I 3 4");
  // Drops the first pyramid's output, so the line found below can only come from the second, which
  // names neither sides nor base kind.
  zarnCommandLine().clear();
  run(L"PYRAMID 20,0,0 3 4");
  EXPECT_TRUE(printed(L"\n 5 个侧面  内接\n")) << transcript();
  EXPECT_EQ(solids().size(), 2u);
}

TEST_F(RememberedValues, SphereTorusAndHelixRememberPerDocument) {
  KvApDocument* first = kvDocManagerPtr()->curDocument();
  run(L"SPHERE 0,0,0 5\nTORUS 20,0,0 10 2\nHELIX 40,0,0 3 2 T 4 W CW 8\nCONE 60,0,0 3 12");

  KvApDocument* second = kvDocManagerPtr()->newDocument(L"Drawing2.dwg");
  ASSERT_EQ(kvDocManagerPtr()->curDocument(), second);
  // The count is taken anew because the open objects are now those of the second document.
  const int opensInSecond = db()->numOpenObjects();
  // Nothing remembered here yet: no defaults; the run-wide height is.
  std::vector<std::wstring> prompts = promptsOf(L"SPHERE 0,0,0 1\nTORUS 0,0,0 4 1\nHELIX 0,0,0\n\n\n\nCONE 0,0,0 1\n\n");
  ASSERT_GE(prompts.size(), 7u) << transcript();
  EXPECT_EQ(prompts[0], L"\n指定半径或 [直径(D)]: ");
  EXPECT_EQ(prompts[1], L"\n指定半径或 [直径(D)]: ");
  EXPECT_EQ(prompts[2], L"\n指定圆管半径或 [两点(2P)/直径(D)]: ");
  // The helix does offer starting values in a new document, but its own: radius 1, three turns,
  // CCW, not the first document's 3, 4 and CW.
  EXPECT_EQ(prompts[3], L"\n指定底面半径或 [直径(D)] <1.0000>: ");
  EXPECT_TRUE(printed(L"\n圈数 = 3.0000     扭曲=CCW"));
  EXPECT_TRUE(anyStartsWith(prompts, L"\n指定高度或 [两点(2P)/轴端点(A)/顶面半径(T)] <12"));
  EXPECT_EQ(db()->numOpenObjects(), opensInSecond);

  ASSERT_TRUE(kvDocManagerPtr()->activateDocument(first));
  zarnCommandLine().clear();
  prompts = promptsOf(L"SPHERE 0,20,0\n\nTORUS 20,20,0\n\n\nHELIX 40,20,0\n\n\n\n");
  ASSERT_GE(prompts.size(), 6u) << transcript();
  EXPECT_EQ(prompts[0], L"\n指定半径或 [直径(D)] <5.0000>: ");
  EXPECT_EQ(prompts[1], L"\n指定半径或 [直径(D)] <10.0000>: ");
  EXPECT_EQ(prompts[2], L"\n指定圆管半径或 [两点(2P)/直径(D)] <2.0000>: ");
  EXPECT_EQ(prompts[3], L"\n指定底面半径或 [直径(D)] <3.0000>: ");
  // Index 5 is the helix height: sphere 0, torus 1 and 2, helix base 3, top 4, height 5.
  EXPECT_EQ(prompts[5], L"\n指定螺旋高度或 [轴端点(A)/圈数(T)/圈高(H)/扭曲(W)] <8.0000>: ");
  EXPECT_TRUE(printed(L"\n圈数 = 4.0000     扭曲=CW")) << transcript();
  // Sphere, torus and cone from the first visit plus sphere and torus from this one; a helix is no
  // solid.
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 5u);
}

}  // namespace
