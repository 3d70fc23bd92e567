// The application services, the documents and the document collection as
// a program sees them (tests/data/ServiceCases.cs): each LISP function of
// the program answers what one case observed.
#include "ManagedHostTest.h"

#include <host/CommandDispatch.h>
#include <win32/Utf16.h>

#include <mfc/Headless.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbSummaryInfo.h>

#include <cstdlib>
#include <ctime>

namespace {

// Serves both for string arguments of LISP calls and for expected answers. Nothing is escaped, so
// the text must hold no quotes or backslashes.
std::wstring quoted(const std::wstring& text)
{
    return L"\"" + text + L"\"";
}

// Paths in these tests are narrow UTF-8 strings, while LISP calls and command input are wide.
std::wstring wide(const std::string& text)
{
    return zarnFromUtf8(text);
}

TEST_F(ManagedPrograms, IdleAloneMakesTheApplicationReactorAndItsLastRemovalTakesItAway)
{
    EXPECT_EQ(lisp(L"(idle-on)"), L"T");
    zarnRunIdle();
    zarnRunIdle();
    EXPECT_EQ(lisp(L"(idle-count)"), L"2");
    EXPECT_EQ(lisp(L"(idle-off)"), L"nil");
    // The third idle run comes after the handler was removed, so the count must stay at 2.
    zarnRunIdle();
    EXPECT_EQ(lisp(L"(idle-count)"), L"2");
}

TEST_F(ManagedPrograms, AThrowingIdleHandlerIsPrintedAndTheHostGoesOn)
{
    EXPECT_EQ(lisp(L"(idle-throws)"), L"T");
    // Emptied first, so that the exception text found below can come only from this idle run.
    zarnCommandLine().clear();
    zarnRunIdle();
    EXPECT_NE(zarnCommandLine().text().find(L"System.InvalidOperationException: idle at 100%\n"), std::wstring::npos)
        << zarnCommandLine().text();
    // The handler comes off again, or it would throw in the idle runs of later tests too.
    EXPECT_EQ(lisp(L"(idle-throws \"off\")"), L"nil");
}

TEST_F(ManagedPrograms, SystemVariableChangesAreHeardWhileSubscribed)
{
    EXPECT_EQ(lisp(L"(variable-watch)"), L"T");
    run(L"SETVAR LUNITS 3");
    EXPECT_EQ(lisp(L"(variable-last)"), L"\"LUNITS changed\"");
    EXPECT_EQ(lisp(L"(variable-unwatch)"), L"nil");
    // This also leaves LUNITS at 2, the value that the tests of sent text expect GETVAR to print.
    run(L"SETVAR LUNITS 2");
    EXPECT_EQ(lisp(L"(variable-last)"), L"\"LUNITS changed\"");
}

TEST_F(ManagedPrograms, WhoHasInfoReadsTheLockFileBesideTheDrawing)
{
    const std::string folder = s_host->folder + "/who";
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    // Only the user name is complete here, so the machine and the time must come back empty, and
    // the unknown tag must be passed over.
    ASSERT_TRUE(zarnWriteFile(folder + "/held.dwl2", "<whoami>\n<username>ann</username>\n<other>\n"));
    // Two user names: the later one wins, so the answer below is cy and not bob.
    ASSERT_TRUE(zarnWriteFile(folder + "/full.dwl2", "<username>bob</username>\n<machinename>pc7</machinename>\n"
                                                     "<datetime>today</datetime>\n<username>cy</username>\n"));
    // A path far longer than the 260 characters of a fixed buffer.
    const std::string deep = folder + "/" + std::string(300, 'd');
    // The question names the drawing, .dwg, and the answer comes from the .dwl2 file of the same
    // name in that folder.
    EXPECT_EQ(lisp(L"(who-has " + quoted(wide(folder + "/held.dwg")) + L")"), L"\"locked [ann] [] []\"");
    EXPECT_EQ(lisp(L"(who-has " + quoted(wide(folder + "/full.dwg")) + L")"), L"\"locked [cy] [pc7] [today]\"");
    EXPECT_EQ(lisp(L"(who-has " + quoted(wide(folder + "/none.dwg")) + L")"), L"\"not locked null\"");
    EXPECT_EQ(lisp(L"(who-has " + quoted(wide(deep + ".dwg")) + L")"), L"\"not locked null\"");
}

TEST_F(ManagedPrograms, DieselResultsOfAnyLengthComeBackWhole)
{
    // The long value passes between nested DIESEL calls as well as back to the program, so a fixed
    // buffer at either place would cut it. Taking 600 characters from the second one leaves 399 of
    // the 999 behind, which shows that the length asked for is kept too. An unknown function adds
    // $? without spoiling the text before it.
    const std::wstring base(1000, L'b');
    run(L"SETVAR HYPERLINKBASE " + base);
    EXPECT_EQ(lisp(L"(diesel \"$(upper,$(getvar,hyperlinkbase))\")"), quoted(std::wstring(1000, L'B')));
    EXPECT_EQ(lisp(L"(diesel \"$(substr,$(getvar,hyperlinkbase),2,600)\")"), quoted(std::wstring(600, L'b')));
    EXPECT_EQ(lisp(L"(diesel \"$(strlen,$(getvar,hyperlinkbase))$(nosuch)\")"), L"\"1000$?\"");
}

TEST_F(ManagedPrograms, MembersTheHostDoesNotProvideRefuseAsListed)
{
    // The program joins one outcome per member into a single string, so a member whose behaviour
    // changes shows up by name in the failed comparison.
    EXPECT_EQ(lisp(L"(refusals)"),
              L"\"IsInCustomizationMode:1 HasPickFirst:NotImplementedException TryGetSystemVariable:1 "
              L"ReloadAllMenus:1 IsNamedDrawing:NotImplementedException GetLispSymbol:NotImplementedException "
              L"AppContextRecoverDocument:NotImplementedException SetSystemVariable null:ArgumentNullException\"");
}

TEST_F(ManagedPrograms, ApplicationMembersWithoutAHostSideRefuseAsListed)
{
    EXPECT_EQ(lisp(L"(application-refusals)"),
              L"\"Windows.Count:1 Windows.Cascade:1 GetSafeOwner:1 SetOnIdleWinFormsHandler:1 "
              L"InvokeContextHelp prefix:1 SetDirty:NotImplementedException InvokeContextHelp:none "
              L"synchronized:False background:False acad:null\"");
}

TEST_F(ManagedPrograms, OneDocumentObjectPerHostDocument)
{
    EXPECT_EQ(lisp(L"(document-identity)"), L"T");
    // The second call finds what the first one stored, which works only if both reach the same
    // document object.
    EXPECT_EQ(lisp(L"(user-data)"), L"1");
    EXPECT_EQ(lisp(L"(user-data)"), L"2");
    EXPECT_EQ(lisp(L"(lock-mode)"), L"2") << "a LISP call typed at \"Command: \" runs in no command's lock";
}

TEST_F(ManagedPrograms, ALockHoldsUntilDisposedAndARefusedOneThrowsTheHostsCode)
{
    // The modes follow nested locks: when the Write lock is disposed the mode falls back to the
    // Read still held, and to NotLocked only when that one goes as well.
    EXPECT_EQ(lisp(L"(lock-cases)"), L"\"Read Write Read NotLocked\"");
    EXPECT_EQ(lisp(L"(lock-once)"), L"\"locked\"");
    EXPECT_EQ(kvapDocumentLockMode(), KvApDocLockMode::kNotLocked);
    // Arms a refusal for the next lock. The same call succeeded just before, so the different
    // answer is due to the refusal alone.
    zarnRefuseNextDocumentLock(eLockViolation);
    EXPECT_EQ(lisp(L"(lock-once)"), L"\"refused " + std::to_wstring(eLockViolation) + L"\"");
    EXPECT_EQ(kvapDocumentLockMode(), KvApDocLockMode::kNotLocked);
    // Unlocking answers eNotApplicable when there is nothing to release, so neither lock above was
    // left behind.
    EXPECT_EQ(zarnUnlockDocument(kvDocManagerPtr()->curDocument()), eNotApplicable);
}

TEST_F(ManagedPrograms, TheCollectionTellsOfDocumentsAndForgetsThoseDestroyed)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* first = manager->curDocument();
    const std::wstring firstName = first->fileName();
    EXPECT_EQ(lisp(L"(events-on)"), L"T");
    EXPECT_EQ(lisp(L"(add-drawing \"Added.dwg\")"), L"\"Added.dwg\"");
    // Reading the log also empties it: the reading after the close below starts at ToBeDestroyed
    // and repeats none of these entries.
    EXPECT_EQ(lisp(L"(events-log)"), L"\"Created Added.dwg; ToBeDeactivated " + firstName +
                                         L"; ToBeActivated Added.dwg; Activated Added.dwg\"");
    // Kept for comparison and not checked against a fixed number, since the table may hold entries
    // for documents that earlier calls have seen.
    const std::wstring tableBefore = lisp(L"(table-count)");
    EXPECT_EQ(lisp(L"(names)"), L"\"2: " + firstName + L", Added.dwg\"");
    EXPECT_EQ(lisp(L"(enumerator-cases)"), L"\"throws then " + firstName + L"\"");
    EXPECT_EQ(lisp(L"(copy-cases)"),
              L"\"copied copied ArgumentException ArgumentOutOfRangeException ArgumentNullException\"");

