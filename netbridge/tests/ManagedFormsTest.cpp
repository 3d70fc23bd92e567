// Programs with WinForms windows (tests/data/FormCases.cs) on Mono's own
// WinForms: forms shown from commands on an X server of the process's own,
// rollovers during a scripted selection, partial menus, the drawing's
// preview read back by Pillow, the prompt text and the graphics manager;
// and zarn run as a user runs it, with a display and without one.
#include "ManagedHostTest.h"
#include "VirtualDisplay.h"

#include <testing/Python.h>
#include <host/DropTargets.h>
#include <host/GsManager.h>
#include <host/HelpCalls.h>
#include <host/InputContext.h>
#include <host/MenuGroups.h>
#include <host/SSGetFilter.h>
#include <win32/Utf16.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLine.h>

#include <mfc/ScriptLines.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

::testing::Environment* const g_display = ::testing::AddGlobalTestEnvironment(new VirtualDisplay);

// The host in-process with the program loaded, once for the suite.
class ManagedForms : public ::testing::Test {
protected:
    // The host and the program are loaded once, so the drawing, the menus and the logs carry over
    // from test to test. A test that depends on any of them clears it first, as with ERASE ALL
    // before the preview.
    static void SetUpTestSuite()
    {
        s_host = new LoadedHost("managed forms");
        run(L"NETLOAD\n" + program("FormCases.dll"));
    }
    static void TearDownTestSuite()
    {
        delete s_host;
        s_host = nullptr;
    }
    // Answers that a test queued and did not use up would otherwise be taken by a menu in the next
    // test.
    void TearDown() override { zarnClearScriptLines(); }

    static LoadedHost* s_host;

    // What the command printed: its line that begins with `start`.
    static std::wstring said(const std::wstring& out, const std::wstring& start)
    {
        // The newline in the search makes a match at the start of a line count and one inside a
        // line not. For "\nDialog OK\nX" and "Dialog", at is 0 and end is 10, so the 9 characters
        // from index 1 are returned: "Dialog OK".
        const size_t at = out.find(L"\n" + start);
        if (at == std::wstring::npos)
            return L"<not said> " + out;
        // The last line may have no newline after it; the result then runs to the end of the
        // output. When no line matches, the whole output comes back after a marker, so that the
        // failed comparison shows it.
        const size_t end = out.find(L'\n', at + 1);
        return out.substr(at + 1, end == std::wstring::npos ? std::wstring::npos : end - at - 1);
    }

    // The editor's reactor is one of these filters while a rollover handler is attached, so the
    // count shows whether it has gone.
    static size_t filters() { return kvDocManagerPtr()->curDocument()->inputPointManager()->ssgetFilters().size(); }

    static std::string folder() { return s_host->folder; }
};

LoadedHost* ManagedForms::s_host = nullptr;

TEST_F(ManagedForms, AModalDialogShowsFromACommandAndGivesWhatItsButtonSet)
{
    EXPECT_EQ(said(run(L"FORMDIALOG"), L"Dialog"), L"Dialog OK shown 1 border FixedDialog visible False")
        << "owned by the host's window, which WinForms cannot own it by, and kept in place as asked";
    EXPECT_EQ(said(run(L"FORMDIALOG"), L"Dialog"), L"Dialog OK shown 1 border FixedDialog visible False")
        << "again, as often as the command runs";
}

TEST_F(ManagedForms, ADialogHiddenForAPickInTheDrawingStaysModal)
{
    // The point 3,4 answers the pick made while the dialog is out of the way, and the dialog still
    // ends with OK afterwards.
    EXPECT_EQ(said(run(L"FORMPICK\n3,4"), L"Picked"),
              L"Picked OK (3,4,0) shown True dialog OK refused Window is not active")
        << "WinForms still counts the form shown; a control outside any form is refused";
}

TEST_F(ManagedForms, AModelessFormStaysOpenUntilTheProgramClosesIt)
{
    // The form outlives the command that showed it: a second command finds it again, closes it and
    // reports the events it raised.
    EXPECT_EQ(said(run(L"FORMSHOW"), L"Modeless"), L"Modeless visible True modal False");
    EXPECT_EQ(said(run(L"FORMCLOSE"), L"Modeless"), L"Modeless shown,closed disposed True");
}

