// The host's colour list of the page setup dialogs: the standard colours in
// the user's language, the picker entry last, colours added before it, and
// the picker's choice selected for the parent to hear.
#include "UiTestSupport.h"

#include <host/PickerDialogs.h>
#include <host/ui/TrueColorComboBox.h>
#include <mfc/ScriptLines.h>
#include <testing/TestLanguage.h>

#include <cstdlib>
#include <vector>

namespace {

// Two colour lists are created in real parent windows, filled, and driven by selection and
// notification as a dialog would drive them. Choosing the picker entry takes its answer from lines
// queued beforehand, so a test queues the line first and picks afterwards. The queue outlives a
// test, and both fixtures clear it before and after. A colour that is added takes the picker's
// index and moves the picker on by one, which is why the expected indexes shift within a test.
class ColorComboTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        zarnClearScriptLines();
        // The parent comes first because the list is created as its child. A failed assertion in
        // SetUp also keeps the test body from running on missing windows.
        ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 200, 200), &parent, 1301));
        combo.fillColors();
    }
    void TearDown() override
    {
        // The child goes before its parent, whose destruction would otherwise take the child's
        // window with it.
        combo.DestroyWindow();
        parent.DestroyWindow();
        zarnClearScriptLines();
        UiTest::TearDown();
    }
    // Collects the entries in list order, so a test can compare texts and order at once.
    std::vector<std::wstring> texts() const
    {
        std::vector<std::wstring> all;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            all.push_back(text.GetString());
        }
        return all;
    }
    CWnd parent;
    CKvUiTrueColorComboBoxForPagesetup combo;
};

TEST_F(ColorComboTest, ListsTheStandardColoursAndThePickerInChinese)
{
    setenv("ZARN_LANGUAGE", "zh-CN", 1);
    // SetUp filled the list before the language was set. It is emptied and filled again so that
    // the texts are Chinese and appear once.
    combo.ResetContent();
    combo.fillColors();
    EXPECT_EQ(texts(), (std::vector<std::wstring>{L"红", L"黄", L"绿", L"青", L"蓝", L"洋红", L"白", L"选择颜色..."}));
    OdCmColor color;
    combo.SetCurSel(4);
    // The standard colours start at index 1, so entry 4 holds colour 5, and colour 7 is found at
    // entry 6.
    ASSERT_TRUE(combo.GetCurrentItemColor(color));
    EXPECT_EQ(color.colorIndex(), 5);
    EXPECT_EQ(combo.FindColor(OdCmColor::fromIndex(7)), 6);
    // The variable belongs to the process, so it is removed again for the tests that follow.
    unsetenv("ZARN_LANGUAGE");
}

TEST_F(ColorComboTest, AddedColoursGoBeforeThePickerOnce)
{
    const int entry = combo.AddColorToMRU(OdCmColor::fromRGB(10, 20, 30));
    // The standard colours fill entries 0 to 6 and the picker had 7. The new colour takes 7 and
    // the picker moves to 8, giving nine entries.
    EXPECT_EQ(entry, 7);
    // A colour already listed gives back its entry and adds nothing.
    EXPECT_EQ(combo.AddColorToMRU(OdCmColor::fromRGB(10, 20, 30)), 7) << "not twice";
    EXPECT_EQ(combo.FindColor(OdCmColor::fromIndex(3)), 2);
    EXPECT_EQ(combo.GetCount(), 9);
    EXPECT_EQ(combo.InsertString(0, L"object"), 0);
    combo.SetCurSel(0);
    OdCmColor color;
    EXPECT_FALSE(combo.GetCurrentItemColor(color)) << "a caller's entry stands for no colour";
}

TEST_F(ColorComboTest, ThePickerEntryTakesTheColourOfItsLine)
{
    combo.SetCurSel(1);
    zarnQueueScriptLines(L"100,150,200\n");
    // SetCurSel sends no notification, so the message a user's choice would cause is sent to the
    // parent by hand.
    combo.SetCurSel(combo.GetCount() - 1);
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(1301, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.m_hWnd));
    OdCmColor color;
    ASSERT_TRUE(combo.GetCurrentItemColor(color));
    EXPECT_EQ(color.red(), 100);
    EXPECT_EQ(color.blue(), 200);
    zarnQueueScriptLines(L"cancel\n");
    combo.SetCurSel(combo.GetCount() - 1);
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(1301, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.m_hWnd));
    // The picker entry was the one selected when the message went out. The list therefore has to
    // bring back 100,150,200 by itself.
    ASSERT_TRUE(combo.GetCurrentItemColor(color)) << "a cancelled picker brings the colour before back";
    EXPECT_EQ(color.green(), 150);
}

}  // namespace