    EXPECT_EQ(lisp(L"(close-named \"Added.dwg\")"), L"T");
    EXPECT_EQ(lisp(L"(events-log)"),
              L"\"ToBeDestroyed Added.dwg; Destroyed Added.dwg; ToBeActivated " + firstName + L"; Activated " +
                  firstName + L"\"")
        << "the document goes, the one opened last of those left becomes current";
    // Closing must drop exactly one entry. A table that kept it would hold an object for a
    // document that no longer exists.
    EXPECT_EQ(std::stoi(lisp(L"(table-count)")), std::stoi(tableBefore) - 1);
    // The collection's own handler keeps the reactor for destroyed documents.
    EXPECT_EQ(lisp(L"(events-off)"), L"T");
    EXPECT_EQ(manager->curDocument(), first);
}

TEST_F(ManagedPrograms, ADocumentAProgramSawLeavesTheTableWhenClosed)
{
    const std::wstring seen = lisp(L"(seen-then-closed)");
    // The answer is a quoted string, so the number starts at index 1, and stoi stops at the space
    // after it. An answer of "3 2 True" gives before as 3, and the expected text is then built
    // from 3 and 2.
    const int before = std::stoi(seen.substr(1));
    EXPECT_EQ(seen, L"\"" + std::to_wstring(before) + L" " + std::to_wstring(before - 1) + L" True\"");
}

