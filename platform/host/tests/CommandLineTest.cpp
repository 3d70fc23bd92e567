#include "HostTestSupport.h"

namespace {

class CommandLineTest : public HostTest {};

TEST_F(CommandLineTest, PrintfFormatsWithTheWindowsRunTimeSemantics)
{
    EXPECT_EQ(kvutPrintf(L"\n%s has %d items (%.2f%%)", L"list", 3, 42.5), 26);
    kvutPrintf(L" %S", "narrow");
    kvutPrintf(L" %I64d", static_cast<long long>(1) << 40);
    EXPECT_EQ(transcript(), L"\nlist has 3 items (42.50%) narrow 1099511627776");
}

TEST_F(CommandLineTest, PromptFFormatsAsPrintfDoes)
{
    EXPECT_EQ(kvedPromptF(L"\n %d 个侧面  %s\n", 4, L"外切"), 12);
    EXPECT_EQ(kvedPromptF(nullptr), -1);
    EXPECT_EQ(transcript(), L"\n 4 个侧面  外切\n");
}

TEST_F(CommandLineTest, BadFormatPrintsNothing)
{
    EXPECT_EQ(kvutPrintf(nullptr), -1);
    EXPECT_EQ(kvutPrintf(L"%n", nullptr), -1);
    EXPECT_EQ(transcript(), L"");
}

TEST_F(CommandLineTest, TranscriptIsClearedByTests)
{
    kvedPrompt(L"\nsomething");
    EXPECT_EQ(transcript(), L"\nsomething");
    zarnCommandLine().clear();
    EXPECT_EQ(transcript(), L"");
}

TEST_F(CommandLineTest, ThePromptIsTheLastLineWithoutItsAnswer)
{
    ZarnCommandLine& line = zarnCommandLine();
    line.write(L"\nCommand: ");
    EXPECT_EQ(line.promptText(), L"Command: ");
    line.writeAnswer(L"LINE");
    EXPECT_EQ(line.promptText(), L"Command: ") << "what was typed is no part of it";
    line.write(L"Specify ");
    line.write(L"first point: ");
    EXPECT_EQ(line.promptText(), L"Specify first point: ") << "a new line after the answer";
    line.write(L"\nDone.\n");
    EXPECT_EQ(line.promptText(), L"");
    line.setQuiet(true);
    line.write(L"\nHidden: ");
    line.setQuiet(false);
    EXPECT_EQ(line.promptText(), L"") << "nothing shown, nothing changed";
}

TEST_F(CommandLineTest, AnAnswerEndsItsLineBeforeTheNextText)
{
    zarnCommandLine().write(L"Name: ");
    zarnCommandLine().writeAnswer(L"Ann");
    zarnCommandLine().write(L"Next: ");        // gets the Enter's line break
    zarnCommandLine().writeAnswer(L"x");
    zarnCommandLine().write(L"\nOwn break");   // already has one
    EXPECT_EQ(transcript(), L"Name: Ann\nNext: x\nOwn break");
}

}  // namespace
