// Context menus and drop targets that modules add: kept once per
// registration; menus shown merged for the selection with the pick handed
// back to its context, drop targets told of a drag over the drawing area.
#include <host/ContextMenus.h>
#include <host/DropTargets.h>
#include <host/System.h>
#include <host/ui/UiServices.h>
#include <host/ui/MainFrame.h>

#include <drawing/DbLine.h>

#include <mfc/Menu.h>
#include <mfc/ScriptLines.h>

#include <gtest/gtest.h>

namespace {

// Registers context menus and drop targets with the host and checks which of them is called, and
// with what. A context builds its one-item menu when the host asks for it and records the commands
// handed back, while a queued number makes the choice. The drop target writes each drag call down
// as text. The registries are the host's and the registered objects are locals of a test, so each
// test removes its own before they go out of scope and checks that nothing is left.
class OneItemContext : public OdEdUIContext {
public:
    explicit OneItemContext(const wchar_t* text) : m_text(text) {}
    ~OneItemContext() override
    {
        if (m_menu)
            DestroyMenu(m_menu);
    }
    // The contexts live on the stack, so the host's reference counting must not delete them and
    // both calls do nothing.
    void addRef() override {}
    void release() override {}
    void* getMenuContext(const OdRxClass*, const OdArray<OdDbObjectId>&) override
    {
        // The host may ask again at each showing, so the menu built before is destroyed first and
        // one handle is held at a time.
        if (m_menu)
            DestroyMenu(m_menu);
        m_menu = CreatePopupMenu();
        // The same id 2025 is used by every context, so a pick has to be told apart by its menu.
        // The item is checked once OnUpdateMenu has run.
        AppendMenuW(m_menu, updates ? MF_CHECKED : 0, 2025, m_text);
        // Hands out the address of the member, so the handle is good as long as this context lives
        // and is not asked again.
        return &m_menu;
    }
    void onCommand(OdUInt32 command) override { picked.push_back(command); }
    void OnUpdateMenu() override { ++updates; }

    std::vector<OdUInt32> picked;
    int updates = 0;

private:
    // The text is not copied and has to outlive the context; the tests pass literals.
    const wchar_t* m_text;
    HMENU m_menu = nullptr;
};

TEST(ContextMenus, EachPickGoesToItsOwnContext)
{
    ASSERT_NE(kvedGetZarnFrame(), nullptr);
    OneItemContext drawing(L"Draw"), lines(L"Measure"), other(L"Other");
    EXPECT_EQ(kvedAddDefaultContextMenu(&drawing, nullptr, L"Tools"), 1);
    // Registering again reports success but adds nothing: one default menu and two object menus
    // make the 3 below.
    EXPECT_EQ(kvedAddDefaultContextMenu(&drawing, nullptr, L"Tools"), 1);
    EXPECT_EQ(kvedAddObjectContextMenu(OdDbLine::desc(), &lines, nullptr), 1);
    EXPECT_EQ(kvedAddObjectContextMenu(OdDbLine::desc(), &other, nullptr), 1);
    EXPECT_EQ(zarnContextMenus().size(), 3u);

    // Two object menus, both with their own 2025: the second one's is picked.
    zarnQueueScriptLines(L"202025");
    EXPECT_EQ(zarnShowContextMenu(OdDbLine::desc()), 2025u);
    EXPECT_TRUE(lines.picked.empty());
    EXPECT_EQ(other.picked, (std::vector<OdUInt32>{2025}));
    // The first menu was updated too, although the pick fell in the second.
    EXPECT_EQ(lines.updates, 1) << "updated before it is shown";

    // This asks for item 25 of the first menu, which has only 2025.
    zarnQueueScriptLines(L"100025\n");
    EXPECT_EQ(zarnShowContextMenu(nullptr), 0u) << "no such item: nothing picked";
    EXPECT_TRUE(drawing.picked.empty());
    zarnQueueScriptLines(L"102025");
    zarnShowContextMenu(nullptr);
    EXPECT_EQ(drawing.picked, (std::vector<OdUInt32>{2025}));

    EXPECT_EQ(kvedRemoveDefaultContextMenu(&drawing), 1);
    // One removal undoes both registrations, so the second finds nothing and returns 0.
    EXPECT_EQ(kvedRemoveDefaultContextMenu(&drawing), 0);
    EXPECT_EQ(kvedRemoveObjectContextMenu(OdDbLine::desc(), &lines), 1);
    EXPECT_EQ(kvedRemoveObjectContextMenu(OdDbLine::desc(), &other), 1);
    EXPECT_TRUE(zarnContextMenus().empty());
    zarnClearScriptLines();
}

// A command's menu shows only while that command is asked for, never
// among the drawing's default menus, and goes when removed.
TEST(ContextMenus, ACommandsMenuShowsForItsCommandOnly)
{
    OneItemContext command(L"Option"), drawing(L"Draw");
    CJwUiServices* ui = CJwSystem::instance()->uiServices();
    EXPECT_EQ(ui->addCommandContextMenu(L"MYCMD", &command, 0), 1);
    // The command's name is matched without regard to case, so this is the registration above once
    // more.
    EXPECT_EQ(ui->addCommandContextMenu(L"mycmd", &command, 0), 1);
    // An empty name or a null context is refused with 0 and leaves no entry.
    EXPECT_EQ(ui->addCommandContextMenu(L"", &command, 0), 0);
    EXPECT_EQ(ui->addCommandContextMenu(L"MYCMD", nullptr, 0), 0);
    EXPECT_EQ(kvedAddDefaultContextMenu(&drawing, nullptr, nullptr), 1);
    ASSERT_EQ(zarnCommandContextMenus().size(), 1u) << "registered twice, held once";
    EXPECT_EQ(zarnContextMenus().size(), 1u);

    zarnQueueScriptLines(L"102025");
    EXPECT_EQ(zarnShowCommandContextMenu(L"MyCmd"), 2025u);
    EXPECT_EQ(command.picked, (std::vector<OdUInt32>{2025}));
    EXPECT_TRUE(drawing.picked.empty());
    zarnQueueScriptLines(L"102025");
    zarnShowContextMenu(nullptr);
    EXPECT_EQ(command.picked.size(), 1u) << "not among the default menus";
    EXPECT_EQ(drawing.picked, (std::vector<OdUInt32>{2025}));
    zarnQueueScriptLines(L"102025");
    // The queued number would fit a first menu, but this command has none, so the result is 0.
    EXPECT_EQ(zarnShowCommandContextMenu(L"OTHER"), 0u);

    // Both the name and the context must match for a removal.
    EXPECT_EQ(ui->removeCommandContextMenu(L"OTHER", &command), 0);
    EXPECT_EQ(ui->removeCommandContextMenu(L"MYCMD", &command), 1);
    EXPECT_EQ(ui->removeCommandContextMenu(L"MYCMD", &command), 0);
    EXPECT_TRUE(zarnCommandContextMenus().empty());
    EXPECT_EQ(kvedRemoveDefaultContextMenu(&drawing), 1);
    // A number queued for a menu that was not shown could still be waiting, and must not answer a
    // later one.
    zarnClearScriptLines();
}

}  // namespace

