/*
 * Tests the document manager through the notifications it sends: creating, activating, closing,
 * locking and opening documents, and running text sent to them. Recording reactors turn each
 * callback into a string, and the tests compare the resulting log with the exact expected order.
 * The manager is given bare pointers to these reactors, so a test removes its reactor before it
 * goes out of scope, unless the session has ended first. The later fixture registers its reactor
 * in SetUp and empties the log between steps. Document pointers are compared by address, also
 * after the document has been destroyed.
 */
#include "HostTestSupport.h"

#include <drawing/DbDatabase.h>
#include <drawing/DbDatabaseReactor.h>
#include <drawing/DbHostAppServices.h>

#include <testing/TestSupport.h>

#include <win32/Utf16.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Writes each notification as "event:document".
class RecordingReactor : public KvApDocManagerReactor {
public:
    explicit RecordingReactor(std::vector<std::wstring>& events, std::wstring tag = L"")
        : m_events(events), m_tag(std::move(tag)) {}

    // Counting does nothing here, so the lifetime stays with the test, which keeps the reactor on
    // the stack or deletes it itself.
    void addRef() override {}
    void release() override {}

    std::function<void(KvApDocument*)> onToBeDestroyed;
    std::function<void()> onActivated;

    void documentCreateStarted(KvApDocument* d) override { record(L"createStarted", d); }
    void documentCreated(KvApDocument* d) override { record(L"created", d); }
    void documentToBeDestroyed(KvApDocument* d) override
    {
        // The event goes into the log before the hook runs, so the log keeps its order even when
        // the hook removes other reactors.
        record(L"toBeDestroyed", d);
        if (onToBeDestroyed)
            onToBeDestroyed(d);
    }
    // By now there is no document to ask for a title, so the entry carries the file name that is
    // passed in. For a document created with a full path the two would differ.
    void documentDestroyed(const wchar_t* fileName) override { m_events.push_back(m_tag + L"destroyed:" + fileName); }
    void documentToBeActivated(KvApDocument* d) override { record(L"toBeActivated", d); }
    void documentActivated(KvApDocument* d) override
    {
        // Recording comes first because onActivated may delete this reactor. Nothing placed after
        // that call may touch a member.
        record(L"activated", d);
        if (onActivated)
            onActivated();
    }
    void documentBecameCurrent(KvApDocument* d) override { record(L"becameCurrent", d); }
    void documentToBeDeactivated(KvApDocument* d) override { record(L"toBeDeactivated", d); }

private:
    void record(const wchar_t* event, KvApDocument* document)
    {
        // With the tag "a." the entry reads "a.toBeDestroyed:Drawing1.dwg". A null document is
        // written as "null" instead of being read.
        m_events.push_back(m_tag + event + L":" + (document ? document->docTitle() : L"null"));
    }

    // Held by reference so that several reactors can write into one log and show their order
    // relative to each other. The vector must outlive them.
    std::vector<std::wstring>& m_events;
    std::wstring m_tag;
};

class DocumentsTest : public HostTest {
protected:
    // Runs the base set-up first, because the manager and its starting document come from the
    // session. The pointer kept in first is not updated later, so it dangles once a test closes
    // that document.
    void SetUp() override
    {
        HostTest::SetUp();
        manager = kvDocManagerPtr();
        ASSERT_NE(manager, nullptr);
        first = manager->curDocument();
    }

    KvApDocumentManager* manager = nullptr;
    KvApDocument* first = nullptr;
    std::vector<std::wstring> events;
};

using Events = std::vector<std::wstring>;

TEST_F(DocumentsTest, SessionStartsWithOneCurrentDocument)
{
    EXPECT_EQ(manager->documentCount(), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager->mdiActiveDocument(), first);
    EXPECT_EQ(manager->documentAt(0), first);
    // An index past the end yields null, so with one document index 1 is already out of range.
    EXPECT_EQ(manager->documentAt(1), nullptr);
    EXPECT_STREQ(first->docTitle(), L"Drawing1.dwg");
    ASSERT_NE(first->database(), nullptr);
    EXPECT_EQ(oddbHostApplicationServices()->workingDatabase(), first->database());
    EXPECT_EQ(CJwSystem::instance()->documentContext().curDocument(), first);
}