namespace {

// A parent that counts the colour list's selection changes its message map
// hears, with the colour selected at each.
class SelectionCountingParent : public CWnd {
public:
    // Not owned. It must be set before the first notification, because the handler uses it without
    // a test for null.
    CKvUiTrueColorComboBox* combo = nullptr;
    int changes = 0;
    std::vector<OdCmColor> heard;

protected:
    afx_msg void OnColourChange()
    {
        ++changes;
        // The colour is read while the message is handled, so a notification sent before the new
        // colour was selected would be recorded with the wrong one.
        heard.push_back(combo->GetCurrentItemColor());
    }
    DECLARE_MESSAGE_MAP()
};

// The map answers to control 1302, so the second list, created as 1303 in one test, is not
// counted.
BEGIN_MESSAGE_MAP(SelectionCountingParent, CWnd)
    ON_CBN_SELCHANGE(1302, &SelectionCountingParent::OnColourChange)
END_MESSAGE_MAP()

class TrueColorPickerEntryTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        zarnClearScriptLines();
        ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        // The list is owner-drawn but keeps its strings, which lets GetLBText return the text of
        // an entry.
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                 CRect(0, 0, 200, 200), &parent, 1302));
        // Set before anything is picked, since a pick leads to the parent's handler.
        parent.combo = &combo;
        combo.OnAddItems();
    }
    void TearDown() override
    {
        combo.DestroyWindow();
        parent.DestroyWindow();
        zarnClearScriptLines();
        UiTest::TearDown();
    }
    CString text(int index) const
    {
        CString shown;
        combo.GetLBText(index, shown);
        return shown;
    }
    // Constructed with the fixture, before SetUp fills the list, so the picker's text is the
    // English one.
    ScopedLanguage english{"en"};
    SelectionCountingParent parent;
    CKvUiTrueColorComboBox combo;
};

TEST_F(TrueColorPickerEntryTest, ThePickerEntryIsLastAndAddedColoursGoBeforeIt)
{
    const int picker = combo.GetCount() - 1;
    ASSERT_EQ(picker, 9);  // ByLayer, ByBlock and the seven standard colours
    EXPECT_EQ(text(picker), CString(L"Select Color..."));
    EXPECT_EQ(combo.GetCurrentItemCargo(), CB_ERR) << "nothing selected";
    combo.SetCurSel(picker);
    EXPECT_EQ(combo.GetCurrentItemCargo(), CKvUiTrueColorComboBox::kSelectColorCargo);
    combo.SetCurSel(3);
    // Entry 3 is a standard colour, after ByLayer, ByBlock and red, and carries no special cargo.
    EXPECT_EQ(combo.GetCurrentItemCargo(), 0);

    const OdCmColor orange = OdCmColor::fromRGB(255, 128, 0);
    // Orange takes entry 9 and the picker moves to 10, so the count is 11. The second call finds
    // orange and returns 9 again.
    EXPECT_EQ(combo.AddColorToMRU(orange), picker);
    EXPECT_EQ(combo.AddColorToMRU(orange), picker) << "once";
    EXPECT_EQ(combo.GetCount(), 11);
    EXPECT_EQ(text(picker + 1), CString(L"Select Color...")) << "the picker stays last";
    combo.SetCurSel(picker);
    EXPECT_EQ(combo.GetCurrentItemColor(), orange);
    EXPECT_EQ(combo.FindItemByColor(orange), picker);

    // The language has to be in force before the new list is filled; the fixture's list was filled
    // in English.
    ScopedLanguage inChinese("zh-CN");
    CKvUiTrueColorComboBox chinese;
    ASSERT_TRUE(chinese.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                               CRect(0, 0, 200, 200), &parent, 1303));
    chinese.OnAddItems();
    CString last;
    chinese.GetLBText(chinese.GetCount() - 1, last);
    EXPECT_EQ(last, CString(L"选择颜色..."));
    chinese.DestroyWindow();
}

