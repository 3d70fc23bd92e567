// Palette sets of programs (tests/data/WindowCases.cs): their palettes and
// events, docking and showing, and their layout file, read back by
// Python's XML parser.
#include "ManagedHostTest.h"

#include <testing/Python.h>
#include <host/ContextMenus.h>
#include <host/DropTargets.h>
#include <host/StatusBar.h>
#include <host/ui/MainFrame.h>
#include <win32/Utf16.h>

#include <host/PickerDialogs.h>
#include <host/ViewportStyles.h>

#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>

#include <mfc/Menu.h>
#include <mfc/ScriptLines.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Starts a test with no profile folder, no open palette set and an empty event log, so a layout
// file found later was written by that test or by a set it closed. The tests drive the program
// through lisp(), which returns the printed result, quotes included, and then look at the file
// from outside.
class ManagedWindows : public ManagedPrograms {
protected:
    void SetUp() override
    {
        // The quotes keep a folder with spaces in it one word for the shell.
        std::system(("rm -rf '" + profileFolder() + "'").c_str());
        lisp(L"(pal-close)");
        // Reading the log also empties it. The tests lean on this: they call it once to drop
        // earlier events and again to see only what the step between raised.
        lisp(L"(pal-log)");
    }
    void TearDown() override { lisp(L"(pal-close)"); }

    // ZARN_APPDATA must be set, since a std::string can't be built from the null pointer getenv
    // gives for an unknown name.
    static std::string profileFolder() { return std::string(std::getenv("ZARN_APPDATA")) + "/Support/Profiles/ZARN"; }
    static std::string layoutFile() { return profileFolder() + "/Profile.aws"; }

    static void writeLayout(const std::string& text)
    {
        // SetUp removed the folder, and an ofstream makes no directories; without this the text
        // would be lost silently.
        std::system(("mkdir -p '" + profileFolder() + "'").c_str());
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before the next lisp() call can read it.
        std::ofstream(layoutFile()) << text;
    }
    // A file that does not exist reads as an empty string, which a test below uses to show that
    // nothing was written.
    static std::string readLayout()
    {
        std::ifstream file(layoutFile());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The layout file as Python's parser reads it: each element's path from
    // the root and its CLSID, one a line.
    static std::string parsedLayout()
    {
        // Walks depth first, parent before children, so the lines follow the order of the file.
        // Tags keep their case, and XML comments do not appear because ElementTree's parser drops
        // them.
        const std::string script =
            "import sys, xml.etree.ElementTree as T\n"
            "def walk(e, path):\n"
            "    path = path + '/' + e.tag\n"
            "    print(path + (' ' + e.get('CLSID') if e.get('CLSID') else ''))\n"
            "    for c in e: walk(c, path)\n"
            "walk(T.parse(sys.argv[1]).getroot(), '')\n";
        // The script lies beside the profile folder, not in it. The path goes through "..", so the
        // folder must already exist, as it does once a set has saved its layout.
        const std::string scriptFile = profileFolder() + "/../walk.py";
        std::ofstream(scriptFile) << script;
        // Python's errors join the output, so a file that does not parse shows its reason in the
        // failed expectation.
        const std::string command = ztesting::python3() + " '" + scriptFile + "' '" + layoutFile() + "' 2>&1";
        std::string output;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            // A line longer than 511 characters comes in pieces, which the appending puts together
            // again.
            while (fgets(buffer, sizeof buffer, pipe))
                output += buffer;
            pclose(pipe);
        }
        return output;
    }
};

// Written in lower case without braces; the layout file holds it with braces, and one test stores
// it there in upper case to check that the match ignores case.
const wchar_t* const kFirst = L"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
const wchar_t* const kSecond = L"11111111-2222-3333-4444-555555555555";

