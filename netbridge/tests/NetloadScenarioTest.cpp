// A .NET program as a new user runs it in zarn: NETLOAD, its command that
// draws on a layer of its own, its LISP functions, its failing command, then
// zarn's own CIRCLE and SAVEAS; ezdxf reads the drawing saved.
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

TEST(NetloadScenario, AProgramDrawsAnswersFailsAndZarnGoesOn)
{
    const std::string dir = zarnTestTempDir() + "/scenario";
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
    ASSERT_TRUE(zarnWriteFile(dir + "/run.scr",
                              "NETLOAD\nnettour.dll\nNETDRAW\n(netsum 1 2.5 3)\n(netlayer)\n(netstarts)\nNETFAIL\n"
                              "CIRCLE 50,50 4\nSAVEAS\nscenario.dxf\nQUIT\n"));
    const std::string command = "cd '" + dir + "' && ZARN_REGISTRY='" + dir + "/registry.reg' ZARN_LANGUAGE=en '" +
                                ZARN_EXECUTABLE + "' --verbose --modules '' run.scr >stdout 2>stderr";
    const int status = std::system(command.c_str());
    const std::string out = zarnReadFile(dir + "/stdout");
    // The failing command fails the run; the rest of the script still ran.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << zarnReadFile(dir + "/stderr") << out;
    EXPECT_EQ(zarnReadFile(dir + "/stderr"), "zarn: exit status 1: the command NETFAIL of a .NET program failed (line 7).\n");

    for (const char* shown : {"Module \"netbridge\" loaded.", "Command: (netsum 1 2.5 3)\n6.5\n",
                              "Command: (netlayer)\n\"NETLAYER 3\"\n", "Command: (netstarts)\n1\n",
                              "Command: NETFAIL\nSystem.InvalidOperationException: NETFAIL failed at 100% %s, as it should\n",
                              "Module \"netbridge\" unloaded."})
        EXPECT_NE(out.find(shown), std::string::npos) << shown << "\n" << out;
    EXPECT_EQ(zarnReadFile(dir + "/nettour-ended.txt"), "ended after 1 start(s)\n");

    const std::string read = "cd '" + dir + "' && " + ztesting::python3() + " -c '\n"
                             "import ezdxf\n"
                             "d = ezdxf.readfile(\"scenario.dxf\")\n"
                             "print(\"layer\", d.layers.get(\"NETLAYER\").color)\n"
                             "for e in d.modelspace():\n"
                             "    if e.dxftype() == \"CIRCLE\":\n"
                             "        print(\"circle\", e.dxf.layer, tuple(e.dxf.center), e.dxf.radius)\n"
                             "    elif e.dxftype() == \"LINE\":\n"
                             "        print(\"line\", e.dxf.layer, tuple(e.dxf.start), tuple(e.dxf.end))\n"
                             "' >ezdxf.out 2>ezdxf.err";
    ASSERT_EQ(std::system(read.c_str()), 0) << zarnReadFile(dir + "/ezdxf.err");
    EXPECT_EQ(zarnReadFile(dir + "/ezdxf.out"),
              "layer 3\n"
              "circle NETLAYER (10.0, 20.0, 0.0) 5.0\n"
              "line 0 (0.0, 0.0, 0.0) (30.0, 40.0, 0.0)\n"
              "circle NETLAYER (50.0, 50.0, 0.0) 4.0\n");
}

}  // namespace

