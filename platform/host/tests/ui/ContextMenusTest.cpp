// Context menus that modules add: kept once per registration, shown merged
// for the selection, and the pick handed back to the context it came from.
#include <host/ContextMenus.h>
#include <host/ui/MainFrame.h>

#include <drawing/DbLine.h>

#include <mfc/Menu.h>
#include <mfc/ScriptLines.h>

#include <gtest/gtest.h>

namespace {

class OneItemContext : public OdEdUIContext {
public:
    explicit OneItemContext(const wchar_t* text) : m_text(text) {}
    ~OneItemContext() override
    {
        if (m_menu)
            DestroyMenu(m_menu);
    }
    void addRef() override {}
    void release() override {}
    void* getMenuContext(const OdRxClass*, const OdArray<OdDbObjectId>&) override
    {
        if (m_menu)
            DestroyMenu(m_menu);
        m_menu = CreatePopupMenu();
        AppendMenuW(m_menu, updates ? MF_CHECKED : 0, 2025, m_text);
        return &m_menu;
    }
    void onCommand(OdUInt32 command) override { picked.push_back(command); }
    void OnUpdateMenu() override { ++updates; }

    std::vector<OdUInt32> picked;
    int updates = 0;

private:
    const wchar_t* m_text;
    HMENU m_menu = nullptr;
};

TEST(ContextMenus, EachPickGoesToItsOwnContext)
{
    ASSERT_NE(kvedGetZarnFrame(), nullptr);
    OneItemContext drawing(L"Draw"), lines(L"Measure"), other(L"Other");
    EXPECT_EQ(kvedAddDefaultContextMenu(&drawing, nullptr, L"Tools"), 1);
    EXPECT_EQ(kvedAddDefaultContextMenu(&drawing, nullptr, L"Tools"), 1);
    EXPECT_EQ(kvedAddObjectContextMenu(OdDbLine::desc(), &lines, nullptr), 1);
    EXPECT_EQ(kvedAddObjectContextMenu(OdDbLine::desc(), &other, nullptr), 1);
    EXPECT_EQ(zarnContextMenus().size(), 3u);

    // Two object menus, both with their own 2025: the second one's is picked.
    zarnQueueScriptLines(L"202025");
    EXPECT_EQ(zarnShowContextMenu(OdDbLine::desc()), 2025u);
    EXPECT_TRUE(lines.picked.empty());
    EXPECT_EQ(other.picked, (std::vector<OdUInt32>{2025}));
    EXPECT_EQ(lines.updates, 1) << "updated before it is shown";

    zarnQueueScriptLines(L"100025\n");
    EXPECT_EQ(zarnShowContextMenu(nullptr), 0u) << "no such item: nothing picked";
    EXPECT_TRUE(drawing.picked.empty());
    zarnQueueScriptLines(L"102025");
    zarnShowContextMenu(nullptr);
    EXPECT_EQ(drawing.picked, (std::vector<OdUInt32>{2025}));

    EXPECT_EQ(kvedRemoveDefaultContextMenu(&drawing), 1);
    EXPECT_EQ(kvedRemoveDefaultContextMenu(&drawing), 0);
    EXPECT_EQ(kvedRemoveObjectContextMenu(OdDbLine::desc(), &lines), 1);
    EXPECT_EQ(kvedRemoveObjectContextMenu(OdDbLine::desc(), &other), 1);
    EXPECT_TRUE(zarnContextMenus().empty());
    zarnClearScriptLines();
}

}  // namespace