TEST_F(ManagedForms, RolloversAreHeardDuringAScriptedSelection)
{
    // The picks below hit these two: 50,0 is the middle of the line, and 60,50 is the circle's
    // rightmost point, 50 + 10.
    run(L"LINE 0,0 100,0\n\nCIRCLE 50,50 10");
    const size_t before = filters();
    // The log is the host's and keeps growing, so it is emptied to let the two picks account for
    // exactly two entries.
    zarnClearRolloverLog();
    EXPECT_EQ(said(run(L"ROLLOVERS\n50,0\n60,50\n\n"), L"Rollovers"), L"Rollovers Line,Circle selected OK 2");
    ASSERT_EQ(zarnRolloverLog().size(), 2u);
    for (const ZarnRollover& each : zarnRolloverLog())
        EXPECT_EQ(each.highlighted, each.picked) << "what the handler set is its own copy";
    EXPECT_EQ(filters(), before) << "the handler went, and the editor's reactor with it";
}

TEST_F(ManagedForms, APartialMenuLoadsAndUnloads)
{
    const std::string file = folder() + "/tools.mnu";
    // [--] is a separator, [->More] opens a submenu and [<-Circle] is its last item. The menu thus
    // has three items, Count, the separator and More, and Circle is item 0 inside More.
    ASSERT_TRUE(zarnWriteFile(file, "***MENUGROUP=FORMTOOLS\n"
                                    "***POP1\n"
                                    "**TOOLS\n"
                                    "ID_Tools [&Tools]\n"
                                    "ID_Count [Count]^C^C_PROMPTTEXT\n"
                                    "[--]\n"
                                    "[->More]\n"
                                    "[<-Circle]^C^C_CIRCLE;5,5;1\n"));
    // With earlier groups gone, the loaded one is at index 0.
    zarnClearMenuGroups();
    const std::wstring wide = zarnFromUtf8(file);
    // MENULOAD reads the file name from the next line of the input.
    run(L"MENULOAD\n" + wide);
    ASSERT_EQ(zarnMenuGroups().size(), 1u);
    const ZarnMenuGroup& group = zarnMenuGroups()[0];
    EXPECT_EQ(group.name, L"FORMTOOLS");
    ASSERT_EQ(group.menus.size(), 1u);
    EXPECT_EQ(group.menus[0].label, L"&Tools");
    ASSERT_EQ(group.menus[0].items.size(), 3u);
    EXPECT_TRUE(group.menus[0].items[1].separator);
    EXPECT_EQ(group.menus[0].items[2].items.at(0).macro, L"^C^C_CIRCLE;5,5;1");

    // A second load of the same file is refused with a message, so a single unload afterwards is
    // enough to empty the list.
    EXPECT_NE(run(L"MENULOAD\n" + wide).find(L"Menu group \"FORMTOOLS\" is loaded already."), std::wstring::npos);
    EXPECT_EQ(said(run(L"MENUUNLOAD\n" + wide), L"Unloaded"), L"Unloaded True");
    EXPECT_TRUE(zarnMenuGroups().empty());
    // The output is kept because two things are looked for in it: the program's False and the
    // host's own message.
    const std::wstring again = run(L"MENUUNLOAD\n" + wide);
    EXPECT_EQ(said(again, L"Unloaded"), L"Unloaded False");
    EXPECT_NE(again.find(L"No menu group was loaded from"), std::wstring::npos) << again;
    EXPECT_NE(run(L"MENULOAD\nnowhere.mnu").find(L"Menu file \"nowhere.mnu\" cannot be read."), std::wstring::npos);
    EXPECT_TRUE(zarnMenuGroups().empty());
}