// A program that kept what a closed document's drawing gave it is refused;
// it reached the freed drawing.
TEST_F(ManagedPrograms, WhatAProgramKeptOfAClosedDocumentsDrawingIsRefused)
{
    const int documents = kvDocManagerPtr()->documentCount();
    EXPECT_EQ(lisp(L"(kept-database-of-closed)"),
              L"\"NoDatabase; NoDatabase; NoDatabase; NoDatabase; 0 True True 0; done\"");
    EXPECT_EQ(kvDocManagerPtr()->documentCount(), documents);
    // The refused calls must not leave an object open in the drawing that is current now.
    EXPECT_EQ(kvDocManagerPtr()->curDocument()->database()->numOpenObjects(), 0);
}

TEST_F(ManagedPrograms, OpenReadsADrawingIntoANewDocumentOrAnswersNull)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* first = manager->curDocument();
    const std::string saved = s_host->folder + "/kept.dxf";
    run(L"CIRCLE 1,1 1");
    EXPECT_EQ(lisp(L"(add-drawing \"Saved.dwg\")"), L"\"Saved.dwg\"");
    run(L"CIRCLE 5,5 2");
    // Last updated long ago: the save stamps its own moment, as SAVE does.
    OdDbDatabase* added = manager->curDocument()->database();
    // Without the old update time, a save that merely copied the stored one could still pass the
    // range check below.
    oddbSetDrawingTimes(added, oddbDrawingCreated(added), 946684800);
    const std::time_t before = std::time(nullptr);
    EXPECT_EQ(lisp(L"(close-named \"Saved.dwg\" " + quoted(wide(saved)) + L")"), L"T");
    EXPECT_EQ(manager->curDocument(), first);
    const std::string text = zarnReadFile(saved);
    EXPECT_NE(text.find("CIRCLE"), std::string::npos);
    // In the DXF header the variable name is followed by a line with its group code and then by
    // the value, so the number starts right behind this key.
    const std::string stampKey = "$TDUPDATE\n 40\n";
    const size_t stamp = text.find(stampKey);
    // Has to stop the test here: with npos the offset passed to atof would point at no valid text.
    ASSERT_NE(stamp, std::string::npos);
    const double julian = std::atof(text.c_str() + stamp + stampKey.size());
    // Seconds turn into days by 86400 and are counted from 2440587.5, the Julian date at which
    // time_t is zero; 43200 seconds would give 2440588.0. One second of slack on either side
    // allows for rounding in the saved stamp.
    EXPECT_GE(julian, 2440587.5 + (before - 1) / 86400.0);
    EXPECT_LE(julian, 2440587.5 + (std::time(nullptr) + 1) / 86400.0);

    // A file that cannot be opened answers null and leaves the current document alone, while the
    // successful open below makes its document the active one.
    EXPECT_EQ(lisp(L"(open-drawing " + quoted(wide(s_host->folder + "/missing.dxf")) + L")"), L"\"null\"");
    EXPECT_EQ(manager->curDocument(), first) << "nothing made current";
    EXPECT_EQ(lisp(L"(open-drawing " + quoted(wide(saved)) + L")"), quoted(wide(saved) + L" active"));
    EXPECT_EQ(manager->documentCount(), 2);
    // The first document is made current by name, so the close that follows removes a document
    // that is not active.
    EXPECT_EQ(lisp(L"(activate-named " + quoted(first->fileName()) + L")"), L"T");
    EXPECT_EQ(manager->curDocument(), first);
    EXPECT_EQ(lisp(L"(close-named " + quoted(wide(saved)) + L")"), L"T");
    EXPECT_EQ(manager->documentCount(), 1);
}

