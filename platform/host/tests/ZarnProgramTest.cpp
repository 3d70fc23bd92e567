// Runs the built zarn program on small scripts and checks what it prints.
#include <testing/LiveProgram.h>
#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <win32/Module.h>

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class ZarnProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = zarnTestTempDir() + "/" + test->name();
        ASSERT_EQ(std::system(("mkdir -p '" + m_dir + "'").c_str()), 0);
        m_registry = m_dir + "/registry.reg";
    }

    std::string path(const std::string& name) const { return m_dir + "/" + name; }

    std::string script(const std::string& name, const std::string& text) const
    {
        EXPECT_TRUE(zarnWriteFile(path(name), text));
        return path(name);
    }

    // zarn with the arguments (already quoted as needed) and standard input;
    // `limits`: shell words run first (ulimit).
    ProgramRun run(const std::string& arguments, const std::string& input = "", const std::string& limits = "") const
    {
        EXPECT_TRUE(zarnWriteFile(path("stdin"), input));
        const std::string command = limits + "ZARN_REGISTRY='" + m_registry + "' '" ZARN_EXECUTABLE "' " + arguments
            + " <'" + path("stdin") + "' >'" + path("stdout") + "' 2>'" + path("stderr") + "'";
        const int status = std::system(command.c_str());
        ProgramRun result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = zarnReadFile(path("stdout"));
        result.err = zarnReadFile(path("stderr"));
        return result;
    }

private:
    std::string m_dir;
    std::string m_registry;
};

TEST_F(ZarnProgramTest, RunsAScriptAndPrintsTheCommandLine)
{
    const std::string file = script("round.scr", "; a round trip\nSETVAR PICKADD 0\nGETVAR PICKADD\n");
    const ProgramRun result = run("--modules '' '" + file + "'");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "Command: SETVAR\n"
              "Enter variable name or [?]: PICKADD\n"
              "Enter new value for PICKADD <2>: 0\n"
              "Command: GETVAR\n"
              "Enter variable name: PICKADD\n"
              "PICKADD = 0\n"
              "Command: \n");
    EXPECT_EQ(result.err, "");
}