TEST_F(ManagedWindows, PalettesHoldTheirControlsAndActivationIsReported)
{
    EXPECT_EQ(lisp(L"(pal-make \"Tools\")"), L"\"Tools\"");
    EXPECT_EQ(lisp(L"(pal-add \"Shapes\")"), L"\"1 active Shapes, control 300x300 area 300x300 of Tools\"");
    EXPECT_EQ(lisp(L"(pal-add \"Colours\")"), L"\"2 active Shapes,Colours, control 300x300 area 300x300 of Tools\"");

    lisp(L"(pal-log)");
    lisp(L"(pal-activate 0)");
    // The palette added last had become the active one, hence "from Colours".
    EXPECT_EQ(lisp(L"(pal-log)"), L"\"activated Shapes from Colours\"");
    lisp(L"(pal-activate 0)");
    EXPECT_EQ(lisp(L"(pal-log)"), L"\"activated Shapes from Shapes\"") << "the active palette again";

    EXPECT_EQ(lisp(L"(pal-collection)"),
              L"\"Shapes Colours | InvalidOperationException ArgumentNullException ArgumentOutOfRangeException "
              L"NotImplementedException\"");
    // With two palettes the indexes are 0 and 1, so 2 is just past the end: it throws and the
    // count stays 2. Removing index 0 then leaves 1.
    EXPECT_EQ(lisp(L"(pal-remove 2)"), L"\"InvalidOperationException 2\"");
    EXPECT_EQ(lisp(L"(pal-remove 0)"), L"\"ok 1\"");
}

// Without an argument the values are read as they stand; with one they are set first, the argument
// being the opacity, and read back.
TEST_F(ManagedWindows, ValuesAreKeptByTheHostPaletteSet)
{
    lisp(L"(pal-make \"Tools\")");
    EXPECT_EQ(lisp(L"(pal-values)"), L"\"style 46 opacity 100 title Left rollup False focus False name Tools\"");
    EXPECT_EQ(lisp(L"(pal-values 60)"), L"\"style 24 opacity 60 title Right rollup True focus True name Renamed\"");
    EXPECT_EQ(lisp(L"(win-main)"), L"\"scale 1 1\"");
    // The length is the argument plus three fixed characters: 5000 gives 5003 and 0 gives 3. A
    // reader with a short fixed buffer would fail the first.
    EXPECT_EQ(lisp(L"(win-long-text 5000)"), L"5003") << "a window's text is read whole";
    EXPECT_EQ(lisp(L"(win-long-text 0)"), L"3");
}

TEST_F(ManagedWindows, TheApplicationHandsOutItsWindowsAndStatusBar)
{
    // The expected words come from the host itself, so the test holds whether or not it runs with
    // a main window or frame.
    const std::wstring frame = kvedGetZarnFrame() ? L"True" : L"none";
    const std::wstring main = kvedGetZarnWinApp() && kvedGetZarnWinApp()->m_pMainWnd ? L"True" : L"none";
    EXPECT_EQ(lisp(L"(win-app)"),
              L"\"main " + main + L", frame " + frame + L", bars True, pixel 7 -3 size 12 4\"")
        << "the sizes in units are cut to whole pixels";
}

TEST_F(ManagedWindows, ShowingDocksByDefaultAndRaisesTheStateEvents)
{
    lisp(L"(pal-make \"Tools\")");
    // Shown where no screen is, a palette set says how to drive it.
    EXPECT_EQ(lisp(L"(pal-visible 1)"), L"Palette \"Tools\" opened; with no screen to show it, drive it with PALETTE (its title or 0).\n" L"\"shown dock 4096 anchored True\"");
    // Kept in a variable because reading empties the log, and two expectations need the same text.
    const std::wstring shown = lisp(L"(pal-log)");
    EXPECT_NE(shown.find(L"state Show"), std::wstring::npos) << shown;
    EXPECT_EQ(shown.find(L"ThemeChange"), std::wstring::npos);
    EXPECT_EQ(lisp(L"(pal-visible 0)"), L"\"hidden dock 4096 anchored True\"");
    EXPECT_NE(lisp(L"(pal-log)").find(L"state Hide"), std::wstring::npos);

    // Both sides enabled: docking stays where it was, on the left.
    EXPECT_EQ(lisp(L"(pal-dock 20480)"), L"\"4096\"");
    // Shown where no screen is, a palette set says how to drive it.
    EXPECT_EQ(lisp(L"(pal-visible 1)"), L"Palette \"Tools\" opened; with no screen to show it, drive it with PALETTE (its title or 0).\n" L"\"shown dock 4096 anchored True\"");
    // Docked, the frame gives the height: the width is the set's.
    EXPECT_EQ(lisp(L"(pal-size 240 400)").substr(0, 5), L"\"240x");
    // Drops the events of showing and sizing, so that "destroy" is seen to be all that closing
    // raises.
    lisp(L"(pal-log)");
    lisp(L"(pal-close)");
    EXPECT_EQ(lisp(L"(pal-log)"), L"\"destroy\"");
}

