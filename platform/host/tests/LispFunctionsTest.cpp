// LISP functions that modules define: calls typed on the command line, the
// arguments they read, the results echoed, and definitions per document.
#include "HostTestSupport.h"

#include <host/CommandProcessor.h>
#include <host/Documents.h>
#include <host/LispFunctions.h>

#include <functional>

namespace {

// What the function under test does when called; one at a time.
std::function<int()> g_body;
// CMDACTIVE as it was inside the latest call; the test reads it after the call has returned, when
// the variable itself has changed again.
int g_cmdActive = 0;

// The single function registered under every code. What it does depends on g_body at the time of
// the call, not at the time of the definition.
int callBody()
{
    g_cmdActive = shortVar(L"CMDACTIVE");
    return g_body ? g_body() : 1;
}

class LispFunctions : public HostTest {
protected:
    // Replaces the body for all names defined so far, since they share callBody. A failed
    // assertion here leaves only this helper, and the test goes on.
    void define(const wchar_t* name, short code, std::function<int()> body)
    {
        g_body = std::move(body);
        ASSERT_EQ(kvedDefun(name, code), RTNORM);
        ASSERT_EQ(kvedRegFunc(callBody, code), RTNORM);
    }
    void TearDown() override
    {
        // Bodies capture locals of the test by reference, and those are gone by now, so the body
        // must not stay behind for a later call.
        g_body = nullptr;
        HostTest::TearDown();
    }
    // The lines the call printed after its echo.
    static std::wstring call(const wchar_t* line)
    {
        // Starts from an empty transcript, so that the search below finds the echo of this call
        // and not that of an earlier one with the same text.
        zarnCommandLine().clear();
        input((std::wstring(line) + L"\n").c_str());
        zarnRunScript();
        const std::wstring text = transcript();
        const std::wstring echo = std::wstring(L"Command: ") + line + L"\n";
        const size_t at = text.find(echo);
        // Hands back the whole transcript behind a mark, so the failed comparison in the test
        // shows what was printed instead.
        if (at == std::wstring::npos)
            return L"<no echo> " + text;
        // The result stops before the line break ahead of the next prompt: from "Command: (here)",
        // "2" and "Command: " on three lines, "2" is returned.
        const size_t end = text.find(L"\nCommand: ", at + echo.size());
        return text.substr(at + echo.size(), end == std::wstring::npos ? std::wstring::npos : end - at - echo.size());
    }
};

TEST_F(LispFunctions, ResultsAreEchoedAsLispPrintsThem)
{
    const double point[3] = {1, 2, 3};
    const long selection[2] = {4, 0};
    // The list has to live until the loop is over, because two of the cases hand it back:
    // kvedRetList echoes all of it, kvedRetVal only its first item, 1.
    resbuf* list = odutBuildList(RTLONG, 1, RTSTR, L"a \"b\"", RTREAL, 0.25, 0);
    const struct {
        std::function<int()> result;
        const wchar_t* echo;
    } cases[] = {
        {[] { return kvedRetReal(5.5); }, L"5.5"},
        {[] { return kvedRetReal(30); }, L"30.0"},
        {[] { return kvedRetInt(7); }, L"7"},
        {[] { return kvedRetStr(L"text"); }, L"\"text\""},
        {[] { return kvedRetNil(); }, L"nil"},
        {[] { return kvedRetT(); }, L"T"},
        {[] { return kvedRetVoid(); }, L"nil"},
        {[&] { return kvedRetPoint(point); }, L"(1.0 2.0 3.0)"},
        {[&] { return kvedRetList(list); }, L"(1 \"a \\\"b\\\"\" 0.25)"},
        {[&] { return kvedRetVal(list); }, L"1"},
        {[&] { return kvedRetName(selection, RTPICKS); }, L"<Selection set: 4>"},
        {[] { return RTNORM; }, L"nil"},   // no result handed back
    };
    for (const auto& each : cases) {
        // Each pass defines the same name under the same code again, and define asserts that this
        // succeeds.
        define(L"answer", 0, [&] {
            EXPECT_EQ(each.result(), RTNORM);
            return 1;
        });
        EXPECT_EQ(call(L"(answer)"), each.echo);
    }
    odutRelRb(list);
    // Holds what the last case's call saw; once the call is over the same bit must be clear again.
    EXPECT_EQ(g_cmdActive & 0x20, 0x20) << "CMDACTIVE has its LISP bit while the call runs";
    EXPECT_EQ(shortVar(L"CMDACTIVE") & 0x20, 0);
}

TEST_F(LispFunctions, ArgumentsArriveAsTypedValues)
{
    std::vector<short> types;
    std::wstring text;
    double second = 0;
    define(L"args", 3, [&] {
        for (const resbuf* arg = kvedGetArgs(); arg; arg = arg->rbnext) {
            types.push_back(arg->restype);
            // Copied into a wstring, so the text can be checked after the call without relying on
            // the argument list.
            if (arg->restype == RTSTR)
                text = arg->resval.rstring;
            // Only the three-number list arrives with this type, so second becomes 5 from (4 5 6),
            // while (1 2) is an RTPOINT.
            if (arg->restype == RT3DPOINT)
                second = arg->resval.rpoint[1];
        }
        return kvedRetT();
    });
    EXPECT_EQ(call(L"(args 1 -2.5 \"a b\" nil T (1 2) (4 5 6))"), L"T");
    EXPECT_EQ(types, (std::vector<short>{RTLONG, RTREAL, RTSTR, RTNIL, RTT, RTPOINT, RT3DPOINT}));
    EXPECT_EQ(text, L"a b");
    EXPECT_EQ(second, 5);
}

TEST_F(LispFunctions, UnknownNamesAndBadLinesAreErrorsOfTheCall)
{
    EXPECT_EQ(call(L"(nowhere 1)"), L"; error: no function definition: NOWHERE");
    // This test defines no args function, yet the error is about the list: the line is read before
    // the name is looked up. A list of one number is refused too, where two or three make a point.
    EXPECT_EQ(call(L"(args \"open"), L"; error: malformed list on input");
    EXPECT_EQ(call(L"(args (1))"), L"; error: malformed list on input");
    // The result calls answer an error outside a call.
    EXPECT_EQ(kvedRetInt(1), RTERROR);
    EXPECT_EQ(kvedRetNil(), RTERROR);
    EXPECT_EQ(kvedGetArgs(), nullptr);
}

TEST_F(LispFunctions, DefinitionsBelongToTheDocumentTheyWereMadeIn)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* first = manager->curDocument();
    define(L"here", 1, [] { return kvedRetInt(1); });
    ASSERT_EQ(kvedSetFunHelp(L"here", L"here.chm", L"topic", 0), RTNORM);
    EXPECT_EQ(zarn::host::lispFunctionHelp(L"HERE"), L"here.chm|topic");
    // Names are found in any letter case, and an unknown name gives -1, which no definition here
    // uses as its code.
    EXPECT_EQ(zarn::host::lispFunctionCode(L"Here"), 1);
    EXPECT_EQ(zarn::host::lispFunctionCode(L"nowhere"), -1);