// The pixels of a picture as Pillow reads them: "WxH MODE" and the colour
// of each point asked for.
std::string readPicture(const std::string& folder, const std::string& file, const std::string& points)
{
    // The Python text stands in single quotes for the shell, so it uses double quotes itself, and
    // neither the folder nor the file name may contain a single quote. After the size, each point
    // is printed as ink unless it is pure black. Errors go to the same output, where a failed
    // comparison shows them.
    const std::string command = "cd '" + folder + "' && " + ztesting::python3() + " -c '\n"
                                "from PIL import Image\n"
                                "p = Image.open(\"" + file + "\").convert(\"RGB\")\n"
                                "print(\"%dx%d\" % p.size)\n"
                                "for x, y in [" + points + "]:\n"
                                "    print(x, y, \"ink\" if p.getpixel((x, y)) != (0, 0, 0) else \"none\")\n"
                                "' 2>&1";
    std::string output;
    // If the pipe cannot be opened the result is an empty string, which matches none of the
    // expected texts.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

TEST_F(ManagedForms, ThePreviewIsABitmapOfTheSizeAskedWithInkWhereTheDrawingIs)
{
    // An L of 100 by 50 fits 180 by 90 pixels into 200 by 100, centred:
    // its corner at (10, 95), its foot along row 95, its leg up column 10.
    run(L"ERASE ALL\n\nLINE 0,0 100,0\n\nLINE 0,0 0,50\n");
    const std::wstring out = run(L"PREVIEW 200 100\npreview.png");
    EXPECT_EQ(said(out, L"Preview"), L"Preview 200x100 Format32bppRgb");
    // The scale is 1.8, so the foot runs from x 10 to 10 + 180 = 190 and the leg from y 95 up to
    // 95 - 90 = 5. The points (189,95) and (10,6) lie just inside those ends; the last three lie
    // off both strokes.
    EXPECT_EQ(readPicture(folder(), "preview.png", "(100,95),(189,95),(10,50),(10,6),(100,50),(195,50),(100,10)"),
              "200x100\n100 95 ink\n189 95 ink\n10 50 ink\n10 6 ink\n100 50 none\n195 50 none\n100 10 none\n");

    EXPECT_EQ(said(run(L"PREVIEW 0 100\nnone.png"), L"No preview"), L"No preview") << "no bitmap has no width";
    run(L"ERASE ALL\n\n");
    // With no extents to fit, the preview must still have the size asked for.
    EXPECT_EQ(said(run(L"PREVIEW 20 10\nempty.png"), L"Preview"), L"Preview 20x10 Format32bppRgb");
    EXPECT_EQ(readPicture(folder(), "empty.png", "(10,5),(0,0)"), "20x10\n10 5 none\n0 0 none\n")
        << "an empty drawing: the background only";
}

TEST_F(ManagedForms, TheCommandPromptIsWhatTheCommandLineShows)
{
    // The name "fred" answers the program's own prompt, so the text is read once at the command
    // prompt and once while Name is being asked.
    EXPECT_EQ(said(run(L"PROMPTTEXT\nfred"), L"Prompts"), L"Prompts [Command: ] [Name: ]");
}

TEST_F(ManagedForms, TheGraphicsManagerIsTheHostsMadeOnce)
{
    std::wstringstream native;
    // The pointer is written as an integer in hexadecimal, without a prefix, to match the way the
    // program prints its native handle.
    native << std::hex << reinterpret_cast<uintptr_t>(kvgsGetGsManager());
    EXPECT_EQ(said(run(L"GSMANAGER"), L"Manager"), L"Manager True same True native " + native.str());
}

TEST_F(ManagedForms, HelpForAFunctionIsTheHostsOwn)
{
    zarnClearHelpLog();
    EXPECT_EQ(said(run(L"HELPFOR\nmy-function"), L"Help"), L"Help True");
    // Exactly one help call is expected, and the checks below index it. Its file is empty because
    // the program names a function and no help file.
    ASSERT_EQ(zarnHelpLog().size(), 1u);
    EXPECT_EQ(zarnHelpLog()[0].file, L"");
    EXPECT_EQ(zarnHelpLog()[0].topic, L"my-function");
}

// Application.DoDragDrop: the program's WinForms drag runs with its target
// registered on the drawing area, where the host's drag (the test's
// netwinTestDrag, of the clipboard's text) reaches it, and taken off after.
TEST_F(ManagedForms, AProgramsOwnDragRegistersItsTargetForTheDrag)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const std::wstring text = L"Block A";
    // One more character than the text holds is copied, for the terminating zero that
    // CF_UNICODETEXT requires: 7 + 1 for "Block A".
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    // The clipboard requires movable memory, which must be locked to get a pointer and unlocked
    // before it is handed over.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    // On success the clipboard owns the memory, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();

    // The entries come in the order of a drag: the query, the entry with its Copy effect, and the
    // drop with the clipboard's text.
    EXPECT_EQ(said(run(L"DRAGTEXT"), L"Drag"), L"Drag query,enter Copy,drop Block A,effect None");
    EXPECT_TRUE(zarnDropTargets().empty()) << "the target went with its drag";
}