namespace {

// A program's own console output and the command line's text stand in the
// order they were written where both reach one file.
TEST(NetloadScenario, ConsoleOutputKeepsItsPlaceAmongTheCommandLinesText)
{
    const std::string dir = zarnTestTempDir() + "/console";
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
    ASSERT_TRUE(zarnWriteFile(dir + "/run.scr", std::string("NETLOAD\n") + NETBRIDGE_TEST_PROGRAMS +
                                                    "/EditorCases.dll\nGETVAR LUNITS\nEDCONSOLE\nGETVAR LUNITS\nQUIT\n"));
    const std::string command = "cd '" + dir + "' && ZARN_REGISTRY='" + dir + "/registry.reg' ZARN_LANGUAGE=en '" +
                                ZARN_EXECUTABLE + "' --modules '' run.scr >both 2>&1";
    const int status = std::system(command.c_str());
    const std::string both = zarnReadFile(dir + "/both");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << both;
    EXPECT_NE(both.find("LUNITS = 2\nCommand: EDCONSOLE\n"
                        "EDCONSOLE first on the command line.EDCONSOLE second on the console.\n"
                        // The command line does not see the console's line end.
                        "\nEDCONSOLE third on the command line.\n"
                        "EDCONSOLE fourth on standard error.\n"
                        "EDCONSOLE fifth, in parts\n"
                        "Command: GETVAR\n"),
              std::string::npos)
        << both;
}

// What a program writes to its profile's section is there in the next run.
TEST(NetloadScenario, ProfileSettingsLastIntoTheNextRun)
{
    const std::string dir = zarnTestTempDir() + "/settings";
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
    const std::string load = std::string("NETLOAD\n") + NETBRIDGE_TEST_PROGRAMS + "/ConfigurationCases.dll\n";
    const auto zarn = [&](const std::string& script) {
        EXPECT_TRUE(zarnWriteFile(dir + "/run.scr", load + script + "QUIT\n"));
        const std::string command = "cd '" + dir + "' && ZARN_REGISTRY='" + dir + "/registry.reg' '" +
                                    ZARN_EXECUTABLE + "' --verbose --modules '' run.scr >stdout 2>stderr";
        EXPECT_EQ(std::system(command.c_str()), 0) << zarnReadFile(dir + "/stderr");
        return zarnReadFile(dir + "/stdout");
    };
    const std::string first = zarn("(config-write \"profile\" \"Kept\" \"string\" \"between runs\")\n");
    EXPECT_NE(first.find("\n\"ok\"\n"), std::string::npos) << first;
    const std::string second = zarn("(config-read \"profile\" \"Kept\")\n");
    EXPECT_NE(second.find("\n\"String between runs\"\n"), std::string::npos) << second;
}

}  // namespace

namespace {

// A program that asks: a point, a size from it, a keyword (a wrong one
// first), then a selection and a layer name; keywords in the combined form;
// a cancelled prompt. ezdxf reads what it drew and moved.
TEST(NetloadScenario, AProgramAsksForPointsSizesKeywordsObjectsAndNames)
{
    const std::string dir = zarnTestTempDir() + "/prompting";
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
    ASSERT_TRUE(zarnWriteFile(dir + "/run.scr", std::string("LINE 0,0 30,0\n\nCIRCLE 50,50 4\nNETLOAD\n") +
                                                    NETBRIDGE_TEST_PROGRAMS + "/PromptTour.dll\n"
                                                    "NETSHAPE\n10,20\n13,24\nSquare\nC\n15,0\n54,50\n\nMOVED\n"
                                                    "NETFINISH\nDrop\nSAVEAS\nprompting.dxf\nNETASK\n"));
    const std::string command = "cd '" + dir + "' && ZARN_REGISTRY='" + dir + "/registry.reg' ZARN_LANGUAGE=en '" +
                                ZARN_EXECUTABLE + "' --verbose --modules '' run.scr >stdout 2>stderr";
    const int status = std::system(command.c_str());
    const std::string out = zarnReadFile(dir + "/stdout");
    ASSERT_TRUE(WIFEXITED(status)) << zarnReadFile(dir + "/stderr") << out;

    for (const char* shown : {"Place the shape at: 10,20\n", "Size: 13,24\n", "Draw a [Line/Circle] <Circle>: Square\nInvalid option keyword.\n",
                              "Draw a [Line/Circle] <Circle>: C\n", "selected 2, size 5.0000\n",
                              "Finish[Keep/Drop]<Keep>: Drop\n", "global keyword Discard\n", "Any point: ",
                              "cancelled\n"})
        EXPECT_NE(out.find(shown), std::string::npos) << shown << "\n" << out;

    const std::string read = "cd '" + dir + "' && " + ztesting::python3() + " -c '\n"
                             "import ezdxf\n"
                             "d = ezdxf.readfile(\"prompting.dxf\")\n"
                             "for e in d.modelspace():\n"
                             "    if e.dxftype() == \"CIRCLE\":\n"
                             "        print(\"circle\", e.dxf.layer, tuple(e.dxf.center), e.dxf.radius)\n"
                             "    elif e.dxftype() == \"LINE\":\n"
                             "        print(\"line\", e.dxf.layer, tuple(e.dxf.start), tuple(e.dxf.end))\n"
                             "' >ezdxf.out 2>ezdxf.err";
    ASSERT_EQ(std::system(read.c_str()), 0) << zarnReadFile(dir + "/ezdxf.err");
    EXPECT_EQ(zarnReadFile(dir + "/ezdxf.out"),
              "line MOVED (0.0, 0.0, 0.0) (30.0, 0.0, 0.0)\n"
              "circle MOVED (50.0, 50.0, 0.0) 4.0\n"
              "circle 0 (10.0, 20.0, 0.0) 5.0\n");
}

}  // namespace

