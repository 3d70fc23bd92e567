// The bitmap button: its colours and their offsets, check-box behaviour from
// the window style and from messages, and what it paints into a raster.
#include <kitbase/ui/ButtonST.h>

#include <mfc/ExtensionModule.h>
#include <mfc/Headless.h>
#include <mfc/ScriptLines.h>
#include <mfc/UserInput.h>
#include <win32/Module.h>
#include <win32/Shell.h>
#include <win32/Gdi.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Drives a bitmap button through window messages and its own setters, then checks the answers, the
// state it reports and the pixels it paints. The base fixture owns a visible popup parent, and
// make() creates a system button in it and subclasses that, so a test must call make() before
// anything that needs the button's window. One derived fixture adds a resource module and a window
// that records commands, for the drop-down menu. The other adds a memory context and sends the
// parent WM_DRAWITEM, which ends in the button painting into that raster. Both build on the base
// SetUp and so call it first.
class BitmapButton : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  }
  void TearDown() override {
    // The child goes before its parent. The check is needed because some tests never make this
    // button, and others have already destroyed its window.
    if (button.m_hWnd) button.DestroyWindow();
    parent.DestroyWindow();
  }
  // As a dialog's control is: made by the window class, then subclassed.
  void make(DWORD type, const wchar_t* caption = L"") { makeInto(button, type, caption); }
  // The type bits in the window style are what the button sees when it is subclassed, so they must
  // be given at creation. A failed ASSERT leaves only this helper; the calling test carries on.
  void makeInto(CWnd& target, DWORD type, const wchar_t* caption = L"") {
    HWND window = ::CreateWindowExW(0, L"Button", caption, WS_CHILD | WS_VISIBLE | type, 0, 0, 40, 20, parent.m_hWnd,
                                    reinterpret_cast<HMENU>(31), nullptr, nullptr);
    ASSERT_TRUE(window);
    ASSERT_TRUE(target.SubclassWindow(window));
    zarnPumpMessages();  // shown once, so that later paints make no new raster
  }
  // Reaches the button's tooltip control.
  struct Button : CButtonST {
    CToolTipCtrl* tooltip() { return &m_toolTip; }
    BCMenu& menu() { return m_menu; }
  };
  CWnd parent;
  Button button;
};

TEST_F(BitmapButton, VersionAnswers) {
  EXPECT_EQ(CButtonST::GetVersionI(), 35);
  EXPECT_STREQ(CButtonST::GetVersionC(), L"3.5");
}

TEST_F(BitmapButton, ColourIndexesAndOffsets) {
  make(BS_PUSHBUTTON);
  // An index of 6 is refused with 3 by the setter, the getter and the offset call alike.
  EXPECT_EQ(button.SetColor(6, RGB(1, 2, 3)), 3u);
  COLORREF colour = 0;
  EXPECT_EQ(button.GetColor(6, &colour), 3u);
  // The offset has a range of its own: 300 with a good index answers 5, while -255 in the table
  // below is accepted.
  EXPECT_EQ(button.OffsetColor(0, 300), 5u);
  EXPECT_EQ(button.OffsetColor(6, 10), 3u);
  // One shift is applied to all three channels, shortened so that none leaves 0 to 255. RGB(250,
  // 10, 10) moved by 40 has room for only 5 above 250, so each channel gains 5. Moved by -40 it
  // has room for only 10 below 10, so each loses 10. The differences between channels, and so the
  // hue, survive the cut.
  const struct {
    COLORREF start;
    short offset;
    COLORREF end;
  } cases[] = {
      {RGB(250, 10, 10), 40, RGB(255, 15, 15)},   // cut at the brightest channel
      {RGB(250, 10, 10), -40, RGB(240, 0, 0)},    // cut at the darkest channel
      {RGB(100, 100, 100), -255, RGB(0, 0, 0)},
      {RGB(100, 120, 140), 20, RGB(120, 140, 160)},
  };
  for (const auto& c : cases) {
    // The start colour is set again for each row, since OffsetColor changes the stored colour and
    // the rows would otherwise build on each other.
    ASSERT_EQ(button.SetColor(CButtonST::NormalBackground, c.start), 0u);
    EXPECT_EQ(button.OffsetColor(CButtonST::NormalBackground, c.offset), 0u);
    button.GetColor(CButtonST::NormalBackground, &colour);
    EXPECT_EQ(colour, c.end) << c.offset;
  }
  button.SetDefaultColors();
  button.GetColor(CButtonST::FocusText, &colour);
  // Compared with the live system colour, not a constant, because the user's settings decide it.
  EXPECT_EQ(colour, ::GetSysColor(COLOR_BTNTEXT));
  button.GetColor(CButtonST::FocusBackground, &colour);
  EXPECT_EQ(colour, ::GetSysColor(COLOR_BTNFACE));
  // An alignment of 3 is refused with 4, whereas AlignRight is accepted with 0 in a drawing test
  // below.
  EXPECT_EQ(button.SetAlign(3), 4u);
}