// The layout is read after pal-close, as closing is when a set saves. SetUp removed the folder, so
// the first save has to make the folder, the file and the chain of elements down to Tool.
TEST_F(ManagedWindows, TheLayoutFileIsMadeAndKeepsOneEntryPerSet)
{
    lisp(L"(pal-make \"First\" \"" + std::wstring(kFirst) + L"\")");
    lisp(L"(pal-close)");
    EXPECT_EQ(parsedLayout(), "/Profile\n/Profile/StorageRoot\n/Profile/StorageRoot/AcApData\n"
                              "/Profile/StorageRoot/AcApData/AdUiTools\n"
                              "/Profile/StorageRoot/AcApData/AdUiTools/ToolsInfo\n"
                              "/Profile/StorageRoot/AcApData/AdUiTools/ToolsInfo/Tool "
                              "{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}\n");

    lisp(L"(pal-make \"Second\" \"" + std::wstring(kSecond) + L"\")");
    lisp(L"(pal-close)");
    // Opens and closes the first set a second time, after the second set has its entry, to show
    // that its old entry is reused.
    lisp(L"(pal-make \"First\" \"" + std::wstring(kFirst) + L"\")");
    lisp(L"(pal-close)");
    const std::string parsed = parsedLayout();
    // The text looked for spans two lines, so it proves the order as well: the first set's entry
    // keeps its place directly before the second's.
    EXPECT_NE(parsed.find("Tool {0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}\n"
                          "/Profile/StorageRoot/AcApData/AdUiTools/ToolsInfo/Tool "
                          "{11111111-2222-3333-4444-555555555555}\n"),
              std::string::npos)
        << parsed;
    // Searches on from one past the first hit. If there were no hit at all, npos + 1 would wrap to
    // 0 and this would pass too, so it relies on the expectation before it.
    EXPECT_EQ(parsed.find("Tool {0f1e", parsed.find("Tool {0f1e") + 1), std::string::npos) << "one entry per set";
}

TEST_F(ManagedWindows, ASavedFloatingEntryIsFoundWhateverItsCaseAndRestored)
{
    // Both the element name and the CLSID are in upper case, unlike what a set writes itself.
    writeLayout("<Profile><StorageRoot><AcApData><AdUiTools><ToolsInfo>"
                "<!-- kept --><TOOL CLSID=\"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}\" Floating=\"1\" "
                "FloatingRect=\"100,120,340,520\" Opacity=\"70\"><Program Data=\"x\"/></TOOL>"
                "</ToolsInfo></AdUiTools></AcApData></StorageRoot></Profile>");
    lisp(L"(pal-make \"First\" \"" + std::wstring(kFirst) + L"\")");
    // Opacity 70, where a new set has 100, shows that the entry was found and read.
    EXPECT_EQ(lisp(L"(pal-values)"), L"\"style 46 opacity 70 title Left rollup False focus False name First\"");
    EXPECT_EQ(lisp(L"(pal-visible 1)"),
              L"Palette \"First\" opened; with no screen to show it, drive it with PALETTE (its title or 0).\n"
              L"\"shown dock 0 anchored False\"")
        << "floats again";
    // Floating, the set decides both width and height; docked, only its width is its own.
    EXPECT_EQ(lisp(L"(pal-size 200 300)"), L"\"200x300 di 200x300\"");
    lisp(L"(pal-close)");
    // The saved text shows that the entry was updated within the old file: the comment beside it
    // survives, while the CLSID is now in lower case.
    const std::string text = readLayout();
    EXPECT_NE(text.find("<!-- kept -->"), std::string::npos) << text;
    EXPECT_EQ(text.find("<Program"), std::string::npos) << "the entry is emptied before the set saves into it";
    EXPECT_NE(text.find("CLSID=\"{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}\""), std::string::npos) << text;
    EXPECT_NE(text.find("Floating=\"1\""), std::string::npos) << text;
}

