/*
 * Registers small functions as commands on the command stack, runs them by name or from a script,
 * and checks how the host finds, admits, surrounds and ends them. The functions write what they
 * see into the shared g_seen, which the fixture empties before each test and which some tests
 * empty again between runs. State that exists only during a command, such as the lock mode or
 * CMDNAMES, is sampled from inside the command, while messages, reactor events and leftover state
 * are checked once it has returned. The commands belong to one group, which the base fixture
 * removes after the test.
 */
#include "CommandStackTestSupport.h"

#include "SysVarValue.h"

#include <host/CommandCatalog.h>

#include <drawing/DbUndoHistory.h>
#include <testing/TestSupport.h>
#include <win32/Registry.h>
#include <win32/RegistryStore.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What the test's commands saw while they ran.
struct Observed {
    // Grows with each command that runs, whereas the fields below are overwritten by each
    // observe() and so describe the last command that called it.
    std::vector<std::wstring> runs;
    bool commandLineForm = false;
    KvApDocLockMode lock = KvApDocLockMode::kNotLocked;
    long pickFirst = -1;
    short cmdActive = 0;
    std::wstring cmdNames;
};
Observed g_seen;

// Has to be called from within a running command: the lock mode, CMDACTIVE and CMDNAMES have other
// values once the command has returned.
void observe(const wchar_t* name)
{
    g_seen.runs.push_back(name);
    g_seen.commandLineForm = zarnIsCommandLineForm();
    g_seen.lock = kvapDocumentLockMode();
    g_seen.pickFirst = gSSGet()->pickFirst().length();
    g_seen.cmdActive = shortVar(L"CMDACTIVE");
    resbuf names{};
    kvedGetVar(L"CMDNAMES", &names);
    // The text is copied before the next line releases the string that kvedGetVar handed over; a
    // null string is recorded as empty.
    g_seen.cmdNames = names.resval.rstring ? names.resval.rstring : L"";
    odutDelString(names.resval.rstring);
}

void cone() { observe(L"Cone"); }
void interfere() { observe(L"INTERFERE"); }
void dashInterfere() { observe(L"-INTERFERE"); }
void zoomx() { observe(L"ZOOMX"); }
void stackGetvar() { observe(L"GETVAR"); }
// Runs the nested command first and then adds its own name directly instead of through observe(),
// so cmdActive and cmdNames keep the values seen inside ZOOMX.
void outer()
{
    zarnRunCommand(L"'ZOOMX");
    g_seen.runs.push_back(L"OUTER");
}
void throwsOdError() { throw OdError(eInvalidInput); }
void throwsOther() { throw std::runtime_error("broken"); }
// The prompt's status is dropped. Run with no input left, the prompt is cancelled, and the command
// is expected to count as cancelled without doing anything about it itself.
void asksAPoint()
{
    double point[3] = {};
    kvedGetPoint(nullptr, L"\nSpecify a point: ", point);
}

// Sets a registry value, as a command that remembers a setting does, and
// notes whether the file had it while the command still ran.
bool g_fileHadTheSettingWhileRunning = false;

// Reads the file itself rather than asking the registry functions, so a value that is set but not
// yet written out does not count. The text 0000002a is 42 in hexadecimal, the value the tests
// store.
bool fileHasTheSetting()
{
    return zarnReadFile(zarnRegistryFilePath()).find("\"Remembered\"=dword:0000002a") != std::string::npos;
}