TEST_F(BitmapButton, TypeAtCreationDecidesCheckBoxAndDefault) {
  // BS_OWNERDRAW is 11, binary 1011, which contains the 2 of BS_CHECKBOX, hence the check box in
  // the last row. It contains the 1 of BS_DEFPUSHBUTTON as well, yet that row expects no default
  // button, so the two properties cannot both come from a plain bit test.
  const struct {
    DWORD type;
    bool checkBox;
    bool isDefault;
  } cases[] = {
      {BS_PUSHBUTTON, false, false},
      {BS_DEFPUSHBUTTON, false, true},
      {BS_AUTOCHECKBOX, true, false},
      {BS_OWNERDRAW, true, false},  // the owner-draw type carries the check-box bit
  };
  for (const auto& c : cases) {
    // A new object for each type, because the kind of button is settled when the window is
    // subclassed.
    CButtonST fresh;
    makeInto(fresh, c.type);
    // Whatever the type was, the window ends up owner-drawn. The first type can then no longer be
    // read from the style, so GetDefault and GetCheck must answer from what the button kept.
    EXPECT_EQ(fresh.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW)) << c.type;
    EXPECT_EQ(fresh.GetDefault(), c.isDefault) << c.type;
    EXPECT_EQ(fresh.SetCheck(1), 0u) << "answers 0 on a plain button too";
    // SetCheck answers 0 either way, so only reading the state back tells whether the check was
    // taken.
    EXPECT_EQ(fresh.GetCheck(), c.checkBox ? 1 : 0) << c.type;
    fresh.DestroyWindow();
  }
}

TEST_F(BitmapButton, CheckMessagesAndClicks) {
  make(BS_CHECKBOX);
  // The rows run in order on one button. BST_INDETERMINATE is 2 and reads back as 1, as there is
  // no third state. The 7 follows a row that left 1, so its 0 shows that an unknown value clears
  // the check and is not merely ignored.
  const struct {
    WPARAM sent;
    int state;
  } cases[] = {{BST_CHECKED, 1}, {BST_UNCHECKED, 0}, {BST_INDETERMINATE, 1}, {7, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(button.SendMessage(BM_SETCHECK, c.sent), 0);
    EXPECT_EQ(button.SendMessage(BM_GETCHECK), c.state) << c.sent;
  }
  // The last row left the box unchecked, so the first click gives 1 and the second 0.
  button.SendMessage(BM_CLICK);
  EXPECT_EQ(button.GetCheck(), 1) << "a click toggles a check box";
  button.SendMessage(BM_CLICK);
  EXPECT_EQ(button.GetCheck(), 0);
}

TEST_F(BitmapButton, StyleMessageFollowsDefaultAndKeepsOwnerDraw) {
  make(BS_PUSHBUTTON);
  // The message asks for a new type, but only the default flag may follow it. If the type bits did
  // too, the window would stop being owner-drawn and the system would paint it.
  button.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_TRUE(button.GetDefault());
  EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
  // The dialog manager finds the default push button by this code, so it has to agree with
  // GetDefault after each style message.
  EXPECT_TRUE(button.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
  button.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  EXPECT_FALSE(button.GetDefault());
  EXPECT_TRUE(button.SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON);
}

TEST_F(BitmapButton, ClickOpensTheAddressKeptToItsLimit) {
  make(BS_PUSHBUTTON);
  // The records are kept outside the button, so they are cleared before the first click and again
  // at the end for the tests that follow.
  zarnClearShellExecuteRecords();
  button.SendMessage(BM_CLICK);
  EXPECT_TRUE(zarnShellExecuteRecords().empty()) << "no address, nothing opened";
  // 20 characters and 300 letters make 320, of which the button keeps the first 259.
  const std::wstring longAddress = L"https://example.com/" + std::wstring(300, L'a');
  button.SetURL(longAddress.c_str());
  button.SendMessage(BM_CLICK);
  const auto records = zarnShellExecuteRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].verb, L"open");
  EXPECT_EQ(records[0].file, longAddress.substr(0, 259));
  EXPECT_EQ(records[0].show, SW_SHOWMAXIMIZED);
  button.SetURL(nullptr);
  button.SendMessage(BM_CLICK);
  // The one record is still that of the earlier click; a null address has stopped the button from
  // opening anything more.
  EXPECT_EQ(zarnShellExecuteRecords().size(), 1u) << "cleared";
  zarnClearShellExecuteRecords();
}

