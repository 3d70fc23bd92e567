// The tests' python3 (ztesting::python3(), a client of one forked
// interpreter per test program) against /usr/bin/python3 itself: the same
// output, errors and exit status for the same command, and nothing of one
// run left for the next; the interpreter ends with what owns it.
#include <testing/Python.h>
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// A process's command line, its arguments apart; empty when it is gone.
std::vector<std::string> commandLineOf(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  std::vector<std::string> arguments;
  for (std::string argument; std::getline(file, argument, '\0');) arguments.push_back(argument);
  return arguments;
}

// A process's name and parent (/proc/PID/stat: "PID (NAME) STATE PARENT ...").
std::string nameOf(pid_t pid, pid_t* parent = nullptr) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const size_t open = stat.find('('), close = stat.rfind(')');
  if (open == std::string::npos || close == std::string::npos) return "";
  if (parent) {
    std::istringstream rest(stat.substr(close + 2));
    char state = 0;
    rest >> state >> *parent;
  }
  return stat.substr(open + 1, close - open - 1);
}

// The running reader servers: their process ids and command lines.
std::vector<std::pair<pid_t, std::vector<std::string>>> readerServers() {
  std::vector<std::pair<pid_t, std::vector<std::string>>> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    std::vector<std::string> arguments = commandLineOf(pid);
    if (arguments.size() == 5 && arguments[1].find("reader_server.py") != std::string::npos)
      found.emplace_back(pid, std::move(arguments));
  }
  return found;
}

// The server this program's runs go to is owned by a process it ends with:
// under CTest the CTest process running the program (so that every program
// of the run shares it, and nothing stays when the run ends), else the
// program itself. A server ends within seconds of its owner.
TEST_F(ReaderPython, TheServerEndsWithItsOwner) {
  ASSERT_EQ(run(ztesting::python3(), "-c 'print(1)'").out, "1\n");
  const char* owner = std::getenv("ZARN_PYTHON_OWNER");
  ASSERT_NE(owner, nullptr);
  const pid_t ownerPid = std::atoi(owner);
  pid_t ctest = 0;
  for (pid_t pid = getppid(), parent = 0; pid > 1 && !ctest; pid = parent)
    if (nameOf(pid, &parent) == "ctest") ctest = pid;
  if (std::getenv("ZARN_TEST_TMP") && ctest) {
    EXPECT_EQ(ownerPid, ctest) << "the CTest run's";
  } else {
    EXPECT_EQ(ownerPid, getpid()) << "the program's own";
  }
  std::string script;
  for (const auto& [pid, arguments] : readerServers())
    if (arguments[4] == owner && arguments[3] == std::getenv("ZARN_PYTHON_SERVER")) script = arguments[1];
  ASSERT_FALSE(script.empty()) << "no server owned by " << owner;

  // A server of its own whose owner ends.
  const pid_t shortLived = fork();
  ASSERT_GE(shortLived, 0);
  if (shortLived == 0) {
    usleep(300 * 1000);
    _exit(0);
  }
  const std::string name = "zarn-python-test-" + std::to_string(getpid());
  const pid_t server = fork();
  ASSERT_GE(server, 0);
  if (server == 0) {
    execl("/usr/bin/python3", "/usr/bin/python3", script.c_str(), name.c_str(), dir.c_str(),
          std::to_string(shortLived).c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(shortLived, &status, 0), shortLived);
  const auto start = std::chrono::steady_clock::now();
  bool ended = false;
  while (!ended && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
    ended = waitpid(server, &status, WNOHANG) == server;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!ended) {
    kill(server, SIGKILL);
    waitpid(server, &status, 0);
  }
  EXPECT_TRUE(ended) << "the server outlived its owner";
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
