/*
 * Runs the SETVAR, GETVAR and QUIT commands from scripted input and checks both what the command
 * line printed and what the variables hold afterwards. A test queues its text with input(), runs
 * it with zarnRunScript(), then reads the transcript and the variable. A blank or a line break
 * ends an answer, so several commands can stand on one line.
 */
#include "HostTestSupport.h"

#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/GeAngle.h>

namespace {

class CommandsTest : public HostTest {};

TEST_F(CommandsTest, SetvarAndGetvarRoundTrip)
{
    input(L"SETVAR PICKADD 0\nGETVAR PICKADD");
    zarnRunScript();
    EXPECT_EQ(transcript(),
              L"\nCommand: SETVAR"
              L"\nEnter variable name or [?]: PICKADD"
              L"\nEnter new value for PICKADD <2>: 0"
              L"\nCommand: GETVAR"
              L"\nEnter variable name: PICKADD"
              L"\nPICKADD = 0"
              L"\nCommand: ");
    EXPECT_EQ(shortVar(L"PICKADD"), 0);
}

// A console run keeps no records for tests past the command running: a
// script of thousands of commands would keep kilobytes for each.
TEST_F(CommandsTest, ARunThatKeepsNoRecordsDropsThemAsEachCommandEnds)
{
    zarnSetKeepRecords(false);
    input(L"SETVAR PICKADD 0\nGETVAR PICKADD");
    zarnRunScript();
    // Read while the records are still off; they are switched on again before anything is checked,
    // so the rest of the test has a transcript to look at.
    const bool emptied = transcript().empty() && zarnPromptLog().empty();
    zarnSetKeepRecords(true);
    EXPECT_TRUE(emptied);
    EXPECT_EQ(shortVar(L"PICKADD"), 0) << "the commands ran";
    input(L"GETVAR PICKADD");
    zarnRunScript();
    EXPECT_TRUE(printed(L"\nPICKADD = 0")) << "kept again";
    EXPECT_FALSE(zarnPromptLog().empty());
}

TEST_F(CommandsTest, SetvarAsksAgainForRefusedValuesAndEnterKeepsTheValue)
{
    // 9 is outside 1 to 5 and x is no integer, so each is refused and the prompt comes again,
    // until 4 is taken. The newline at the end is an Enter at the second SETVAR's value prompt,
    // which leaves the 4 in place.
    input(L"SETVAR LUNITS 9 x 4\nSETVAR LUNITS\n");
    zarnRunScript();
    EXPECT_TRUE(printed(L"<2>: 9\nRequires an integer between 1 and 5.\nEnter new value for LUNITS <2>: x"
                        L"\nRequires an integer value.\nEnter new value for LUNITS <2>: 4"));
    EXPECT_EQ(shortVar(L"LUNITS"), 4);
}

TEST_F(CommandsTest, SetvarTellsTheRangeOfReals)
{
    // FACETRES has a limit at both ends and FILLETRAD just a lower one, so the two refusals are
    // worded differently. The next word in the input answers the repeated prompt.
    input(L"SETVAR FACETRES 20 1 SETVAR FILLETRAD -1 0.5");
    zarnRunScript();
    EXPECT_TRUE(printed(L"<0.5>: 20\nRequires a value between 0.01 and 10."));
    EXPECT_TRUE(printed(L"<0>: -1\nRequires a value of at least 0."));
    EXPECT_DOUBLE_EQ(realVar(L"FACETRES"), 1.0);
    EXPECT_DOUBLE_EQ(realVar(L"FILLETRAD"), 0.5);
}

TEST_F(CommandsTest, SetvarTakesEachType)
{
    {   // CLAYER names a layer the drawing has
        OdDbLayerTablePtr layers = OdDbLayerTable::cast(
            kvDocManagerPtr()->curDocument()->database()->getLayerTableId().openObject(OdDb::kForWrite).get());
        OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
        walls->setName(L"Walls");
        layers->add(walls.get());
    }

    input(L"SETVAR FACETRES 2.5 SETVAR CLAYER Walls SETVAR LASTPOINT 1,2,3 SETVAR HYPERLINKBASE .");
    zarnRunScript();
    EXPECT_DOUBLE_EQ(realVar(L"FACETRES"), 2.5);
    // The string result comes in an allocated resbuf that odutRelRb gives back; the point below
    // sits in the struct itself and needs no release.
    resbuf* layer = odutNewRb(RTSTR);
    kvedGetVar(L"CLAYER", layer);
    EXPECT_STREQ(layer->resval.rstring, L"Walls");
    odutRelRb(layer);
    resbuf point{};
    kvedGetVar(L"LASTPOINT", &point);
    EXPECT_EQ(point.resval.rpoint[2], 3.0);
    input(L"GETVAR CLAYER GETVAR HYPERLINKBASE");
    zarnRunScript();
    EXPECT_TRUE(printed(L"\nCLAYER = \"Walls\""));
    EXPECT_TRUE(printed(L"\nHYPERLINKBASE = \"\""));
}

// The angle variables are typed and shown in AUNITS and kept in radians.
TEST_F(CommandsTest, SetvarTakesAnglesInTheDrawingsAngleUnits)
{
    struct Case {
        short aunits;
        const wchar_t* name;
        const wchar_t* typed;
        double radians;
        const wchar_t* shown;
    };
    // 50g is 50/400 of a turn, so pi/4. The value shown can differ from the one kept: 1.5 radians
    // is shown rounded as 2r, and -pi/4 as 315 degrees.
    const Case cases[] = {{0, L"ANGBASE", L"90", kPi / 2, L"ANGBASE = 90"},
                          {2, L"ANGBASE", L"50g", kPi / 4, L"ANGBASE = 50g"},
                          {3, L"SNAPANG", L"1.5r", 1.5, L"SNAPANG = 2r"},
                          {0, L"SNAPANG", L"-45", -kPi / 4, L"SNAPANG = 315"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        setShortVar(L"AUNITS", c.aunits);
        zarnCommandLine().clear();
        input((std::wstring(L"SETVAR ") + c.name + L" " + c.typed + L"\nGETVAR " + c.name).c_str());
        zarnRunScript();
        EXPECT_NEAR(realVar(c.name), c.radians, 1e-12);
        EXPECT_TRUE(printed(c.shown)) << transcript();
    }
    setShortVar(L"AUNITS", 0);
    setRealVar(L"ANGBASE", kPi / 2);
    zarnCommandLine().clear();
    input(L"SETVAR ANGBASE\n");
    zarnRunScript();
    EXPECT_TRUE(printed(L"Enter new value for ANGBASE <90>: ")) << transcript();
    setRealVar(L"ANGBASE", 0.0);
    setRealVar(L"SNAPANG", 0.0);
}

TEST_F(CommandsTest, ReadOnlyAndUnknownVariablesAreTold)
{
    // DWGNAME is read-only, so SETVAR shows it without asking for a value, and the next word is
    // already the next command.
    input(L"SETVAR DWGNAME GETVAR NOSUCH SETVAR NOSUCH");
    zarnRunScript();
    EXPECT_TRUE(printed(L"\nDWGNAME = \"Drawing1.dwg\" (read only)"));
    EXPECT_TRUE(printed(L"NOSUCH\nUnknown variable name.  Type SETVAR ? for a list of variables."));
}

TEST_F(CommandsTest, SetvarListsVariablesByPattern)
{
    input(L"SETVAR ? LU*");
    zarnRunScript();
    EXPECT_TRUE(printed(L"\nLUNITS          2\nLUPREC          4\nCommand: "));
}

TEST_F(CommandsTest, CmdActiveIsSetWhileACommandRuns)
{
    // GETVAR is itself the running command, so it reads 1; after the script the value is 0 again.
    input(L"GETVAR CMDACTIVE");
    zarnRunScript();
    EXPECT_TRUE(printed(L"CMDACTIVE = 1 (read only)"));
    EXPECT_EQ(shortVar(L"CMDACTIVE"), 0);
}

TEST_F(CommandsTest, UnknownCommandIsToldAndTheScriptGoesOn)
{
    input(L"FROBNICATE\nGETVAR LUNITS");
    zarnRunScript();
    EXPECT_TRUE(printed(L"\nCommand: FROBNICATE\nUnknown command \"FROBNICATE\".\nCommand: GETVAR"));
    EXPECT_TRUE(printed(L"LUNITS = 2"));
}

TEST_F(CommandsTest, PrefixesAreAccepted)
{
    // The underscore, apostrophe and hyphen are looked past to find the command. A name that is
    // still unknown is reported as typed, hyphen included.
    EXPECT_TRUE(zarnRunCommand(L"_setvar"));
    EXPECT_TRUE(zarnRunCommand(L"'_GETVAR"));
    EXPECT_TRUE(zarnRunCommand(L"_-SETVAR")) << "a command without its own command-line version";
    EXPECT_FALSE(zarnRunCommand(L"-NOSUCH"));
    EXPECT_TRUE(printed(L"Unknown command \"-NOSUCH\"."));
}

TEST_F(CommandsTest, QuitEndsTheScript)
{
    // Nothing after QUIT is read: PICKADD keeps its 2 and no new command prompt is printed.
    input(L"QUIT\nSETVAR PICKADD 0");
    zarnRunScript();
    EXPECT_TRUE(zarnQuitRequested());
    EXPECT_EQ(shortVar(L"PICKADD"), 2);
    EXPECT_EQ(transcript(), L"\nCommand: QUIT");
}

TEST_F(CommandsTest, InputRunningOutCancelsTheCommand)
{
    // Without a newline at the end there is no Enter for the value prompt, so the command is
    // cancelled instead of keeping the old value.
    input(L"SETVAR LUNITS");
    zarnRunScript();
    EXPECT_TRUE(printed(L"Enter new value for LUNITS <2>: *Cancel*\nCommand: "));
}

TEST_F(CommandsTest, EnterAtTheCommandPromptDoesNothing)
{
    input(L"\n\nGETVAR LUNITS");
    zarnRunScript();
    // Position 0 means that the two bare Enters left no prompts of their own in the transcript.
    EXPECT_EQ(transcript().find(L"\nCommand: GETVAR"), 0u);
}

}  // namespace