TEST_F(TrueColorPickerEntryTest, ThePickersColourIsSelectedAndACancelChangesNothing)
{
    const int picker = combo.GetCount() - 1;
    // Unlike SetCurSel, zarnPick also notifies the parent, so this pick counts as the first
    // change.
    ASSERT_TRUE(zarnPick(combo.m_hWnd, 4));  // green
    EXPECT_EQ(parent.changes, 1);

    zarnQueueScriptLines(L"10,20,30\n");
    ASSERT_TRUE(zarnPick(combo.m_hWnd, picker));
    EXPECT_EQ(combo.GetCurrentItemColor(), OdCmColor::fromRGB(10, 20, 30));
    EXPECT_EQ(combo.GetCurSel(), picker) << "the new colour took the picker's place";
    // Choosing the picker entry must not be heard as a change of its own; the count goes from 1 to
    // 2 for the colour that came of it.
    EXPECT_EQ(parent.changes, 2) << "the parent hears the colour chosen, once";
    EXPECT_EQ(parent.heard.back(), OdCmColor::fromRGB(10, 20, 30));
    EXPECT_EQ(zarnLastPickerCall().picker, L"colour");
    EXPECT_TRUE(zarnLastPickerCall().byBlockByLayer);

    zarnQueueScriptLines(L"cancel\n");
    // The picker moved from entry 9 to 10 when the colour was added.
    ASSERT_TRUE(zarnPick(combo.m_hWnd, picker + 1));
    EXPECT_EQ(combo.GetCurrentItemColor(), OdCmColor::fromRGB(10, 20, 30)) << "the colour before is back";
    EXPECT_EQ(combo.GetCount(), picker + 2);
    EXPECT_EQ(parent.changes, 2) << "a cancelled picker is no change";

    // A colour the list has is selected where it stands.
    zarnQueueScriptLines(L"green\n");
    ASSERT_TRUE(zarnPick(combo.m_hWnd, picker + 1));
    // Green already stands at entry 4, so it is selected there and the count stays at 11.
    EXPECT_EQ(combo.GetCurSel(), 4);
    EXPECT_EQ(combo.GetCount(), picker + 2);
}

// A selection its owner made (no notification) is the one a cancelled
// picker brings back, also after colours were added before the picker.
TEST_F(TrueColorPickerEntryTest, ACancelledPickerBringsBackASelectionMadeInCode)
{
    combo.SetCurSel(2);  // red, as a cell loading its value selects it
    combo.AddColorToMRU(OdCmColor::fromRGB(1, 2, 3));
    zarnQueueScriptLines(L"cancel\n");
    ASSERT_TRUE(zarnPick(combo.m_hWnd, combo.GetCount() - 1));
    // The added colour went in at entry 9, behind the selection, so red keeps index 2.
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.GetCurrentItemColor(), OdCmColor::fromIndex(1));
    EXPECT_EQ(parent.changes, 0);

    // An entry that the owner put after the picker's moves on as colours come in.
    const int extra = combo.AddString(L"*VARIES*");
    combo.SetCurSel(extra);
    zarnQueueScriptLines(L"4,5,6\n");
    // With one colour added the picker is at 10 and the owner's entry at 11, which is extra. The
    // new colour goes in at 10, so the picker moves to 11 and the owner's entry to 12.
    ASSERT_TRUE(zarnPick(combo.m_hWnd, extra - 1));
    EXPECT_EQ(combo.GetCurrentItemColor(), OdCmColor::fromRGB(4, 5, 6));
    zarnQueueScriptLines(L"cancel\n");
    combo.SetCurSel(extra + 1);  // the owner's entry, moved on by one
    ASSERT_TRUE(zarnPick(combo.m_hWnd, extra));  // the picker's entry
    CString shown;
    // Compared by text, which shows that the selection came back to the owner's entry at its new
    // place.
    combo.GetLBText(combo.GetCurSel(), shown);
    EXPECT_EQ(shown, CString(L"*VARIES*"));
}

TEST_F(TrueColorPickerEntryTest, RecalcHeightShowsTheEntriesUpToAMost)
{
    CRect window;
    combo.GetWindowRect(&window);
    const int itemHeight = combo.GetItemHeight(0);
    ASSERT_GT(itemHeight, 0);
    combo.RecalcHeight();
    CRect dropped;
    combo.GetDroppedControlRect(&dropped);
    CRect after;
    combo.GetWindowRect(&after);
    // RecalcHeight may change the dropped list but not the closed window, whose bottom edge is the
    // base for both measurements.
    EXPECT_EQ(after, window) << "the window keeps its place and field";
    EXPECT_EQ(dropped.bottom - after.bottom, 10 * itemHeight + 2) << "all ten entries";
    // The blue part runs from 0 to 4, so each colour is new to the list and the ten entries become
    // fifteen.
    for (int i = 0; i < 5; ++i)
        combo.AddColorToMRU(OdCmColor::fromRGB(1, 2, static_cast<OdUInt8>(i)));
    combo.RecalcHeight();
    combo.GetDroppedControlRect(&dropped);
    // With fifteen entries the height follows from kMostVisibleEntries and no longer from the
    // count.
    EXPECT_EQ(dropped.bottom - after.bottom, CKvUiMRUComboBox::kMostVisibleEntries * itemHeight + 2);
}

}  // namespace