TEST_F(ManagedPrograms, DocumentEventsAreRaisedOnlyWhileTheDocumentIsActive)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* first = manager->curDocument();
    // Called for its side effect: it empties the log of what earlier tests left there.
    lisp(L"(events-log)");
    EXPECT_EQ(lisp(L"(command-watch)"), L"T");
    run(L"CIRCLE 3,3 1\nNOSUCHCOMMAND\n(user-data)\nLINE");
    // The log begins with the end of the (command-watch) call, whose start came before the
    // handlers were there, and ends with the start of the call that reads it. LINE gets no points,
    // so it counts as cancelled when the input runs out.
    EXPECT_EQ(lisp(L"(events-log)"), L"\"lisp ended; start CIRCLE; ended CIRCLE; unknown NOSUCHCOMMAND; "
                                         L"lisp (user-data); lisp ended; start LINE; cancelled LINE; "
                                         L"lisp (events-log)\"");
    // The new document becomes current at once, so the commands below run there and not in the
    // watched one.
    KvApDocument* other = manager->newDocument(L"Inactive.dwg");
    lisp(L"(events-log)");
    run(L"CIRCLE 3,3 1");
    EXPECT_EQ(lisp(L"(events-log)"), L"\"\"") << "the watched document is not active";
    manager->activateDocument(first);
    manager->closeDocument(other);
    EXPECT_EQ(lisp(L"(command-unwatch)"), L"nil");
    // Drops what was heard up to the unwatching, so the last check sees only the circle drawn
    // after it.
    lisp(L"(events-log)");
    run(L"CIRCLE 3,3 1");
    EXPECT_EQ(lisp(L"(events-log)"), L"\"\"");
}

TEST_F(ManagedPrograms, SentTextRunsWhenTheCommandEndsAsIfTyped)
{
    const std::wstring out = run(L"SENDLATER\n(send \"GETVAR AUNITS\")\nGETVAR LUNITS");
    // Sent text goes ahead of typed lines still waiting: the GETVAR that SENDLATER sends finishes
    // before (send ...) is read, and the one sent by that call runs before the typed GETVAR at the
    // end. The blank in the text works as Enter, so LUNITS answers the prompt for the variable
    // name.
    EXPECT_NE(out.find(L"Command: SENDLATER\nCommand: GETVAR\nEnter variable name: LUNITS\nLUNITS = 2\n"
                       L"Command: (send \"GETVAR AUNITS\")\nT\nCommand: GETVAR\nEnter variable name: AUNITS\n"
                       L"AUNITS = 0\nCommand: GETVAR\n"),
              std::wstring::npos)
        << out;
}