TEST_F(BitmapButton, TooltipNeedsATextAndKeepsOneTool) {
  make(BS_PUSHBUTTON);
  // A null text creates no tool, which sets up the next call on a button without one.
  button.SetTooltipText(static_cast<LPCWSTR>(nullptr));
  button.ActivateTooltip();  // no tool yet: nothing happens
  CToolTipCtrl* tip = nullptr;
  button.SetTooltipText(L"Pick a colour");
  // The second text must replace the first under the same tool. Were a tool added for each call,
  // the count below would be 2.
  button.SetTooltipText(L"Pick a layer");
  tip = button.tooltip();
  ASSERT_NE(tip->m_hWnd, nullptr);
  EXPECT_EQ(tip->GetToolCount(), 1);
  CStringW text;
  // The tool is registered for the button itself under id 1, and the text is found only with that
  // pair.
  tip->GetText(text, &button, 1);
  EXPECT_EQ(text, L"Pick a layer");
}

TEST_F(BitmapButton, CursorIdsAnswerCodes) {
  make(BS_PUSHBUTTON);
  // Id 0 answers 0 and so does not count as a failed load, unlike the unknown id below.
  EXPECT_EQ(button.SetBtnCursor(0), 0u);
  EXPECT_EQ(button.SetBtnCursor(4711), 1u) << "no such cursor";
}

// A parent that keeps the commands it receives.
class CommandParent : public CWnd {
 public:
  // The low word is the command id. The base class is not called and TRUE marks the command as
  // handled, so it is routed no further.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(wParam));
    return TRUE;
  }
  std::vector<UINT> commands;
};