TEST_F(DocumentsTest, NewDocumentIsCreatedThenActivated)
{
    RecordingReactor reactor(events);
    manager->addReactor(&reactor);
    KvApDocument* second = manager->newDocument(L"C:\\work\\Part.dwg");
    // The new document is fully created before the old one hears that it loses its place. The
    // titles are the bare file names, while fileName below keeps the whole path.
    EXPECT_EQ(events, (Events{L"createStarted:Part.dwg", L"created:Part.dwg", L"toBeDeactivated:Drawing1.dwg",
                              L"toBeActivated:Part.dwg", L"activated:Part.dwg", L"becameCurrent:Part.dwg"}));
    EXPECT_EQ(manager->curDocument(), second);
    EXPECT_STREQ(second->fileName(), L"C:\\work\\Part.dwg");
    manager->removeReactor(&reactor);
}

TEST_F(DocumentsTest, ActivatingTheCurrentOrAForeignDocumentDoesNothing)
{
    RecordingReactor reactor(events);
    manager->addReactor(&reactor);
    EXPECT_TRUE(manager->activateDocument(first));
    // The address belongs to a reactor, not a document, so the manager has to refuse it by looking
    // the pointer up, without reading through it.
    EXPECT_FALSE(manager->activateDocument(reinterpret_cast<KvApDocument*>(&reactor)));
    EXPECT_FALSE(manager->activateDocument(nullptr));
    EXPECT_TRUE(events.empty());
    manager->removeReactor(&reactor);
}

// Disabling nests. Two disables need two enables: after the first enable one disable is still open
// and switching to first fails. The third enable is surplus and leaves activation enabled.
// Activating the document that is already current succeeds even while disabled.
TEST_F(DocumentsTest, WhileActivationIsDisabledNoOtherDocumentBecomesActive)
{
    KvApDocument* second = manager->newDocument(L"Second.dwg");
    manager->disableDocumentActivation();
    manager->disableDocumentActivation();
    EXPECT_FALSE(manager->isDocumentActivationEnabled());
    EXPECT_FALSE(manager->activateDocument(first));
    EXPECT_TRUE(manager->activateDocument(second)) << "the current one stays";
    manager->enableDocumentActivation();
    EXPECT_FALSE(manager->activateDocument(first)) << "each disable takes one enable";
    manager->enableDocumentActivation();
    manager->enableDocumentActivation();
    EXPECT_TRUE(manager->isDocumentActivationEnabled());
    EXPECT_TRUE(manager->activateDocument(first));
    EXPECT_EQ(manager->curDocument(), first);
}

TEST_F(DocumentsTest, ClosingNotifiesBeforeFreeingThenActivatesAnother)
{
    KvApDocument* second = manager->newDocument(L"Drawing2.dwg");
    // The reactor is created after the second document, so the log holds nothing but what the
    // closing causes.
    RecordingReactor reactor(events);
    // The document is still whole while its reactors hear of it.
    reactor.onToBeDestroyed = [&](KvApDocument* document) {
        EXPECT_TRUE(manager->contains(document));
        EXPECT_STREQ(document->fileName(), L"Drawing2.dwg");
    };
    manager->addReactor(&reactor);
    ASSERT_TRUE(manager->closeDocument(second));
    // Closing the current document sends no toBeDeactivated for it. The remaining document is
    // activated only after the closed one is gone.
    EXPECT_EQ(events, (Events{L"toBeDestroyed:Drawing2.dwg", L"destroyed:Drawing2.dwg",
                              L"toBeActivated:Drawing1.dwg", L"activated:Drawing1.dwg",
                              L"becameCurrent:Drawing1.dwg"}));
    EXPECT_EQ(manager->curDocument(), first);
    EXPECT_EQ(manager->documentCount(), 1);
    // The pointer now refers to a destroyed document, so it can serve only as an address to look
    // up.
    EXPECT_FALSE(manager->closeDocument(second)) << "already closed";
    manager->removeReactor(&reactor);
}