TEST_F(ManagedPrograms, AnOpenedDrawingIsToldToEveryDocumentWithAReactor)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* first = manager->curDocument();
    const std::string file = s_host->folder + "/opened.dxf";
    run(L"SAVEAS\n" + wide(file));
    // Read after SAVEAS, so it is the name the document carries while the events are logged.
    const std::wstring firstName = first->fileName();
    manager->activateDocument(manager->newDocument(L"Opener.dwg"));
    lisp(L"(events-log)");
    EXPECT_EQ(lisp(L"(open-watch)"), L"2");
    // The missing file comes first, so both outcomes are seen: the beginning is told in the
    // current document alone, the end in both, as unread for the first file and as read for the
    // second.
    run(L"OPEN\n" + wide(s_host->folder + "/missing.dxf") + L"\nOPEN\n" + wide(file));
    EXPECT_EQ(lisp(L"(events-log)"),
              L"\"begin in Opener.dwg; end in " + firstName + L" unread; end in Opener.dwg unread; begin in Opener.dwg; "
              L"end in " + firstName + L" read; end in Opener.dwg read\"");
    manager->activateDocument(first);
    // The document opened second stands at index 1; it is closed after the first one has become
    // current again.
    manager->closeDocument(manager->documentAt(1));
}

// Events of a document that has closed: its handlers never run (a drawing
// opened later was told to it), and the host keeps no reactor of it that
// would outlive the program.
TEST_F(ManagedPrograms, AClosedDocumentsEventsAreNeverRaised)
{
    const std::string file = s_host->folder + "/watched.dxf";
    run(L"SAVEAS\n" + wide(file));
    lisp(L"(events-log)");
    EXPECT_EQ(lisp(L"(watch-closed)"), L"\"False\"");
    // Opening a drawing is the event the closed document was watching for. Had its handler
    // survived, the log would hold "closed told".
    run(L"OPEN\n" + wide(file));
    const std::wstring log = lisp(L"(events-log)");
    EXPECT_EQ(log.find(L"closed told"), std::wstring::npos) << log;
}

TEST_F(ManagedPrograms, ApplicationContextCodeRunsAtOnce)
{
    EXPECT_EQ(lisp(L"(in-app-context)"), L"\"ran True, after False\"");
}

}  // namespace

#include <host/EditorReactor.h>
#include <host/EditorReactor2.h>
#include <host/ui/MainFrame.h>
#include <host/DrawingView.h>
#include <host/System.h>

#include <drawing/GePoint3d.h>

