// The tests' python3 (ztesting::python3(), a client of one forked
// interpreter per test program) against /usr/bin/python3 itself: the same
// output, errors and exit status for the same command, and nothing of one
// run left for the next.
#include <testing/Python.h>
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct ShellRun {
  std::string out;
  std::string err;
  int status = -1;
};

class ReaderPython : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name) c = c == '/' ? '_' : c;
    dir = zarnTestTempDir() + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/sub");
    ASSERT_TRUE(zarnWriteFile(dir + "/helper.py", "VALUE = 'helper'\n"));
    ASSERT_TRUE(zarnWriteFile(dir + "/script.py",
                              "import os, sys\n"
                              "import helper\n"
                              "print(__name__, os.path.basename(__file__), sys.argv[1:], helper.VALUE)\n"
                              "print(os.path.basename(os.getcwd()), os.environ.get('READER_WORD'))\n"
                              "print('to stderr', file=sys.stderr)\n"
                              "sys.exit(int(sys.argv[1]))\n"));
  }

  // `python` (a shell word) with the arguments, run in the folder `sub`.
  ShellRun run(const std::string& python, const std::string& arguments, const std::string& input = "") {
    const std::string command = "cd '" + dir + "/sub' && printf '" + input + "' | READER_WORD=given " + python + " " +
                                arguments + " >'" + dir + "/out' 2>'" + dir + "/err'";
    ShellRun result;
    const int status = std::system(command.c_str());
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = zarnReadFile(dir + "/out");
    result.err = zarnReadFile(dir + "/err");
    return result;
  }

  std::string dir;
};

struct PythonCase {
  const char* name;
  const char* arguments;
  const char* input;
};

class ReaderPythonCommand : public ReaderPython, public ::testing::WithParamInterface<PythonCase> {};

TEST_P(ReaderPythonCommand, GivesWhatPython3Gives) {
  const PythonCase& c = GetParam();
  const std::string arguments = std::string(c.arguments).replace(std::string(c.arguments).find("DIR"), 3, dir);
  const ShellRun expected = run("/usr/bin/python3", arguments, c.input);
  ASSERT_NE(ztesting::python3(), "/usr/bin/python3") << "the client is not built beside the test program";
  const ShellRun got = run(ztesting::python3(), arguments, c.input);
  EXPECT_EQ(got.status, expected.status);
  EXPECT_EQ(got.out, expected.out);
  EXPECT_EQ(got.err, expected.err);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ReaderPythonCommand,
    ::testing::Values(
        PythonCase{"ScriptWithArgumentsAndStatus", "'DIR/script.py' 3 'two words'", ""},
        PythonCase{"ScriptEndingWell", "'DIR/script.py' 0", ""},
        PythonCase{"CodeReadingItsInput",
                   "-c 'import sys; print(sys.argv, __name__, repr(sys.stdin.read()))' a DIR", "line one\\nline two"},
        PythonCase{"CodeFailing", "-c 'x = 1\nraise ValueError(\"bad DIR\")'", ""},
        PythonCase{"CodeExitingWithAText", "-c 'import sys; sys.exit(\"stopped in DIR\")'", ""},
        PythonCase{"MissingScript", "'DIR/none.py'", ""},
        PythonCase{"EzdxfRoundTrip",
                   "-c 'import ezdxf; d = ezdxf.new(\"R2010\"); d.modelspace().add_line((0, 0), (3, 4)); "
                   "d.saveas(\"line.dxf\"); e = ezdxf.readfile(\"line.dxf\"); "
                   "print([x.dxf.end for x in e.modelspace()], \"DIR\" != \"\")'",
                   ""}),
    [](const ::testing::TestParamInfo<PythonCase>& info) { return std::string(info.param.name); });

// Each run starts from the interpreter as it was: what a run sets in a
// module it imported, or in its main module, is gone for the next.
TEST_F(ReaderPython, NothingOfOneRunReachesTheNext) {
  const std::string python = ztesting::python3();
  ASSERT_EQ(run(python, "-c 'import ezdxf; ezdxf.zarn_mark = 1; marker = 2; print(\"set\")'").out, "set\n");
  const ShellRun next =
      run(python, "-c 'import ezdxf; print(hasattr(ezdxf, \"zarn_mark\"), \"marker\" in globals())'");
  EXPECT_EQ(next.out, "False False\n") << next.err;
  EXPECT_EQ(next.status, 0);
}

}  // namespace
