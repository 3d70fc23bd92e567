// zarn on a script that draws with the host's commands and takes steps back.
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

// Runs the real executable in a process of its own, so the evidence is its exit status and the two
// output files.
TEST(UndoScriptTest, UndoTakesBackTheHostsDrawingCommands)
{
    const std::string dir = zarnTestTempDir() + "/UndoScriptTest";
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    const std::string script = dir + "/undo.scr";
    ASSERT_TRUE(zarnWriteFile(script,
                              "LINE 0,0 10,0\n"
                              "\n"
                              "CIRCLE 5,5 2\n"
                              "ERASE L\n"
                              "\n"
                              "U\n"             // the circle is back
                              "UNDO 2\n"        // circle and line go
                              "U\n"
                              "LINE 0,0 0,10\n"
                              "\n"
                              "UNDO M\n"
                              "CIRCLE 1,1 1\n"
                              "CIRCLE 2,2 1\n"
                              "UNDO B\n"        // back to the mark: the second line stays
                              "ERASE ALL\n"
                              "\n"));
    // The registry file lies in the test's own directory, which keeps the run apart from other
    // settings. Single quotes protect paths containing spaces, and an empty module list is passed
    // explicitly.
    const std::string command = "ZARN_REGISTRY='" + dir + "/registry.reg' '" ZARN_EXECUTABLE "' --modules '' '" + script
        + "' >'" + dir + "/stdout' 2>'" + dir + "/stderr'";
    const int status = std::system(command.c_str());
    // The exit code can be read only after a normal exit, so this must be checked first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string out = zarnReadFile(dir + "/stdout");
    EXPECT_EQ(zarnReadFile(dir + "/stderr"), "");

    const char* inOrder[] = {
        "Command: U\nERASE\n",
        "[BEgin/End/Mark/Back] <1>: 2\nCIRCLE LINE\n",
        "Command: U\nEverything has been undone\n",
        "Command: UNDO\nEnter the number of operations to undo or [BEgin/End/Mark/Back] <1>: B\nCIRCLE CIRCLE\n",
        "Command: ERASE\nSelect objects: ALL\n1 found\n",
    };
    size_t at = 0;
    for (const char* text : inOrder) {
        // Each search starts where the previous text was found, so the same texts in another order
        // would fail.
        const size_t found = out.find(text, at);
        ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << text << "\n" << out;
        at = found;
    }
}

}  // namespace
