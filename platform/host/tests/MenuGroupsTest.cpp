// Partial menus: groups loaded from menu files in their text form, their
// pull-downs and sub-menus, picks that run an item's macro at the next
// "Command: ", and the refusals with their messages.
#include "HostTestSupport.h"

#include <host/MenuGroups.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbCircle.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbObjectIterator.h>

#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>

#include <win32/Utf16.h>

namespace {

// Keeps the menu files of one test in a folder of its own. The loaded groups are reached through
// free functions and not through the fixture, so they are cleared both before and after each test;
// a group left behind would make the next load of DrawTools a refused duplicate.
class MenuGroupsTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        zarnClearMenuGroups();
        m_folder = zarnTestTempDir() + "/menu-groups";
        // The folder is removed before it is made, so files written by an earlier run cannot be
        // taken for those of this test.
        std::system(("rm -rf '" + m_folder + "' && mkdir -p '" + m_folder + "'").c_str());
    }
    void TearDown() override
    {
        // Cleared while the host of the test still stands, before the base class takes it down.
        zarnClearMenuGroups();
        HostTest::TearDown();
    }

    // Puts the bytes into the test's folder and returns the full path in wide characters, the form
    // the load and unload calls take. A failed write is reported, but the path comes back all the
    // same, so the load that follows fails too.
    std::wstring write(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_folder + "/" + name;
        EXPECT_TRUE(zarnWriteFile(path, bytes));
        return zarnFromUtf8(path);
    }

    std::string m_folder;
};

// In POP1 the first label after the alias line, "&Draw", becomes the title of the pull-down and
// not an item. "->" opens a sub-menu, and each "<-" before a label closes one level after that
// item. "Last" carries two, so it ends both Deeper and Arcs, and "After" is back at the level of
// "Circle". The tests below count on this nesting.
const char* const kDrawMenu =
    "// The drawing tools\r\n"
    "***MENUGROUP=DrawTools\r\n"
    "***TOOLBARS\r\n"
    "[_Toolbar(\"Draw\", _Top, _Show, 0, 0, 1)]\r\n"
    "***POP1\r\n"
    "**DRAW\r\n"
    "ID_Draw [&Draw]\r\n"
    "ID_Circle [&Circle]^C^C_CIRCLE;5,5;1\r\n"
    "[--]\r\n"
    "[->Arcs]\r\n"
    "  [Three points]^C^C_ARC\r\n"
    "  [->Deeper]\r\n"
    "    [<-<-Last]^C^C_LINE\r\n"
    "[After]^C^C_REDRAW\r\n"
    "***POP2\r\n"
    "[Edit]\r\n"
    "[Erase]^C^C_ERASE\r\n";

TEST_F(MenuGroupsTest, AMenuFileLoadsItsGroupsPullDownsAndSubMenus)
{
    ASSERT_EQ(kvedLoadPartialMenu(write("draw.mnu", kDrawMenu).c_str()), RTNORM);
    ASSERT_EQ(zarnMenuGroups().size(), 1u);
    const ZarnMenuGroup& group = zarnMenuGroups()[0];
    EXPECT_EQ(group.name, L"DrawTools");
    // The size is asserted and not just expected, because the lines below index into the list.
    ASSERT_EQ(group.menus.size(), 2u) << "the toolbar section is passed over";
    const ZarnPartialMenuItem& draw = group.menus[0];
    EXPECT_EQ(draw.label, L"&Draw");
    // Circle, the separator, Arcs and After: a sub-menu counts as one item of its parent, and the
    // title is not among them.
    ASSERT_EQ(draw.items.size(), 4u);
    EXPECT_EQ(draw.items[0].tag, L"ID_Circle");
    EXPECT_EQ(draw.items[0].macro, L"^C^C_CIRCLE;5,5;1");
    EXPECT_TRUE(draw.items[1].separator);
    const ZarnPartialMenuItem& arcs = draw.items[2];
    EXPECT_EQ(arcs.label, L"Arcs");
    // Three points and Deeper; Last sits one level further down.
    ASSERT_EQ(arcs.items.size(), 2u);
    ASSERT_EQ(arcs.items[1].items.size(), 1u);
    EXPECT_EQ(arcs.items[1].items[0].label, L"Last") << "\"<-<-\" closes both sub-menus";
    EXPECT_EQ(draw.items[3].label, L"After");
    EXPECT_EQ(group.menus[1].label, L"Edit");
}