namespace {

struct NetloadFailureCase {
    const char* language;
    const char* missing;
    const char* notAssembly;
    const char* notStartedBefore;  // the line about a program that did not start,
    const char* notStartedAfter;   // before and after its path
    const char* lispFailed;
    const char* exitLine;    // the last line on standard error
};

class NetloadFailures : public ::testing::TestWithParam<NetloadFailureCase> {};

// A missing file and a file that is no assembly are named in a line of the
// user's language, with no trace of the loader's insides; a program whose
// start throws is not loaded, told so after its exception, and named again
// it is still not loaded; a LISP function or command that throws fails as
// well; Enter names nothing and loads nothing; the run goes on, nothing is
// left over for the end, and the exit status tells that a load failed.
TEST_P(NetloadFailures, AreToldInALineAndFailTheRun)
{
    const NetloadFailureCase& c = GetParam();
    const std::string dir = zarnTestTempDir() + "/netload-failures-" + c.language;
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
    ASSERT_TRUE(zarnWriteFile(dir + "/notes.dll", "not an assembly\n"));
    const std::string startFails = std::string(NETBRIDGE_TEST_PROGRAMS) + "/StartFails.dll";
    ASSERT_TRUE(zarnWriteFile(dir + "/run.scr", "NETLOAD\nmissing.dll\nNETLOAD\n\nNETLOAD\nnotes.dll\nNETLOAD\n" + startFails +
                                                    "\nNETLOAD\n" + startFails + "\nGETVAR LUNITS\nNETLOAD\n" +
                                                    NETBRIDGE_TEST_PROGRAMS + "/NetbaseCases.dll\n(throw-in-transaction)\nTHROWINTRANSACTION\n"));
    const std::string run = "cd '" + dir + "' && ZARN_REGISTRY='" + dir + "/registry.reg' ZARN_LANGUAGE=" +
                            c.language + " '" + ZARN_EXECUTABLE + "' --verbose --modules '' run.scr >stdout 2>stderr";
    const int status = std::system(run.c_str());
    const std::string out = zarnReadFile(dir + "/stdout");
    const std::string err = zarnReadFile(dir + "/stderr");
    ASSERT_TRUE(WIFEXITED(status)) << err << out;
    EXPECT_EQ(WEXITSTATUS(status), 1) << err << out;

    // The host's own lines in the same language.
    const bool chinese = std::string(c.language) != "en";
    const std::string command = chinese ? "\n命令: " : "\nCommand: ";
    const std::string assembly = chinese ? "\n程序集文件名: " : "\nAssembly file name: ";
    EXPECT_NE(out.find(std::string("\n") + c.missing + command + "NETLOAD" + assembly + command + "NETLOAD"),
              std::string::npos) << out;
    EXPECT_NE(out.find(std::string("\n") + c.notAssembly + command + "NETLOAD"), std::string::npos) << out;
    const std::string notStarted = "\n" + std::string(c.notStartedBefore) + startFails + c.notStartedAfter + command;
    const size_t first = out.find("refused to start at 100%");
    EXPECT_NE(first, std::string::npos) << out;
    const size_t told = out.find(notStarted + "NETLOAD", first);
    EXPECT_NE(told, std::string::npos) << out;
    EXPECT_NE(out.find(notStarted + "GETVAR", told), std::string::npos) << "named again: " << out;
    EXPECT_NE(out.find("LUNITS = 2"), std::string::npos) << out;
    // A LISP function that throws is a failure of the run too.
    EXPECT_NE(out.find(c.lispFailed), std::string::npos) << out;
    // The program's own exception aside, no trace of the loader's insides.
    const std::string loading = out.substr(0, out.find("System.ApplicationException: refused to start"));
    for (const char* hidden : {"Exception", " at ", "NrxCAD"})
        EXPECT_EQ(loading.find(hidden), std::string::npos) << hidden << "\n" << out;
    const std::string last = std::string(c.exitLine) + "\n";
    EXPECT_TRUE(err.size() >= last.size() && err.compare(err.size() - last.size(), last.size(), last) == 0) << err;
}

INSTANTIATE_TEST_SUITE_P(Languages, NetloadFailures,
                         ::testing::Values(NetloadFailureCase{"en", "Cannot find missing.dll.",
                                                              "notes.dll is not a .NET assembly.", "", " was not loaded.",
                                                              "\n; error: THROW-IN-TRANSACTION failed\n",
                                                              "zarn: exit status 1: NETLOAD could not find missing.dll "
                                                              "(line 2) and 5 more."},
                                           NetloadFailureCase{"zh-CN", "找不到 missing.dll。",
                                                              "notes.dll 不是 .NET 程序集。", "未加载 ", "。",
                                                              "\n; 错误：THROW-IN-TRANSACTION 失败\n",
                                                              "zarn: 退出状态 1：NETLOAD 找不到 missing.dll（第 2 行），"
                                                              "另有 5 处失败。"}),
                         [](const auto& info) { return std::string(info.param.language[0] == 'e' ? "English" : "Chinese"); });

}  // namespace
