// The managed editor's prompts as a program runs them
// (tests/data/EditorCases.cs): the host call each option object makes, its
// input bits, keywords and prompt text, and the result it builds from the
// host's answer.
#include "ManagedHostTest.h"

#include <host/Documents.h>

namespace {

// The text a LISP call of the program answered: its last quoted line.
std::wstring answered(const std::wstring& transcript)
{
    // Works back from the end, a line at a time, with end marking where the current line stops.
    // For a transcript of the call, "ok" in quotes and a final newline, the first pass sees empty
    // text and the second returns ok.
    size_t end = transcript.size();
    while (end > 0) {
        // Starting at end - 1 steps past the newline found last time; the loop condition keeps end
        // above zero, so the subtraction cannot wrap.
        const size_t start = transcript.rfind(L'\n', end - 1);
        const size_t from = start == std::wstring::npos ? 0 : start + 1;
        const std::wstring line = transcript.substr(from, end - from);
        // The length is tested first: a line of one quote mark would match at both ends, and
        // size() - 2 would wrap.
        if (line.size() >= 2 && line.front() == L'"' && line.back() == L'"')
            return line.substr(1, line.size() - 2);
        if (start == std::wstring::npos)
            break;
        end = start;
    }
    // The whole transcript is returned so that a failed comparison shows what was printed instead.
    return L"<no answer> " + transcript;
}

// The first three texts are pasted into the LISP call unescaped, so they must hold no quote mark
// or backslash. Empty answers add nothing and the prompt runs out of input, while "\n" adds an
// empty line, which is Enter.
std::wstring ask(const std::wstring& family, const std::wstring& message, const std::wstring& settings,
                 const std::wstring& answers)
{
    // Without this, programPrompts() would still begin with a record of an earlier case.
    zarnClearPromptLog();
    return answered(run(L"(ask \"" + family + L"\" \"" + message + L"\" \"" + settings + L"\")" +
                        (answers.empty() ? L"" : L"\n" + answers)));
}

// The prompts the program's call made (the host's own "Command: " aside).
std::vector<ZarnPromptRecord> programPrompts()
{
    std::vector<ZarnPromptRecord> prompts;
    for (const ZarnPromptRecord& record : zarnPromptLog())
        if (record.function != L"kvedCommandPrompt" && record.prompt != L"Command: ")
            prompts.push_back(record);
    return prompts;
}

struct PromptCase {
    const wchar_t* family;
    const wchar_t* message;
    const wchar_t* settings;
    const wchar_t* answers;   // script lines after the call; "" runs out (cancel)
    // With nothing entered the value is a zero, such as (0,0,0) after a cancel. String and keyword
    // rows leave it empty, and integer rows end with the limits in force.
    const wchar_t* result;    // Status|value|StringResult
    const wchar_t* function;  // the host call
    // The message loses its trailing colon and blanks, then gains keyword list, default and ": ".
    // "Distance : " with default 2.5 becomes "Distance <2.5000>: ".
    const wchar_t* prompt;    // the text it showed
    // Bit 1 is set unless none or a default allows an empty answer. nozero adds 2 and noneg 4, so
    // "nozero noneg 2d dash" gives 1 | 2 | 4 | 32 | 64.
    int flags;                // kvedInitGet's bits
    // Local names come first, then the global ones after an underscore, which is how a typed
    // CIRCLE comes back as Circle.
    const wchar_t* keywords;  // kvedInitGet's keyword list
};

class ManagedPrompts : public ManagedPrograms {};

TEST_F(ManagedPrompts, EachFamilyMakesItsHostCallWithItsBitsKeywordsAndText)
{
    // Some results are worked out: from base 1,2 to 4,6 is 3 across and 4 up, so the distance is
    // 5. Angles are held in radians but typed and shown in degrees: 90 gives 1.570796327, and a
    // default of 0.5, about 28.65 degrees, shows as <29>. noneg alone makes the lower integer
    // limit 0, with nozero it is 1.
    const PromptCase cases[] = {
        {L"point", L"Pick a point", L"", L"1,2", L"OK|(1,2,0)|", L"kvedGetPoint", L"Pick a point: ", 1, L""},
        {L"point", L"Pick: ", L"none nolimits dash other", L"3,4,5", L"OK|(3,4,5)|", L"kvedGetPoint", L"Pick: ",
         8 | 32 | 128, L""},
        {L"point", L"Pick", L"kw=Line,Circle", L"CIRCLE", L"Keyword|(0,0,0)|Circle", L"kvedGetPoint",
         L"Pick[Line/Circle]: ", 1, L"LINE CIRCLE _Line Circle "},
        {L"point", L"Pick", L"kw=Line,Circle noappend", L"1,1", L"OK|(1,1,0)|", L"kvedGetPoint", L"Pick: ", 1,
         L"LINE CIRCLE _Line Circle "},
        {L"point", L"Pick", L"kw=Line,Circle kwdefault=Circle", L"2,2", L"OK|(2,2,0)|", L"kvedGetPoint",
         L"Pick[Line/Circle]<Circle>: ", 0, L"LINE CIRCLE _Line Circle "},
        {L"point", L"Pick", L"", L"", L"Cancel|(0,0,0)|", L"kvedGetPoint", L"Pick: ", 1, L""},
        {L"point", L"Next [Undo/Close]", L"combined=Undo,Close", L"Close", L"Keyword|(0,0,0)|Close", L"kvedGetPoint",
         L"Next[Undo/Close]: ", 1, L"Undo Close _Undo Close "},
        {L"corner", L"Other corner", L"base=1,1,0", L"4,5", L"OK|(4,5,0)|", L"kvedGetCorner", L"Other corner: ", 1, L""},
        {L"distance", L"Distance : ", L"default=2.5", L"", L"Cancel|0|", L"kvedGetDist", L"Distance <2.5000>: ", 0, L""},
        {L"distance", L"Distance", L"default=2.5", L"\n", L"OK|2.5|", L"kvedGetDist", L"Distance <2.5000>: ", 0, L""},
        {L"distance", L"Distance", L"usebase base=1,2,0", L"4,6", L"OK|5|", L"kvedGetDist", L"Distance: ", 1, L""},
        {L"distance", L"Distance", L"nozero noneg 2d dash", L"3", L"OK|3|", L"kvedGetDist", L"Distance: ",
         1 | 2 | 4 | 32 | 64, L""},
        {L"real", L"Factor", L"", L"2.25", L"OK|2.25|", L"kvedGetReal", L"Factor: ", 1, L""},
        {L"real", L"Factor", L"none", L"\n", L"None|0|", L"kvedGetReal", L"Factor: ", 0, L""},
        {L"integer", L"Count", L"", L"7", L"OK|7||limits -2147483648,2147483647", L"kvedGetInt", L"Count: ", 1, L""},
        {L"integer", L"Count", L"nozero noneg", L"7", L"OK|7||limits 1,2147483647", L"kvedGetIntInRange",
         L"Count: ", 1 | 2 | 4, L""},
        {L"integer", L"Count", L"noneg", L"0", L"OK|0||limits 0,2147483647", L"kvedGetIntInRange", L"Count: ",
         1 | 4, L""},
        {L"integer", L"Count", L"limits=1,10 default=4", L"\n", L"OK|4||limits 1,10", L"kvedGetIntInRange",
         L"Count <4>: ", 0, L""},
        {L"integer", L"Count", L"limits=1,10 default=4", L"", L"Cancel|0||limits 1,10", L"kvedGetIntInRange",
         L"Count <4>: ", 0, L""},
        {L"angle", L"Angle", L"", L"90", L"OK|1.570796327|", L"kvedGetAngle", L"Angle: ", 1, L""},
        {L"angle", L"Angle", L"orient default=0.5", L"\n", L"OK|0.5|", L"kvedGetOrient", L"Angle <29>: ", 0, L""},
        {L"string", L"Name", L"", L"box", L"OK||box", L"kvedGetString", L"Name: ", 1, L""},
        {L"string", L"Title", L"spaces", L"two words", L"OK||two words", L"kvedGetString", L"Title: ", 1, L""},
        {L"string", L"Name", L"default=abc", L"\n", L"OK||abc", L"kvedGetString", L"Name <abc>: ", 0, L""},
        {L"keyword", L"Kind", L"kw=Line,Circle kwdefault=Circle", L"\n", L"OK||Circle", L"kvedGetKword",
         L"Kind[Line/Circle]<Circle>: ", 0, L"LINE CIRCLE _Line Circle "},
        {L"keyword", L"Kind", L"kw=Line,Circle none", L"\n", L"None||", L"kvedGetKword", L"Kind[Line/Circle]: ", 0,
         L"LINE CIRCLE _Line Circle "},
        {L"keyword", L"Kind", L"kw=Line,Circle", L"LINE", L"OK||Line", L"kvedGetKword", L"Kind[Line/Circle]: ", 1,
         L"LINE CIRCLE _Line Circle "},
        {L"keywords", L"Side", L"combined=Left,Right", L"Right", L"OK||Right", L"kvedGetKword", L"Side[Left/Right]: ",
         1, L"Left Right _Left Right "},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(std::wstring(c.family) + L" " + c.message + L" [" + c.settings + L"]");
        EXPECT_EQ(ask(c.family, c.message, c.settings, c.answers), c.result);
        const std::vector<ZarnPromptRecord> prompts = programPrompts();
        // Stops the test here, because front() on an empty list is undefined.
        ASSERT_FALSE(prompts.empty());
        EXPECT_EQ(prompts.front().function, c.function);
        EXPECT_EQ(prompts.front().prompt, c.prompt);
        EXPECT_EQ(prompts.front().flags, c.flags);
        EXPECT_EQ(prompts.front().keywords, c.keywords);
    }
}

TEST_F(ManagedPrompts, AKeywordPromptWithoutDefaultAsksAgainAfterEnter)
{
    // The first newline ends the call, the second is the bare Enter, and CIRCLE answers the
    // repeated prompt.
    const std::wstring out = run(L"(ask \"keyword\" \"Kind\" \"kw=Line,Circle\")\n\nCIRCLE");
    EXPECT_EQ(answered(out), L"OK||Circle");
    const size_t first = out.find(L"Kind[Line/Circle]: ");
    ASSERT_NE(first, std::wstring::npos) << out;
    // Searching from first + 1 skips the match already found, so a single prompt does not pass.
    EXPECT_NE(out.find(L"Kind[Line/Circle]: ", first + 1), std::wstring::npos) << out;
}

TEST_F(ManagedPrompts, AReversedRangeIsTheHostsError)
{
    // No answer is supplied, and a prompt that went on to read input would end as Cancel. Error
    // therefore shows the range was refused before reading.
    EXPECT_EQ(ask(L"integer", L"Count", L"limits=10,1", L""), L"Error|0||limits 10,1");
}

TEST_F(ManagedPrompts, RefusalsComeBackAsExceptionsOfTheProgram)
{
    EXPECT_EQ(ask(L"string", L"Name", L"kw=Line", L""), L"InvalidOperationException: Keywords are not allowed.");
    EXPECT_EQ(programPrompts().size(), 0u) << "the input setup only";
    EXPECT_EQ(ask(L"real", L"Factor", L"usedefault=1", L""), L"NullReferenceException: DefaultValue is not set.");
    // The message lists two keywords and the settings name one, so the lists cannot be paired.
    EXPECT_EQ(ask(L"keyword", L"Kind [A/B]", L"combined=A", L""),
              L"ArgumentException: Mismatched number of global and local keywords");
    EXPECT_EQ(answered(run(L"(options-defaults)")),
              L"False True True False False False True False True; DefaultValue is not set.; -2147483648 2147483647; "
              L"True False; True; (Cancel,)");
}

TEST_F(ManagedPrompts, TheMessageAndKeywordsFormParses)
{
    // read gives the message in brackets, then global/local/display for each keyword and the
    // default. "Long(L)" has local name L and display text Long(L). The last bracketed list
    // counts, and a default that matches two keywords takes the first. One keyword may go without
    // a global name, two may not.
    const struct {
        const wchar_t* combined;
        const wchar_t* globals;
        const wchar_t* read;
    } cases[] = {
        {L"Choose [Line/Circle] <Circle>", L"Line Circle", L"[Choose] Line/Line/Line Circle/Circle/Circle default Circle"},
        {L"[Yes/No]", L"Yes No", L"[] Yes/Yes/Yes No/No/No default none"},
        {L"  Size [Long(L) Short(S)] <S>  ", L"  Long Short ", L"[Size] Long/L/Long(L) Short/S/Short(S) default Short"},
        {L"Pick [A/B] then [Undo/Exit]", L"Undo Exit", L"[Pick [A/B] then] Undo/Undo/Undo Exit/Exit/Exit default none"},
        {L"Do [A/A] <A>", L"First Second", L"[Do] First/A/A Second/A/A default First"},
        {L"Do [A/B] <C>", L"A B", L"[Do] A/A/A B/B/B default none"},
        {L"Do [Only]", L"", L"[Do] /Only/Only default none"},
        {L"Do [Only]", L"   ", L"[Do] /Only/Only default none"},
        {L"Do [/]", L"A", L"ArgumentException: Bracketed keyword list is empty"},
        {L"Do it", L"A", L"ArgumentException: No bracketed keyword list"},
        {L"Do []", L"A", L"ArgumentException: No bracketed keyword list"},
        {L"Do [A/B]", L"A  B", L"ArgumentException: Mismatched number of global and local keywords"},
        {L"Do [A/B]", L"", L"ArgumentException: Mismatched number of global and local keywords"},
    };
    // lisp() returns a string with its quote marks, so the expected text is wrapped in them too.
    for (const auto& c : cases)
        EXPECT_EQ(lisp(std::wstring(L"(keywords-parse \"") + c.combined + L"\" \"" + c.globals + L"\")"),
                  std::wstring(L"\"") + c.read + L"\"")
            << c.combined;
}

TEST_F(ManagedPrompts, KeywordCollectionsKeepTheirRules)
{
    EXPECT_EQ(lisp(L"(keywords-rules)"),
              L"\"Line/Line/Line Circle/Ci/Ci Arc/A/Arc (A) default none; disabled default refused; case counts; "
              L"default Circle; The Keyword is Read only; stays read-only; copy Line True True True; ArgumentException; "
              L"null array; negative index; index out of range; 0 no default\"");
}

TEST_F(ManagedPrompts, HiddenAndDisabledKeywordsAreShownAndSetUpToo)
{
    // The hidden Arc must still reach the prompt text and the keyword list, as the next two checks
    // show.
    EXPECT_EQ(ask(L"point", L"Pick", L"kw=Line kwhidden=Arc", L"1,1"), L"OK|(1,1,0)|");
    EXPECT_EQ(programPrompts().front().prompt, L"Pick[Line/Arc]: ");
    EXPECT_EQ(programPrompts().front().keywords, L"LINE ARC _Line Arc ");
}

TEST_F(ManagedPrompts, EveryHostStatusTranslates)
{
    // Codes without a status of their own, 0 among them, become Other.
    EXPECT_EQ(lisp(L"(status-table)"),
              L"\"5100:OK 5000:None -5001:Error -5002:Cancel -5005:Keyword -5003:Other -5004:Other 5027:Other 0:Other\"");
}

TEST_F(ManagedPrompts, NoOtherDocumentBecomesActiveWhileAPromptWaits)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    std::vector<bool> switchable;
    // Runs once with an answer and once without, so the lock's release is checked after success
    // and after cancel.
    for (const wchar_t* answer : {L"1,2", L""}) {
        switchable.clear();
        std::wstring line = answer;
        // The lambda runs when the editor asks for a line, so it samples the lock while the prompt
        // waits. It holds references to locals, line among them, which die with this pass of the
        // loop.
        zarnEditorInput().setLineSource([&](std::wstring& next) {
            switchable.push_back(manager->isDocumentActivationEnabled());
            // Returning false means the input has ended, which the prompt takes as a cancel.
            if (line.empty())
                return false;
            next = line;
            line.clear();
            return true;
        });
        const std::wstring result = ask(L"point", L"Pick", L"", L"");
        // Removed before the checks, since a failed ASSERT returns at once and would leave the
        // editor calling a lambda with dead references.
        zarnEditorInput().setLineSource(nullptr);
        EXPECT_EQ(result, *answer ? L"OK|(1,2,0)|" : L"Cancel|(0,0,0)|");
        ASSERT_FALSE(switchable.empty());
        EXPECT_FALSE(switchable.front()) << "locked while the prompt waits";
        EXPECT_TRUE(manager->isDocumentActivationEnabled()) << "released after";
    }
}

TEST_F(ManagedPrompts, EachDocumentHasOneEditorWhichPrintsLiterallyWhileActive)
{
    EXPECT_EQ(lisp(L"(editor-identity)"), L"T");
    const std::wstring out = run(L"(write-message)");
    // The percent signs must come out as written: text used as a format string would lose or
    // replace %s.
    EXPECT_NE(out.find(L"\n100% %s done\n50% of 2"), std::wstring::npos) << out;
    EXPECT_EQ(answered(out), L"refused 2");
    EXPECT_EQ(out.find(L"not shown"), std::wstring::npos);
}

}  // namespace
