// A program of its own that uses kitbase's exported controls as a module
// outside kitbase would: a two-column combo box and a button whose drop-down
// menu comes from the program's own resource library. The menu is answered
// by a line of standard input (its command id, or 0 to dismiss it), as a
// person would click it. Prints what each control answered; the exit status
// is 1 when an answer is not the one the controls promise.
#include <kitbase/ui/BCMenu.h>
#include <kitbase/ui/ButtonST.h>
#include <kitbase/ui/MultiColumnComboBox.h>

#include <mfc/ExtensionModule.h>
#include <mfc/Headless.h>
#include <mfc/ScriptLines.h>
#include <win32/Module.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr UINT kDropDownMenu = 100;  // "&Tools" { "&Line" 201, "&Circle" 202 }
constexpr int kComboId = 11;
constexpr int kButtonId = 12;

int failures = 0;

void report(const char* what, long answer, long promised)
{
    std::printf("%s: %ld%s\n", what, answer, answer == promised ? "" : " (unexpected)");
    if (answer != promised) ++failures;
}

// Menus and message boxes take their answers from standard input.
void answerFromStandardInput()
{
    static std::optional<std::wstring> pending;
    zarnSetScriptLineSource(ZarnScriptLineSource{
        [] {
            if (!pending) {
                std::string line;
                if (!std::getline(std::cin, line)) return std::optional<std::wstring>();
                pending = std::wstring();
                for (unsigned char c : line) pending->push_back(c);  // ids and words are ASCII
            }
            return pending;
        },
        [] { pending.reset(); },
        [](const std::wstring& message) { std::printf("%ls\n", message.c_str()); },
    });
}

// The top-level window that owns the button's menu and hears its commands.
class SampleFrame : public CWnd {
 public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // A control's notification goes back to the control (the button's
        // click opens its menu); a menu's command comes without a control.
        if (lParam) return CWnd::OnCommand(wParam, lParam);
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    std::vector<UINT> commands;
};

struct Row : CStringArray {
    Row(std::initializer_list<const wchar_t*> cells)
    {
        for (const wchar_t* cell : cells) Add(cell);
    }
};

int cellWidth(CWnd& window, const wchar_t* text)
{
    CClientDC dc(&window);
    return dc.GetTextExtent(CString(text) + L"  ").cx;
}

void showComboBox(CWnd& frame)
{
    CMultiColumnComboBox combo;
    combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                 CRect(10, 10, 20, 200), &frame, kComboId);
    Row red{L"1", L"Red"}, longest{L"250", L"Light goldenrod yellow"}, three{L"3", L"Blue", L"RGB(0,0,255)"};
    report("combo row of two columns", combo.AddString(red), 0);
    report("combo second row of two columns", combo.AddString(longest), 1);
    report("combo row of three columns", combo.AddString(three), CB_ERR);
    const int promised = cellWidth(combo, L"250") + cellWidth(combo, L"Light goldenrod yellow") +
                         ::GetSystemMetrics(SM_CXVSCROLL);
    report("combo dropped width", combo.GetDroppedWidth(), promised);
    combo.DestroyWindow();
}

void showMenuButton(SampleFrame& frame)
{
    CButtonST button;
    button.Create(L"Draw", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 220, 90, 244), &frame, kButtonId);
    report("button version", CButtonST::GetVersionI(), 35);
    report("button menu loaded (0 = yes)", static_cast<long>(button.SetMenu(kDropDownMenu, frame.m_hWnd)), 0);
    std::printf("Click Draw: answer the menu with a command id (201 Line, 202 Circle) or 0.\n");
    button.SendMessage(BM_CLICK);
    zarnPumpMessages();
    if (frame.commands.empty()) {
        std::printf("menu command: none\n");
    } else {
        for (UINT command : frame.commands) std::printf("menu command: %u\n", command);
    }
    button.SetMenu(0, nullptr);
    button.DestroyWindow();
}

}  // namespace

int main()
{
    HINSTANCE resources = ::LoadLibraryW(L"controlssampleres.dll");
    if (!resources) {
        std::fprintf(stderr, "controlssampleres.dll was not found beside the program.\n");
        return 1;
    }
    AfxSetResourceHandle(resources);
    answerFromStandardInput();

    SampleFrame frame;
    if (!frame.CreateEx(0, L"AfxWnd", L"Controls sample", WS_POPUP, CRect(0, 0, 320, 260), nullptr, 0)) {
        std::fprintf(stderr, "The sample window could not be made.\n");
        return 1;
    }
    showComboBox(frame);
    showMenuButton(frame);
    frame.DestroyWindow();

    zarnSetScriptLineSource({});
    AfxSetResourceHandle(nullptr);
    ::FreeLibrary(resources);
    return failures ? 1 : 0;
}
