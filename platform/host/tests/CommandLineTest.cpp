#include "HostTestSupport.h"

#include <testing/TestSupport.h>

#include <algorithm>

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

// Every prompt takes one form however its text ends: ": " after it, no
// blank before the colon, no empty default, a line of its own after a
// message and no empty line before it.
TEST_F(CommandLineTest, EveryPromptTakesOneForm)
{
    const struct {
        const wchar_t* before;   // written before the prompt
        const wchar_t* prompt;
        const wchar_t* shown;    // the transcript after both
    } kCases[] = {
        {L"", L"\nSelect section object:", L"\nSelect section object: "},
        {L"", L"\nEnter an option [?/Current] :", L"\nEnter an option [?/Current]: "},
        {L"", L"\nSpecify displacement <0, 0, 0>:  ", L"\nSpecify displacement <0, 0, 0>: "},
        {L"", L"\nSave changes [Yes/No]? <N> ", L"\nSave changes [Yes/No]? <N>: "},
        {L"", L"\nSpecify radius or [Diameter]", L"\nSpecify radius or [Diameter]: "},
        {L"", L"\nEnter name of sheet list <>: ", L"\nEnter name of sheet list: "},
        {L"", L"\n选择对象：", L"\n选择对象: "},
        {L"\nInvalid option keyword.", L"Detailed plot configuration? [Yes/No] <No>: ",
         L"\nInvalid option keyword.\nDetailed plot configuration? [Yes/No] <No>: "},
        {L"\nCurrent settings: ISOLINES=4\n", L"\nSpecify first corner: ",
         L"\nCurrent settings: ISOLINES=4\nSpecify first corner: "},
        {L"\nSpecify first corner or ", L"[Center]:", L"\nSpecify first corner or [Center]: "},
        {L"\nSpecify height <2>:", L"", L"\nSpecify height <2>: "},
        {L"\nCommand: ", L"\n\nSpecify point: ", L"\nCommand: \nSpecify point: "},
    };
    for (const auto& c : kCases) {
        zarnCommandLine().clear();
        zarnCommandLine().write(L"\nCommand: X");
        zarnCommandLine().write(c.before);
        zarnCommandLine().writePrompt(c.prompt);
        EXPECT_EQ(transcript(), std::wstring(L"\nCommand: X") + c.shown) << c.prompt;
    }
}

// A console run keeps no transcript: what it echoes takes the same form,
// with no empty line before a prompt that follows a finished line.
TEST_F(CommandLineTest, TheEchoTakesThePromptsFormWithoutAKeptTranscript)
{
    ZarnCommandLine& line = zarnCommandLine();
    line.setKeepTranscript(false);
    line.setEcho(true);
    ::testing::internal::CaptureStdout();
    line.write(L"\nCommand: X");
    line.write(L"\nCurrent settings: ISOLINES=4\n");
    line.writePrompt(L"\nSpecify first corner: ");
    line.flushEcho();
    std::string shown = ::testing::internal::GetCapturedStdout();
    line.setEcho(false);
    if (!shown.empty() && shown[0] == '\n')
        shown.erase(0, 1);  // the first echo of the process drops it
    line.setKeepTranscript(true);
    EXPECT_EQ(shown, "Command: X\nCurrent settings: ISOLINES=4\nSpecify first corner: ");
    EXPECT_EQ(transcript(), L"");
}

// A keyword refused is told on a line of its own, and the prompt asked
// again on the next.
TEST_F(CommandLineTest, ARefusedAnswerIsToldOnItsOwnLine)
{
    zarnEditorInput().queue(L"Maybe Yes");
    wchar_t answer[16] = {};
    kvedInitGet(0, L"Yes No");
    EXPECT_EQ(kvedGetKword(L"\nGo on? [Yes/No] <No>:", answer, 16), RTNORM);
    EXPECT_EQ(transcript(), L"\nGo on? [Yes/No] <No>: Maybe\nInvalid option keyword.\nGo on? [Yes/No] <No>: Yes");
}

// Full paths the host keeps in Windows form are shown in this system's.
TEST_F(CommandLineTest, PathsAreShownInTheSystemsForm)
{
    const std::wstring native = zarnWidePath(zarnTestTempDir());
    std::wstring folder = native;
    std::replace(folder.begin(), folder.end(), L'/', L'\\');
    kvutPrintf(L"\nPrinterConfigDir = %s\\plot\\", folder.c_str());
    kvutPrintf(L"\nSave drawing as <C:%s\\a b.dxf>: ", folder.c_str());
    kvutPrintf(L"\nLink: plans\\north.dwg, \\nowhere-at-all\\x.dwg");
    kvutPrintf(L"\n消息框：%s\\图 1.dwg 已存在。（%s\\a.dwg），%s\\b.dwg、%s\\c.dwg", folder.c_str(), folder.c_str(),
               folder.c_str(), folder.c_str());
    EXPECT_EQ(transcript(), L"\nPrinterConfigDir = " + native + L"/plot/\nSave drawing as <" + native +
                                L"/a b.dxf>: \nLink: plans\\north.dwg, \\nowhere-at-all\\x.dwg\n消息框：" + native +
                                L"/图 1.dwg 已存在。（" + native + L"/a.dwg），" + native + L"/b.dwg、" + native +
                                L"/c.dwg")
        << "relative names and folders that are not there stay as written";
}

}  // namespace
