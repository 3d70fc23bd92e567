// A .NET program as a new user runs it in zarn: NETLOAD, its command that
// draws on a layer of its own, its LISP functions, its failing command, then
// zarn's own CIRCLE and SAVEAS; ezdxf reads the drawing saved.
#include <testing/TestSupport.h>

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
                                ZARN_EXECUTABLE + "' --modules '' run.scr >stdout 2>stderr";
    const int status = std::system(command.c_str());
    const std::string out = zarnReadFile(dir + "/stdout");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/stderr") << out;

    for (const char* shown : {"Module \"netbridge\" loaded.", "Command: (netsum 1 2.5 3)\n6.5\n",
                              "Command: (netlayer)\n\"NETLAYER 3\"\n", "Command: (netstarts)\n1\n",
                              "Command: NETFAIL\nSystem.InvalidOperationException: NETFAIL failed at 100% %s, as it should\n",
                              "Module \"netbridge\" unloaded."})
        EXPECT_NE(out.find(shown), std::string::npos) << shown << "\n" << out;
    EXPECT_EQ(zarnReadFile(dir + "/nettour-ended.txt"), "ended after 1 start(s)\n");

    const std::string read = "cd '" + dir + "' && /usr/bin/python3 -c '\n"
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

// What a program writes to its profile's section is there in the next run.
TEST(NetloadScenario, ProfileSettingsLastIntoTheNextRun)
{
    const std::string dir = zarnTestTempDir() + "/settings";
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
    const std::string load = std::string("NETLOAD\n") + NETBRIDGE_TEST_PROGRAMS + "/ConfigurationCases.dll\n";
    const auto zarn = [&](const std::string& script) {
        EXPECT_TRUE(zarnWriteFile(dir + "/run.scr", load + script + "QUIT\n"));
        const std::string command = "cd '" + dir + "' && ZARN_REGISTRY='" + dir + "/registry.reg' '" +
                                    ZARN_EXECUTABLE + "' --modules '' run.scr >stdout 2>stderr";
        EXPECT_EQ(std::system(command.c_str()), 0) << zarnReadFile(dir + "/stderr");
        return zarnReadFile(dir + "/stdout");
    };
    const std::string first = zarn("(config-write \"profile\" \"Kept\" \"string\" \"between runs\")\n");
    EXPECT_NE(first.find("\n\"ok\"\n"), std::string::npos) << first;
    const std::string second = zarn("(config-read \"profile\" \"Kept\")\n");
    EXPECT_NE(second.find("\n\"String between runs\"\n"), std::string::npos) << second;
}

}  // namespace
