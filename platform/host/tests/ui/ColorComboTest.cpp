// The host's colour list of the page setup dialogs: the standard colours in
// the user's language, the picker entry last, colours added before it, and
// the picker's choice selected for the parent to hear.
#include "UiTestSupport.h"

#include <host/ui/TrueColorComboBox.h>
#include <mfc/ScriptLines.h>

#include <cstdlib>

namespace {

class ColorComboTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        zarnClearScriptLines();
        ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 200, 200), &parent, 1301));
        combo.fillColors();
    }
    void TearDown() override
    {
        combo.DestroyWindow();
        parent.DestroyWindow();
        zarnClearScriptLines();
        UiTest::TearDown();
    }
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
    combo.ResetContent();
    combo.fillColors();
    EXPECT_EQ(texts(), (std::vector<std::wstring>{L"红", L"黄", L"绿", L"青", L"蓝", L"洋红", L"白", L"选择颜色..."}));
    OdCmColor color;
    combo.SetCurSel(4);
    ASSERT_TRUE(combo.GetCurrentItemColor(color));
    EXPECT_EQ(color.colorIndex(), 5);
    EXPECT_EQ(combo.FindColor(OdCmColor::fromIndex(7)), 6);
    unsetenv("ZARN_LANGUAGE");
}

TEST_F(ColorComboTest, AddedColoursGoBeforeThePickerOnce)
{
    const int entry = combo.AddColorToMRU(OdCmColor::fromRGB(10, 20, 30));
    EXPECT_EQ(entry, 7);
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
    combo.SetCurSel(combo.GetCount() - 1);
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(1301, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.m_hWnd));
    OdCmColor color;
    ASSERT_TRUE(combo.GetCurrentItemColor(color));
    EXPECT_EQ(color.red(), 100);
    EXPECT_EQ(color.blue(), 200);
    zarnQueueScriptLines(L"cancel\n");
    combo.SetCurSel(combo.GetCount() - 1);
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(1301, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.m_hWnd));
    ASSERT_TRUE(combo.GetCurrentItemColor(color)) << "a cancelled picker brings the colour before back";
    EXPECT_EQ(color.green(), 150);
}

}  // namespace
