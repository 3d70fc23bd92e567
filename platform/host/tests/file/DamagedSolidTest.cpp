// A drawing whose 3DSOLID holds damaged modeler text, as a drawing from
// anywhere may: zarn opens it as a user would (--open, and OPEN in a
// script) with that solid kept as read (saved unchanged, not drawn), says
// which 3DSOLID it kept and where, and never crashes.
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <dirent.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kDrawing = ZARN_DRAWING_FIXTURES "/solids.dxf";
const std::string kDamagedTexts = ZARN_MODELER_FIXTURES "/damaged";

// The text as data lines of a DXF drawing: each printable character c
// other than a space written as 159 - c, a caret as DXF writes it ("^ ").
std::string dataLines(const std::string& text) {
  std::string lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines += "  1\n";
    for (const char ch : line) {
      const char coded = ch > ' ' && ch < 127 ? static_cast<char>(159 - ch) : ch;
      lines += coded;
      if (coded == '^')
        lines += ' ';
    }
    lines += '\n';
  }
  return lines;
}

// The drawing with the first 3DSOLID's modeler text replaced; its handle.
std::string withSolidText(const std::string& drawing, const std::string& text, std::string& handle) {
  const size_t solid = drawing.find("\n3DSOLID\n");
  const size_t handleAt = drawing.find("\n  5\n", solid) + 5;
  handle = drawing.substr(handleAt, drawing.find('\n', handleAt) - handleAt);
  const std::string marker = "AcDbModelerGeometry\n 70\n1\n";
  const size_t first = drawing.find(marker, solid) + marker.size();
  const size_t last = drawing.find("100\nAcDb3dSolid\n", first);
  return drawing.substr(0, first) + dataLines(text) + drawing.substr(last);
}

std::vector<std::string> damagedTextNames() {
  std::vector<std::string> names;
  if (DIR* directory = opendir(kDamagedTexts.c_str())) {
    while (const dirent* entry = readdir(directory)) {
      if (entry->d_name[0] != '.')
        names.push_back(entry->d_name);
    }
    closedir(directory);
  }
  return names;
}

class DamagedSolidTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = zarnTestTempDir() + "/DamagedSolidTest." +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_EQ(std::system(("rm -rf '" + m_dir + "' && mkdir -p '" + m_dir + "'").c_str()), 0);
        m_drawing = zarnReadFile(kDrawing);
        ASSERT_NE(m_drawing.find("\n3DSOLID\n"), std::string::npos) << kDrawing;
    }

    std::string path(const std::string& name) const { return m_dir + "/" + name; }

    // zarn without modules in the test's folder; the exit code.
    int run(const std::string& arguments, const std::string& script)
    {
        EXPECT_TRUE(zarnWriteFile(path("run.scr"), script));
        const std::string command = "cd '" + m_dir + "' && ZARN_REGISTRY='" + path("registry.reg") + "' '"
            ZARN_EXECUTABLE "' --modules '' " + arguments + " run.scr >stdout 2>stderr";
        const int status = std::system(command.c_str());
        out = zarnReadFile(path("stdout"));
        err = zarnReadFile(path("stderr"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string m_drawing;
    std::string out;
    std::string err;

private:
    std::string m_dir;
};

TEST_F(DamagedSolidTest, OpeningAtStartKeepsTheSolidAsReadWithALine)
{
    const std::vector<std::string> names = damagedTextNames();
    ASSERT_FALSE(names.empty()) << kDamagedTexts;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string handle;
        ASSERT_TRUE(zarnWriteFile(path("damaged.dxf"),
                                  withSolidText(m_drawing, zarnReadFile(kDamagedTexts + "/" + name), handle)));
        EXPECT_EQ(run("--open damaged.dxf", "POINT 1,2\n"), 0) << err;
        EXPECT_NE(out.find("Kept the 3DSOLID " + handle + " at line "), std::string::npos) << out;
        EXPECT_NE(out.find("; saved unchanged, not drawn."), std::string::npos) << out;
        EXPECT_NE(out.find("Command: POINT"), std::string::npos) << out;
    }
}

TEST_F(DamagedSolidTest, OpenInAScriptKeepsTheSolidAsReadAndGoesOn)
{
    std::string handle;
    const std::string text = zarnReadFile(kDamagedTexts + "/revolution-without-basis.brep");
    ASSERT_FALSE(text.empty());
    ASSERT_TRUE(zarnWriteFile(path("damaged.dxf"), withSolidText(m_drawing, text, handle)));
    EXPECT_EQ(run("", "OPEN damaged.dxf\nPOINT 1,2\n"), 0) << err;
    EXPECT_NE(out.find("Kept the 3DSOLID " + handle + " at line "), std::string::npos) << out;
    EXPECT_NE(out.find(" as read: it cannot be read: "), std::string::npos) << out;
    EXPECT_NE(out.find("Command: POINT"), std::string::npos) << out;
}

TEST_F(DamagedSolidTest, TheUndamagedDrawingOpens)
{
    ASSERT_TRUE(zarnWriteFile(path("good.dxf"), m_drawing));
    EXPECT_EQ(run("--open good.dxf", "LIST ALL\n\n"), 0) << err;
    EXPECT_NE(out.find("3DSOLID"), std::string::npos) << out;
}

}  // namespace