TEST_F(DocumentsTest, EachDocumentHasItsDatabaseUntilItIsDestroyed)
{
    KvApDocument* second = manager->newDocument(L"Drawing2.dwg");
    ASSERT_NE(second->database(), nullptr);
    EXPECT_NE(second->database(), first->database());
    EXPECT_EQ(oddbHostApplicationServices()->workingDatabase(), second->database());
    // OdStaticRxObject turns reference counting off, which lets the reactor live on the stack. It
    // writes into the same log as the document reactor, so the database's end can be placed
    // between the two document events.
    struct Goodbye : OdStaticRxObject<OdDbDatabaseReactor> {
        explicit Goodbye(std::vector<std::wstring>& heard) : events(heard) {}
        void goodbye(const OdDbDatabase*) override { events.push_back(L"databaseGoodbye"); }
        std::vector<std::wstring>& events;
    } goodbye(events);
    second->database()->addReactor(&goodbye);
    RecordingReactor reactor(events);
    manager->addReactor(&reactor);
    ASSERT_TRUE(manager->closeDocument(second));
    // Guards the iterator range below. Only the first 3 entries are compared, because the
    // activation of the remaining document follows them.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(Events(events.begin(), events.begin() + 3),
              (Events{L"toBeDestroyed:Drawing2.dwg", L"databaseGoodbye", L"destroyed:Drawing2.dwg"}));
    // The working database follows the current document back to first, so it doesn't keep pointing
    // at the one just destroyed.
    EXPECT_EQ(oddbHostApplicationServices()->workingDatabase(), first->database());
    manager->removeReactor(&reactor);
}

TEST_F(DocumentsTest, ClosingANonCurrentDocumentKeepsTheCurrentOne)
{
    KvApDocument* second = manager->newDocument(L"Drawing2.dwg");
    RecordingReactor reactor(events);
    manager->addReactor(&reactor);
    ASSERT_TRUE(manager->closeDocument(first));
    // No activation events appear, since second was current before the closing and stays so.
    EXPECT_EQ(events, (Events{L"toBeDestroyed:Drawing1.dwg", L"destroyed:Drawing1.dwg"}));
    EXPECT_EQ(manager->curDocument(), second);
    manager->removeReactor(&reactor);
}

TEST_F(DocumentsTest, ClosingTheLastDocumentLeavesNoneCurrent)
{
    ASSERT_TRUE(manager->closeDocument(first));
    EXPECT_EQ(manager->curDocument(), nullptr);
    EXPECT_EQ(manager->documentCount(), 0);
}

// Each event goes to both reactors before the next event starts, so the log reads a, b, a, b and
// not a, a, b, b. Adding a again neither doubles its calls nor moves it behind b.
TEST_F(DocumentsTest, ReactorsAreCalledInTheOrderAdded)
{
    RecordingReactor a(events, L"a.");
    RecordingReactor b(events, L"b.");
    manager->addReactor(&a);
    manager->addReactor(&b);
    manager->addReactor(&a);   // once only
    manager->closeDocument(first);
    EXPECT_EQ(events, (Events{L"a.toBeDestroyed:Drawing1.dwg", L"b.toBeDestroyed:Drawing1.dwg",
                              L"a.destroyed:Drawing1.dwg", L"b.destroyed:Drawing1.dwg"}));
    manager->removeReactor(&a);
    manager->removeReactor(&b);
}

// A removal takes effect within the notification already under way: second gets no toBeDestroyed
// although it was registered when the event began. The manager must therefore not walk a stale
// copy of its list. The local first hides the fixture's document of that name, hence this->first.
TEST_F(DocumentsTest, ReactorRemovedDuringANotificationIsNotCalledAgain)
{
    RecordingReactor first(events, L"first.");
    auto* second = new RecordingReactor(events, L"second.");
    // The first reactor removes and deletes the second one before its turn.
    first.onToBeDestroyed = [&](KvApDocument*) {
        manager->removeReactor(second);
        delete second;
    };
    manager->addReactor(&first);
    manager->addReactor(second);
    manager->closeDocument(this->first);
    EXPECT_EQ(events, (Events{L"first.toBeDestroyed:Drawing1.dwg", L"first.destroyed:Drawing1.dwg"}));
    manager->removeReactor(&first);
}

// A reactor may remove and delete itself from inside its own callback. Creation normally ends with
// becameCurrent after activated, so activated being the last entry shows that the manager stopped
// calling it at once.
TEST_F(DocumentsTest, ReactorMayRemoveItselfWhileNotified)
{
    auto* reactor = new RecordingReactor(events);
    reactor->onActivated = [&] {
        manager->removeReactor(reactor);
        delete reactor;
    };
    manager->addReactor(reactor);
    manager->newDocument(L"Drawing2.dwg");
    EXPECT_EQ(events.back(), L"activated:Drawing2.dwg") << "nothing after it removed itself";
}