class BitmapButtonMenu : public BitmapButton {
 protected:
  static constexpr UINT kNestedMenu = 920;  // "&File" { Open 500, ... }, "&Save" 503
  static constexpr UINT kMenuToolbar = 910;
  void SetUp() override {
    BitmapButton::SetUp();
    resources = ::LoadLibraryW(L"cmddialogtestres.dll");
    ASSERT_NE(resources, nullptr);
    before = AfxGetResourceHandle();
    // Menus and toolbars are looked up through the resource handle, so it has to point at the test
    // module before a test calls SetMenu. The former handle is kept for TearDown.
    AfxSetResourceHandle(resources);
    ASSERT_TRUE(receiver.CreateEx(0, L"AfxWnd", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    make(BS_PUSHBUTTON);
  }
  void TearDown() override {
    // The menu is dropped first, while its receiver and the module it came from still exist.
    button.SetMenu(0, nullptr);
    receiver.DestroyWindow();
    // The draw mode is shared by all menus and would otherwise carry over from the test that sets
    // it to 1.
    BCMenu::SetMenuDrawMode(0);
    // A line left in the queue would be taken by the menu of a later test.
    zarnClearScriptLines();
    BitmapButton::TearDown();
    // Put back before the module is freed, so that the resource handle does not name an unloaded
    // module.
    AfxSetResourceHandle(before);
    ::FreeLibrary(resources);
  }
  HINSTANCE resources = nullptr;
  HINSTANCE before = nullptr;
  CommandParent receiver;
};

TEST_F(BitmapButtonMenu, ClickShowsTheMenuAndTheParentGetsTheCommand) {
  ASSERT_EQ(button.SetMenu(kNestedMenu, receiver.m_hWnd, 0, kMenuToolbar), 0u);
  // A queued line plays the user's part while the menu is open: 500 picks that command, and 0
  // closes the menu without a choice.
  const struct {
    const wchar_t* line;
    std::vector<UINT> commands;
  } cases[] = {{L"500", {500}}, {L"0", {}}};
  for (const auto& c : cases) {
    receiver.commands.clear();
    zarnQueueScriptLines(c.line);
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "the menu took the line";
    // Lets a posted command arrive before the list is compared. For the second row it also gives
    // an unwanted command the chance to show up.
    zarnPumpMessages();
    EXPECT_EQ(receiver.commands, c.commands) << c.line;
  }
}

TEST_F(BitmapButtonMenu, MnemonicsOfTheDropDownMenuFindTheirItems) {
  ASSERT_EQ(button.SetMenu(kNestedMenu, receiver.m_hWnd), 0u);
  CMenu* file = button.menu().GetSubMenu(0);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(BCMenu::IsMenu(file->m_hMenu));
  // The expected value comes from the same lookup on the same submenu, so the test proves that the
  // message is routed there with the right character and menu. It must not be 0, because 0 is also
  // the answer for an ignored menu.
  const LRESULT expected = BCMenu::FindKeyboardShortcut('o', MF_POPUP, file);
  ASSERT_NE(expected, 0) << "the menu has an item with that mnemonic";
  EXPECT_EQ(button.SendMessage(WM_MENUCHAR, MAKEWPARAM('o', MF_POPUP), reinterpret_cast<LPARAM>(file->m_hMenu)),
            expected);
  // This menu has the same mnemonic but is a plain CMenu, so only the kind of menu can make the
  // answer differ.
  CMenu plain;
  ASSERT_TRUE(plain.CreatePopupMenu());
  plain.AppendMenu(MF_STRING, 1, L"&Open");
  EXPECT_EQ(button.SendMessage(WM_MENUCHAR, MAKEWPARAM('o', MF_POPUP), reinterpret_cast<LPARAM>(plain.m_hMenu)), 0)
      << "another menu goes the default way: ignored";
  plain.DestroyMenu();
}

TEST_F(BitmapButtonMenu, DrawModeSwitchesEveryMenuAndLoadFailuresAnswerOne) {
  ASSERT_EQ(button.SetMenu(kNestedMenu, receiver.m_hWnd, 1), 0u);
  // The mode is passed to one button's SetMenu but lands in static members, so it holds for the
  // menus of other buttons too.
  EXPECT_EQ(BCMenu::original_drawmode, 1u);
  EXPECT_EQ(BCMenu::xp_drawmode, 1u);
  EXPECT_EQ(button.SetMenu(4242, receiver.m_hWnd), 1u) << "no such menu";
  // The menu itself exists here, yet a toolbar that cannot be loaded fails the whole call, and the
  // click below shows that no menu is left.
  EXPECT_EQ(button.SetMenu(kNestedMenu, receiver.m_hWnd, 0, 4243), 1u) << "no such toolbar";
  // Without a menu a click shows nothing and takes no line.
  zarnQueueScriptLines(L"500");
  button.SendMessage(BM_CLICK);
  // The line is still queued since no menu opened to take it; TearDown clears it.
  EXPECT_EQ(zarnQueuedScriptLines(), 1u);
}

// The button drawn into a colour raster of 40 x 20 pixels.
class BitmapButtonDrawing : public BitmapButton {
 protected:
  static constexpr COLORREF kRed = RGB(255, 0, 0);
  static constexpr COLORREF kGreen = RGB(0, 255, 0);
  static constexpr COLORREF kMagenta = RGB(255, 0, 255);
  static constexpr COLORREF kFace = RGB(200, 200, 200);
  void SetUp() override {
    BitmapButton::SetUp();
    HDC screen = ::GetDC(nullptr);
    dc = ::CreateCompatibleDC(screen);
    // Made from the screen context, not from dc: a new memory context holds a monochrome bitmap,
    // and a raster compatible with it would have no colours.
    raster = ::CreateCompatibleBitmap(screen, 40, 20);
    ::ReleaseDC(nullptr, screen);
    // Kept so that TearDown can select it back; a bitmap must not be deleted while it is selected
    // in a context.
    old = ::SelectObject(dc, raster);
  }
  void TearDown() override {
    ::SelectObject(dc, old);
    ::DeleteObject(raster);
    ::DeleteDC(dc);
    BitmapButton::TearDown();
  }
  // A 4 x 4 square of one colour with a transparent magenta left column.
  static HBITMAP square(COLORREF colour) {
    // The caller receives the bitmap selected in no context, ready to be drawn from. The tests
    // pass it on to SetBitmaps and do not delete it themselves, as the button takes ownership.
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 4, 4);
    HDC paint = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ previous = ::SelectObject(paint, bitmap);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) ::SetPixel(paint, x, y, x == 0 ? kMagenta : colour);
    ::SelectObject(paint, previous);
    ::DeleteDC(paint);
    return bitmap;
  }
  void makeWithColours(DWORD type) {
    make(type);
    // The three backgrounds get the same grey, so a comparison with kFace holds in the normal, hot
    // and focused states.
    for (BYTE i : {CButtonST::HotBackground, CButtonST::NormalBackground, CButtonST::FocusBackground})
      button.SetColor(i, kFace, false);
  }
  void draw(UINT state = 0) {
    // Carries the test's own context, so the button paints into the raster and not on the screen.
    // The id 31 is the one makeInto gave the window.
    DRAWITEMSTRUCT item{ODT_BUTTON, 31, 0, ODA_DRAWENTIRE, state, button.m_hWnd, dc, {0, 0, 40, 20}, 0};
    parent.SendMessage(WM_DRAWITEM, 31, reinterpret_cast<LPARAM>(&item));
  }
  // The pointer moved onto the button, and away onto its parent.
  void hover() { zarnMouse(button.m_hWnd, WM_MOUSEMOVE, POINT{5, 5}); }
  // The point lies well outside the 40 x 20 button, and the move goes to the parent's window.
  void leave() { zarnMouse(parent.m_hWnd, WM_MOUSEMOVE, POINT{200, 200}); }
  COLORREF at(int x, int y) const { return ::GetPixel(dc, x, y); }
  HDC dc = nullptr;
  HBITMAP raster = nullptr;
  HGDIOBJ old = nullptr;
};

