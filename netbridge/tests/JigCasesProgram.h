#pragma once
// The program of the jig, input-point and editor-service cases
// (tests/data/JigCases.cs), loaded with the other programs into each
// suite's host.
#include "ManagedHostTest.h"

#include <initializer_list>
#include <string>

// The text a LISP function answered: the last quoted line of the transcript.
inline std::wstring jigAnswerOf(const std::wstring& transcript)
{
    const size_t end = transcript.rfind(L"\"\n");
    const size_t start = end == std::wstring::npos ? std::wstring::npos : transcript.rfind(L"\n\"", end);
    if (start == std::wstring::npos)
        return L"<no answer> " + transcript;
    return transcript.substr(start + 2, end - start - 2);
}

class JigCasesPrograms : public ManagedPrograms {
protected:
    static void SetUpTestSuite()
    {
        ManagedPrograms::SetUpTestSuite();
        run(L"NETLOAD\n" + program("JigCases.dll"));
    }

    // Each handler of the program's (ARM "handler") with a point prompt
    // answered: the prompt goes on, what the handler threw is reported and
    // nothing it left running stays.
    struct ThrowingHandler {
        const wchar_t* handler;
        const wchar_t* thrown;
    };
    static void expectThrowingHandlersLeaveNothing(const std::wstring& arm, const std::wstring& disarm,
                                                   std::initializer_list<ThrowingHandler> handlers)
    {
        for (const ThrowingHandler& each : handlers) {
            run(L"(" + arm + L" \"" + each.handler + L"\")");
            const std::wstring out = run(L"(get-point)\n1,2");
            EXPECT_EQ(jigAnswerOf(out), L"OK (1,2,0)") << each.handler;
            EXPECT_NE(out.find(each.thrown), std::wstring::npos) << out;
            run(L"(" + disarm + L" \"" + each.handler + L"\")");
            EXPECT_EQ(jigAnswerOf(run(L"(open-transactions)")), L"open 0 transactions 0") << each.handler;
        }
    }
};