TEST_F(ManagedWindows, AFileThatDoesNotParseOrAProgramThatSavesItselfLeavesTheFileAlone)
{
    writeLayout("<Profile><StorageRoot>");
    lisp(L"(pal-make \"First\" \"" + std::wstring(kFirst) + L"\")");
    lisp(L"(pal-close)");
    // The unclosed elements are still there to the letter: a file that can't be read is not
    // replaced by a new one.
    EXPECT_EQ(readLayout(), "<Profile><StorageRoot>");

    // Begins again without a file, so that the broken one can't be the reason why nothing is
    // written.
    std::system(("rm -rf '" + profileFolder() + "'").c_str());
    lisp(L"(pal-make \"First\" \"" + std::wstring(kFirst) + L"\")");
    // Has to come before pal-close, where the set would otherwise save its entry.
    lisp(L"(pal-persist-events)");
    lisp(L"(pal-close)");
    EXPECT_EQ(readLayout(), "");
}

TEST_F(ManagedWindows, ALayoutFileFetchesNothingFromOutside)
{
    // The external document type is not fetched (it does not exist): the entry still reads.
    writeLayout("<!DOCTYPE Profile SYSTEM \"missing.dtd\"><Profile><StorageRoot><AcApData><AdUiTools>"
                "<ToolsInfo><Tool CLSID=\"{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}\" Opacity=\"70\"/></ToolsInfo>"
                "</AdUiTools></AcApData></StorageRoot></Profile>");
    lisp(L"(pal-make \"First\" \"" + std::wstring(kFirst) + L"\")");
    // Opacity 70 and not 100: the missing document type did not stop the entry from being read.
    EXPECT_EQ(lisp(L"(pal-values)"), L"\"style 46 opacity 70 title Left rollup False focus False name First\"");
}

TEST_F(ManagedWindows, ConfigurationSectionsReadAndWriteTheElement)
{
    EXPECT_EQ(lisp(L"(xml-section)"), L"\"String 240 | fallback True | True False | False False False\"");
}

}  // namespace

namespace {

// Ends the program's use of the status bar after a test, because the tests count panes and tray
// items exactly.
class ManagedStatusBar : public ManagedPrograms {
protected:
    void TearDown() override { lisp(L"(status-end)"); }
};

TEST_F(ManagedStatusBar, PanesAreAddedInOrderAndIndexErrorsAreThrown)
{
    EXPECT_EQ(lisp(L"(status-panes)"),
              L"\"PopOut 5 | ABC 1 True | ArgumentOutOfRangeException ArgumentOutOfRangeException "
              L"InvalidOperationException InvalidOperationException -1 InvalidOperationException\"");
    KvApStatusBar* bar = kvapStatusBar();
    // Asserted, not just expected, as the lines below index into the panes.
    ASSERT_EQ(bar->GetPaneCount(), 3);
    EXPECT_EQ(bar->GetPane(2)->GetText(), L"C");

    // A pane the program made hears its clicks.
    bar->GetPane(1)->OnLButtonDown(0, CPoint(4, 5));
    EXPECT_EQ(lisp(L"(status-log)"), L"\"B Left at 4,5\"");
    EXPECT_EQ(lisp(L"(status-remove)"), L"\"1 C 0\"");
    // The log gives the order of removal: B from the middle, then A, then C, which leaves the bar
    // empty.
    EXPECT_EQ(lisp(L"(status-log)"), L"\"B deleted; A deleted; C deleted\"");
    EXPECT_EQ(bar->GetPaneCount(), 0);
    EXPECT_EQ(lisp(L"(status-default)"), L"\"SNAP True True\"");
}

TEST_F(ManagedStatusBar, TrayItemsHearClicksAndBubblesTellHowTheyClosed)
{
    EXPECT_EQ(lisp(L"(status-tray)"), L"\"2 1 1 Sync True True 0\"") << "RemoveAt takes the tray item, not a pane";
    lisp(L"(status-log)");
    KvApStatusBar* bar = kvapStatusBar();
    ASSERT_EQ(bar->GetTrayItemCount(), 1);
    // This pointer is used to the end of the test, so no step below may remove the tray item.
    KvTrayItem* tray = bar->GetTrayItem(0);
    tray->OnRButtonDown(0, CPoint(1, 2));
    tray->OnLButtonDblClk(0, CPoint(3, 4));
    EXPECT_EQ(lisp(L"(status-log)"), L"\"tray Right at 1,2; tray Left double at 3,4\"");

    EXPECT_EQ(lisp(L"(status-bubble)"), L"\"Done Sheets published Information\"");
    ASSERT_EQ(tray->bubbles().size(), 1u);
    EXPECT_EQ(tray->bubbles()[0]->title, L"Done");
    // The host closes the bubble with reason 4, which the program hears as TimedOut.
    tray->closeBubble(tray->bubbles()[0], 4);
    EXPECT_EQ(lisp(L"(status-log)"), L"\"bubble TimedOut\"");
    lisp(L"(status-dispose-bubble)");
    EXPECT_EQ(lisp(L"(status-log)"), L"\"\"") << "no close follows disposal";

    // Disposed while it shows: the tray item forgets it.
    lisp(L"(status-bubble)");
    lisp(L"(status-dispose-bubble)");
    EXPECT_TRUE(tray->bubbles().empty());
    lisp(L"(status-bubble)");
    lisp(L"(status-close-bubbles)");
    EXPECT_EQ(lisp(L"(status-log)"), L"\"bubble ClosedByUser\"");
    lisp(L"(status-dispose-bubble)");
}

}  // namespace