    KvApDocument* second = manager->newDocument(L"Drawing2.dwg");
    EXPECT_EQ(call(L"(here)"), L"; error: no function definition: HERE");
    EXPECT_EQ(zarn::host::lispFunctionHelp(L"here"), L"") << "help is kept per document";
    EXPECT_EQ(kvedSetFunHelp(L"", L"x", L"y", 0), RTERROR);
    // This also swaps the shared body, which is why the first document answers 2 further down and
    // no longer 1.
    define(L"here", 1, [] { return kvedRetInt(2); });
    EXPECT_EQ(call(L"(here)"), L"2");

    manager->activateDocument(first);
    EXPECT_EQ(call(L"(here)"), L"2") << "one function under the code, defined in both";
    // Name and code must both match; the refused call leaves the definition in place for the next
    // line to remove.
    EXPECT_EQ(kvedUndef(L"here", 2), RTERROR) << "another code";
    EXPECT_EQ(kvedUndef(L"here", 1), RTNORM);
    EXPECT_EQ(call(L"(here)"), L"; error: no function definition: HERE");

    // The removal above touched only the document that was current, so this one still has its
    // definition.
    manager->activateDocument(second);
    EXPECT_EQ(call(L"(here)"), L"2");
    // The first document has already lost the name, so success needs only one document that still
    // had it. The second try finds none and is an error.
    EXPECT_EQ(zarn::host::undefineLispEverywhere(L"here", 1), RTNORM);
    EXPECT_EQ(call(L"(here)"), L"; error: no function definition: HERE");
    EXPECT_EQ(zarn::host::undefineLispEverywhere(L"here", 1), RTERROR);
}

}  // namespace