// A program that answers zarn's prompts through pipes sees each prompt
// before zarn waits for the answer (the console is written in pieces, not
// flushed piece by piece).
TEST_F(ZarnProgramTest, PromptsShowBeforeALineIsWaitedFor)
{
    int toZarn[2], fromZarn[2];
    ASSERT_EQ(pipe(toZarn), 0);
    ASSERT_EQ(pipe(fromZarn), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(toZarn[0], STDIN_FILENO);
        dup2(fromZarn[1], STDOUT_FILENO);
        for (int fd : {toZarn[0], toZarn[1], fromZarn[0], fromZarn[1]})
            close(fd);
        execl(ZARN_EXECUTABLE, ZARN_EXECUTABLE, "--modules", "", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toZarn[0]);
    close(fromZarn[1]);
    std::string out;
    auto readUntil = [&](const std::string& text) {
        while (out.find(text) == std::string::npos) {
            pollfd ready{fromZarn[0], POLLIN, 0};
            if (poll(&ready, 1, 20000) <= 0)
                return false;
            char buffer[4096];
            const ssize_t count = read(fromZarn[0], buffer, sizeof buffer);
            if (count <= 0)
                return false;
            out.append(buffer, static_cast<size_t>(count));
        }
        return true;
    };
    EXPECT_TRUE(readUntil("Command: ")) << out;
    const std::string answer = "GETVAR\n";
    ASSERT_EQ(write(toZarn[1], answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
    EXPECT_TRUE(readUntil("Enter variable name: ")) << out;
    const std::string name = "PICKADD\n";
    ASSERT_EQ(write(toZarn[1], name.data(), name.size()), static_cast<ssize_t>(name.size()));
    EXPECT_TRUE(readUntil("PICKADD = ")) << out;
    close(toZarn[1]);
    readUntil("\x04");  // to the end
    close(fromZarn[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Ctrl-C cancels the command waiting for input as Esc does, and zarn goes
// on; at "Command: " one cancels nothing and a second one in a row ends it.
TEST_F(ZarnProgramTest, CtrlCCancelsTheCommandAndTwiceAtTheCommandPromptEnds)
{
    ZarnLiveProgram zarn({ZARN_EXECUTABLE, "--modules", ""}, {"ZARN_REGISTRY=" + path("registry.reg")});
    ASSERT_TRUE(zarn.readUntil("Command: "));
    ASSERT_TRUE(zarn.type("LINE\n"));
    size_t at = 0;
    ASSERT_TRUE(zarn.readUntil("Specify first point: ", 0, &at)) << zarn.output();
    zarn.signal(SIGINT);
    ASSERT_TRUE(zarn.readUntil("Specify first point: *Cancel*\nCommand: ", at, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("GETVAR LUNITS\n"));
    ASSERT_TRUE(zarn.readUntil("LUNITS = 2\nCommand: ", at, &at)) << zarn.output();
    zarn.signal(SIGINT);
    ASSERT_TRUE(zarn.readUntil("Command: *Cancel*\nCommand: ", at, &at)) << zarn.output();
    zarn.signal(SIGINT);
    EXPECT_EQ(zarn.wait(), 0) << zarn.output();
    EXPECT_EQ(zarn.output().find("unsaved"), std::string::npos) << "the cancelled LINE drew nothing";
}

// zarn stopped by a signal while a command runs has handed on what the
// command line printed, the prompt half written included, whether it ran
// typed lines into a pipe or a script file into a file, and ends as the
// signal ends a program. A hangup its starter ignores (nohup) stays ignored.
TEST_F(ZarnProgramTest, AProgramStoppedInACommandKeepsItsTranscript)
{
    const std::string held = path("held");
    const auto waitForHold = [&] {
        for (int i = 0; i < 2000 && !std::filesystem::exists(held); ++i)
            usleep(10000);
        return std::filesystem::exists(held);
    };
    const std::string kept = "LUNITS = 2\nCommand: PROBEHOLD\nPROBEHOLD holds.\nHeld at: ";
    for (int number : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(number));
        std::filesystem::remove(held);
        ZarnLiveProgram zarn({ZARN_EXECUTABLE, "--modules", "hostprobe_dialog"},
                             {"ZARN_REGISTRY=" + path("registry.reg"), "ZARN_PROBE_HOLD=" + held});
        ASSERT_TRUE(zarn.type("GETVAR LUNITS\nPROBEHOLD\n"));
        ASSERT_TRUE(waitForHold());
        zarn.signal(number);
        EXPECT_EQ(zarn.wait(), -1) << "ended by the signal";
        EXPECT_NE(zarn.output().find(kept), std::string::npos) << zarn.output();
    }

    const struct {
        int sent;
        bool ignoredByStarter;
        int ending;   // the signal that ends the run
    } kCases[] = {{SIGTERM, false, SIGTERM}, {SIGHUP, false, SIGHUP}, {SIGHUP, true, SIGTERM}};
    const std::string file = script("hold.scr", "GETVAR LUNITS\nPROBEHOLD\nGETVAR LUNITS\n");
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(strsignal(c.sent)) + (c.ignoredByStarter ? ", ignored by the starter" : ""));
        std::filesystem::remove(held);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!freopen(path("stdout").c_str(), "w", stdout) || !freopen("/dev/null", "r", stdin))
                _exit(126);
            if (c.ignoredByStarter)
                signal(c.sent, SIG_IGN);
            setenv("ZARN_REGISTRY", path("registry.reg").c_str(), 1);
            setenv("ZARN_PROBE_HOLD", held.c_str(), 1);
            execl(ZARN_EXECUTABLE, ZARN_EXECUTABLE, "--modules", "hostprobe_dialog", file.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        const bool holding = waitForHold();
        kill(child, c.sent);
        int status = 0;
        if (c.ending != c.sent) {
            usleep(200000);
            EXPECT_EQ(waitpid(child, &status, WNOHANG), 0) << "still running";
            kill(child, c.ending);
        }
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(holding);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.ending) << status;
        const std::string out = zarnReadFile(path("stdout"));
        EXPECT_EQ(out.find("Command: GETVAR\n"), 0u) << out;
        EXPECT_NE(out.find(kept), std::string::npos) << out;
        EXPECT_EQ(out.find("LUNITS = 2"), out.rfind("LUNITS = 2")) << "the line after the hold never ran\n" << out;
    }
}

// At a terminal, which shows what is typed, a typed line is not shown again,
// and QUIT asks before it drops changes.
TEST_F(ZarnProgramTest, AtATerminalTypedLinesShowOnceAndQuitAsks)
{
    ZarnLiveProgram zarn({ZARN_EXECUTABLE, "--modules", ""}, {"ZARN_REGISTRY=" + path("registry.reg")}, true);
    size_t at = 0;
    ASSERT_TRUE(zarn.readUntil("Command: "));
    ASSERT_TRUE(zarn.type("GETVAR LUNITS\n"));
    ASSERT_TRUE(zarn.readUntil("LUNITS = 2\nCommand: ", 0, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("LINE\n"));
    ASSERT_TRUE(zarn.readUntil("Specify first point: ", at, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("0,0\n"));
    ASSERT_TRUE(zarn.readUntil("Specify next point or [Undo]: ", at, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("1,1\n"));
    ASSERT_TRUE(zarn.readUntil("Specify next point or [Undo]: ", at + 1, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("\n"));
    ASSERT_TRUE(zarn.readUntil("Command: ", at, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("QUIT\n"));
    ASSERT_TRUE(zarn.readUntil("Save changes to Drawing1.dwg? [Yes/No/Cancel] <Yes>: ", at, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("Cancel\n"));
    ASSERT_TRUE(zarn.readUntil("Command: ", at, &at)) << "Cancel stays\n" << zarn.output();
    ASSERT_TRUE(zarn.type("QUIT\n"));
    ASSERT_TRUE(zarn.readUntil("<Yes>: ", at, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("No\n"));
    EXPECT_EQ(zarn.wait(), 0);
    EXPECT_EQ(zarn.output(),
              "Command: GETVAR LUNITS\n"
              "Enter variable name: LUNITS\n"
              "LUNITS = 2\n"
              "Command: LINE\n"
              "Specify first point: 0,0\n"
              "Specify next point or [Undo]: 1,1\n"
              "Specify next point or [Undo]: \n"
              "Command: QUIT\n"
              "Save changes to Drawing1.dwg? [Yes/No/Cancel] <Yes>: Cancel\n"
              "Command: QUIT\n"
              "Save changes to Drawing1.dwg? [Yes/No/Cancel] <Yes>: No\n"
              "Drawing1.dwg has unsaved changes: discarded.\n");
}

// OPEN in the place of a drawing with changes asks as QUIT does at a
// terminal (Cancel keeps it); answered No, the changes are said to be
// dropped as the drawing goes. SAVEAS over another existing file asks
// before it replaces it; No asks for another name.
TEST_F(ZarnProgramTest, AtATerminalOpenAsksAboutChangesAndSaveAsAboutReplacing)
{
    const std::string other = path("other.dxf");
    ASSERT_EQ(run("--modules ''", "CIRCLE 0,0 7\nSAVEAS " + other + "\n").exitCode, 0);
    const std::string kept = zarnReadFile(other);
    ASSERT_FALSE(kept.empty());

    ZarnLiveProgram zarn({ZARN_EXECUTABLE, "--modules", ""}, {"ZARN_REGISTRY=" + path("registry.reg")}, true);
    size_t at = 0;
    ASSERT_TRUE(zarn.readUntil("Command: "));
    ASSERT_TRUE(zarn.type("LINE 0,0 1,1\n\n"));
    ASSERT_TRUE(zarn.readUntil("Command: ", 1, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("SAVEAS\n"));
    ASSERT_TRUE(zarn.readUntil("Save drawing as <Drawing1.dwg>: ", at, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type(other + "\n"));
    ASSERT_TRUE(zarn.readUntil("Do you want to replace it? [Yes/No] <No>: ", at, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("No\n"));
    ASSERT_TRUE(zarn.readUntil("Save drawing as <Drawing1.dwg>: ", at, &at)) << "another name\n" << zarn.output();
    zarn.signal(SIGINT);
    ASSERT_TRUE(zarn.readUntil("*Cancel*\nCommand: ", at, &at)) << zarn.output();
    EXPECT_EQ(zarnReadFile(other), kept);

    ASSERT_TRUE(zarn.type("OPEN\n"));
    ASSERT_TRUE(zarn.readUntil("Enter name of drawing to open: ", at, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type(other + "\n"));
    ASSERT_TRUE(zarn.readUntil("Save changes to Drawing1.dwg? [Yes/No/Cancel] <Yes>: ", at, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("Cancel\n"));
    ASSERT_TRUE(zarn.readUntil("Command: ", at, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("OPEN\n"));
    ASSERT_TRUE(zarn.readUntil("Enter name of drawing to open: ", at, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type(other + "\n"));
    ASSERT_TRUE(zarn.readUntil("<Yes>: ", at, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("No\n"));
    ASSERT_TRUE(zarn.readUntil("Drawing1.dwg has unsaved changes: discarded.\nCommand: ", at, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("SAVEAS\n"));
    ASSERT_TRUE(zarn.readUntil(">: ", at, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("\n"));
    ASSERT_TRUE(zarn.readUntil("Drawing written to " + other + ".\nCommand: ", at, &at))
        << "its own file is written without a question\n" << zarn.output();
    zarn.closeInput();
    EXPECT_EQ(zarn.wait(), 0) << zarn.output();
    EXPECT_EQ(zarn.output().find("discarded", at), std::string::npos) << "said once, as it went\n" << zarn.output();
}

// In a script OPEN drops what the drawing it replaces holds unsaved, and
// says so, as the end of a run does.
TEST_F(ZarnProgramTest, InAScriptOpenSaysWhatItDiscards)
{
    const std::string drawing = path("opened.dxf");
    const std::string file = script("open.scr", "CIRCLE 0,0 7\nSAVEAS " + drawing + "\nLINE 0,0 1,1\n\nOPEN " +
                                                    drawing + "\nGETVAR DBMOD\n");
    const ProgramRun result = run("--modules '' '" + file + "'");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("Command: OPEN\nEnter name of drawing to open: " + drawing + "\n" + drawing +
                              " has unsaved changes: discarded.\nCommand: GETVAR\nEnter variable name: DBMOD\n"
                              "DBMOD = 0 (read only)\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("discarded", result.out.find("DBMOD = 0")), std::string::npos) << result.out;
    // A drawing that cannot be read replaces nothing: the changes are
    // dropped only as the run ends.
    const ProgramRun unread = run("--modules ''", "LINE 5,5 6,6\n\nOPEN " + path("nowhere.dxf") + "\nGETVAR DBMOD\n");
    const size_t kept = unread.out.find("DBMOD = 1");
    EXPECT_NE(kept, std::string::npos) << unread.out;
    EXPECT_NE(unread.out.find("\nDrawing1.dwg has unsaved changes: discarded.", kept), std::string::npos) << unread.out;
    EXPECT_EQ(unread.out.find("discarded"), unread.out.rfind("discarded")) << unread.out;
}

TEST_F(ZarnProgramTest, SavedVariableIsThereInTheNextRun)
{
    ASSERT_EQ(run("--modules ''", "SETVAR PICKADD 1\n").exitCode, 0);
    const ProgramRun second = run("--modules ''", "GETVAR PICKADD\n");
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(second.out.find("PICKADD = 1\n"), std::string::npos) << second.out;
    ASSERT_EQ(run("--modules ''", "SETVAR LUNITS 4\n").exitCode, 0);
    EXPECT_NE(run("--modules ''", "GETVAR LUNITS\n").out.find("LUNITS = 2\n"), std::string::npos)
        << "a drawing's variable is not kept between runs";
}

// A drawing of nested blocks as ezdxf writes it: B0..B9, each a line and 8
// references to the next, one reference to B0 in model space (8^9 paths to
// the last block). Its extents, its listing and its saving take each block
// once.
TEST_F(ZarnProgramTest, NestedBlocksZoomListAndSave)
{
    const std::string writer = script("nested.py",
        "import sys, ezdxf\n"
        "doc = ezdxf.new('R2000')\n"
        "for level in range(10):\n"
        "    block = doc.blocks.new(name='B%d' % level)\n"
        "    block.add_line((0, 0), (1, 0))\n"
        "    for k in range(8 if level < 9 else 0):\n"
        "        block.add_blockref('B%d' % (level + 1), (0.1 * k, 1))\n"
        "doc.modelspace().add_blockref('B0', (0, 0))\n"
        "doc.saveas(sys.argv[1])\n");
    ASSERT_EQ(std::system((ztesting::python3() + " '" + writer + "' '" + path("nested.dxf") + "'").c_str()), 0);
    const std::string file = script("nested.scr", "ZOOM\nE\nLIST\nALL\n\nSAVEAS\n" + path("saved.dxf") + "\n");
    const ProgramRun result = run("--modules '' --open '" + path("nested.dxf") + "' '" + file + "'");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("max X=7.3  Y=9  Z=0"), std::string::npos) << result.out;
    const std::string check = ztesting::python3() + " -c \"import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); "
                              "sys.exit(0 if len(d.blocks.get('B8').query('INSERT')) == 8 else 1)\" '" +
                              path("saved.dxf") + "'";
    EXPECT_EQ(std::system(check.c_str()), 0) << "saved whole";
}

// LIST names what a user looks for: a block reference's block and where it
// stands, a text's and a paragraph text's contents, a hatch's pattern with
// its scale and angle (a solid fill its name only), in a drawing ezdxf wrote.
TEST_F(ZarnProgramTest, ListNamesTheBlockTheTextAndTheHatchPattern)
{
    const std::string writer = script("annotations.py",
        "import sys, ezdxf\n"
        "doc = ezdxf.new('R2010')\n"
        "door = doc.blocks.new(name='Door')\n"
        "door.add_line((0, 0), (1, 0))\n"
        "space = doc.modelspace()\n"
        "space.add_blockref('Door', (5, 6))\n"
        "space.add_text('Room 101', dxfattribs={'insert': (0, 10), 'height': 2.5})\n"
        "space.add_mtext('North wing', dxfattribs={'insert': (0, 20), 'char_height': 2.5})\n"
        "hatch = space.add_hatch()\n"
        "hatch.set_pattern_fill('ANSI31', scale=2, angle=45)\n"
        "hatch.paths.add_polyline_path([(20, 0), (30, 0), (30, 10), (20, 10)], is_closed=True)\n"
        "solid = space.add_hatch(color=1)\n"
        "solid.paths.add_polyline_path([(40, 0), (50, 0), (50, 10)], is_closed=True)\n"
        "doc.saveas(sys.argv[1])\n");
    ASSERT_EQ(std::system((ztesting::python3() + " '" + writer + "' '" + path("notes.dxf") + "'").c_str()), 0);
    const ProgramRun result = run("--modules '' --open '" + path("notes.dxf") + "'", "LIST ALL\n\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Each label in a column of twenty, as LIST's other lines.
    const auto line = [](const std::string& label, const std::string& value) {
        return "\n" + std::string(20 - label.size(), ' ') + label + " " + value;
    };
    for (const std::string& shown :
         {line("Block name:", "\"Door\"") + line("at point,", "X=5  Y=6  Z=0") + "\n",
          line("Text:", "Room 101") + "\n", line("Text:", "North wing") + "\n",
          line("Pattern:", "ANSI31") + line("Pattern scale:", "2") + line("Pattern angle:", "45") + "\n",
          line("Pattern:", "SOLID") + "\nCommand: "})
        EXPECT_NE(result.out.find(shown), std::string::npos) << shown << "\n" << result.out;
}

// Units as other programs read them from our files: a new drawing is metric
// throughout, its insertion units millimetres; a file that names no units
// (another program's release 12 file, ezdxf's or written by hand) is
// unitless on reading and saved so, never taken for inches.
TEST_F(ZarnProgramTest, ANewDrawingIsInMillimetresAndAFileWithoutUnitsStaysUnitless)
{
    const std::string writer = script("r12.py",
        "import sys, ezdxf\n"
        "doc = ezdxf.new('R12')\n"
        "doc.modelspace().add_line((0, 0), (420, 297))\n"
        "doc.saveas(sys.argv[1])\n");
    ASSERT_EQ(std::system((ztesting::python3() + " '" + writer + "' '" + path("ezdxf12.dxf") + "'").c_str()), 0);
    script("hand.dxf",
           "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
           " 11\n420.0\n 21\n297.0\n 31\n0.0\n  0\nENDSEC\n  0\nEOF\n");
    std::string text = "SETVAR FILEDIA 0\nGETVAR INSUNITS\nGETVAR MEASUREMENT\nSAVEAS " + path("new.dxf") + "\n";
    for (const char* name : {"ezdxf12", "hand"})
        text += "OPEN " + path(std::string(name) + ".dxf") + "\nGETVAR INSUNITS\nSAVEAS " +
                path(std::string(name) + "-saved.dxf") + "\n";
    const ProgramRun result = run("--modules '' '" + script("units.scr", text) + "'");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    size_t at = result.out.find("INSUNITS = 4\nCommand: GETVAR\nEnter variable name: MEASUREMENT\nMEASUREMENT = 1\n");
    EXPECT_NE(at, std::string::npos) << result.out;
    for (int file = 0; file < 2; ++file) {
        at = result.out.find("INSUNITS = 0\n", at == std::string::npos ? 0 : at + 1);
        EXPECT_NE(at, std::string::npos) << "file " << file << "\n" << result.out;
    }
    const std::string check = "cd '" + path("") + "' && " + ztesting::python3() +
        " -c \"import ezdxf\n"
        "for name in ('new', 'ezdxf12-saved', 'hand-saved'):\n"
        "    h = ezdxf.readfile(name + '.dxf').header\n"
        "    print(name, h.get('\\$INSUNITS', 0), h.get('\\$MEASUREMENT', 0))\" >'" + path("units.txt") + "' 2>&1";
    ASSERT_EQ(std::system(check.c_str()), 0) << zarnReadFile(path("units.txt"));
    EXPECT_EQ(zarnReadFile(path("units.txt")), "new 4 1\nezdxf12-saved 0 1\nhand-saved 0 1\n");
}

// -LAYER's list leaves out hidden layers, as the layer dialogs do: those
// flagged hidden and other programs' system layers named with a "*".
TEST_F(ZarnProgramTest, LayerListLeavesOutHiddenLayers)
{
    const std::string writer = script("hidden.py",
        "import sys, ezdxf\n"
        "doc = ezdxf.new('R2010')\n"
        "doc.layers.add('Kept')\n"
        "doc.layers.add('*ADSK_SYSTEM_LIGHTS')\n"
        "doc.appids.add('ZARN_HIDDEN_LAYER')\n"
        "doc.layers.add('Secret').set_xdata('ZARN_HIDDEN_LAYER', [(1070, 1)])\n"
        "doc.saveas(sys.argv[1])\n");
    ASSERT_EQ(std::system((ztesting::python3() + " '" + writer + "' '" + path("hidden.dxf") + "'").c_str()), 0);
    for (const char* language : {"en", "zh-CN"}) {
        SCOPED_TRACE(language);
        const ScopedLanguage pinned(language);
        const ProgramRun result = run("--modules '' --open '" + path("hidden.dxf") + "'", "-LAYER\n?\n\n\n");
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find("\nKept "), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("\n0 "), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find("ADSK_SYSTEM_LIGHTS"), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find("Secret"), std::string::npos) << result.out;
    }
}

// A drawing larger than the user's file size limit (ulimit -f) is not
// written: the run says why and goes on, the drawing saved before stays
// whole and no partial file is left.
TEST_F(ZarnProgramTest, ADrawingTooLargeForTheFileSizeLimitIsToldAndLeavesNothing)
{
    ASSERT_TRUE(zarnWriteFile(path("big.dxf"), "kept\n"));
    script("big.scr", "SAVEAS " + path("big.dxf") + "\nGETVAR LUNITS\n");
    // An empty drawing's file takes some 17 KB; what zarn prints fits.
    const ProgramRun result = run("--modules '' '" + path("big.scr") + "'", "", "ulimit -f 16;");
    ASSERT_EQ(result.exitCode, 1) << result.out << result.err;
    EXPECT_NE(result.out.find("\": File too large.\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("LUNITS = "), std::string::npos) << "the run goes on";
    EXPECT_EQ(zarnReadFile(path("big.dxf")), "kept\n");
    EXPECT_EQ(std::system(("test \"$(ls '" + path("") + "' | grep -c big.dxf)\" = 1").c_str()), 0)
        << "no partial file";
}

TEST_F(ZarnProgramTest, UnknownCommandIsToldTheRunGoesOnAndFails)
{
    const ProgramRun result = run("--modules ''", "; typo\nFROB\nQUIT\nGETVAR LUNITS\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.out.find("Command: FROB\nUnknown command \"FROB\".\nCommand: QUIT\n"), std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("LUNITS"), std::string::npos) << "nothing runs after QUIT";
    EXPECT_EQ(result.err, "zarn: exit status 1: unknown command \"FROB\" (line 2).\n");
}

// Exit status and last words: a refused answer is ordinary, an unknown
// command or a file that could not be written fails the run.
struct ExitCase {
    const char* name;
    const char* input;
    int exitCode;
    const char* lastLine;  // of standard error; "" for none
};

std::ostream& operator<<(std::ostream& out, const ExitCase& c) { return out << c.name; }

const ExitCase kExitCases[] = {
    {"EveryLineRan", "SETVAR LUNITS 9\n\n", 0, ""},
    {"UnknownCommands", "FROB\nGETVAR LUNITS\nFRAB\n", 1,
     "zarn: exit status 1: unknown command \"FROB\" (line 1) and 1 more.\n"},
    {"DrawingNotWritten", "SAVEAS /nonexistent-folder/a.dxf\n", 1,
     "zarn: exit status 1: the drawing could not be written to /nonexistent-folder/a.dxf (line 1).\n"},
    // The script goes on with the drawing it had; the run did not do all it was asked.
    {"DrawingNotOpened", "OPEN /nonexistent-folder/a.dxf\nGETVAR LUNITS\n", 1,
     "zarn: exit status 1: the drawing /nonexistent-folder/a.dxf could not be opened (line 1).\n"},
    // A script that stops in mid-command did not do what it says; told once,
    // at the prompt that met the end.
    {"InputRanOutInACommand", "CIRCLE 0,0\n", 1,
     "zarn: exit status 1: the input ran out at the prompt \"Specify radius of circle or [Diameter]\" (line 1).\n"},
    {"InputRanOutAfterARefusal", "SETVAR LUNITS 9\n", 1,
     "zarn: exit status 1: the input ran out at the prompt \"Enter new value for LUNITS <2>\" (line 1).\n"},
    {"InputRanOutInASelection", "LINE 0,0 1,1\n\nERASE L\n", 1,
     "zarn: exit status 1: the input ran out at the prompt \"Select objects\" (line 3).\n"},
    {"InputRanOutAfterAComment", "LINE 0,0 1,1\n; no Enter\n", 1,
     "zarn: exit status 1: the input ran out at the prompt \"Specify next point or [Undo]\" (line 2).\n"},
    // A LISP expression that cannot run is a step not done, as an unknown command is.
    {"LispErrors", "(nowhere 1)\nGETVAR LUNITS\n(args \"open\n", 1,
     "zarn: exit status 1: no LISP function NOWHERE is defined (line 1) and 1 more.\n"},
    {"MalformedLisp", "(args (1))\n", 1, "zarn: exit status 1: a LISP expression could not be read (line 1).\n"},
};

class ZarnExitTest : public ZarnProgramTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ZarnExitTest, ExitsWithTheStatusOfTheRun)
{
    const ExitCase& c = GetParam();
    const ProgramRun result = run("--modules ''", c.input);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.out;
    EXPECT_EQ(result.err, c.lastLine);
}

INSTANTIATE_TEST_SUITE_P(Runs, ZarnExitTest, ::testing::ValuesIn(kExitCases),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

TEST_F(ZarnProgramTest, EnterAtTheCommandPromptRepeatsTheLastCommand)
{
    const ProgramRun result = run("--modules ''", "\nGETVAR LUNITS\n\nLUNITS\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "Command: GETVAR\n"
              "Enter variable name: LUNITS\n"
              "LUNITS = 2\n"
              "Command: \n"
              "GETVAR\n"
              "Enter variable name: LUNITS\n"
              "LUNITS = 2\n"
              "Command: \n");
}

TEST_F(ZarnProgramTest, UnsavedChangesAreToldAsTheyAreDiscarded)
{
    const ProgramRun changed = run("--modules ''", "LINE 0,0 1,1\n\n");
    EXPECT_EQ(changed.exitCode, 0);
    EXPECT_NE(changed.out.find("\nDrawing1.dwg has unsaved changes: discarded.\n"), std::string::npos)
        << changed.out;
    const ProgramRun quit = run("--modules ''", "LINE 0,0 1,1\n\nQUIT\n");
    EXPECT_NE(quit.out.find("Command: QUIT\nDrawing1.dwg has unsaved changes: discarded.\n"), std::string::npos)
        << quit.out;

    const ProgramRun saved = run("--modules ''", "LINE 0,0 1,1\n\nSAVEAS " + path("kept.dxf") + "\nGETVAR LUNITS\n");
    EXPECT_EQ(saved.out.find("unsaved"), std::string::npos) << saved.out;
    EXPECT_NE(saved.out.find("Drawing written to " + path("kept.dxf") + ".\n"), std::string::npos) << saved.out;
    const ProgramRun untouched = run("--modules ''", "GETVAR LUNITS\nLIST ALL\n\n");
    EXPECT_EQ(untouched.out.find("unsaved"), std::string::npos) << untouched.out;
}

TEST_F(ZarnProgramTest, ARelativeDrawingNameBecomesAFullPath)
{
    ASSERT_EQ(run("--modules ''", "LINE 0,0 1,1\n\nSAVEAS " + path("relative.dxf") + "\n").exitCode, 0);
    const std::string command = "cd '" + path("") + "' && ZARN_REGISTRY='" + path("registry.reg") + "' '"
        ZARN_EXECUTABLE "' --modules '' --open relative.dxf <'" + script("qsave", "QSAVE\n") + "' >'" +
        path("stdout") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(zarnReadFile(path("stdout")).find("Drawing written to " + path("relative.dxf") + ".\n"),
              std::string::npos)
        << zarnReadFile(path("stdout"));
}

TEST_F(ZarnProgramTest, LinesThatAreNoUtf8AreToldByNumber)
{
    const std::string file = script("bad.scr", "GETVAR LUNITS\nGETVAR \xff\xfe\n");
    const ProgramRun fromFile = run("--modules '' '" + file + "'");
    EXPECT_EQ(fromFile.exitCode, 1);
    EXPECT_EQ(fromFile.err, "zarn: line 2 of \"" + file + "\" is not valid UTF-8.\n");
    EXPECT_EQ(fromFile.out, "") << "a script that is no text does not run";

    const ProgramRun typed = run("--modules ''", "GETVAR\nLUN\xc3\nLUNITS\n");
    EXPECT_EQ(typed.exitCode, 1);
    EXPECT_NE(typed.out.find("Enter variable name: LUNITS\nLUNITS = 2"), std::string::npos) << typed.out;
    EXPECT_EQ(typed.err,
              "zarn: input line 2 is not valid UTF-8: skipped.\n"
              "zarn: exit status 1: input line 2 is not valid UTF-8.\n");
}

TEST_F(ZarnProgramTest, HelpListsTheCommandsWithTheirModules)
{
    const ScopedLanguage english("en");
    for (const char* name : {"HELP", "?"}) {
        const ProgramRun result = run("--modules ''", std::string(name) + "\n");
        EXPECT_EQ(result.exitCode, 0);
        for (const char* line :
             {"\n  SETVAR                   zarn       Lists or changes the values of system variables.\n",
              "\n  -HYPERLINK               hyperlink  Attaches or removes hyperlinks at the command line.\n",
              "\n  SHADEMODE                shadekit   not available yet Sets the current viewport's visual style.\n",
              "\n  NETLOAD                  netbridge  Loads a .NET program.\n"})
            EXPECT_NE(result.out.find(line), std::string::npos) << line << result.out;
    }
    const ProgramRun placeholder = run("--modules ''", "_LightList\n");
    EXPECT_EQ(placeholder.exitCode, 0);
    EXPECT_NE(placeholder.out.find("Command: _LightList\nCommand LIGHTLIST is not available yet.\n"),
              std::string::npos)
        << placeholder.out;
    EXPECT_NE(run("--help").out.find("HELP"), std::string::npos);
}

// HELP NAME on one line describes that command alone, in the user's
// language, and runs nothing; a name nothing answers to is told.
TEST_F(ZarnProgramTest, HelpWithANameDescribesThatCommand)
{
    const struct {
        const char* language;
        const char* line;
        const char* unknown;
    } kCases[] = {
        {"en", "Enter command name: LINE\n  LINE                     zarn       Draws straight line segments.\n",
         "No command is named FROB."},
        {"zh-CN", "输入命令名: _line\n  LINE                     zarn       绘制直线段。\n", "没有名为 FROB 的命令。"},
    };
    for (const auto& c : kCases) {
        const ScopedLanguage language(c.language);
        const std::string typed = c.language[0] == 'e' ? "LINE" : "_line";
        const ProgramRun result = run("--modules ''", "HELP " + typed + "\n? FROB\nGETVAR LUNITS\n");
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find(c.line), std::string::npos) << result.out;
        EXPECT_NE(result.out.find(c.unknown), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find("Specify first point"), std::string::npos) << "LINE does not run\n" << result.out;
        EXPECT_NE(result.out.find("LUNITS = 2"), std::string::npos) << result.out;
    }
}

// At a terminal the end of typing, Ctrl-D or Ctrl-C twice, asks about
// unsaved changes as QUIT does; Cancel keeps the session.
TEST_F(ZarnProgramTest, AtATerminalCtrlDAndCtrlCTwiceAskAsQuitDoes)
{
    const ScopedLanguage english("en");
    ZarnLiveProgram zarn({ZARN_EXECUTABLE, "--modules", ""}, {"ZARN_REGISTRY=" + path("registry.reg")}, true);
    size_t at = 0;
    ASSERT_TRUE(zarn.readUntil("Command: "));
    ASSERT_TRUE(zarn.type("LINE 0,0 1,1\n\n"));
    ASSERT_TRUE(zarn.readUntil("Command: ", 1, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("\x04"));
    ASSERT_TRUE(zarn.readUntil("Command: QUIT\nSave changes to Drawing1.dwg? [Yes/No/Cancel] <Yes>: ", at, &at))
        << zarn.output();
    ASSERT_TRUE(zarn.type("Cancel\n"));
    ASSERT_TRUE(zarn.readUntil("Command: ", at + 1, &at)) << "Cancel stays\n" << zarn.output();
    zarn.signal(SIGINT);
    ASSERT_TRUE(zarn.readUntil("*Cancel*\nCommand: ", at, &at)) << zarn.output();
    zarn.signal(SIGINT);
    ASSERT_TRUE(zarn.readUntil("QUIT\nSave changes to Drawing1.dwg? [Yes/No/Cancel] <Yes>: ", at, &at))
        << zarn.output();
    ASSERT_TRUE(zarn.type("No\n"));
    EXPECT_EQ(zarn.wait(), 0) << zarn.output();
    EXPECT_NE(zarn.output().find("Drawing1.dwg has unsaved changes: discarded.", at), std::string::npos)
        << zarn.output();
}

// At a terminal zarn reads keys: an arrow, Home, End, Delete or a function
// key edits the line typed or does nothing, and never lands in it as text;
// Up brings back the line before. Each dialog that opens says so and how
// to answer it, and a line it cannot take is told at once; Ctrl-D at a
// prompt cancels it as Ctrl-C does; the plot's progress starts a line of
// its own. The dialog lines skipped fail the run, named by the first.
TEST_F(ZarnProgramTest, AtATerminalKeysEditTheLineAndDialogsSayHowToAnswerThem)
{
    const ScopedLanguage english("en");
    ZarnLiveProgram zarn({ZARN_EXECUTABLE}, {"ZARN_REGISTRY=" + path("registry.reg"), "ZARN_APPDATA=" + path("appdata")},
                         true);
    size_t at = 0;
    ASSERT_TRUE(zarn.readUntil("Command: ")) << zarn.output();
    // "GETVAR PICADD", three to the left, "K", End, F5, F1, Delete at the end.
    ASSERT_TRUE(zarn.type("GETVAR PICADD\x1b[D\x1b[D\x1b[DK\x1b[F\x1b[15~\x1bOP\x1b[3~\n"));
    ASSERT_TRUE(zarn.readUntil("PICKADD = 2\nCommand: ", 0, &at)) << zarn.output();
    // Up, Home: the line again, as it was typed last.
    ASSERT_TRUE(zarn.type("\x1b[A\x1b[H\n"));
    ASSERT_TRUE(zarn.readUntil("PICKADD = 2\nCommand: ", at + 1, &at)) << zarn.output();
    EXPECT_EQ(zarn.output().find('\x1b'), std::string::npos) << zarn.output();
    EXPECT_EQ(zarn.output().find("Unknown"), std::string::npos) << zarn.output();

    ASSERT_TRUE(zarn.type("LINE\n"));
    ASSERT_TRUE(zarn.readUntil("Specify first point: ", at, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("\x04"));
    ASSERT_TRUE(zarn.readUntil("*Cancel*\nCommand: ", at, &at)) << "Ctrl-D cancels\n" << zarn.output();

    ASSERT_TRUE(zarn.type("PLOT\n"));
    ASSERT_TRUE(zarn.readUntil("PLOT\nDialog \"Plot - Model\" (template 597) opened; with no screen to show it, answer it a "
                               "line at a time (click ID, type ID TEXT, pick ID N, check ID 0|1, key KEY ...): \"click "
                               "609\" presses \"OK\", \"cancel\" cancels.\n",
                               at, &at))
        << zarn.output();
    ASSERT_TRUE(zarn.type("ok\n"));
    ASSERT_TRUE(zarn.readUntil("ok\nDialog line \"ok\" skipped: the dialog has no button 1; \"click 609\" presses its "
                               "\"OK\".\n",
                               at, &at))
        << zarn.output();
    ASSERT_TRUE(zarn.type("frob\n"));
    ASSERT_TRUE(zarn.readUntil("frob\nDialog line \"frob\" skipped: \"frob\" is no action.\n", at, &at))
        << "told at once\n" << zarn.output();
    ASSERT_TRUE(zarn.type("cancel\n"));
    ASSERT_TRUE(zarn.readUntil("cancel\nCommand: ", at, &at)) << zarn.output();

    // -PLOT with FILEDIA 1: the file dialog says what it takes.
    ASSERT_TRUE(zarn.type("LINE 0,0 100,50\n\n-PLOT\nNo\n\n\nPNG.pc3\n"));
    ASSERT_TRUE(zarn.readUntil("\" opened; with no screen to show it, answer it with a line: a path, or cancel.\n", at, &at))
        << zarn.output();
    ASSERT_TRUE(zarn.type(path("typed.png") + "\nNo\n\n"));
    size_t progress = 0;
    ASSERT_TRUE(zarn.readUntil("zarn: ", at, &progress)) << zarn.output();
    EXPECT_EQ(zarn.output()[progress - 1], '\n') << "the progress starts a line\n" << zarn.output();
    ASSERT_TRUE(zarn.readUntil("Command: ", progress, &at)) << zarn.output();
    EXPECT_FALSE(zarnReadFile(path("typed.png")).empty()) << zarn.output();

    ASSERT_TRUE(zarn.type("QUIT\n"));
    ASSERT_TRUE(zarn.readUntil("<Yes>: ", at, &at)) << zarn.output();
    ASSERT_TRUE(zarn.type("No\n"));
    EXPECT_EQ(zarn.wait(), 1) << zarn.output();
    EXPECT_NE(zarn.output().find("zarn: exit status 1: the dialog line \"ok\" was skipped (line 5) and 1 more.", at),
              std::string::npos)
        << zarn.output();
}

// Where standard output and standard error meet, a line of standard input
// that is no UTF-8 is told on a line of its own and the prompt shown again;
// an Enter right after it at "Command: " repeats nothing.
TEST_F(ZarnProgramTest, ALineThatIsNoUtf8IsToldOnItsOwnLineAndRepeatsNothing)
{
    const ScopedLanguage english("en");
    ASSERT_TRUE(zarnWriteFile(path("stdin"), "GETVAR\nLUN\xc3\nLUNITS\nLINE 0,0 1,1\n\n\xff\n\nGETVAR LUNITS\n"));
    const std::string command = "ZARN_REGISTRY='" + path("registry.reg") + "' '" ZARN_EXECUTABLE "' --modules '' <'" +
                                path("stdin") + "' >'" + path("both") + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    const std::string both = zarnReadFile(path("both"));
    for (const char* shown : {"Enter variable name: \nzarn: input line 2 is not valid UTF-8: skipped.\n"
                              "Enter variable name: LUNITS\nLUNITS = 2\n",
                              "Command: \nzarn: input line 6 is not valid UTF-8: skipped.\nCommand: GETVAR\n"})
        EXPECT_NE(both.find(shown), std::string::npos) << shown << "\n" << both;
    EXPECT_EQ(both.find("Command: LINE"), both.rfind("Command: LINE")) << "LINE ran once\n" << both;
}

// Paths show in this system's form, whichever form --open was given in.
TEST_F(ZarnProgramTest, PathsShowInTheSystemsFormHoweverTheDrawingWasNamed)
{
    ASSERT_EQ(run("--modules ''", "CIRCLE 0,0 7\nSAVEAS " + path("named.dxf") + "\n").exitCode, 0);
    std::string windowsForm = path("named.dxf");
    for (char& c : windowsForm)
        if (c == '/')
            c = '\\';
    for (const std::string& named : {path("named.dxf"), windowsForm}) {
        const ProgramRun result = run("--modules '' --open '" + named + "'", "SAVEAS\n\nGETENV PrinterConfigDir\n");
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find("Save drawing as <" + path("named.dxf") + ">: \n"), std::string::npos)
            << named << "\n" << result.out;
        EXPECT_NE(result.out.find("Drawing written to " + path("named.dxf") + ".\n"), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find('\\'), std::string::npos) << result.out;
    }
}

TEST_F(ZarnProgramTest, AScriptFileRunsAsAScriptAndStandardInputAsTyped)
{
    const std::string file = script("active.scr", "GETVAR CMDACTIVE\n");
    const ProgramRun fromFile = run("--modules '' '" + file + "'");
    EXPECT_NE(fromFile.out.find("CMDACTIVE = 5 (read only)"), std::string::npos) << fromFile.out;
    const ProgramRun typed = run("--modules ''", "GETVAR CMDACTIVE\n");
    EXPECT_NE(typed.out.find("CMDACTIVE = 1 (read only)"), std::string::npos) << typed.out;
}

TEST_F(ZarnProgramTest, MissingScriptIsAnError)
{
    // A folder given as the script is no script either: it fails, not runs nothing.
    std::filesystem::create_directories(path("folder.scr"));
    for (const char* name : {"missing.scr", "folder.scr"}) {
        const ProgramRun result = run("'" + path(name) + "'");
        EXPECT_EQ(result.exitCode, 1) << name;
        EXPECT_NE(result.err.find("cannot read the script file"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(name), std::string::npos);
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(ZarnProgramTest, UsageErrorsShowTheUsage)
{
    const ProgramRun bad = run("--frobnicate");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("unknown option --frobnicate"), std::string::npos);
    EXPECT_NE(bad.err.find("usage: zarn"), std::string::npos);
    EXPECT_EQ(run("a.scr b.scr").exitCode, 2);
    EXPECT_EQ(run("--modules").exitCode, 2);
    const ProgramRun help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.find("usage: zarn"), 0u);
}

// The usage and the refusals of arguments speak the user's language.
TEST_F(ZarnProgramTest, UsageSpeaksTheUsersLanguage)
{
    const struct {
        const char* language;
        const char* usage;
        const char* refusal;
    } kCases[] = {
        {"en", "usage: zarn", "zarn: unknown option --frobnicate\n"},
        {"zh-CN", "用法：zarn", "zarn: 未知选项 --frobnicate\n"},
    };
    for (const auto& c : kCases) {
        const ScopedLanguage language(c.language);
        const ProgramRun help = run("--help");
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.out.find(c.usage), 0u) << help.out;
        const ProgramRun bad = run("--frobnicate");
        EXPECT_EQ(bad.exitCode, 2);
        EXPECT_EQ(bad.err.find(c.refusal), 0u) << bad.err;
        EXPECT_NE(bad.err.find(c.usage), std::string::npos) << bad.err;
    }
}

TEST_F(ZarnProgramTest, ModulesThatCannotLoadAreTold)
{
    // Told, the script still run, and the run failed.
    const ScopedLanguage english("en");
    const ProgramRun result = run("--modules nosuchmodule", "GETVAR LUNITS\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out.find("Module \"nosuchmodule\" not loaded: "), 0u) << result.out;
    EXPECT_NE(result.out.find("LUNITS = 2"), std::string::npos);
    EXPECT_NE(result.err.find("zarn: exit status 1: the module \"nosuchmodule\" was not loaded."), std::string::npos)
        << result.err;
    // No module named loads none, and fails nothing.
    EXPECT_EQ(run("--modules ''", "GETVAR LUNITS\n").exitCode, 0);
}

TEST_F(ZarnProgramTest, LoadsAndUnloadsTheBuildsModules)
{
    const std::string list = zarnReadFile(zarnExecutableFolder() + "/zarn.rx");
    if (list.find("kitbase") == std::string::npos)
        GTEST_SKIP() << "this build makes no kitbase";
    const ProgramRun result = run("--verbose", "GETVAR LUNITS\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("Module \"kitbase\" loaded."), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Module \"kitbase\" unloaded."), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "") << "no sanitizer report";
    // Without --verbose the command line opens with the first prompt.
    const ProgramRun quiet = run("", "GETVAR LUNITS\n");
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
    for (const char* line : {"\" loaded.", "\" unloaded."})
        EXPECT_EQ(quiet.out.find(line), std::string::npos) << quiet.out;
}

// A dialog driven by the lines after the command that shows it (the probe
// module's PROBEDIALOG, which prints what its dialog ended with), from a
// script file and from standard input alike.
struct DialogCase {
    const char* name;
    bool fromFile;
    const char* script;
    std::vector<std::string> expected;  // in this order
    // Why the run fails (the start of its last line on standard error):
    // input running out inside a dialog, dialog lines skipped. Empty: it
    // does not.
    std::string failure = "";
};

std::ostream& operator<<(std::ostream& out, const DialogCase& c) { return out << c.name; }

const DialogCase kDialogCases[] = {
    {"ClickTypePickAndOk", true,
     "PROBEDIALOG\ntype 101 Plan A\npick 102 2\nclick 103\nok\nGETVAR LUNITS\n",
     {"Command: PROBEDIALOG\n"
      "PROBEDIALOG ended with 1: name \"Plan A\", unit 2, checked 1, asked 0, inner 0 \"\", colour -1, menu 0, "
      "presses 2.\n",
      "LUNITS = 2"}},
    // Typed, the dialog and the message box say as they open how to answer them.
    {"FromStandardInput", false,
     "PROBEDIALOG\ntype 101 Typed\npick 102 1\nclick 104\nyes\nok\nGETVAR LUNITS\n",
     {"Command: PROBEDIALOG\nDialog \"Probe\" (template 900) opened; with no screen to show it, answer it a line at a "
      "time (click ID, type ID TEXT, pick ID N, check ID 0|1, key KEY ...): \"ok\" presses \"OK\", \"cancel\" "
      "cancels.\n",
      "\nMessage box \"Probe\" opened: Keep the name?\nAnswer it with a line: yes, no (any other line answers Yes and "
      "is left for what follows).\nMessage box \"Probe\": Keep the name? [Yes]\n",
      "PROBEDIALOG ended with 1: name \"Typed\", unit 1, checked 0", "LUNITS = 2"}},
    {"LinesRunningOutCancelTheDialogAndFailTheRun", true, "PROBEDIALOG\ntype 101 never kept\n",
     {"*Cancel*\n", "PROBEDIALOG ended with 2: name \"\", unit -1"}, "zarn: exit status 1: the input ran out in a dialog"},
    {"ANestedMessageBoxTakesItsAnswer", true, "PROBEDIALOG\nclick 104\nno\ntype 101 after\nok\n",
     {"\nMessage box \"Probe\": Keep the name? [No]\n",
      "PROBEDIALOG ended with 1: name \"after\", unit -1, checked 0, asked 7,"}},
    {"AMessageBoxLeavesALineThatIsNoAnswer", true, "PROBEDIALOG\nclick 104\ntype 101 kept\nok\n",
     {"\nMessage box \"Probe\": Keep the name? [Yes]\n",
      "PROBEDIALOG ended with 1: name \"kept\", unit -1, checked 0, asked 6,"}},
    {"NestedDialogPickerAndMenu", true,
     "PROBEDIALOG\nclick 105\ntype 201 inner\nok\nclick 106\nblue\nclick 107\n502\nok\n",
     {"asked 0, inner 1 \"inner\", colour 5, menu 502, presses 4."}},
    {"BadLinesAreReportedAndSkipped", true, "PROBEDIALOG\nfrob\nclick 999\nclick 106\npurple\nok\n",
     {"Dialog line \"frob\" skipped: \"frob\" is no action.\n",
      "Colour dialog line \"purple\" is no colour index, name or r,g,b; the dialog is cancelled.\n",
      "1 more dialog line skipped.\n", "PROBEDIALOG ended with 1:"},
     "zarn: exit status 1: the dialog line \"frob\" was skipped (line 2) and 1 more.\n"},
};

class ZarnDialogScriptTest : public ZarnProgramTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(ZarnDialogScriptTest, DrivesTheDialog)
{
    const DialogCase& c = GetParam();
    const ProgramRun result = c.fromFile ? run("--modules hostprobe_dialog '" + script("dialog.scr", c.script) + "'")
                                         : run("--modules hostprobe_dialog", c.script);
    if (!c.failure.empty()) {
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err.rfind(c.failure, 0), 0u) << result.err;
    } else {
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
    }
    size_t at = 0;
    for (const std::string& text : c.expected) {
        const size_t found = result.out.find(text, at);
        ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << text << "\n" << result.out;
        at = found;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ZarnDialogScriptTest, ::testing::ValuesIn(kDialogCases),
                         [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

}  // namespace
