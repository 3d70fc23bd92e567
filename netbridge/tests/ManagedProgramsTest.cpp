// .NET programs loaded into the host in-process as NETLOAD loads them: the
// assembly scan, commands and LISP functions run from typed lines, the
// results of each return type, objects per document, and unload. Mono's run
// time starts once per process, and an assembly loaded once is not loaded
// again: each suite loads its programs once, for all its tests.
#include "ManagedHostTest.h"

#include <host/ContextMenus.h>
#include <host/EditorReactor.h>
#include <host/LispFunctions.h>
#include <host/Selection.h>

#include <drawing/RxModule.h>

#include <mfc/Headless.h>
#include <mfc/ScriptLines.h>

#include <win32/Module.h>

#include <vector>

LoadedHost* ManagedPrograms::s_host = nullptr;
std::wstring ManagedPrograms::s_loadOutput;

namespace {

TEST_F(ManagedPrograms, NetloadLoadsTheModuleOnceAndTellsWhatFailed)
{
    const std::wstring& out = s_loadOutput;
    EXPECT_NE(out.find(L"Module \"netbridge\" loaded."), std::wstring::npos) << out;
    EXPECT_EQ(out.find(L"Module \"netbridge\" loaded."), out.rfind(L"Module \"netbridge\" loaded.")) << out;
    // A name found nowhere: one line saying so, no managed stack trace.
    EXPECT_NE(out.find(L"Assembly file name: nowhere.dll\nCannot find nowhere.dll.\n"), std::wstring::npos) << out;
    EXPECT_EQ(out.find(L"DllNotFoundException"), std::wstring::npos) << out;
    // A failing start: its text, "%" as written, and none of its commands.
    EXPECT_NE(out.find(L"System.ApplicationException: refused to start at 100%\n"), std::wstring::npos) << out;
    EXPECT_FALSE(onStack(L"STARTFAILSCMD"));
}

TEST_F(ManagedPrograms, OnlyTheListedClassesAreScanned)
{
    EXPECT_FALSE(onStack(L"SCANUNLISTED"));
    EXPECT_TRUE(onStack(L"SCANTWICE"));
    EXPECT_TRUE(onStack(L"DOCSTATIC")) << "a class with static and instance methods";
    EXPECT_TRUE(onStack(L"COUNTEDCMD")) << "a program found beside the host by its relative name";
    EXPECT_EQ(lisp(L"(counted-starts)"), std::to_wstring(s_countedLoads)) << "started once in each host that loaded it";
}

// A command that names a menu type gets that menu for its right click, and
// the scan goes on past it.
TEST_F(ManagedPrograms, ACommandsMenuTypeBecomesItsContextMenu)
{
    EXPECT_TRUE(onStack(L"SCANMENU"));
    EXPECT_TRUE(onStack(L"SCANAFTERMENU"));
    const auto menus = zarnCommandContextMenus();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].title, L"SCANMENU");
    for (const ZarnContextMenuEntry& other : zarnContextMenus())
        EXPECT_NE(other.context, menus[0].context) << "not among the drawing's menus";
    zarnQueueScriptLines(L"102025");
    EXPECT_EQ(zarnShowCommandContextMenu(L"SCANMENU"), 2025u);
    run(L"SCANMENU\nSCANAFTERMENU");
    EXPECT_EQ(lisp(L"(scanmenu-log)"), L"\"click Again; ran; after\"");
    zarnClearScriptLines();
}

