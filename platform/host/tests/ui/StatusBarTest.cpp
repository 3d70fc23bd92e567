// The application's status bar: panes and tray items kept in order, their
// removal told to them, default panes, and bubbles closed by the host.
#include <host/StatusBar.h>
#include <host/ui/HostImages.h>
#include <win32/Utf16.h>

#include <mfc/Menu.h>
#include <mfc/ScriptLines.h>

#include <win32/Gdi.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Writes its text to a log when the bar tells it of its removal. The log is not owned and has to
// outlive the pane, which is why the test declares it before its panes.
class RecordingPane : public KvPane {
public:
    explicit RecordingPane(std::vector<std::string>* log) : m_log(log) {}
    void OnDelete() override { m_log->push_back("deleted " + zarnToUtf8(GetText())); }

private:
    std::vector<std::string>* m_log;
};

TEST(StatusBar, PanesKeepTheirOrderAndHearTheirRemoval)
{
    std::vector<std::string> log;
    // The bar is shared by the tests of this file, so each one takes off again the panes and tray
    // items it has put on.
    KvApStatusBar* bar = kvapStatusBar();
    RecordingPane a(&log), b(&log), c(&log);
    a.SetText(L"a");
    b.SetText(L"b");
    c.SetText(L"c");
    EXPECT_EQ(bar->AddPane(&a, TRUE), 0);
    EXPECT_EQ(bar->AddPane(&c, TRUE), 1);
    // Inserting at 1 moves c from 1 to 2, which GetIndex confirms below.
    EXPECT_EQ(bar->InsertPane(1, &b, TRUE), 1);
    EXPECT_EQ(bar->InsertPane(5, &b, TRUE), -1) << "past the end";
    EXPECT_EQ(bar->AddPane(&a, TRUE), -1) << "already shown";
    EXPECT_EQ(bar->GetIndex(&c), 2);
    CPoint point(1, 1);
    b.ClientToScreen(&point);
    // The point (1, 1) inside the pane must land one pixel right of and below the pane's corner in
    // screen coordinates.
    EXPECT_EQ(point, CPoint(b.GetRect().left + 1, b.GetRect().top + 1));
    EXPECT_EQ(b.GetRect().left, a.GetRect().right) << "laid out one after the other";

    EXPECT_TRUE(bar->RemoveAt(0, TRUE, TRUE));
    // After a has gone, b and c are at 0 and 1, so index 2 is refused.
    EXPECT_FALSE(bar->RemoveAt(2, TRUE, TRUE));
    {
        // This pane is destroyed while shown and leaves the bar by itself. That adds nothing to
        // the log, because OnDelete is told only of removals made through the bar.
        RecordingPane gone(&log);
        bar->AddPane(&gone, TRUE);
    }
    EXPECT_EQ(bar->GetPaneCount(), 2) << "a pane that goes leaves the bar";
    bar->RemoveAllPanes(TRUE);
    // a was removed by index. RemoveAllPanes then goes from the last pane to the first, so c comes
    // before b.
    EXPECT_EQ(log, (std::vector<std::string>{"deleted a", "deleted c", "deleted b"}));
    EXPECT_EQ(bar->GetPaneCount(), 0);
}

TEST(StatusBar, DefaultPanesAreTheHostsUntilRemoved)
{
    KvApStatusBar* bar = kvapStatusBar();
    KvPane* grid = bar->GetDefaultPane(3);
    ASSERT_NE(grid, nullptr);
    // Asking again gives the same pane, not a new one.
    EXPECT_EQ(bar->GetDefaultPane(3), grid);
    EXPECT_EQ(bar->GetDefaultPane(24), nullptr);
    // After this the id has no pane any more: asking gives null and a second removal fails.
    EXPECT_TRUE(bar->RemoveDefaultPane(3, TRUE));
    EXPECT_EQ(bar->GetDefaultPane(3), nullptr);
    EXPECT_FALSE(bar->RemoveDefaultPane(3, TRUE));
}