namespace {

// Takes the program's menus from the host and drops unread script lines, which the next menu shown
// would otherwise take as its answer.
class ManagedMenus : public ManagedPrograms {
protected:
    void TearDown() override
    {
        lisp(L"(menu-end)");
        zarnClearScriptLines();
    }
};

// An item of the menu at the position: "TEXT id STATE" or "TEXT popup STATE".
std::string menuItem(HMENU menu, int position)
{
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
    const std::wstring wide(text);
    // For a pop-up, GetMenuState puts the number of its items in the high byte and the flags in
    // the low one: 275 is 1 * 256 + 19, and 19 is MF_POPUP 16, MF_DISABLED 2 and MF_GRAYED 1. The
    // 11 of Three is MF_CHECKED 8 with the same 2 and 1.
    const UINT state = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    // GetMenuItemID gives no usable id for a pop-up, so the submenu is asked for first.
    const std::string id = GetSubMenu(menu, position) ? "popup" : std::to_string(GetMenuItemID(menu, position));
    return zarnToUtf8(wide) + " " + id + " " + std::to_string(state);
}

TEST_F(ManagedMenus, TheTreeBecomesAPopupMenuWithIdsFrom2025)
{
    EXPECT_EQ(lisp(L"(menu-default)"), L"\"6 -1 ArgumentOutOfRangeException\"");
    const auto menus = zarnContextMenus();
    ASSERT_EQ(menus.size(), 1u) << "registered twice, held once";
    EXPECT_EQ(menus[0].title, L"Tools");

    // The context returns a pointer to the menu handle, not the handle itself. Ids run depth first
    // through the tree: Inner gets 2028 before Leafy gets 2029, and the pop-up More takes none.
    HMENU menu = *static_cast<HMENU*>(menus[0].context->getMenuContext(nullptr, OdArray<OdDbObjectId>()));
    ASSERT_EQ(GetMenuItemCount(menu), 5);
    EXPECT_EQ(menuItem(menu, 0), "One 2025 0");
    EXPECT_EQ(menuItem(menu, 1), "Two 2026 0") << "the hidden item takes no id";
    EXPECT_EQ(menuItem(menu, 2), "Three 2027 11");
    EXPECT_EQ(menuItem(menu, 3), "More popup 275") << "one item; a greyed pop-up";
    EXPECT_EQ(menuItem(GetSubMenu(menu, 3), 0), "Inner 2028 0");
    EXPECT_EQ(menuItem(menu, 4), "Leafy 2029 0") << "no sub-items: a leaf";

    // The host's right click: the program's menu under its title, Two picked.
    zarnQueueScriptLines(L"102026");
    EXPECT_EQ(zarnShowContextMenu(nullptr), 2026u);
    EXPECT_EQ(lisp(L"(menu-log)"), L"\"popup; click Two\"");
    // A line of 0 closes the menu without a choice, whereas 102026 above is 100000 plus the id
    // picked.
    zarnQueueScriptLines(L"0");
    zarnShowContextMenu(nullptr);
    EXPECT_EQ(lisp(L"(menu-log)"), L"\"popup\"") << "dismissed: no click";
}

TEST_F(ManagedMenus, ObjectMenusShowForTheirClassAndGoWhenRemovedOrDisposed)
{
    EXPECT_EQ(lisp(L"(menu-lines)"), L"\"OdDbLine\"");
    zarnQueueScriptLines(L"102025");
    // Ids start at 2025 again for this menu, so an id has a meaning only within the menu it was
    // shown in.
    EXPECT_EQ(zarnShowContextMenu(OdDbLine::desc()), 2025u);
    EXPECT_EQ(lisp(L"(menu-log)"), L"\"click Measure\"");
    lisp(L"(menu-default)");
    EXPECT_EQ(zarnContextMenus().size(), 2u);
    // TearDown calls menu-end again, so it must bear being called with nothing registered.
    EXPECT_EQ(lisp(L"(menu-end)"), L"\"ended\"");
    EXPECT_TRUE(zarnContextMenus().empty()) << "no freed context stays with the host";
}

}  // namespace

