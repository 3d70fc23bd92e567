// zarn on a script of point clouds, run in the folder of the scans its
// test wrote: a scan, a project with a missing scan and a scan without
// colours attached with FILEDIA 0, then stylized; the saved drawing as
// ezdxf reads it, and the same drawing opened again by zarn.
#include "ZarnScriptRun.h"

#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

// zarn in `dir` on the script there; its command line.
std::string runZarnInFolder(const std::string& dir, const std::string& script, const std::string& options = "") {
  EXPECT_TRUE(zarnWriteFile(dir + "/script.scr", script));
  const std::string command = "cd '" + dir + "' && ZARN_REGISTRY=registry.reg '" ZARN_EXECUTABLE
                              "' --modules kitbase,sculptor " + options + " script.scr >stdout 2>stderr";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "zarn ended with status " << status;
  EXPECT_EQ(zarnReadFile(dir + "/stderr"), "");
  return zarnReadFile(dir + "/stdout");
}

TEST(PointCloudScript, AttachedStylizedSavedAndOpenedAgain) {
  const ScopedLanguage chinese("zh-CN");
  const std::string dir = zarnTestTempDir() + "/PointCloudScript";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "' && " + ztesting::python3() + " '" ZARN_CLOUD_WRITER "' '" + dir + "'").c_str()),
            0);
  // Each attach: the file (asked once in a script), the dialog's OK, the
  // insertion point.
  const std::string out = runZarnInFolder(dir,
                                          "SETVAR FILEDIA 0\n"
                                          "POINTCLOUDATTACH\nsite.rcs\nok\n100,0,0\n"
                                          "LIST L\n\n"
                                          "POINTCLOUDATTACH\nsite.rcp\nok\n0,0,0\n"
                                          "POINTCLOUDATTACH\nbare.rcs\nok\n0,50,0\n"
                                          "POINTCLOUDSTYLIZE\n100,0,0\n\nO\n"
                                          "POINTCLOUDSTYLIZE\nL\n\nRGB\n"
                                          "SAVEAS clouds.dxf\n");
  const char* const inOrder[] = {
      "附着了 1 个点云",
      "ACDBPOINTCLOUDEX",
      "最小 X=100.0000  Y=0.0000  Z=0.0000",
      "最大 X=110.0000  Y=20.0000  Z=5.0000",
      "名称: site.rcs",
      "点数: 1000",
      "找不到某些扫描或扫描无效。",
      "附着了 1 个点云",
      "附着了 1 个点云",
      "已样式化 1 个点云",
      "选定点云(bare.rcs)不支持此样式化类型。",
      "已样式化 0 个点云",
  };
  expectInOrder(out, inOrder);
  EXPECT_EQ(countOf(out, "要附加的点云文件的路径"), 3u) << "a script answers the file once\n" << out;

  const std::string command = "cd '" + dir + "' && " + ztesting::python3() + " '" ZARN_DXF_CLOUDS "' clouds.dxf >read 2>errors";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  const std::string read = zarnReadFile(dir + "/read");
  EXPECT_EQ(countOf(read, "entity "), 3u) << read;
  for (const char* file : {" site.rcs\n", " site.rcp\n", " bare.rcs\n"}) EXPECT_EQ(countOf(read, file), 1u) << read;
  // Each entity names one of the definitions.
  for (size_t at = read.find("entity "); at != std::string::npos; at = read.find("entity ", at + 1)) {
    const std::string handle = read.substr(at + 7, read.find('\n', at) - at - 7);
    EXPECT_EQ(countOf(read, "definition " + handle + " "), 1u) << handle << "\n" << read;
  }

  const std::string reopened = runZarnInFolder(dir, "LIST ALL\n\n", "--open clouds.dxf");
  EXPECT_EQ(countOf(reopened, "ACDBPOINTCLOUDEX"), 3u) << reopened;
  const char* const listed[] = {"名称: site.rcs", "样式化: 对象颜色", "名称: site.rcp", "名称: bare.rcs",
                                "样式化: 对象颜色"};
  expectInOrder(reopened, listed);
  EXPECT_EQ(countOf(reopened, "最小 X=100.0000  Y=0.0000  Z=0.0000"), 1u) << reopened;
}

}  // namespace