TEST_F(DocumentsTest, EndingTheSessionClosesEveryDocumentWithNotifications)
{
    manager->newDocument(L"Drawing2.dwg");
    RecordingReactor reactor(events);
    manager->addReactor(&reactor);
    // Ending the session also ends the manager, so the reactor is not removed afterwards. Both
    // closings must have reached it by then; their order is left open.
    CJwSystem::instance()->endSession();
    EXPECT_EQ(kvDocManagerPtr(), nullptr);
    EXPECT_NE(std::find(events.begin(), events.end(), L"destroyed:Drawing1.dwg"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), L"destroyed:Drawing2.dwg"), events.end());
}

}  // namespace

#include <host/CommandDispatch.h>

namespace {

using ProgramDocumentLocks = HostTest;

// Locks on a document form a stack. Read then write gives write, and one unlock brings read back.
// The read lock on first stays held through the refused lock and the closing of second, which is
// why first still unlocks once at the end and then reports eNotApplicable.
TEST_F(ProgramDocumentLocks, LocksNestUntilReleasedAndGoWithTheirDocument)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* first = manager->curDocument();
    EXPECT_EQ(zarnLockDocument(first, KvApDocLockMode::kRead), 0);
    EXPECT_EQ(zarnLockDocument(first, KvApDocLockMode::kWrite), 0);
    EXPECT_EQ(kvapDocumentLockMode(first), KvApDocLockMode::kWrite);
    EXPECT_EQ(zarnUnlockDocument(first), 0);
    EXPECT_EQ(kvapDocumentLockMode(first), KvApDocLockMode::kRead);
    // The refusal is used up by the next lock attempt, so the lock on second further down succeeds
    // again.
    zarnRefuseNextDocumentLock(eLockViolation);
    EXPECT_EQ(zarnLockDocument(first, KvApDocLockMode::kWrite), eLockViolation);
    EXPECT_EQ(kvapDocumentLockMode(first), KvApDocLockMode::kRead) << "a refused lock changes nothing";
    EXPECT_EQ(zarnLockDocument(nullptr, KvApDocLockMode::kWrite), eInvalidInput);

    // A document that goes takes its locks along.
    KvApDocument* second = manager->newDocument(L"Locked.dwg");
    EXPECT_EQ(zarnLockDocument(second, KvApDocLockMode::kWrite), 0);
    manager->closeDocument(second);
    // The document is gone, so its pointer finds no lock entry and must not be read.
    EXPECT_EQ(zarnUnlockDocument(second), eNotApplicable);
    EXPECT_EQ(zarnUnlockDocument(first), 0);
    EXPECT_EQ(zarnUnlockDocument(first), eNotApplicable);
    EXPECT_EQ(kvapDocumentLockMode(first), KvApDocLockMode::kNotLocked);
}

}  // namespace

#include <host/CommandProcessor.h>

namespace {

using SentText = HostTest;

// Text sent to a document is queued for that document. Creating second made it current, so only
// its text runs in the first script, while the text for first waits until that document is
// activated.
TEST_F(SentText, RunsAfterTheCommandInItsOwnDocumentOnly)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* first = manager->curDocument();
    KvApDocument* second = manager->newDocument(L"Waiting.dwg");
    EXPECT_EQ(zarnSendStringToExecute(first, L"GETVAR\nLUNITS\n"), 0) << "waits: not current";
    EXPECT_EQ(zarnSendStringToExecute(second, L"GETVAR AUNITS"), 0);
    EXPECT_EQ(zarnSendStringToExecute(nullptr, L"GETVAR"), eInvalidInput);
    // The input is set after the text has been queued, so the order in the transcript comes from
    // the queue rules and not from the order of these calls.
    input(L"GETVAR ANGBASE");
    zarnRunScript();
    const std::wstring out = transcript();
    EXPECT_NE(out.find(L"Enter variable name: AUNITS\n"), std::wstring::npos) << out;
    EXPECT_LT(out.find(L"AUNITS"), out.find(L"ANGBASE")) << "sent text comes before the rest of the input\n" << out;
    EXPECT_EQ(out.find(L"LUNITS"), std::wstring::npos) << out;

    // Making first current frees its waiting text. The command typed here is expected ahead of it
    // in the transcript.
    manager->activateDocument(first);
    input(L"GETVAR ANGDIR");
    zarnRunScript();
    EXPECT_LT(transcript().find(L"ANGDIR"), transcript().find(L"LUNITS = ")) << transcript();
}

}  // namespace

