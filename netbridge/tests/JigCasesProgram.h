#pragma once
// The program of the jig, input-point and editor-service cases
// (tests/data/JigCases.cs), loaded with the other programs into each
// suite's host.
#include "ManagedHostTest.h"

class JigCasesPrograms : public ManagedPrograms {
protected:
    static void SetUpTestSuite()
    {
        ManagedPrograms::SetUpTestSuite();
        run(L"NETLOAD\n" + program("JigCases.dll"));
    }
};

// The text a LISP function answered: the last quoted line of the transcript.
inline std::wstring jigAnswerOf(const std::wstring& transcript)
{
    const size_t end = transcript.rfind(L"\"\n");
    const size_t start = end == std::wstring::npos ? std::wstring::npos : transcript.rfind(L"\n\"", end);
    if (start == std::wstring::npos)
        return L"<no answer> " + transcript;
    return transcript.substr(start + 2, end - start - 2);
}
