#pragma once
// What a person does to controls, done to headless windows. Each action
// goes through the window's messages, so subclassed controls and their
// parents see what they would see on Windows; a control that is hidden or
// disabled cannot be used (false, nothing happens).
#include <mfc/WinUser.h>

// Presses and releases the button (BM_CLICK): check boxes and radio
// buttons change as their kind does, then the parent hears BN_CLICKED.
bool zarnClick(HWND button);
// Checks or unchecks a check box or radio button by clicking it as often as needed.
bool zarnSetCheck(HWND button, UINT check);
// Replaces the text of an edit control (focus, select all, type each
// character: EN_UPDATE and EN_CHANGE follow each one) or of a combo box's
// edit field (CBN_EDITUPDATE, CBN_EDITCHANGE). Refused for read-only edits
// and drop-down lists.
bool zarnType(HWND control, const wchar_t* text);
// Picks item `index` of a combo box (CBN_SELCHANGE, then CBN_SELENDOK) or
// of a list box (LBN_SELCHANGE when it has LBS_NOTIFY).
bool zarnPick(HWND control, int index);
// Picks the item with this text (without regard to case); false when there is none.
bool zarnPickText(HWND control, const wchar_t* text);
// Clicks tab `index` of a tab control (TCN_SELCHANGING, TCN_SELCHANGE).
bool zarnClickTab(HWND tab, int index);
// Posts WM_KEYDOWN and WM_KEYUP for the key to the focus window (or the
// window given) and runs the pump, so PreTranslateMessage sees them.
bool zarnPressKey(UINT key, HWND window = nullptr);
// Posts a mouse message at a client point of the window and runs the pump.
bool zarnMouse(HWND window, UINT message, POINT client, UINT keys = 0);
// Drags a border: WM_SIZING with the proposed window rectangle (screen
// coordinates), then the window takes the rectangle as the handler left it.
bool zarnUserResize(HWND window, UINT side, RECT proposed, RECT* applied = nullptr);
// The close box: WM_SYSCOMMAND with SC_CLOSE.
bool zarnCloseWindow(HWND window);