namespace {

// The lock, creation and activation notifications of the manager, in one
// log; a veto of every lock change when asked.
class LockRecordingReactor : public KvApDocManagerReactor {
public:
    void addRef() override {}
    void release() override {}
    void documentCreateStarted(KvApDocument* d) override { log.push_back(L"started " + title(d)); }
    void documentCreated(KvApDocument* d) override { log.push_back(L"created " + title(d)); }
    void documentCreateCanceled(KvApDocument* d) override { log.push_back(L"canceled " + title(d)); }
    // The three modes come in a different order in the two lock callbacks: here own, next and
    // current, afterwards previous, own and current. Both are logged in the order received.
    void documentLockModeWillChange(KvApDocument* d, int mine, int next, int current, const wchar_t* command) override
    {
        log.push_back(L"will " + title(d) + modes(mine, next, current) + name(command));
    }
    void documentLockModeChanged(KvApDocument* d, int previous, int mine, int current, const wchar_t* command) override
    {
        log.push_back(L"changed " + title(d) + modes(previous, mine, current) + name(command));
        // The veto is given after the change has been announced, so the log shows "changed" first
        // and "vetoed" after it.
        if (vetoLocks)
            veto();
    }
    void documentLockModeChangeVetoed(KvApDocument* d, const wchar_t* command) override
    {
        log.push_back(L"vetoed " + title(d) + name(command));
    }
    void documentActivationModified(bool enabled) override { log.push_back(enabled ? L"enabled" : L"disabled"); }

    bool vetoLocks = false;
    std::vector<std::wstring> log;

private:
    static std::wstring title(KvApDocument* d) { return d ? d->docTitle() : L"null"; }
    // Formats as "a>b (c)". Going from 32 to 64 gives "32>64 (32)" before the change and "32>64
    // (64)" after it, so only the value in brackets tells whether the change has taken place.
    static std::wstring modes(int a, int b, int c)
    {
        return L" " + std::to_wstring(a) + L">" + std::to_wstring(b) + L" (" + std::to_wstring(c) + L")";
    }
    // A null command adds nothing, not even a space, so entries for unnamed locks end at the
    // closing bracket.
    static std::wstring name(const wchar_t* command) { return command ? std::wstring(L" ") + command : L""; }
};

class ProgramDocumentNotices : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        manager = kvDocManagerPtr();
        // Registered after the base set-up, so the creation of the starting document is not in the
        // log.
        manager->addReactor(&reactor);
    }
    void TearDown() override
    {
        // The reactor is withdrawn before the base class tears down, while the manager pointer can
        // still be used.
        manager->removeReactor(&reactor);
        HostTest::TearDown();
    }
    // Hands over the log and leaves it empty, so each comparison covers only what happened since
    // the previous call.
    std::vector<std::wstring> take() { return std::exchange(reactor.log, {}); }

    KvApDocumentManager* manager = nullptr;
    LockRecordingReactor reactor;
};

TEST_F(ProgramDocumentNotices, LockChangesAreToldWithTheModesAndAVetoTakesTheLockBack)
{
    KvApDocument* document = manager->curDocument();
    EXPECT_EQ(zarnLockDocumentAs(document, KvApDocLock::kRead, L"PEEK"), 0);
    EXPECT_EQ(zarnLockDocumentAs(document, KvApDocLock::kExclusiveWrite, nullptr), 0);
    EXPECT_EQ(zarnDocumentLockMode(document), KvApDocLock::kExclusiveWrite);
    // This query knows fewer modes: an exclusive write lock is reported as plain write.
    EXPECT_EQ(kvapDocumentLockMode(document), KvApDocLockMode::kWrite);
    EXPECT_EQ(zarnDocumentLockMode(document, false), KvApDocLock::kNotLocked) << "no command holds it";
    EXPECT_EQ(take(), (Events{L"will Drawing1.dwg 2>32 (2) PEEK", L"changed Drawing1.dwg 2>32 (32) PEEK",
                              L"will Drawing1.dwg 32>64 (32)", L"changed Drawing1.dwg 32>64 (64)"}));

    reactor.vetoLocks = true;
    // The lock is placed, announced as mode 4 and then undone by the veto. The document falls back
    // to the exclusive lock below it, 64, and the caller gets eLockViolation.
    EXPECT_EQ(zarnLockDocumentAs(document, KvApDocLock::kWrite, L"EDIT"), eLockViolation);
    EXPECT_EQ(zarnDocumentLockMode(document), KvApDocLock::kExclusiveWrite) << "the vetoed lock is taken back";
    EXPECT_EQ(take(), (Events{L"will Drawing1.dwg 64>4 (64) EDIT", L"changed Drawing1.dwg 64>4 (4) EDIT",
                              L"vetoed Drawing1.dwg EDIT"}));

    // Releasing is told too, and no veto holds it.
    EXPECT_EQ(zarnUnlockDocument(document), 0);
    EXPECT_EQ(zarnUnlockDocument(document), 0);
    EXPECT_EQ(zarnDocumentLockMode(document), KvApDocLock::kNotLocked);
    // vetoLocks is still set here, yet no "vetoed" entry appears. The two releases step down from
    // 64 to 32 and from 32 to 2, the value reported for an unlocked document.
    EXPECT_EQ(take(), (Events{L"will Drawing1.dwg 64>32 (64)", L"changed Drawing1.dwg 64>32 (32)",
                              L"will Drawing1.dwg 32>2 (32)", L"changed Drawing1.dwg 32>2 (2)"}));
}