TEST_F(ManagedPrograms, AttributesGiveNamesGroupsAndFlags)
{
    const OdEdCommandPtr once = odedRegCmds()->lookupCmd(OdString(L"SCANTWICE"));
    const OdEdCommandPtr again = odedRegCmds()->lookupCmd(OdString(L"SCANAGAIN"));
    ASSERT_FALSE(once.isNull());
    ASSERT_FALSE(again.isNull());
    // Without a group: the assembly's display name.
    EXPECT_EQ(std::wstring(once->groupName().c_str()),
              L"ScanCases, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(std::wstring(once->localName().c_str()), L"SCANTWICE");
    EXPECT_EQ(once->flags(), 0);
    EXPECT_EQ(std::wstring(again->groupName().c_str()), L"SCANGROUP");
    EXPECT_EQ(again->flags(), 1);
    // A help topic is recorded for the name.
    EXPECT_TRUE(onStack(L"SCANHELP"));
    EXPECT_EQ(zarn::host::lispFunctionHelp(L"SCANHELP"), L"|scan-topic");
    // Defun among the flags makes a LISP function, not a command.
    EXPECT_FALSE(onStack(L"scandefun"));
    EXPECT_EQ(lisp(L"(scandefun)"), L"42");

    // Two attributes on one method: two commands running it.
    run(L"SCANTWICE\nSCANAGAIN");
    EXPECT_EQ(lisp(L"(scanruns)"), L"2");
}

// A name the host refuses (taken in its group, or empty) keeps no entry:
// the command first registered under it keeps its flags, help and method,
// nothing is printed, and the scan goes on.
TEST_F(ManagedPrograms, ARefusedNameLeavesTheCommandThatHadItAlone)
{
    EXPECT_TRUE(onStack(L"SCANAFTERREFUSED"));
    EXPECT_EQ(s_loadOutput.find(L"a menu for a refused command"), std::wstring::npos) << s_loadOutput;
    const OdEdCommandPtr again = odedRegCmds()->lookupCmd(OdString(L"SCANAGAIN"));
    ASSERT_FALSE(again.isNull());
    EXPECT_EQ(again->flags(), 1);
    EXPECT_EQ(zarn::host::lispFunctionHelp(L"SCANHELP"), L"|scan-topic");
    for (const ZarnContextMenuEntry& menu : zarnCommandContextMenus())
        EXPECT_NE(menu.title, L"SCANAGAIN");
    const int runsBefore = std::stoi(lisp(L"(scanruns)"));
    run(L"SCANAGAIN\nSCANHELP");
    EXPECT_EQ(std::stoi(lisp(L"(scanruns)")), runsBefore + 1);
}

TEST_F(ManagedPrograms, FailuresOfCommandsAndFunctionsArePrintedAndZarnGoesOn)
{
    const int runsBefore = std::stoi(lisp(L"(scanruns)"));
    const std::wstring out = run(L"SCANTHROWS\nSCANPARAMETER\n(scanlisp-throws)\n(scanruns)");
    EXPECT_NE(out.find(L"\nSystem.InvalidOperationException: thrown at 100% %s\n"), std::wstring::npos) << out;
    EXPECT_NE(out.find(L"\nSystem.ArgumentException: no 100%\n"), std::wstring::npos) << out;
    // A method that takes a parameter cannot be bound: its error, nothing run.
    EXPECT_NE(out.find(L"Command: SCANPARAMETER\nSystem.ArgumentException"), std::wstring::npos) << out;
    EXPECT_NE(out.find(L"Command: (scanruns)\n" + std::to_wstring(runsBefore)), std::wstring::npos) << out;
}

TEST_F(ManagedPrograms, EachReturnTypeReachesTheHostAsLispSeesIt)
{
    const struct {
        const wchar_t* call;
        const wchar_t* echo;
    } cases[] = {
        {L"(ret-false)", L"nil"},
        {L"(ret-true)", L"T"},
        {L"(ret-boxed-short)", L"nil"},
        {L"(ret-null-text)", L"nil"},
        {L"(ret-text)", L"\"100% text\""},
        {L"(ret-double)", L"2.5"},
        {L"(ret-boxed-int)", L"7"},
        {L"(ret-boxed-double)", L"0.5"},
        {L"(ret-boxed-bool)", L"T"},
        {L"(ret-point)", L"(1.0 2.0 3.0)"},
        {L"(ret-void)", L"nil"},
        {L"(ret-other)", L"nil"},
        {L"(ret-typed)", L"\"typed\""},
        {L"(ret-boxed-typed)", L"9"},
        {L"(ret-list)", L"(1 2.5 \"x\")"},
        {L"(ret-args 1 2.5 \"a b\" (1 2 3))", L"(1 2.5 \"a b\" (1.0 2.0 3.0))"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(lisp(each.call), each.echo) << each.call;
    EXPECT_EQ(lisp(L"(ret-id)").rfind(L"<Entity name: ", 0), 0u) << lisp(L"(ret-id)");
    {
        // A selection set reaches LISP as a host set holding its objects.
        run(L"LINE\n0,0\n5,5\n");
        long all[2] = {}, drawn = 0;
        ASSERT_EQ(kvedSSGet(L"X", nullptr, nullptr, nullptr, all), RTNORM);
        kvedSSLength(all, &drawn);
        kvedSSFree(all);
        const std::wstring echo = lisp(L"(ret-selection)");
        ASSERT_EQ(echo.rfind(L"<Selection set: ", 0), 0u) << echo;
        long name[2] = {};
        ASSERT_EQ(kvedSSAdd(nullptr, nullptr, name), RTNORM) << "a set of the host's naming";
        kvedSSFree(name);
        name[0] = std::stol(echo.substr(16));
        long length = 0;
        EXPECT_EQ(kvedSSLength(name, &length), RTNORM);
        EXPECT_EQ(length, drawn);
        kvedSSFree(name);
        run(L"ERASE\nL\n\n");
    }
    // A method declared to return short cannot be bound: its error.
    EXPECT_EQ(lisp(L"(ret-short)").find(L"System.ArgumentException: method return type is incompatible\n"), 0u)
        << lisp(L"(ret-short)");
}

TEST_F(ManagedPrograms, SystemVariablesAreReadAndSetWithTheHostsCodes)
{
    EXPECT_EQ(lisp(L"(scanvar \"CLAYER\")"), L"\"0\"");
    EXPECT_EQ(lisp(L"(scanvar \"LUNITS\")"), L"2");
    EXPECT_EQ(lisp(L"(scansetvar \"LUNITS\" 4)"), L"\"set\"");
    EXPECT_EQ(lisp(L"(scanvar \"LUNITS\")"), L"4");
    // The host's result code: an unknown name, a value out of range.
    EXPECT_EQ(lisp(L"(scansetvar \"NOSUCHVARIABLE\" 1)"), L"\"refused -5001\"");
    EXPECT_EQ(lisp(L"(scansetvar \"LUNITS\" 99)"), L"\"refused -5003\"");
    EXPECT_NE(lisp(L"(scanvar \"NOSUCHVARIABLE\")").find(L"NrxCAD.Runtime.Exception"), std::wstring::npos);
    EXPECT_EQ(lisp(L"(scanopen)"), L"0");
}

TEST_F(ManagedPrograms, InstanceMethodsRunOnOneObjectPerDocument)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* first = manager->curDocument();
    const std::wstring serial = lisp(L"(docserial)");
    EXPECT_EQ(lisp(L"(docserial)"), serial) << "the same object in the same document";
    EXPECT_EQ(lisp(L"(via-create)"), L"T") << "made by its Create()";
    EXPECT_EQ(lisp(L"(via-constructor)"), L"T") << "a Create() of another type is passed over";

    // The first activation of a new document defines the functions there.
    KvApDocument* second = manager->newDocument(L"Second.dwg");
    EXPECT_EQ(lisp(L"(scancollect)"), L"T");
    const std::wstring other = lisp(L"(docserial)");
    EXPECT_NE(other, serial);
    EXPECT_EQ(lisp(L"(scanruns)").find(L"; error"), std::wstring::npos) << "static functions too";
    manager->activateDocument(first);
    EXPECT_EQ(lisp(L"(docserial)"), serial);
    manager->activateDocument(second);
    EXPECT_EQ(lisp(L"(docserial)"), other);
    manager->activateDocument(first);
    manager->closeDocument(second);
    EXPECT_EQ(lisp(L"(docserial)"), serial);
}

}  // namespace

namespace {

TEST_F(ManagedPrograms, AThrowingEventHandlerIsPrintedAndTheHostGoesOn)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* first = manager->curDocument();
    EXPECT_EQ(lisp(L"(watch-on)"), L"T");
    zarnCommandLine().clear();
    KvApDocument* second = manager->newDocument(L"Watched.dwg");
    EXPECT_NE(zarnCommandLine().text().find(
                  L"System.InvalidOperationException: activation of Watched.dwg refused at 100%\n"),
              std::wstring::npos)
        << zarnCommandLine().text();
    EXPECT_EQ(manager->curDocument(), second);
    EXPECT_EQ(lisp(L"(watch-off)"), L"T");
    zarnCommandLine().clear();
    manager->activateDocument(first);
    EXPECT_EQ(zarnCommandLine().text().find(L"refused"), std::wstring::npos) << zarnCommandLine().text();
    manager->closeDocument(second);
}

// In a process of its own: the module is loaded, unloaded and loaded again.
class ManagedUnload : public ::testing::Test {};

using CreateModuleObject = OdRxModule* (*)(HINSTANCE*);
using GetApiVersion = void (*)(int*, int*, int*, int*);

TEST_F(ManagedUnload, UnloadTakesBackEverythingTheProgramsRegistered)
{
    LoadedHost host("managed unload");
    run(L"NETLOAD\nnetbridge-counted.dll\nNETLOAD\n" + program("ScanCases.dll") + L"\nNETLOAD\n" +
        program("ServiceCases.dll"));
    ASSERT_TRUE(onStack(L"COUNTEDCMD"));
    ASSERT_TRUE(onStack(L"SCANTWICE"));
    ASSERT_EQ(zarnCommandContextMenus().size(), 1u);
    // LISP codes count over the programs in load order; commands take none.
    EXPECT_EQ(zarn::host::lispFunctionCode(L"counted-starts"), 0);
    EXPECT_EQ(zarn::host::lispFunctionCode(L"scandefun"), 1);
    // One subscription of each kind of host reactor: the collection's, a
    // document's, the application's (its editor reactor and idle callback).
    ASSERT_EQ(lisp(L"(watch-on)"), L"T");
    ASSERT_EQ(lisp(L"(command-watch)"), L"T");
    ASSERT_EQ(lisp(L"(idle-on)"), L"T");
    ASSERT_EQ(lisp(L"(variable-watch)"), L"T");
    const int editorReactors = odedEditor()->reactorCount();
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* first = manager->curDocument();
    manager->newDocument(L"Second.dwg");
    ASSERT_EQ(lisp(L"(docserial)").find(L"; error"), std::wstring::npos);

    // The module object: one per process while loaded, its API version.
    HMODULE bridge = GetModuleHandleW(L"netbridge.dll");
    ASSERT_NE(bridge, nullptr);
    auto create = reinterpret_cast<CreateModuleObject>(GetProcAddress(bridge, "odrxCreateModuleObject"));
    auto version = reinterpret_cast<GetApiVersion>(GetProcAddress(bridge, "odrxGetAPIVersion"));
    ASSERT_NE(create, nullptr);
    ASSERT_NE(version, nullptr);
    HINSTANCE handle = reinterpret_cast<HINSTANCE>(bridge);
    OdRxModule* module = create(&handle);
    EXPECT_EQ(create(&handle), module);
    EXPECT_EQ(handle, reinterpret_cast<HINSTANCE>(bridge)) << "only the first call zeroes the handle";
    int numbers[4] = {};
    version(&numbers[0], &numbers[1], &numbers[2], &numbers[3]);
    EXPECT_EQ(std::vector<int>(numbers, numbers + 4), (std::vector<int>{3, 5, 0, 0}));

    zarnCommandLine().clear();
    host.modules->unloadAll();
    const std::wstring out = zarnCommandLine().text();
    EXPECT_NE(out.find(L"Module \"netbridge\" unloaded."), std::wstring::npos) << out;
    EXPECT_EQ(out.find(L"ending fails"), std::wstring::npos) << "a failing end is swallowed\n" << out;
    EXPECT_EQ(zarnReadFile(host.folder + "/counted-ends.txt"), "ended\n");
    for (const wchar_t* name : {L"COUNTEDCMD", L"SCANTWICE", L"SCANAGAIN", L"DOCSTATIC", L"SCANMENU"})
        EXPECT_FALSE(onStack(name)) << name;
    EXPECT_TRUE(zarnCommandContextMenus().empty()) << "no freed menu stays with the host";
    // No function of the programs in any document, no reactor left to call.
    EXPECT_EQ(lisp(L"(docserial)"), L"; error: no function definition: DOCSERIAL");
    manager->activateDocument(first);
    EXPECT_EQ(lisp(L"(scanruns)"), L"; error: no function definition: SCANRUNS");
    EXPECT_EQ(odedEditor()->reactorCount(), editorReactors - 2);
    zarnCommandLine().clear();
    KvApDocument* third = manager->newDocument(L"Third.dwg");
    manager->closeDocument(third);
    run(L"SETVAR LUNITS 3\nCIRCLE 0,0 1");
    zarnRunIdle();
    EXPECT_EQ(zarnCommandLine().text().find(L"refused"), std::wstring::npos) << zarnCommandLine().text();

    // Loaded again: the run time is reused, and Mono hands the program
    // loaded before to the new loader, which starts it a second time.
    zarnCommandLine().clear();
    const std::wstring again = run(L"NETLOAD\nnetbridge-counted.dll\nCOUNTEDCMD\n(counted-starts)");
    EXPECT_NE(again.find(L"Module \"netbridge\" loaded."), std::wstring::npos) << again;
    EXPECT_EQ(again.find(L"Unknown command"), std::wstring::npos) << again;
    EXPECT_NE(again.find(L"Command: (counted-starts)\n2"), std::wstring::npos) << again;
    host.modules->unloadAll();
    EXPECT_EQ(zarnReadFile(host.folder + "/counted-ends.txt"), "ended\nended\n");

    // Without a loader to load netbridge, NETLOAD says so and loads nothing.
    zarnSetSessionModuleLoader(nullptr);
    const std::wstring without = run(L"NETLOAD\nnetbridge-counted.dll");
    EXPECT_NE(without.find(L"Assembly file name: netbridge-counted.dll\n"
                           L".NET programs need the module netbridge, which is not loaded."),
              std::wstring::npos)
        << without;
}

}  // namespace