TEST(StatusBar, BubblesCloseOnceWithTheirReason)
{
    std::vector<int> reasons;
    // Without captures the lambda converts to a plain function pointer, so the vector has to
    // travel through the data argument.
    auto record = [](void* data, int code) { static_cast<std::vector<int>*>(data)->push_back(code); };
    KvTrayItem tray;
    kvapStatusBar()->AddTrayItem(&tray, TRUE);
    // Made on the heap so that it can be destroyed in the middle of the test, while the item still
    // shows it.
    auto* first = new KvTrayItemBubbleWindowControl;
    KvTrayItemBubbleWindowControl second;
    first->SetCallback(record, &reasons);
    second.SetCallback(record, &reasons);
    EXPECT_TRUE(tray.ShowBubbleWindow(first));
    // A bubble that is already shown cannot be shown again until it has been closed.
    EXPECT_FALSE(tray.ShowBubbleWindow(first));
    EXPECT_TRUE(tray.ShowBubbleWindow(&second));
    tray.closeBubble(&second, 5);
    tray.closeBubble(&second, 5);
    delete first;  // gone while shown
    EXPECT_TRUE(tray.bubbles().empty());
    EXPECT_TRUE(tray.ShowBubbleWindow(&second));
    kvapStatusBar()->CloseBubbleWindows(nullptr);
    // The first closing of second gives 5, and repeating it gives nothing. Deleting first calls no
    // callback. second is then shown once more and closed by the bar, which gives 3.
    EXPECT_EQ(reasons, (std::vector<int>{5, 3}));
    EXPECT_TRUE(kvapStatusBar()->RemoveTrayItem(&tray, TRUE));
}

// The colour of the icon's pixel (x, y from the top), 0xAARRGGBB.
uint32_t iconPixel(HICON icon, int x, int y)
{
    ICONINFO parts{};
    // GetIconInfo creates new bitmaps for colour and mask that the caller must delete, as done
    // below. The value returned on failure differs from what the tests expect of a pixel.
    if (!GetIconInfo(icon, &parts))
        return 0xDEADBEEF;
    BITMAP shape{};
    GetObjectW(parts.hbmColor, sizeof shape, &shape);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = shape.bmWidth;
    // A positive height asks for rows from the bottom up, so the return below flips y: in an icon
    // 16 high, y = 0 is read from row 15. At 32 bits a pixel the rows have no padding, so width
    // times height is enough room.
    info.bmiHeader.biHeight = shape.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> rows(static_cast<size_t>(shape.bmWidth) * shape.bmHeight);
    HDC dc = CreateCompatibleDC(nullptr);
    GetDIBits(dc, parts.hbmColor, 0, shape.bmHeight, rows.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    DeleteObject(parts.hbmColor);
    DeleteObject(parts.hbmMask);
    return rows[static_cast<size_t>(shape.bmHeight - 1 - y) * shape.bmWidth + x];
}

TEST(StatusBar, AnItemShowsItsOwnCopyOfTheIconItIsGiven)
{
    HICON icon = nullptr;
    HBITMAP bitmap = nullptr;
    // With true an icon is asked for, so the bitmap stays null.
    ASSERT_TRUE(zarnLoadImage(nullptr, L"DEFAULTICON", true, &icon, &bitmap));
    EXPECT_EQ(bitmap, nullptr);
    // Shifting by 24 leaves the alpha byte, 0xFF for opaque and 0 for clear.
    EXPECT_EQ(iconPixel(icon, 8, 8) >> 24, 0xFFu) << "the disc in the middle";
    EXPECT_EQ(iconPixel(icon, 0, 0) >> 24, 0u) << "a clear corner";
    EXPECT_FALSE(zarnLoadImage(nullptr, L"NOSUCHIMAGE", true, &icon, &bitmap));

    ASSERT_TRUE(zarnLoadImage(nullptr, L"DEFAULTICON", true, &icon, &bitmap));
    {
        KvTrayItem tray;
        EXPECT_EQ(tray.GetIcon(), nullptr);
        tray.SetIcon(icon);
        ASSERT_NE(tray.GetIcon(), nullptr);
        EXPECT_NE(tray.GetIcon(), icon) << "a copy";
        // Destroyed before the item's icon is read, so the next check would fail if the item had
        // kept the caller's handle.
        DestroyIcon(icon);
        EXPECT_EQ(iconPixel(tray.GetIcon(), 8, 8), 0xFF2060C0u) << "the copy outlives the caller's icon";
        tray.SetIcon(nullptr);
        EXPECT_EQ(tray.GetIcon(), nullptr);
    }
}

TEST(StatusBar, AContextMenuShowsAtTheItemAndAnswersThePick)
{
    KvTrayItem tray;
    kvapStatusBar()->AddTrayItem(&tray, TRUE);
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 7, L"Settings");
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 8, L"Off");
    // Each line answers one menu by command id. The grayed item 8 is in the menu but cannot be
    // chosen, so that call answers 0, the same as for a null menu.
    zarnQueueScriptLines(L"7\n8\n");
    EXPECT_EQ(tray.DisplayContextMenu(menu, CPoint(1, 1)), 7u);
    EXPECT_EQ(tray.DisplayContextMenu(menu, CPoint(1, 1)), 0u) << "a grayed item cannot be picked";
    EXPECT_EQ(tray.DisplayContextMenu(nullptr, CPoint(1, 1)), 0u);
    zarnClearScriptLines();
    DestroyMenu(menu);
    EXPECT_TRUE(kvapStatusBar()->RemoveTrayItem(&tray, TRUE));
}

}  // namespace
