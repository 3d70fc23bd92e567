#pragma once
// What each built-in control keeps, and the procedures of their classes.
#include "ItemList.h"
#include "WindowTable.h"

#include <string>
#include <vector>

namespace zmfc {

struct DialogState : ControlState {
  int defaultId = 0;
  HFONT ownedFont = nullptr;  // the template's font, made for this dialog
  ~DialogState() override {
    if (ownedFont) ::DeleteObject(ownedFont);
  }
};

struct ButtonState : ControlState {
  UINT check = BST_UNCHECKED;
  bool pushed = false;
  bool focused = false;
  HANDLE image = nullptr;
  WPARAM imageType = IMAGE_BITMAP;
};

struct EditState : ControlState {
  DWORD selectionStart = 0;
  DWORD selectionEnd = 0;
  UINT limit = 30000;  // Windows' default for a new edit control
  bool modified = false;
  wchar_t passwordChar = 0;
  DWORD margins = 0;
};

struct StaticState : ControlState {
  HANDLE image = nullptr;
  HICON icon = nullptr;
};

struct ListBoxState : ControlState {
  ItemList list;
  int itemHeight = 16;
  int topIndex = 0;
  int anchor = -1;
  int horizontalExtent = 0;  // pixels the list scrolls over sideways
};

struct ComboBoxState : ControlState {
  ItemList list;
  std::wstring editText;  // the edit field of CBS_DROPDOWN and CBS_SIMPLE
  int fieldHeight = 16;
  int itemHeight = 16;
  int droppedWidth = 0;   // 0: as wide as the combo box
  int droppedHeight = 0;  // the list's height when dropped (the template's height)
  bool dropped = false;
  bool extendedUi = false;
  UINT limit = 0;
  DWORD selectionStart = 0;
  DWORD selectionEnd = 0;
};

struct TabItem {
  std::wstring text;
  int image = -1;
  LPARAM param = 0;
  DWORD state = 0;
};

struct TabState : ControlState {
  std::vector<TabItem> items;
  int current = -1;
  int focus = -1;
  SIZE itemSize{0, 0};  // TCM_SETITEMSIZE; 0: from the text
  int minWidth = -1;
  HIMAGELIST images = nullptr;
};

struct ToolInfo {
  UINT flags = 0;
  HWND window = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE instance = nullptr;
  std::wstring text;
  bool callback = false;  // LPSTR_TEXTCALLBACK: the owner is asked (TTN_GETDISPINFO)
  LPARAM param = 0;
};

struct ToolTipState : ControlState {
  std::vector<ToolInfo> tools;
  bool active = true;
  COLORREF background = 0;
  COLORREF textColour = 0;
  RECT margin{};
  int maxWidth = -1;
  int delays[4] = {500, 100, 5000, 500};  // TTDT_AUTOMATIC, RESHOW, AUTOPOP, INITIAL
  int current = -1;                       // the tool under the pointer, from relayed mouse messages
  bool shown = false;
  std::wstring title;
  int relayed = 0;
  POINT trackPosition{};
  bool tracking = false;
};

struct ProgressState : ControlState {
  int low = 0;
  int high = 100;
  int position = 0;
  int step = 10;
  COLORREF barColour = CLR_DEFAULT;
  COLORREF backColour = CLR_DEFAULT;
  int state = 1;  // PBST_NORMAL
  bool marquee = false;
};

struct UpDownState : ControlState {
  int low = 100;  // a new up-down control runs from 100 down to 0, as on Windows
  int high = 0;
  int position = 0;
  HWND buddy = nullptr;
  int base = 10;
  std::vector<UDACCEL> accelerations;
};

struct TrackbarState : ControlState {
  int low = 0;
  int high = 100;
  int position = 0;
  int page = 20;
  int line = 1;
  int ticFrequency = 1;
};

struct HeaderItem {
  std::wstring text;
  int width = 0;
  int format = 0;
  LPARAM param = 0;
  int image = -1;
};

struct HeaderState : ControlState {
  std::vector<HeaderItem> items;
  std::vector<int> order;  // item indexes in display order, left to right
  int pressed = -1;        // the item a left press went down on
  POINT pressPoint{};
  int tracking = -1;       // the item whose divider is being dragged
  int trackStartX = 0;
  int trackStartWidth = 0;
  HIMAGELIST images = nullptr;
};

struct ListViewItem {
  std::vector<std::wstring> texts;  // by sub-item
  LPARAM param = 0;
  UINT state = 0;
  int image = -1;
  int indent = 0;
  std::vector<int> subImages;  // by sub-item from 1 (index 0 unused); -1 or missing: none
};

struct ListViewState : ControlState {
  HWND header = nullptr;
  std::vector<int> subItems;  // the sub-item each column shows, by column
  std::vector<ListViewItem> items;
  // The items with LVIS_SELECTED, kept as they change: Windows answers the
  // count at once, and lists ask it at every change of a row.
  int selectedCount = 0;
  int itemHeight = 18;
  bool measured = false;  // an owner-drawn list asked its parent for the height
  int topIndex = 0;
  COLORREF background = CLR_DEFAULT;
  COLORREF textColour = CLR_DEFAULT;
  COLORREF textBackground = CLR_DEFAULT;
  HIMAGELIST smallImages = nullptr;
  HIMAGELIST normalImages = nullptr;
  HIMAGELIST stateImages = nullptr;
  DWORD extendedStyle = 0;
  HWND labelEditor = nullptr;  // the open label editor, a child edit
  int labelItem = -1;
  WNDPROC editorProc = nullptr;  // the editor's own procedure
  // Icon view (LVS_ICON): the cell of each icon; topIndex counts rows of icons.
  int iconSpacingX = 75;
  int iconSpacingY = 75;
};

template <class State>
State* stateOf(HWND window) {
  WindowRecord* record = recordOf(window);
  return record ? dynamic_cast<State*>(record->control.get()) : nullptr;
}

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TabControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ToolTipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ProgressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UpDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TrackbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT HeaderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TreeViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ToolbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The user's actions on controls (mfc/UserInput.h) that messages cannot express.
void typeIntoCombo(HWND combo, const std::wstring& text);

// Painting helpers shared by the controls.
HBRUSH controlColour(HWND control, UINT ctlColorMessage, HDC dc);
void drawControlText(HDC dc, const std::wstring& text, RECT rect, UINT format, bool enabled);

// Tab layout: the rectangle of each tab, in client coordinates.
std::vector<RECT> tabRects(HWND tab);

// Header layout: each item's rectangle by item index, in client coordinates.
std::vector<RECT> headerItemRects(HWND header);
// The height a header takes above its list's rows.
int headerHeight(HWND header);

}  // namespace zmfc