TEST_F(ManagedForms, ATrayItemsContextMenuClicksThePickedItem)
{
    // Settings is 1, Deeper (in More) 2, Off (greyed) 3.
    zarnQueueScriptLines(L"2\n3\n");
    EXPECT_EQ(said(run(L"TRAYMENU"), L"Tray"), L"Tray popup,deeper,popup") << "a greyed item clicks nothing";
    // The 0 picks no item, so the second opening again logs its popup alone.
    zarnQueueScriptLines(L"1\n0\n");
    EXPECT_EQ(said(run(L"TRAYMENU"), L"Tray"), L"Tray popup,settings,popup");
}

TEST_F(ManagedForms, IconsCrossAsWhatTheyShow)
{
    // The sizes differ, 16x16 for the host's icon and 24x24 for the given one, so a mix-up of the
    // two would show even before the colours are compared.
    EXPECT_EQ(said(run(L"ICONS"), L"Icons"),
              L"Icons default 16x16 255,32,96,192; given 24x24 255,255,0,0; none True; window 255,255,0,0")
        << "an item the program makes shows the host's icon; a given one is kept after the caller disposed it";
}

TEST_F(ManagedForms, APaletteSetsContextMenuTakesTheProgramsItems)
{
    const std::wstring made = said(run(L"PALETTEMENU"), L"Palette");
    // The line ends with the window's handle, which changes from run to run, so the fixed part
    // before it is compared separately.
    EXPECT_EQ(made.substr(0, made.find(L" handle ")), L"Palette control 240x180 area 240x180")
        << "the control fills its palette";
    // The 8 characters of " handle " are skipped and the rest is read as hexadecimal.
    const HWND set = reinterpret_cast<HWND>(std::stoull(made.substr(made.find(L" handle ") + 8), nullptr, 16));
    ASSERT_TRUE(IsWindow(set));
    RECT area{};
    GetWindowRect(set, &area);
    // The set's own Auto-hide (1) is taken out; the program's item is 2025.
    zarnQueueScriptLines(L"2025\n1\n");
    // WM_CONTEXTMENU carries screen coordinates, so the point is taken from the window rectangle,
    // 5 pixels in from its corner.
    SendMessageW(set, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(set), MAKELPARAM(area.left + 5, area.top + 5));
    SendMessageW(set, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(set), MAKELPARAM(area.left + 5, area.top + 5));
    EXPECT_NE(zarnScriptLineReports().size(), 0u) << "the removed item cannot be picked";
    // Both openings are logged, but the program's item once: the second choice clicked nothing.
    EXPECT_EQ(said(run(L"PALETTELOG"), L"Palette"), L"Palette menu hit 1 tab 0,mine,menu hit 1 tab 0");
}