TEST_F(BitmapButtonDrawing, OnlyAnInImageShowsInEveryState) {
  makeWithColours(BS_PUSHBUTTON);
  ASSERT_EQ(button.SetBitmaps(square(kRed), kMagenta), 0u);
  // Counted after SetBitmaps, because the button rightly holds its images from then on; only what
  // drawing adds would be a leak.
  const int objects = zarnGdiObjectCount();
  for (UINT state : {0u, static_cast<UINT>(ODS_SELECTED), static_cast<UINT>(ODS_FOCUS)}) {
    draw(state);
    // The pressed look moves the image one pixel right and down. Unpressed, the square covers x 18
    // to 21, its transparent column at 18; pressed, that column is at 19 and red starts at 20.
    const int shift = state == ODS_SELECTED ? 1 : 0;
    // Centred without a caption: (40 - 4) / 2 and (20 - 4) / 2.
    EXPECT_EQ(at(18 + shift, 8 + shift), kFace) << "the transparent column shows the background";
    EXPECT_EQ(at(19 + shift, 9 + shift), kRed) << state;
    EXPECT_EQ(at(21 + shift, 11 + shift), kRed) << state;
  }
  hover();
  draw();
  EXPECT_EQ(at(19, 9), kRed) << "hot";
  EXPECT_EQ(zarnGdiObjectCount(), objects) << "drawing keeps no GDI object";
}

TEST_F(BitmapButtonDrawing, OutImageForNormalInImageWhenHot) {
  makeWithColours(BS_PUSHBUTTON);
  // The in image comes first and the out image second.
  ASSERT_EQ(button.SetBitmaps(square(kRed), kMagenta, square(kGreen), kMagenta), 0u);
  draw();
  EXPECT_EQ(at(19, 9), kGreen);
  hover();
  draw();
  EXPECT_EQ(at(19, 9), kRed);
  button.SendMessage(WM_MOUSELEAVE);
  draw();
  EXPECT_EQ(at(19, 9), kGreen);
}

TEST_F(BitmapButtonDrawing, UnreadableImageAnswersOneAndFreesWhatWasGiven) {
  makeWithColours(BS_PUSHBUTTON);
  // Counted before the green square exists. An equal count afterwards therefore means that the
  // failing call freed it.
  const int objects = zarnGdiObjectCount();
  HBITMAP bogus = reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(0x7777));
  EXPECT_EQ(button.SetBitmaps(bogus, kMagenta, square(kGreen), kMagenta), 1u);
  EXPECT_EQ(zarnGdiObjectCount(), objects) << "the out bitmap handed over is not leaked";
  draw();
  EXPECT_EQ(at(19, 9), kFace) << "no image is left";
}