TEST_F(MenuGroupsTest, APickRunsTheItemsMacroAtTheNextCommandPrompt)
{
    ASSERT_EQ(kvedLoadPartialMenu(write("draw.mnu", kDrawMenu).c_str()), RTNORM);
    // The group is found although its case differs from "DrawTools" in the file, and each label on
    // the path is compared without its "&", so "Draw" finds "&Draw".
    EXPECT_EQ(zarnPickMenuItem(L"drawtools", {L"Draw", L"Circle"}), RTNORM) << "names without their & marks";
    // The pick itself draws nothing yet; the macro waits for a command prompt, which this run
    // supplies. In "^C^C_CIRCLE;5,5;1" each semicolon stands for Enter, so the command gets the
    // centre 5,5 and then the radius 1.
    zarnRunScript();
    OdDbDatabase* db = kvDocManagerPtr()->curDocument()->database();
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
    int circles = 0;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbCirclePtr circle = OdDbCircle::cast(it->objectId().openObject().get());
        // Exact comparison is enough here, since 5 and 1 are held exactly in a double.
        if (!circle.isNull() && circle->center() == OdGePoint3d(5, 5, 0) && circle->radius() == 1)
            ++circles;
    }
    EXPECT_EQ(circles, 1) << transcript();

    // Three ways for a pick to fail: the path ends at a sub-menu, its last label is unknown, or
    // the group is not loaded.
    EXPECT_EQ(zarnPickMenuItem(L"DrawTools", {L"Draw", L"Arcs"}), RTERROR) << "a sub-menu runs nothing";
    EXPECT_EQ(zarnPickMenuItem(L"DrawTools", {L"Draw", L"Nothing"}), RTERROR);
    EXPECT_EQ(zarnPickMenuItem(L"Other", {L"Draw", L"Circle"}), RTERROR);
}

TEST_F(MenuGroupsTest, FilesThatCannotBeLoadedSayWhy)
{
    const std::wstring draw = write("draw.mnu", kDrawMenu);
    ASSERT_EQ(kvedLoadPartialMenu(draw.c_str()), RTNORM);
    // Group names are compared without regard to case, so DRAWTOOLS collides with the loaded
    // DrawTools. The message quotes the name as the refused file spells it.
    EXPECT_EQ(kvedLoadPartialMenu(write("again.mnu", "***MENUGROUP=DRAWTOOLS\n").c_str()), RTERROR);
    EXPECT_TRUE(printed(L"\nMenu group \"DRAWTOOLS\" is loaded already."));
    EXPECT_EQ(kvedLoadPartialMenu(write("nameless.mnu", "***POP1\n[Tools]\n").c_str()), RTERROR);
    EXPECT_TRUE(printed(L"names no menu group"));
    EXPECT_EQ(kvedLoadPartialMenu(L"missing.mnu"), RTERROR);
    EXPECT_TRUE(printed(L"\nMenu file \"missing.mnu\" cannot be read."));
    // None of the three refusals added a group or removed the one already there.
    EXPECT_EQ(zarnMenuGroups().size(), 1u);

    // Unloading goes by the file and not by the group's name: other.mnu has the same content and
    // names the same group, yet nothing was loaded from it.
    EXPECT_EQ(kvedUnloadPartialMenu(write("other.mnu", kDrawMenu).c_str()), RTERROR) << "another file";
    EXPECT_TRUE(printed(L"\nNo menu group was loaded from"));
    EXPECT_EQ(kvedUnloadPartialMenu(draw.c_str()), RTNORM);
    EXPECT_TRUE(zarnMenuGroups().empty());
}

// The refusals speak the user's language.
TEST_F(MenuGroupsTest, RefusalsAreToldInTheUsersLanguage)
{
    const ScopedLanguage chinese("zh-CN");
    const std::wstring draw = write("draw.mnu", kDrawMenu);
    ASSERT_EQ(kvedLoadPartialMenu(draw.c_str()), RTNORM);
    struct Case {
        int status;
        const wchar_t* said;
    };
    // The calls run while the array is filled, and a braced list is evaluated from left to right,
    // so all four messages are printed before the loop looks for the first one. The loaded
    // DrawTools has to be there by then, or the first case would load instead of being refused.
    const Case cases[] = {
        {kvedLoadPartialMenu(write("again.mnu", "***MENUGROUP=DRAWTOOLS\n").c_str()),
         L"\n菜单组 \"DRAWTOOLS\" 已加载。"},
        {kvedLoadPartialMenu(write("nameless.mnu", "***POP1\n[Tools]\n").c_str()), L"\" 未指定菜单组（***MENUGROUP=）。"},
        {kvedLoadPartialMenu(L"missing.mnu"), L"\n无法读取菜单文件 \"missing.mnu\"。"},
        {kvedUnloadPartialMenu(write("other.mnu", kDrawMenu).c_str()), L"/other.mnu\" 加载任何菜单组。"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.status, RTERROR);
        // Names the missing text on failure, since every case reports from this same line.
        EXPECT_TRUE(printed(c.said)) << testing::PrintToString(std::wstring(c.said));
    }
}

TEST_F(MenuGroupsTest, AUtf16FileIsReadByItsByteOrderMark)
{
    // The escaped bytes are the UTF-8 form of U+5DE5 U+5177, the label expected at the end.
    const std::string text = "***MENUGROUP=Wide\r\n***POP1\r\n[\xE5\xB7\xA5\xE5\x85\xB7]\r\n[Go]^C^C_LINE\r\n";
    const std::wstring wide = zarnFromUtf8(text);
    // FF FE is the byte order mark of little-endian UTF-16. The text after it is full of zero
    // bytes, one for each ASCII character, so it has to travel as a std::string with its length
    // and not as a C string.
    std::string bytes = "\xFF\xFE" + zarnToUtf16Le(wide);
    ASSERT_EQ(kvedLoadPartialMenu(write("wide.mnu", bytes).c_str()), RTNORM);
    ASSERT_EQ(zarnMenuGroups().size(), 1u);
    EXPECT_EQ(zarnMenuGroups()[0].menus.at(0).label, L"\u5DE5\u5177");
}

}  // namespace
