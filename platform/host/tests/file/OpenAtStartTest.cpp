// zarn --open starts with a drawing from its file.
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

// Starts the built zarn as a separate process through the shell and judges it by exit code, stdout
// and stderr. run() writes the script, waits for the process and refills out and err, so they hold
// the latest run only. Runs within a test share nothing but the test's folder, which is how one
// can open what another saved.
class OpenAtStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = zarnTestTempDir() + "/" + test->name();
        ASSERT_EQ(std::system(("mkdir -p '" + m_dir + "'").c_str()), 0);
    }

    std::string path(const std::string& name) const { return m_dir + "/" + name; }

    // zarn without modules in the test's folder, with the arguments (the
    // script is "run.scr"); the exit code.
    int run(const std::string& arguments, const std::string& script = "")
    {
        EXPECT_TRUE(zarnWriteFile(path("run.scr"), script));
        // The cd makes relative names in arguments and scripts fall in the test's folder, and the
        // registry file there keeps settings apart from other tests.
        const std::string command = "cd '" + m_dir + "' && ZARN_REGISTRY='" + path("registry.reg") + "' '"
            ZARN_EXECUTABLE "' --modules '' " + arguments + " >stdout 2>stderr";
        const int status = std::system(command.c_str());
        out = zarnReadFile(path("stdout"));
        err = zarnReadFile(path("stderr"));
        // std::system returns a wait status, from which the exit code must be taken; -1 matches
        // none of the expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string out;
    std::string err;

private:
    std::string m_dir;
};

TEST_F(OpenAtStartTest, TheDrawingSavedInOneRunOpensInTheNext)
{
    ASSERT_EQ(run("run.scr", "CIRCLE 5,5 2\nSAVEAS circle.dxf\n"), 0) << err;
    ASSERT_EQ(run("--open circle.dxf run.scr", "LIST ALL\n\n"), 0) << err;
    EXPECT_NE(out.find("CIRCLE     Layer: \"0\""), std::string::npos) << out;
    EXPECT_EQ(err, "");
}

TEST_F(OpenAtStartTest, ADrawingThatCannotBeReadStopsTheRun)
{
    // Exit code 1 is for a drawing that cannot be opened, 2 for the option without its value.
    // Empty stdout shows the script's LIST never ran.
    EXPECT_EQ(run("--open=missing.dxf run.scr", "LIST ALL\n\n"), 1);
    EXPECT_EQ(err, "zarn: Cannot find the drawing file \"missing.dxf\".\n");
    EXPECT_EQ(out, "");
    EXPECT_EQ(run("--open", ""), 2);
    EXPECT_NE(err.find("--open needs a drawing file"), std::string::npos) << err;
}

}  // namespace