namespace {

class ManagedDialogs : public ManagedPrograms {
protected:
    void TearDown() override
    {
        // Counted before the clearing below, which would hide a line that no dialog read. The last
        // check finds database objects that a dialog left open.
        EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "a dialog left its line";
        zarnClearScriptLines();
        EXPECT_EQ(kvDocManagerPtr()->curDocument()->database()->numOpenObjects(), 0);
    }
};

TEST_F(ManagedDialogs, TheColourDialogStoresTheChoiceByItsKind)
{
    // A call shows the dialog twice, so lines holds two answers. Cancelling keeps the colour
    // chosen before. The first argument arrives as tabs, 7 when absent, and a second of 0 turns
    // byBlockByLayer off.
    const struct {
        const wchar_t* call;
        const wchar_t* lines;
        const wchar_t* answer;
        int tabs;
        bool byBlockByLayer;
    } cases[] = {
        {L"(dlg-color)", L"bylayer\ncancel", L"\"OK ByLayer 256 | Cancel ByLayer 256\"", 7, true},
        {L"(dlg-color 1)", L"1\nbyblock", L"\"OK ByAci 1 | OK ByBlock 0\"", 1, true},
        {L"(dlg-color 2 0)", L"10,20,30\ncancel", L"\"OK rgb 10,20,30 | Cancel rgb 10,20,30\"", 2, false},
    };
    for (const auto& each : cases) {
        zarnQueueScriptLines(each.lines);
        EXPECT_EQ(lisp(each.call), each.answer) << each.call;
        EXPECT_EQ(zarnLastPickerCall().picker, L"colour");
        EXPECT_EQ(zarnLastPickerCall().tabs, each.tabs) << each.call;
        EXPECT_EQ(zarnLastPickerCall().byBlockByLayer, each.byBlockByLayer) << each.call;
    }
}

TEST_F(ManagedDialogs, ByLayerShowsTheCurrentLayersColour)
{
    OdDbDatabase* database = kvDocManagerPtr()->curDocument()->database();
    {
        // The inner scope closes the layer record before the dialog needs it; the pointer would
        // otherwise keep it open for write.
        OdDbLayerTableRecordPtr layer = database->getCLAYER().openObject(OdDb::kForWrite);
        layer->setColor(OdCmColor::fromIndex(5));
    }
    zarnQueueScriptLines(L"cancel\ncancel");
    EXPECT_EQ(lisp(L"(dlg-color)"), L"\"Cancel none | Cancel none\"");
    EXPECT_EQ(zarnLastPickerCall().layerColor.colorIndex(), 5);

    // In a layout, as the active viewport overrides it.
    run(L"LAYOUT\nSet\nLayout1\nMVIEW\n10,10\n100,100\nSETVAR\nCVPORT\n2");
    const OdDbObjectId viewport = kvedActiveViewportId();
    ASSERT_FALSE(viewport.isNull());
    {
        OdDbLayerTableRecordPtr layer = database->getCLAYER().openObject(OdDb::kForWrite);
        // Overrides the colour in this viewport only. The layer's own colour stays 5, so the 6
        // below can come only from the override.
        ASSERT_EQ(layer->setColor(OdCmColor::fromIndex(6), viewport), eOk);
    }
    zarnQueueScriptLines(L"cancel\ncancel");
    lisp(L"(dlg-color)");
    EXPECT_EQ(zarnLastPickerCall().layerColor.colorIndex(), 6);
    run(L"LAYOUT\nSet\nModel");
    EXPECT_TRUE(database->tilemode());
}

TEST_F(ManagedDialogs, PickersOpenOnTheDrawingsCurrentValues)
{
    OdDbDatabase* database = kvDocManagerPtr()->curDocument()->database();
    zarnQueueScriptLines(L"Continuous");
    EXPECT_EQ(lisp(L"(dlg-linetype)"), L"\"OK chosen\"");
    EXPECT_EQ(zarnLastPickerCall().initialId, database->getCELTYPE()) << "not the program's Linetype";
    zarnQueueScriptLines(L"cancel");
    EXPECT_EQ(lisp(L"(dlg-linetype)"), L"\"Cancel unchanged\"");

    zarnQueueScriptLines(L"0.25");
    EXPECT_EQ(lisp(L"(dlg-lineweight)"), L"\"ByLineWeightDefault OK LineWeight025\"");
    // The program's own value was ByLineWeightDefault; the -1 shows that the dialog opened on the
    // drawing's value instead.
    EXPECT_EQ(zarnLastPickerCall().initialWeight, -1) << "CELWEIGHT";

    zarnQueueScriptLines(L"Thin Lines");
    EXPECT_EQ(lisp(L"(dlg-plotstyle)"), L"\"OK Thin Lines\"");
    EXPECT_FALSE(zarnLastPickerCall().byBlockByLayer);
}

TEST_F(ManagedDialogs, FileDialogsGiveTheChosenFilesAndTheSaveBit)
{
    zarnQueueScriptLines(L"C:\\plans\\a.dwg|C:\\plans\\b.dwg");
    // The queued line separates files with a bar. The answer gives the first file, then the whole
    // list joined by semicolons, with backslashes doubled by LISP's printing.
    EXPECT_EQ(lisp(L"(dlg-open)"), L"\"OK C:\\\\plans\\\\a.dwg C:\\\\plans\\\\a.dwg;C:\\\\plans\\\\b.dwg\"");
    EXPECT_EQ(zarnLastPickerCall().flags, 0x1000);
    zarnQueueScriptLines(L"cancel");
    EXPECT_EQ(lisp(L"(dlg-open)"), L"\"Cancel null null\"");

    // Many long names: every one arrives.
    std::wstring many;
    // A path has 9 + 200 + 4 = 213 characters, so the whole line has over 85,000. The letter comes
    // round after 26 files, so names repeat, and the count of 400 shows that repeats are kept.
    for (int i = 0; i < 400; ++i)
        many += (i ? L"|C:\\plans\\" : L"C:\\plans\\") + std::wstring(200, L'a' + i % 26) + L".dwg";
    zarnQueueScriptLines(many.c_str());
    EXPECT_EQ(lisp(L"(dlg-open-count)"), L"\"OK 400 213\"");

    zarnQueueScriptLines(L"C:\\out\\plan.dxf");
    EXPECT_EQ(lisp(L"(dlg-save)"), L"\"OK C:\\\\out\\\\plan.dxf\"");
    EXPECT_EQ(zarnLastPickerCall().flags, 0x21);
    EXPECT_EQ(zarnLastPickerCall().initialText, L"Export");
}

}  // namespace