namespace {

TEST_F(ManagedPrograms, ApplicationEventsFollowTheHostAndTheirBitsComeAndGo)
{
    EXPECT_EQ(lisp(L"(app-events)"), L"\"True 1fe\"");
    run(L"SETVAR\nPICKADD\n1");
    // The log shows 3,4 for this point; the z value is not part of the entry.
    odedEditor()->fireBeginDoubleClick(OdGePoint3d(3, 4, 5));
    zarnFireCustomMode(true);
    zarnFireCustomMode(false);
    run(L"QUIT");
    EXPECT_TRUE(zarnQuitRequested());
    // QUIT leaves a request standing in the host, and it has to be cleared or later tests would
    // still find it.
    zarnClearQuit();
    EXPECT_EQ(lisp(L"(event-log)"), L"\"changing PICKADD; changed PICKADD; double-click 3,4; custom-begin; "
                                    L"custom-end new; begin-quit; quit-will-start\"");
    // With the handlers gone the bits return to 0, so the host has no reason left to notify the
    // program.
    EXPECT_EQ(lisp(L"(app-events \"off\")"), L"\"False 0\"");
    run(L"SETVAR\nPICKADD\n1");
    EXPECT_EQ(lisp(L"(event-log)"), L"\"\"");
}

TEST_F(ManagedPrograms, FrameMessagesReachHandlersThatMayTakeThemAndTheSharedBitClearsOnce)
{
    // The messages are posted to the window of the drawing view. Posting only queues them, so each
    // check needs zarnPumpMessages before it reads the log.
    HWND view = kvedGetZarnDwgView()->m_hWnd;
    zarnPumpMessages();  // what earlier cases left for the view
    EXPECT_EQ(lisp(L"(messages \"on\")"), L"\"True 8000\"");
    ::PostMessageW(view, WM_MOUSEMOVE, 0, 0);
    ::PostMessageW(view, WM_NULL, 0, 0);
    zarnPumpMessages();
    // Each entry holds the message number and its lParam: 512 is WM_MOUSEMOVE and 0 is WM_NULL,
    // both posted with zero. The order of posting is kept.
    EXPECT_EQ(lisp(L"(event-log)"), L"\"message 512 0; message 0 0\"");
    // The close-all handlers go: their bit is the messages' too, yet the
    // messages still reach their handlers, which take them now.
    EXPECT_EQ(lisp(L"(messages \"close-all-off\")"), L"\"False 0\"");
    EXPECT_EQ(lisp(L"(messages \"handle\")"), L"\"False 0\"");
    ::PostMessageW(view, WM_MOUSEMOVE, 0, 0);
    zarnPumpMessages();
    // A handler that takes the message still logs it, so the entry looks the same as before.
    EXPECT_EQ(lisp(L"(event-log)"), L"\"message 512 0\"");
    EXPECT_EQ(lisp(L"(messages \"off\")"), L"\"False 0\"");
    ::PostMessageW(view, WM_MOUSEMOVE, 0, 0);
    zarnPumpMessages();
    EXPECT_EQ(lisp(L"(event-log)"), L"\"\"");
}

TEST_F(ManagedPrograms, AVetoedCloseKeepsTheDocumentAndLayoutSwitchesAreRaised)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* first = manager->curDocument();
    KvApDocument* second = manager->newDocument(L"Vetoing.dwg");
    EXPECT_EQ(lisp(L"(document-events \"veto\")"), L"T");
    const std::wstring refused = lisp(L"(close-active)");
    EXPECT_NE(refused.find(L"NrxCAD.Runtime.Exception"), std::wstring::npos) << "the refusal is printed";
    // The exception text is printed ahead of the answer, so only the tail is compared: the word
    // open with its two quotes makes six characters.
    EXPECT_EQ(refused.substr(refused.size() - 6), L"\"open\"");
    EXPECT_EQ(manager->curDocument(), second);
    // The layout is switched there and back, so both directions are logged and the drawing ends in
    // Model as it began.
    run(L"SETVAR\nCTAB\nLayout1\nSETVAR\nCTAB\nModel");
    EXPECT_EQ(lisp(L"(event-log)"), L"\"begin-close Vetoing.dwg; close-aborted; switching Model>Layout1; "
                                    L"switched Layout1; switching Layout1>Model; switched Model\"");
    // Called without "veto" the handlers let the close through, and begin-close is then followed
    // by close-will-start where the vetoed attempt gave close-aborted.
    EXPECT_EQ(lisp(L"(document-events)"), L"T");
    EXPECT_EQ(lisp(L"(close-active)"), L"\"closed\"");
    EXPECT_EQ(lisp(L"(event-log)"), L"\"begin-close Vetoing.dwg; close-will-start\"");
    EXPECT_EQ(manager->curDocument(), first);
}

TEST_F(ManagedPrograms, LockChangesAreRaisedAndAVetoedLockThrowsAndHoldsNothing)
{
    EXPECT_EQ(lisp(L"(collection-events)"), L"T");
    EXPECT_EQ(lisp(L"(lock-veto)"), L"\"refused " + std::to_wstring(eLockViolation) + L" Read NotLocked\"");
    // An entry gives the change, the mode at that moment and the command name, with a dash for a
    // release. GRAB does reach ExclusiveWrite before the veto comes, and the next change starts
    // from Read, so the vetoed lock was taken back without events of its own while the outer Read
    // lock stayed.
    EXPECT_EQ(lisp(L"(event-log)"),
              L"\"will NotLocked>Read NotLocked PEEK; changed NotLocked>Read Read PEEK; "
              L"will Read>ExclusiveWrite Read GRAB; changed Read>ExclusiveWrite ExclusiveWrite GRAB; vetoed GRAB; "
              L"will Read>NotLocked Read -; changed Read>NotLocked NotLocked -\"");
    EXPECT_EQ(kvapDocumentLockMode(), KvApDocLockMode::kNotLocked);
    EXPECT_EQ(lisp(L"(activation)"), L"\"False True\"");
    EXPECT_EQ(lisp(L"(event-log)"), L"\"activation False; activation True\"");

    const std::wstring missing = program("missing.dxf");
    EXPECT_EQ(lisp(L"(open-missing " + quoted(missing) + L")"), L"\"null 0\"") << "the canceled document leaves no entry";
    EXPECT_EQ(lisp(L"(event-log)"), L"\"canceled " + missing + L"\"");
    EXPECT_EQ(lisp(L"(collection-events \"off\")"), L"T") << "the collection still watches destruction";
}