TEST_F(BitmapButtonDrawing, GrayCopyOfTheInIconForTheNormalState) {
  makeWithColours(BS_PUSHBUTTON);
  // A 4 x 4 opaque icon: red left half, black right half (black stays black).
  HBITMAP colour = square(kRed);
  HDC paint = ::CreateCompatibleDC(nullptr);
  HGDIOBJ previous = ::SelectObject(paint, colour);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) ::SetPixel(paint, x, y, x < 2 ? kRed : RGB(0, 0, 0));
  ::SelectObject(paint, previous);
  ::DeleteDC(paint);
  HBITMAP mask = ::CreateBitmap(4, 4, 1, 1, nullptr);  // all black: opaque
  // CreateIconIndirect copies both bitmaps, so they are deleted right after it.
  ICONINFO info{TRUE, 2, 2, mask, colour};
  HICON icon = ::CreateIconIndirect(&info);
  ::DeleteObject(mask);
  ::DeleteObject(colour);
  ASSERT_NE(icon, nullptr);
  const int objects = zarnGdiObjectCount();
  // The -2 is no real icon but a marker that asks the button to derive a gray out icon from the in
  // icon.
  ASSERT_EQ(button.SetIcon(icon, reinterpret_cast<HICON>(static_cast<intptr_t>(-2))), 0u);
  draw();
  // 0.299 x 255 is 76.245, cut to 76. The icon starts at x 18, so its red half is at 18 and 19 and
  // its black half at 20 and 21.
  const COLORREF gray = RGB(76, 76, 76);  // trunc(0.299 x 255)
  EXPECT_EQ(at(18, 8), gray);
  EXPECT_EQ(at(19, 9), gray);
  EXPECT_EQ(at(20, 9), RGB(0, 0, 0));
  hover();
  draw();
  EXPECT_EQ(at(18, 8), kRed) << "hot shows the in icon";
  button.SetIcon(static_cast<HICON>(nullptr));
  // At most, not equal: the count above included the test's own icon, which the button has
  // destroyed too.
  EXPECT_LE(zarnGdiObjectCount(), objects) << "both icons are destroyed when replaced";
}

TEST_F(BitmapButtonDrawing, TransparentKeepsTheParentsPixelsUntilAsked) {
  makeWithColours(BS_PUSHBUTTON);
  button.DrawTransparent();
  // Chosen to differ from what the raster already holds, so that a match after drawing can only
  // come from the parent.
  const COLORREF parentColour = at(5, 5) == kRed ? kGreen : kRed;
  {
    CClientDC parentDc(&parent);
    parentDc.FillSolidRect(CRect(0, 0, 40, 20), parentColour);
  }
  draw();
  EXPECT_EQ(at(5, 5), parentColour) << "the parent's pixels under the button";
  {
    CClientDC parentDc(&parent);
    // The parent now has the other colour, so a button that copied the pixels at each paint would
    // show it in the next draw.
    parentDc.FillSolidRect(CRect(0, 0, 40, 20), kGreen == parentColour ? kRed : kGreen);
  }
  draw();
  EXPECT_EQ(at(5, 5), parentColour) << "kept from the first paint";
  // Drops the kept copy, so the following paint reads the parent again.
  button.SendMessage(WM_SYSCOLORCHANGE);
  draw();
  EXPECT_NE(at(5, 5), parentColour) << "a colour change takes a fresh copy";
}

TEST_F(BitmapButtonDrawing, AlignmentRightWithoutCaptionSitsAtTheTop) {
  makeWithColours(BS_PUSHBUTTON);
  ASSERT_EQ(button.SetBitmaps(square(kRed), kMagenta), 0u);
  ASSERT_EQ(button.SetAlign(CButtonST::AlignRight), 0u);
  draw();
  // The square still sits at x 18 to 21, but at y 0 to 3, which makes row 4 the first one of
  // background below it.
  EXPECT_EQ(at(19, 0), kRed);
  EXPECT_EQ(at(21, 3), kRed);
  EXPECT_EQ(at(19, 4), kFace);
}