namespace {

// What the program's drag does: the pointer enters at (10, 20), moves with
// Control held to (30, 40), then drops or leaves; the last answers kept.
ZarnDragResult g_lastDrag;
// Gets one entry per drag, the number of targets registered while it ran.
std::vector<size_t> g_targetsDuringDrag;

}  // namespace

// Exported under its plain C name, outside the unnamed namespace, so that the managed program can
// find it in the test binary.
extern "C" __attribute__((visibility("default"))) void netwinTestDrag(int drop)
{
    // Recorded before anything can return early, so a drag without clipboard data is still
    // counted.
    g_targetsDuringDrag.push_back(zarnDropTargets().size());
    IDataObject* data = nullptr;
    if (OleGetClipboard(&data) != S_OK)
        return;
    // The second step's keys are MK_LBUTTON 1 and MK_CONTROL 8, the "keys 9" the target reports.
    g_lastDrag = zarnDragOverDrawing(data, {{MK_LBUTTON, CPoint(10, 20)}, {MK_LBUTTON | MK_CONTROL, CPoint(30, 40)}},
                                     drop != 0);
    // OleGetClipboard handed over a reference, which is given back here.
    data->Release();
}

namespace {

class ManagedDrops : public ManagedPrograms {
protected:
    void SetUp() override
    {
        g_targetsDuringDrag.clear();
        putOnClipboard(L"Block A");
    }
    static void putOnClipboard(const std::wstring& text)
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        // The size includes the terminating null, which CF_UNICODETEXT needs to mark the end of
        // the text.
        const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        // From here the clipboard owns the memory, so it is not freed. It has to be movable
        // memory, and unlocked by now.
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
    }
    void TearDown() override { EXPECT_TRUE(zarnDropTargets().empty()) << "a drop target outlived its drag"; }
};