TEST_F(ProgramDocumentNotices, ADrawingThatCannotBeReadCancelsItsDocumentAndChangesNothing)
{
    KvApDocument* first = manager->curDocument();
    const std::wstring folder = zarnFromUtf8(zarnTestTempDir());
    EXPECT_EQ(manager->openDocument((folder + L"/missing.dxf").c_str(), false), nullptr);
    // A failed opening has announced its start, so it must be closed off with a cancel in place of
    // "created".
    EXPECT_EQ(take(), (Events{L"started missing.dxf", L"canceled missing.dxf"}));
    EXPECT_EQ(manager->documentCount(), 1);
    EXPECT_EQ(manager->curDocument(), first);

    // Saves a drawing with one circle, so that there is a readable file to open next.
    input((L"CIRCLE 0,0 2\nSAVEAS\n" + folder + L"/readable.dxf\n").c_str());
    zarnRunScript();
    KvApDocument* opened = manager->openDocument((folder + L"/readable.dxf").c_str(), true);
    ASSERT_NE(opened, nullptr);
    // The list also covers the script run above, which must add no entries. Activation is missing
    // because this reactor doesn't record it, although the opened document does become current.
    EXPECT_EQ(take(), (Events{L"started readable.dxf", L"created readable.dxf"}));
    EXPECT_EQ(manager->curDocument(), opened);
    EXPECT_TRUE(opened->isReadOnly());
    EXPECT_FALSE(first->isReadOnly());
    EXPECT_EQ(opened->database()->getModelSpaceId().isNull(), false);
}

// Only the first disable and the enable that matches it are told. The inner pair changes no state,
// and the surplus third enable finds activation already on.
TEST_F(ProgramDocumentNotices, ActivationChangesAreToldWhenTheStateFlipsOnly)
{
    manager->disableDocumentActivation();
    manager->disableDocumentActivation();
    manager->enableDocumentActivation();
    manager->enableDocumentActivation();
    manager->enableDocumentActivation();
    EXPECT_EQ(take(), (Events{L"disabled", L"enabled"}));
}

// The pushed states are restored in reverse order. False is pushed, then true, and the flag is set
// to false; the first pop brings back true and the second false. With nothing pushed, pop returns
// eNotApplicable.
TEST_F(ProgramDocumentNotices, ChangedStatesNestAndNewDocumentsTakeTheDefaultFormat)
{
    KvApDocument* document = manager->curDocument();
    EXPECT_EQ(document->popDbmod(), eNotApplicable);
    document->setUnsavedChanges(false);
    document->pushDbmod();
    document->setUnsavedChanges(true);
    document->pushDbmod();
    document->setUnsavedChanges(false);
    EXPECT_EQ(document->popDbmod(), 0);
    EXPECT_TRUE(document->hasUnsavedChanges());
    EXPECT_EQ(document->popDbmod(), 0);
    EXPECT_FALSE(document->hasUnsavedChanges());

    EXPECT_EQ(document->formatForSave(), KvApSaveFormat::kNative);
    // A value that is no save format is refused. An accepted default applies to documents created
    // from then on, so document keeps the native format while later gets the new one.
    EXPECT_FALSE(manager->setDefaultFormatForSave(3)) << "no format";
    EXPECT_TRUE(manager->setDefaultFormatForSave(KvApSaveFormat::kR12Dxf));
    KvApDocument* later = manager->newDocument(L"Later.dwg");
    EXPECT_EQ(later->formatForSave(), KvApSaveFormat::kR12Dxf);
    EXPECT_EQ(document->formatForSave(), KvApSaveFormat::kNative);
    take();
}

}  // namespace
