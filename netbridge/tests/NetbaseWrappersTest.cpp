// netbase's database wrappers on their own (tests/data/NetbaseCases.cs):
// transactions, the objects they open, tables and records, failures.
#include "ManagedHostTest.h"

#include <host/CommandProcessor.h>
#include <host/Profiles.h>

#include <mfc/Headless.h>
#include <testing/TestLanguage.h>
#include <win32/Utf16.h>

#include <functional>

namespace {

TEST_F(ManagedPrograms, ATransactionKeepsItsObjectsOnlyWhenCommitted)
{
    const struct {
        const wchar_t* end;
        const wchar_t* seen;
    } cases[] = {
        {L"commit", L"(5,6,0) 4 top True open True entities +1 open after 0 transactions 0"},
        {L"abort", L"(5,6,0) 4 top True open True entities +0 open after 0 transactions 0"},
        {L"dispose", L"(5,6,0) 4 top True open True entities +0 open after 0 transactions 0"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(lisp(L"(circle-in \"" + std::wstring(each.end) + L"\")"), L"\"" + std::wstring(each.seen) + L"\"")
            << each.end;
}

// What a method started and left running when it threw is aborted, and its
// lock given back: the circle it added is gone, nothing stays open or locked.
TEST_F(ManagedPrograms, AMethodThatThrowsLeavesNoTransactionRunning)
{
    const std::wstring before = lisp(L"(entities-open-transactions)");
    ASSERT_EQ(before.substr(before.find(L' '), 5), L" 0 0 ") << before;
    for (const wchar_t* line : {L"THROWINTRANSACTION", L"(throw-in-transaction)"}) {
        EXPECT_NE(run(line).find(L"thrown in a transaction"), std::wstring::npos) << line;
        EXPECT_EQ(lisp(L"(entities-open-transactions)"), before) << line;
    }
}

// A method that throws has failed: after the exception's own text the user
// is told which command or function failed, in their language, and a LISP
// function's caller gets no result. The run of a script fails, for the
// command as for the function, with the reason in the user's language.
TEST_F(ManagedPrograms, AMethodThatThrowsIsToldAsFailedInTheUsersLanguage)
{
    const struct {
        const char* language;
        const wchar_t* line;
        const wchar_t* told;
        const wchar_t* failure;  // why the run fails
    } cases[] = {
        {"en", L"(throw-in-transaction)", L"\n; error: THROW-IN-TRANSACTION failed",
         L"the LISP function THROW-IN-TRANSACTION failed"},
        {"zh-CN", L"(throw-in-transaction)", L"\n; 错误：THROW-IN-TRANSACTION 失败", L"LISP 函数 THROW-IN-TRANSACTION 失败"},
        {"en", L"THROWINTRANSACTION", L"\nThe command THROWINTRANSACTION failed: its program threw an exception.",
         L"the command THROWINTRANSACTION of a .NET program failed"},
        {"zh-CN", L"THROWINTRANSACTION", L"\n命令 THROWINTRANSACTION 失败：其程序引发了异常。",
         L".NET 程序的命令 THROWINTRANSACTION 失败"},
    };
    for (const auto& each : cases) {
        ScopedLanguage language(each.language);
        const size_t failures = zarnRunFailures().size();
        const std::wstring out = run(each.line);
        ASSERT_EQ(zarnRunFailures().size(), failures + 1) << zarnToUtf8(out);
        EXPECT_EQ(zarnRunFailures().back().rfind(each.failure, 0), 0u) << zarnToUtf8(zarnRunFailures().back());
        const size_t thrown = out.find(L"thrown in a transaction");
        ASSERT_NE(thrown, std::wstring::npos) << zarnToUtf8(out);
        // The failure is the last line the method leaves: no result after it.
        const size_t told = out.find(each.told, thrown);
        EXPECT_NE(told, std::wstring::npos) << zarnToUtf8(out);
        EXPECT_EQ(out.find(L'\n', told + 1), out.rfind(L'\n')) << zarnToUtf8(out);
        EXPECT_EQ(out.find(L"\nnil"), std::wstring::npos) << zarnToUtf8(out);
    }
    // Methods that end well are answered as before, and fail nothing.
    const size_t failures = zarnRunFailures().size();
    EXPECT_EQ(lisp(L"(circle-in \"abort\")").find(L"; error"), std::wstring::npos);
    EXPECT_NE(run(L"EDACTIVE").find(L"EDACTIVE active True"), std::wstring::npos);
    EXPECT_EQ(zarnRunFailures().size(), failures);
}

// The same for an event handler that throws: what it heard goes on with
// nothing of the handler left running.
TEST_F(ManagedPrograms, AnEventHandlerThatThrowsLeavesNoTransactionRunning)
{
    const struct {
        const wchar_t* arm;
        std::function<void()> trigger;
    } handlers[] = {
        {L"(throw-on \"command\")", [] { run(L"CIRCLE 3,3 1"); }},
        {L"(throw-on \"idle\")", [] { zarnRunIdle(); }},
        {L"(throw-on \"variable\")", [] { run(L"SETVAR LUNITS 3"); }},
        {L"(throw-on \"lock\")", [] { run(L"(lock-briefly)"); }},
        {L"(throw-on \"profile\")",
         [] {
             KvApProfileManager* profiles = kvProfileManagerPtr();
             const OdString first = profiles->currentProfileName();
             profiles->ProfileCreate(L"Thrown");
             EXPECT_EQ(profiles->setCurrentProfile(L"Thrown"), eOk);
             EXPECT_EQ(profiles->setCurrentProfile(first.c_str()), eOk);
         }},
    };
    for (const auto& each : handlers) {
        const std::wstring before = lisp(L"(entities-open-transactions)");
        ASSERT_EQ(before.substr(before.find(L' '), 5), L" 0 0 ") << before;
        EXPECT_EQ(lisp(each.arm), L"T");
        zarnCommandLine().clear();
        each.trigger();
        EXPECT_NE(zarnCommandLine().text().find(L"thrown in a transaction"), std::wstring::npos) << each.arm;
        const std::wstring after = lisp(L"(entities-open-transactions)");
        EXPECT_EQ(after.substr(after.find(L' ')), before.substr(before.find(L' '))) << each.arm << " " << after;
        const int userCircles = std::wstring(each.arm).find(L"command") != std::wstring::npos ? 1 : 0;
        EXPECT_EQ(std::stoi(after.substr(1)), std::stoi(before.substr(1)) + userCircles) << each.arm;
    }
}

TEST_F(ManagedPrograms, LayerRecordsAndTablesAnswerWhatWasSet)
{
    EXPECT_EQ(lisp(L"(layer-flags)"), L"\"True False True False 5\"");
    EXPECT_EQ(lisp(L"(netbase-refusals)"), L"\"NoActiveTransactions InvalidInput DuplicateRecordName open 0\"");
    EXPECT_EQ(lisp(L"(point-variable)"), L"\"(1,2,3) (2,3,4) String\"");
    EXPECT_EQ(lisp(L"(app-transaction)"), L"\"True True True 0\"");
}

}  // namespace