TEST_F(ManagedDrops, TheTargetHearsTheDragWithTheEffectOfTheKeys)
{
    // The first argument chooses between dropping and leaving. The left button alone proposes
    // Move, with Control it is Copy, and the drop itself reports None and keys 0.
    EXPECT_EQ(lisp(L"(drop-drag 1 0 0)"),
              L"\"enter Move keys 1 at 10,20 allowed Copy, Move text Block A; "
              L"over Copy keys 9 at 30,40 allowed Copy, Move text Block A; "
              L"drop None keys 0 at 30,40 allowed Copy, Move text Block A\"");
    EXPECT_EQ(g_targetsDuringDrag, (std::vector<size_t>{1}));
    EXPECT_EQ(g_lastDrag.effect, static_cast<DROPEFFECT>(DROPEFFECT_COPY)) << "what the handler set is not used";
    EXPECT_TRUE(g_lastDrag.dropped);

    EXPECT_EQ(lisp(L"(drop-drag 0 0 0)").substr(0, 7), L"\"enter ");
    EXPECT_NE(lisp(L"(drop-drag 0 0 0)").find(L"; leave\""), std::wstring::npos);
}

TEST_F(ManagedDrops, ALongTextArrivesWhole)
{
    putOnClipboard(std::wstring(9000, L'x') + L"end");
    EXPECT_EQ(lisp(L"(drop-measure)"), L"\"dropped 9003 whole\"");
}

TEST_F(ManagedDrops, ATargetThatOverridesNothingTakesTheDropAndAFailedDragUnregisters)
{
    // The log is empty as the target overrides nothing, yet the drop is still taken, as a copy.
    EXPECT_EQ(lisp(L"(drop-drag 1 0 1)"), L"\"\"");
    EXPECT_EQ(g_lastDrag.effect, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_TRUE(g_lastDrag.dropped);

    EXPECT_EQ(lisp(L"(drop-drag 1 1 1)"), L"\"threw InvalidOperationException\"");
    // One target in both drags: the first drag's was gone before the second began. TearDown checks
    // that the drag that threw removed its own as well.
    EXPECT_EQ(g_targetsDuringDrag, (std::vector<size_t>{1, 1}));
}

}  // namespace