// The file is looked at right after the value is set, while the command is still running; the test
// looks again after it has ended.
void remembersASetting()
{
    const DWORD value = 42;
    RegSetValueExW(HKEY_CURRENT_USER, L"Remembered", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
    g_fileHadTheSettingWhileRunning = fileHasTheSetting();
}

class CommandDispatchTest : public CommandStackTest {
protected:
    void SetUp() override
    {
        CommandStackTest::SetUp();
        // g_seen is a global and outlives the fixture object, so what the previous test recorded
        // has to be dropped here.
        g_seen = Observed();
    }
};

TEST_F(CommandDispatchTest, PrefixesChooseTheName)
{
    addCommand(L"Cone", L"ZHUI", 0, cone);
    addCommand(L"INTERFERE", L"INTERFERE", 0, interfere);
    addCommand(L"-INTERFERE", L"-INTERFERE", 0, dashInterfere);
    addCommand(L"ZOOMX", L"ZOOMX", OdEdCommand::kTransparent, zoomx);
    addCommand(L"GETVAR", L"GETVAR", 0, stackGetvar);

    // One row per way of typing a name. A plain name is matched against local names and "_" asks
    // for the global one, so "zhui" and "_Cone" both reach cone(). A leading "-" first looks for a
    // command of that very name: "-INTERFERE" has one and runs with the flag off, while "-zhui"
    // has none, so Cone runs with commandLineForm true.
    struct Case {
        const wchar_t* typed;
        const wchar_t* ran;   // null: nothing ran
        bool commandLineForm;
        bool known;
        const wchar_t* printed;
    } cases[] = {
        {L"zhui", L"Cone", false, true, nullptr},
        {L"_Cone", L"Cone", false, true, nullptr},
        {L"Cone", nullptr, false, false, L"\nUnknown command \"CONE\"."},   // a global name needs "_"
        {L"_ZHUI", nullptr, false, false, L"\nUnknown command \"ZHUI\"."},
        {L"-INTERFERE", L"-INTERFERE", false, true, nullptr},                 // a command of its own
        {L"-zhui", L"Cone", true, true, nullptr},                             // its command-line form
        {L"_-Cone", L"Cone", true, true, nullptr},
        {L"'zhui", nullptr, false, true, L"\n** That command may not be invoked transparently **"},
        {L"'ZOOMX", L"ZOOMX", false, true, nullptr},
        {L"_'ZOOMX", L"ZOOMX", false, true, nullptr},
        {L"GETVAR", L"GETVAR", false, true, nullptr},                         // the stack before the host
        {L"_.GETVAR", nullptr, false, true, nullptr},                         // "." the host's own
        {L"._GETVAR", nullptr, false, true, nullptr},
        {L".zhui", nullptr, false, false, L"\nUnknown command \"ZHUI\"."},   // none of the host's
    };
    for (const Case& c : cases) {
        // Both the record and the command line are emptied for each row, so a run or message of
        // the row before cannot satisfy this one.
        g_seen = Observed();
        zarnCommandLine().clear();
        const bool known = zarnRunCommand(c.typed);
        // A null name becomes an empty list, so the comparison also proves that nothing ran.
        const std::vector<std::wstring> expected = c.ran ? std::vector<std::wstring>{c.ran} : std::vector<std::wstring>{};
        EXPECT_EQ(g_seen.runs, expected) << c.typed;
        EXPECT_EQ(g_seen.commandLineForm, c.commandLineForm) << c.typed;
        if (c.printed) {
            EXPECT_TRUE(printed(c.printed)) << c.typed << ": " << transcript();
        }
        // Known means that the name was found, not that a command of the stack ran: "'zhui" is
        // refused as transparent and "_.GETVAR" goes to the host, yet both return true.
        EXPECT_EQ(known, c.known) << c.typed;
    }
    EXPECT_FALSE(zarnIsCommandLineForm()) << "only while the command runs";
}

// What HELP lists of one command.
ZarnCatalogEntry catalogEntry(const std::wstring& name)
{
    // The comparison is exact, and the catalogue lists names in capitals, so callers pass
    // LIGHTLISTCLOSE although the command is registered as LightListClose. A missing name gives an
    // empty entry, which fails the callers' checks on the module.
    for (const ZarnCatalogEntry& entry : zarnCommandCatalog())
        if (entry.name == name)
            return entry;
    return {};
}

// The host holds the names of modules still to come; a module that
// registers one takes it over, and says whether its body is there yet.
TEST_F(CommandDispatchTest, AModulesCommandTakesOverTheNameTheHostHeldForIt)
{
    // Before registration the host itself answers the name with a message, and the catalogue shows
    // the entry as not available.
    run(L"_LightListClose\n");
    EXPECT_TRUE(printed(L"\nCommand: _LightListClose\nCommand LIGHTLISTCLOSE is not available yet.")) << transcript();
    ZarnCatalogEntry held = catalogEntry(L"LIGHTLISTCLOSE");
    EXPECT_EQ(held.module, L"light");
    EXPECT_TRUE(held.notAvailable);

    // After registration the same catalogue entry carries the local name and the module of the
    // function, and the local name runs it without a prefix.
    addCommand(L"LightListClose", L"DGGB", 0, cone);
    run(L"dggb\n");
    EXPECT_EQ(g_seen.runs, std::vector<std::wstring>{L"Cone"});
    const ZarnCatalogEntry registered = catalogEntry(L"LIGHTLISTCLOSE");
    EXPECT_EQ(registered.localName, L"DGGB");
    EXPECT_EQ(registered.module, L"zhost_cmdstack_tests") << "the module its function lies in";
    EXPECT_FALSE(registered.notAvailable);
    // Being available is separate from being registered: the mark can be put back on a command
    // that has a function. It is taken off again at the end so the test does not leave it set.
    zarnSetCommandNotAvailable(L"LightListClose");
    EXPECT_TRUE(catalogEntry(L"LIGHTLISTCLOSE").notAvailable);
    zarnSetCommandNotAvailable(L"LightListClose", false);
}

TEST_F(CommandDispatchTest, HostCommandsStillRunWithTheirPrefixes)
{
    // The empty line ends LINE after one segment, and "-CIRCLE" then adds a circle, which makes
    // two entities.
    run(L"_LINE 0,0 1,0\n\n-CIRCLE 5,5 1\n");
    EXPECT_EQ(modelSpace().size(), 2u);
}

TEST_F(CommandDispatchTest, ADotReachesTheHostsCommandThatAModuleHides)
{
    addCommand(L"3dFace", L"3DFACE", 0, cone);
    // The bare name runs cone() once. The two dotted names, one with "_" and one without, reach
    // the host's command and draw one face each, hence one run and two entities.
    run(L"3DFACE\n_.3DFACE 0,0 1,0 1,1 0,1\n.3DFACE 5,0 6,0 6,1\n\n");
    EXPECT_EQ(g_seen.runs, std::vector<std::wstring>{L"Cone"}) << "the module's command answers its name";
    EXPECT_EQ(modelSpace().size(), 2u) << transcript();
}

// The flags that decide whether the command may run here.
TEST_F(CommandDispatchTest, PaperSpaceAndBlockEditorRefuseWhatTheirFlagsForbid)
{
    // The functions record their own fixed names, so a run of FLATSHOT shows up as ZOOMX and a run
    // of SOLDRAW as Cone.
    addCommand(L"FLATSHOT", L"FLATSHOT", OdEdCommand::kNoPaperSpace, zoomx);
    addCommand(L"SOLDRAW", L"SOLDRAW", OdEdCommand::kNoBlockEditor, cone);

    ASSERT_EQ(setShortVar(L"TILEMODE", 0), RTNORM);
    // With TILEMODE 0 a layout is current, and CVPORT 1 is paper space itself, so TILEMODE has to
    // be set first.
    ASSERT_EQ(setShortVar(L"CVPORT", 1), RTNORM);
    zarnRunCommand(L"FLATSHOT");
    EXPECT_TRUE(g_seen.runs.empty());
    EXPECT_TRUE(printed(L"\n** Command not allowed in Paper Space **"));
    zarnRunCommand(L"SOLDRAW");
    EXPECT_EQ(g_seen.runs, std::vector<std::wstring>{L"Cone"}) << "only its own flag counts";

    ASSERT_EQ(setShortVar(L"CVPORT", 2), RTNORM);   // a layout viewport: model space
    zarnRunCommand(L"FLATSHOT");
    EXPECT_EQ(g_seen.runs.back(), L"ZOOMX");

    // Supplies BLOCKEDITOR as a computed variable that reads 1, so the block editor counts as open
    // without a block being edited.
    CJwSystem::instance()->sysVarRegistry().addHostComputed(L"BLOCKEDITOR", RTSHORT, [](zarn::host::SysVarValue& v) {
        v = zarn::host::SysVarValue::ofShort(1);
        return true;
    });
    // SOLDRAW and FLATSHOT have already run above; without a fresh record the check for no runs
    // would fail.
    g_seen = Observed();
    zarnRunCommand(L"SOLDRAW");
    EXPECT_TRUE(g_seen.runs.empty());
    EXPECT_TRUE(printed(L"\n** Command not allowed in Block Editor **"));
}

// The object alone becomes the pick-first set, as picked before a command.
void pickFirstOnly(const OdDbObjectId& id)
{
    // The temporary set can be freed at once because the pick-first set keeps its member, as the
    // tests rely on. A failed ASSERT in here returns from this helper only, and the calling test
    // goes on.
    AdsName entity = {0, 0};
    AdsName set = {0, 0};
    oddbGetAdsName(entity, id);
    ASSERT_EQ(kvedSSAdd(entity, nullptr, set), RTNORM);
    ASSERT_EQ(kvedSSSetFirst(set, nullptr), RTNORM);
    kvedSSFree(set);
}

TEST_F(CommandDispatchTest, PickFirstSetStaysOnlyForCommandsThatUseIt)
{
    addCommand(L"KEEPS", L"KEEPS", OdEdCommand::kUsePickSet, cone);
    addCommand(L"CLEARS", L"CLEARS", 0, zoomx);
    pickFirstOnly(addLine(0, 0, 1, 0));

    zarnRunCommand(L"KEEPS");
    EXPECT_EQ(g_seen.pickFirst, 1);
    // KEEPS only looked at the set, so it is still there when CLEARS starts. Without kUsePickSet
    // the set is dropped before the function runs, so CLEARS already sees 0.
    zarnRunCommand(L"CLEARS");
    EXPECT_EQ(g_seen.pickFirst, 0);
    EXPECT_EQ(gSSGet()->pickFirst().length(), 0);
}

void takesThePickFirstSet()
{
    // "_I" asks for the implied set, that is the pick-first set, without prompting. The set that
    // comes back belongs to the caller and has to be freed.
    AdsName set = {0, 0};
    if (kvedSSGet(L"_I", nullptr, nullptr, nullptr, set) == RTNORM)
        kvedSSFree(set);
}
void asksForObjects()
{
    AdsName set = {0, 0};
    if (kvedSSGet(nullptr, nullptr, nullptr, nullptr, set) == RTNORM)
        kvedSSFree(set);
}
// Takes the set, then leaves the last line as the set for what follows.
void takesThenChoosesAnother()
{
    // The order matters: the old set is used up first, and the new one set afterwards must survive
    // the end of the command.
    takesThePickFirstSet();
    AdsName last = {0, 0};
    if (kvedSSGet(L"_L", nullptr, nullptr, nullptr, last) == RTNORM) {
        kvedSSSetFirst(last, nullptr);
        kvedSSFree(last);
    }
}

TEST_F(CommandDispatchTest, ACommandThatTakesThePickFirstSetUsesItUp)
{
    struct Case {
        const wchar_t* name;
        void (*run)();
        bool anythingLeft;
        bool lastLineLeft;   // else the first line, when anything is left
    } cases[] = {
        {L"READS", cone, true, false},
        {L"TAKES", takesThePickFirstSet, false, false},
        {L"ASKS", asksForObjects, false, false},   // no input: the prompt is cancelled
        {L"CHOOSES", takesThenChoosesAnother, true, true},
    };
    const OdDbObjectId first = addLine(0, 0, 1, 0);
    // Has to be created second, since "_L" in takesThenChoosesAnother picks the newest entity.
    const OdDbObjectId last = addLine(0, 1, 1, 1);
    for (const Case& c : cases) {
        addCommand(c.name, c.name, OdEdCommand::kUsePickSet, c.run);
        // Each row starts again from the first line, whatever the command before left behind.
        pickFirstOnly(first);
        zarnRunCommand(c.name);
        const CJwSelectSet& left = gSSGet()->pickFirst();
        ASSERT_EQ(left.length(), c.anythingLeft ? 1 : 0) << c.name;
        OdDbObjectId member;
        if (c.anythingLeft && left.objectIdAt(0, member) == RTNORM) {
            EXPECT_EQ(member, c.lastLineLeft ? last : first) << c.name;
        }
    }
    // CHOOSES was the last row, so the last line is still the pick-first set here, and TAKES is
    // still registered from the loop.
    zarnRunCommand(L"TAKES");
    EXPECT_EQ(gSSGet()->pickFirst().length(), 0) << "the set it chose is used up by the next";
}

TEST_F(CommandDispatchTest, LockModeFollowsTheFlags)
{
    struct Case {
        const wchar_t* name;
        OdInt32 flags;
        KvApDocLockMode lock;
    } cases[] = {
        {L"PLAIN", 0, KvApDocLockMode::kWrite},
        {L"READER", OdEdCommand::kDocReadLock, KvApDocLockMode::kRead},
        {L"MASSPROP", 0x90000, KvApDocLockMode::kRead},
        {L"SESSION", OdEdCommand::kSession, KvApDocLockMode::kNotLocked},
    };
    for (const Case& c : cases) {
        addCommand(c.name, c.name, c.flags, cone);
        // Reset so that the lock mode seen by the previous row is not taken for this one's.
        g_seen.lock = KvApDocLockMode::kNotLocked;
        zarnRunCommand(c.name);
        EXPECT_EQ(g_seen.lock, c.lock) << c.name;
    }
    EXPECT_EQ(kvapDocumentLockMode(), KvApDocLockMode::kNotLocked) << "no command runs";
}

TEST_F(CommandDispatchTest, RunningCommandsShowInCmdactiveAndCmdnames)
{
    addCommand(L"OUTER", L"OUTER", 0, outer);
    addCommand(L"ZOOMX", L"ZOOMX", OdEdCommand::kTransparent, zoomx);
    zarnRunCommand(L"OUTER");
    // ZOOMX comes first because outer() adds its own name only after the nested command has
    // returned.
    EXPECT_EQ(g_seen.runs, (std::vector<std::wstring>{L"ZOOMX", L"OUTER"}));
    // Bit 1 stands for an ordinary command and bit 2 for a transparent one, so ZOOMX inside OUTER
    // gives 3. The mask leaves other bits out of the comparison.
    EXPECT_EQ(g_seen.cmdActive & 3, 3) << "a command inside another";
    EXPECT_EQ(g_seen.cmdNames, L"OUTER'ZOOMX");

    // kTransparent permits a transparent run but does not force one: started on its own, the same
    // command counts as ordinary and gives 1.
    zarnRunCommand(L"ZOOMX");
    EXPECT_EQ(g_seen.cmdActive & 3, 1);
    EXPECT_EQ(g_seen.cmdNames, L"ZOOMX");
    EXPECT_EQ(shortVar(L"CMDACTIVE") & 3, 0);
}

// Turns each notice into one line of text with the global name, so a single comparison covers the
// kind, the command and the order.
class RecordingReactor : public OdStaticRxObject<OdEdCommandStackReactor> {
public:
    void commandWillStart(OdEdCommand* c) override { events.push_back(L"start " + name(c)); }
    void commandEnded(OdEdCommand* c) override { events.push_back(L"ended " + name(c)); }
    void commandCancelled(OdEdCommand* c) override { events.push_back(L"cancelled " + name(c)); }
    void commandFailed(OdEdCommand* c) override { events.push_back(L"failed " + name(c)); }
    std::vector<std::wstring> events;

private:
    static std::wstring name(OdEdCommand* c) { return c->globalName().c_str(); }
};

TEST_F(CommandDispatchTest, ExceptionsAreReportedAndTheHostGoesOn)
{
    addCommand(L"ODFAIL", L"ODFAIL", 0, throwsOdError);
    addCommand(L"OTHERFAIL", L"OTHERFAIL", 0, throwsOther);
    addCommand(L"ASK", L"ASK", 0, asksAPoint);
    addCommand(L"CONE", L"CONE", 0, cone);
    RecordingReactor reactor;
    odedRegCmds()->addReactor(&reactor);

    // ASK comes last so that its point prompt finds no input and is cancelled; a further line
    // would be read as its answer.
    run(L"ODFAIL\nOTHERFAIL\nCONE\nASK\n");
    // The reactor lives on the stack, so it must be taken off before the test returns.
    odedRegCmds()->removeReactor(&reactor);

    EXPECT_TRUE(printed(L"Command: ODFAIL\nError: Invalid input")) << transcript();
    // An OdError is reported with its own error text, but for other exceptions the message names
    // the command and the "broken" from what() does not appear.
    EXPECT_TRUE(printed(L"Command: OTHERFAIL\nError: the command OTHERFAIL failed."));
    EXPECT_EQ(g_seen.runs, std::vector<std::wstring>{L"Cone"}) << "the script went on";
    EXPECT_EQ(reactor.events, (std::vector<std::wstring>{L"start ODFAIL", L"failed ODFAIL", L"start OTHERFAIL",
                                                        L"failed OTHERFAIL", L"start CONE", L"ended CONE",
                                                        L"start ASK", L"cancelled ASK"}));
    // Commands that fail or are cancelled must close their undo group as well; one left open would
    // show as a depth above 0.
    EXPECT_EQ(database()->undoHistory().groupDepth(), 0) << "every command's undo step ended";
    EXPECT_EQ(shortVar(L"CMDACTIVE") & 1, 0);
}

TEST_F(CommandDispatchTest, SettingsReachTheRegistryFileAsTheCommandEnds)
{
    addCommand(L"REMEMBER", L"REMEMBER", 0, remembersASetting);
    // A value left in the file by an earlier run would make the later check pass by itself, so it
    // is deleted and the deletion written out first.
    RegDeleteValueW(HKEY_CURRENT_USER, L"Remembered");
    ASSERT_TRUE(zarnRegistryFlush());
    // Starts as true so that the false expected below can only come from the command having run
    // and looked.
    g_fileHadTheSettingWhileRunning = true;
    zarnRunCommand(L"REMEMBER");
    EXPECT_FALSE(g_fileHadTheSettingWhileRunning) << "not value by value";
    EXPECT_TRUE(fileHasTheSetting()) << "once the command has ended";
}

TEST_F(CommandDispatchTest, AFailedCommandEndsWithTheSettingsWrittenToo)
{
    addCommand(L"ODFAIL", L"ODFAIL", 0, throwsOdError);
    RegDeleteValueW(HKEY_CURRENT_USER, L"Remembered");
    ASSERT_TRUE(zarnRegistryFlush());
    // The value is set before the command and not flushed, so it is the end of the failing command
    // that has to bring it into the file.
    const DWORD value = 42;
    ASSERT_EQ(RegSetValueExW(HKEY_CURRENT_USER, L"Remembered", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
              ERROR_SUCCESS);
    zarnRunCommand(L"ODFAIL");
    EXPECT_TRUE(fileHasTheSetting());
}

}  // namespace
