// zarn with kitbase and sculptor on a script that turns, moves, scales,
// mirrors and turns again a box, then looks at it from the front right
// above, listing each state as a user would see it.
#include <sculptor/frame/tests/ZarnScriptRun.h>

#include <testing/Python.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Groups of another writer (ezdxf: the members do not name their group):
// MIRROR3D keeping its source copies the whole selectable group into a
// group of its own (the unselectable group's copy joins none), and the
// drawing saved names each group from its members.
TEST(TransformScript, ACopyOfAWholeGroupOfAnotherWriterJoinsAGroupOfItsOwn) {
  const std::string dir = zarnTestTempDir() + "/ForeignGroups";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const std::string drawing = dir + "/groups.dxf", saved = dir + "/saved.dxf";
  const std::string groups = ztesting::python3() + " '" ZARN_GROUPS_SCRIPT "' ";
  ASSERT_EQ(std::system((groups + "write '" + drawing + "'").c_str()), 0);
  const std::string out = runZarnScript(
      "ForeignGroups", "SETVAR FILEDIA 0\nOPEN " + drawing + "\nMIRROR3D ALL\n\nYZ\n\n\nSAVE " + saved + "\n");
  ASSERT_EQ(std::system((groups + "list '" + saved + "' >'" + dir + "/groups.txt'").c_str()), 0) << out;
  const std::string listed = zarnReadFile(dir + "/groups.txt");
  EXPECT_EQ(listed.substr(0, listed.find("*A2 ")),
            "PAIR selectable=1 named: CIRCLE DOOR+, LINE WALL+ (wall and door)\n"
            "*A1 selectable=0 unnamed: LINE 0+ ()\n")
      << out;
  const size_t copy = listed.find("*A2 selectable=1 ");
  ASSERT_NE(copy, std::string::npos) << listed << out;
  EXPECT_EQ(listed.substr(listed.find(": ", copy)), ": CIRCLE DOOR+, LINE WALL+ ()\n") << listed;
}

TEST(TransformScript, TurnMoveScaleMirrorAndLook) {
  const std::string out = runZarnScript("TransformScript",
                                        "BOX 0,0,0 10,20,30\n"
                                        "ROTATE3D L\n"
                                        "\n"
                                        "X\n"
                                        "\n"
                                        "90\n"
                                        "LIST L\n"
                                        "\n"
                                        "3DMOVE L\n"
                                        "\n"
                                        "\n"
                                        "100,0,0\n"
                                        "LIST L\n"
                                        "\n"
                                        "3DSCALE L\n"
                                        "\n"
                                        "100,0,0 2\n"
                                        "LIST L\n"
                                        "\n"
                                        "MIRROR3D L\n"
                                        "\n"
                                        "YZ\n"
                                        "\n"
                                        "\n"
                                        "LIST ALL\n"
                                        "\n"
                                        "3DROTATE L\n"
                                        "\n"
                                        "0,0,0 90\n"
                                        "LIST L\n"
                                        "\n"
                                        "-VPOINT 1,-1,1\n"
                                        "-VPOINT\n"
                                        "\n");
  const char* const states[] = {
      // Turned about X: y -30..0, z 0..20.
      "范围 最小 X=0.0000  Y=-30.0000  Z=0.0000", "最大 X=10.0000  Y=0.0000  Z=20.0000",
      // Moved by 100,0,0 with Enter at the base point.
      "指定位移 <0.0000, 0.0000, 0.0000>: 100,0,0",
      "范围 最小 X=100.0000  Y=-30.0000  Z=0.0000", "最大 X=110.0000  Y=0.0000  Z=20.0000",
      // Scaled by 2 about 100,0,0.
      "范围 最小 X=100.0000  Y=-60.0000  Z=0.0000", "最大 X=120.0000  Y=0.0000  Z=40.0000",
      "体积: 48000.0000",
      // Mirrored about the YZ plane keeping the source: both listed.
      "是否删除源对象？[是(Y)/否(N)] <否>: ", "找到 2 个",
      "范围 最小 X=100.0000  Y=-60.0000  Z=0.0000", "体积: 48000.0000",
      "范围 最小 X=-120.0000  Y=-60.0000  Z=0.0000", "最大 X=-100.0000  Y=0.0000  Z=40.0000",
      // The copy turned by 90 in the plan view by the classic engine.
      "指定旋转角度, 或 [复制(C)/多重复制(M)/参照(R)] <0>: 90",
      "范围 最小 X=0.0000  Y=-120.0000  Z=0.0000", "最大 X=60.0000  Y=-100.0000  Z=40.0000",
      // The view point.
      "当前视图方向:  VIEWDIR=0.0000,0.0000,1.0000", "<显示指南针和三轴架>: 1,-1,1",
      "当前视图方向:  VIEWDIR=1.0000,-1.0000,1.0000",
  };
  expectInOrder(out, states);
  EXPECT_EQ(countOf(out, "3DSOLID"), 6u) << "five lists, one of two solids\n" << out;
  EXPECT_EQ(countOf(out, "缩放"), 0u) << "the zoom to the extents runs quietly\n" << out;
  EXPECT_EQ(countOf(out, "未知命令"), 0u) << out;
}

}  // namespace