TEST_F(ManagedPrograms, DocumentStatesFormatsAndTheRunningCommandAreReadFromTheHost)
{
    const std::string file = s_host->folder + "/readonly.dxf";
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* first = manager->curDocument();
    run(L"SAVEAS\n" + wide(file));
    EXPECT_EQ(lisp(L"(open-read-only " + quoted(wide(file)) + L")"), L"\"True True\"");
    // The drawing opened for reading must not remain the current document.
    EXPECT_EQ(manager->curDocument(), first);
    EXPECT_EQ(lisp(L"(save-formats)"), L"\"Native R2000Dxf refused 3 R2000Dxf\"");
    EXPECT_EQ(lisp(L"(dbmod)"), L"\"refused " + std::to_wstring(eNotApplicable) + L"\"");
    // A LISP call is not a command, so nothing is reported as running; asked from inside the
    // command INPROGRESS, the same question gives that command's name.
    EXPECT_EQ(lisp(L"(in-progress)"), L"\"none\"");
    EXPECT_NE(run(L"INPROGRESS").find(L"\nrunning INPROGRESS"), std::wstring::npos);
    EXPECT_EQ(lisp(L"(app-context)"), L"\"ran True, caught inside, after False\"");
}

TEST_F(ManagedPrograms, SentTextWakesTheDrawingViewUnlessItClosesDocuments)
{
    kvedGetZarnDwgView();
    const OdGePoint2d pointer = CJwSystem::instance()->documentContext().drawingView()->cursorPosition();
    // Packs the pointer position as the lParam of a mouse message, y in the high word and x in the
    // low one: a pointer at 10,20 gives 20 * 65536 + 10 = 1310730. The casts drop fractions of a
    // pixel.
    const long where = static_cast<long>(pointer.y) * 65536 + static_cast<long>(pointer.x);
    EXPECT_EQ(lisp(L"(messages \"on\")"), L"\"True 8000\"");
    const std::wstring out = run(L"(send \"GETVAR LUNITS\")");
    EXPECT_NE(out.find(L"LUNITS = 2"), std::wstring::npos) << out;
    zarnPumpMessages();
    // The view is woken by a mouse move to where the pointer already is, followed by message 8, so
    // the log depends on the position read before the text was sent.
    EXPECT_EQ(lisp(L"(event-log)"), L"\"message 512 " + std::to_wstring(where) + L"; message 8 0\"");
    // The blanks and the mixed case are deliberate: the closing command must be recognised in
    // spite of both.
    run(L"(send \"  CloseAll \")");
    zarnPumpMessages();
    EXPECT_EQ(lisp(L"(event-log)"), L"\"\"") << "closing text wakes nothing";
    // The handlers are removed in two steps because the close-all handlers share their bit with
    // those for messages.
    EXPECT_EQ(lisp(L"(messages \"close-all-off\")"), L"\"False 0\"");
    EXPECT_EQ(lisp(L"(messages \"off\")"), L"\"False 0\"");
}

TEST_F(ManagedPrograms, CloseAllAsksEveryDocumentAndOnlyAVetoKeepsOne)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* first = manager->curDocument();
    manager->newDocument(L"Second.dwg");
    manager->newDocument(L"Third.dwg");
    // newDocument made Third.dwg current. The veto handlers go to the active document, so the
    // first one has to be active before they are added.
    manager->activateDocument(first);
    EXPECT_EQ(lisp(L"(document-events \"veto\")"), L"T");
    // The answer is the number of documents still open. A veto must not end the round early, or
    // Second.dwg and Third.dwg would remain as well.
    EXPECT_EQ(lisp(L"(close-all)"), L"1") << "the current document vetoes, the others go";
    EXPECT_EQ(manager->curDocument(), first);
    EXPECT_EQ(lisp(L"(event-log)"), L"\"begin-close " + std::wstring(first->fileName()) + L"; close-aborted\"");
    // Takes the veto away again, so the first document can be closed later.
    EXPECT_EQ(lisp(L"(document-events)"), L"T");
}

}  // namespace