// zarn as a user runs it: a script file that loads the program, shows its
// dialog, selects with rollovers, loads and unloads a menu and saves the
// preview; with this process's display, and without any.
std::string runZarn(const std::string& dir, const std::string& script, bool display, int& status)
{
    // The directory is emptied first, so a preview or an output file from an earlier run cannot
    // pass for a new one.
    std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str());
    zarnWriteFile(dir + "/run.scr", script);
    zarnWriteFile(dir + "/tools.mnu", "***MENUGROUP=RUNTOOLS\n***POP1\n[Tools]\n[Line]^C^C_LINE\n");
    // The registry file lies in the test's own directory, which keeps settings from being shared
    // between runs. The language is fixed because the output is compared with English text.
    // Without a display, DISPLAY is removed from the child's environment alone.
    const std::string command = "cd '" + dir + "' && " + (display ? "" : "env -u DISPLAY ") + "ZARN_REGISTRY='" + dir +
                                "/registry.reg' ZARN_LANGUAGE=en '" + ZARN_EXECUTABLE +
                                "' --modules '' run.scr >stdout 2>stderr";
    // This is a wait status and not an exit code; callers take it apart with WIFEXITED and
    // WEXITSTATUS.
    status = std::system(command.c_str());
    return zarnReadFile(dir + "/stdout");
}

std::string formCasesProgram()
{
    return std::string(NETBRIDGE_TEST_PROGRAMS) + "/FormCases.dll";
}

TEST(ManagedFormsInZarn, AProgramShowsItsDialogHearsRolloversLoadsAMenuAndPreviews)
{
    const std::string dir = zarnTestTempDir() + "/forms-zarn";
    int status = 0;
    // The empty lines are part of the input: they end LINE and the selection, and a missing one
    // would make the next command name an answer to the prompt still open.
    const std::string out = runZarn(dir,
                                    "NETLOAD\n" + formCasesProgram() + "\n"
                                    "LINE 0,0 100,0\n\nCIRCLE 50,50 10\n"
                                    "FORMDIALOG\n"
                                    "ROLLOVERS\n50,0\n60,50\n\n"
                                    "MENULOAD\ntools.mnu\nMENUUNLOAD\ntools.mnu\n"
                                    "PREVIEW 64 48\npreview.png\n",
                                    true, status);
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first. The
    // child's errors are added to the failure message.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/stderr") << out;
    for (const char* shown : {"Dialog OK shown 1 border FixedDialog visible False",
                              "Rollovers Line,Circle selected OK 2", "Unloaded True", "Preview 64x48 Format32bppRgb"})
        EXPECT_NE(out.find(shown), std::string::npos) << shown << "\n" << out;
    // Six characters cover "64x48" and its newline, so this checks the size and leaves the pixel's
    // own result aside.
    EXPECT_EQ(readPicture(dir, "preview.png", "(32,24)").substr(0, 6), "64x48\n");
}

TEST(ManagedFormsInZarn, WithoutADisplayAFormIsRefusedClearlyAndZarnGoesOn)
{
    const std::string dir = zarnTestTempDir() + "/forms-no-display";
    int status = 0;
    const std::string out = runZarn(dir,
                                    "NETLOAD\n" + formCasesProgram() + "\n"
                                    "FORMDIALOG\nFORMDIALOG\n"
                                    "LINE 0,0 100,0\n\nPREVIEW 64 48\npreview.png\n",
                                    false, status);
    // The commands that could not show their form failed the run.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << zarnReadFile(dir + "/stderr") << out;
    EXPECT_EQ(zarnReadFile(dir + "/stderr"),
              "zarn: exit status 1: the command FORMDIALOG of a .NET program failed (line 3) and 1 more.\n");
    const std::string refused =
        "Command: FORMDIALOG\nCould not open display (X-Server required. Check your DISPLAY environment variable)\n";
    const size_t first = out.find(refused);
    EXPECT_NE(first, std::string::npos) << "WinForms' own reason, on its own\n" << out;
    // The search restarts one character past the first hit, so it needs a second occurrence.
    EXPECT_NE(out.find(refused, first + 1), std::string::npos) << "and again the second time\n" << out;
    // .NET wraps an error in a static constructor in this exception and throws it again at later
    // uses of the type. Its absence shows that the user gets the reason inside it, the second time
    // too.
    EXPECT_EQ(out.find("TypeInitializationException"), std::string::npos) << out;
    EXPECT_EQ(out.find("Dialog OK"), std::string::npos) << out;
    EXPECT_NE(out.find("Preview 64x48"), std::string::npos) << "pictures need no display\n" << out;
}

}  // namespace