TEST_F(BitmapButtonDrawing, FlatBorderOnlyWhileHotOrPressedAndOnlyWhenAsked) {
  const COLORREF highlight = ::GetSysColor(COLOR_BTNHILIGHT);
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  // The raised look is light at the top left and dark at the bottom right, and pressing swaps the
  // two. Without the border both corners keep the face colour even when hot or pressed.
  const struct {
    bool border;
    bool hot;
    UINT state;
    COLORREF topLeft;
    COLORREF bottomRight;
  } cases[] = {
      {true, false, 0, kFace, kFace},
      {true, true, 0, highlight, shadow},
      {true, false, ODS_SELECTED, shadow, highlight},
      {false, true, 0, kFace, kFace},
      {false, false, ODS_SELECTED, kFace, kFace},
  };
  for (const auto& c : cases) {
    makeWithColours(BS_PUSHBUTTON);
    button.DrawBorder(c.border);
    if (c.hot) hover();
    draw(c.state);
    EXPECT_EQ(at(0, 0), c.topLeft) << c.border << c.hot << c.state;
    EXPECT_EQ(at(39, 19), c.bottomRight) << c.border << c.hot << c.state;
    // Each row needs a new window, as the same object is subclassed again and must not start out
    // hot from the row before.
    button.DestroyWindow();
  }
}

TEST_F(BitmapButtonDrawing, CancelModeLeavesTheHotState) {
  makeWithColours(BS_PUSHBUTTON);
  ASSERT_EQ(button.SetBitmaps(square(kRed), kMagenta, square(kGreen), kMagenta), 0u);
  hover();
  draw();
  ASSERT_EQ(at(19, 9), kRed) << "hot";
  // No pointer message comes in between, so the cancelled mode alone must end the hot state.
  button.SendMessage(WM_CANCELMODE);
  draw();
  EXPECT_EQ(at(19, 9), kGreen) << "a cancelled mode ends the hot state";
}

// The button hears no move once the pointer is elsewhere: it asked to be
// told that the pointer left, and is then normal again, each time.
TEST_F(BitmapButtonDrawing, ThePointerLeavingEndsTheHotState) {
  makeWithColours(BS_PUSHBUTTON);
  ASSERT_EQ(button.SetBitmaps(square(kRed), kMagenta, square(kGreen), kMagenta), 0u);
  // Two rounds, because Windows drops a request for WM_MOUSELEAVE once it has been answered. A
  // button that asked only once would stay hot in the second.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    hover();
    draw();
    ASSERT_EQ(at(19, 9), kRed) << "hot";
    // A further move on a hot button must neither toggle the state nor lose the request.
    hover();
    draw();
    EXPECT_EQ(at(19, 9), kRed) << "still over it";
    leave();
    draw();
    EXPECT_EQ(at(19, 9), kGreen) << "the pointer left";
  }
}

TEST_F(BitmapButtonDrawing, ItsParentsColourQuestionGetsTheNullBrush) {
  makeWithColours(BS_PUSHBUTTON);
  const LRESULT brush = parent.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(button.m_hWnd));
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), ::GetStockObject(NULL_BRUSH)) << "the button paints its own face";
  // A system button under the same parent shows that the null brush comes from the bitmap button
  // and not from the parent.
  CButton plain;
  ASSERT_TRUE(plain.Create(L"", WS_CHILD | BS_PUSHBUTTON, CRect(0, 30, 40, 50), &parent, 32));
  const LRESULT other = parent.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(plain.m_hWnd));
  EXPECT_NE(reinterpret_cast<HGDIOBJ>(other), ::GetStockObject(NULL_BRUSH)) << "another button keeps the default";
  plain.DestroyWindow();
}

TEST_F(BitmapButtonDrawing, IndeterminateCheckDrawsPressed) {
  makeWithColours(BS_CHECKBOX);
  button.SendMessage(BM_SETCHECK, BST_INDETERMINATE);
  draw();
  // Neither ODS_SELECTED nor a hover is involved, so the dark corner comes from the check state
  // alone. The border shows without a call to DrawBorder and is thus on by default.
  EXPECT_EQ(at(0, 0), ::GetSysColor(COLOR_BTNSHADOW)) << "pressed look of a checked box";
}

}  // namespace