namespace {

class RecordingDropTarget : public COleDropTarget {
public:
    DROPEFFECT OnDragEnter(CWnd* window, COleDataObject*, DWORD keys, CPoint point) override
    {
        calls.push_back("enter " + std::to_string(keys) + " " + std::to_string(point.x) + (window ? " view" : ""));
        // Entering answers move and dragging over answers copy, so the result tells which of the
        // two answers counted last.
        return DROPEFFECT_MOVE;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD keys, CPoint) override
    {
        calls.push_back("over " + std::to_string(keys));
        return DROPEFFECT_COPY;
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint) override
    {
        // FALSE asks for the data object without adding a reference, so there is nothing to
        // release here.
        calls.push_back("drop " + std::to_string(effect) + (data->GetIDataObject(FALSE) ? " data" : ""));
        return TRUE;
    }
    void OnDragLeave(CWnd*) override { calls.push_back("leave"); }

    std::vector<std::string> calls;
};

TEST(DropTargets, ARegisteredTargetHearsTheDragOnce)
{
    ASSERT_NE(kvedGetZarnFrame(), nullptr);
    RecordingDropTarget target;
    EXPECT_EQ(kvedAddDropTarget(&target), 1);
    // A second registration returns 0, where a context menu registered twice returns 1.
    EXPECT_EQ(kvedAddDropTarget(&target), 0);
    IDataObject* data = nullptr;
    // The clipboard supplies a data object to drag. It comes with a reference, which is released
    // once both drags are over.
    ASSERT_EQ(OleGetClipboard(&data), S_OK);
    // The first point makes the enter call, the second the over call, and true ends the drag with
    // a drop.
    const ZarnDragResult dropped = zarnDragOverDrawing(data, {{0, CPoint(5, 5)}, {MK_CONTROL, CPoint(6, 6)}}, true);
    EXPECT_EQ(dropped.effect, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_TRUE(dropped.dropped);
    // One point and no drop: the target hears enter and then leave, with no over between them.
    zarnDragOverDrawing(data, {{0, CPoint(7, 7)}}, false);
    data->Release();
    // The control key appears as 8, and the drop is given 1, the copy effect that the over call
    // answered.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"enter 0 5 view", "over 8", "drop 1 data", "enter 0 7 view", "leave"}));
    EXPECT_EQ(kvedRemoveDropTarget(&target), 1);
    EXPECT_EQ(kvedRemoveDropTarget(&target), 0);
    EXPECT_TRUE(zarnDropTargets().empty());
}

}  // namespace
