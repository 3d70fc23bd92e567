/*
 * Lets program code drive standard Windows controls through typed methods instead of raw messages.
 * Most methods are inline: they cast their arguments into WPARAM and LPARAM, send one message to
 * the window behind the object and cast the reply back, so the control itself holds nearly all the
 * state. Exceptions are the image list and item images of CComboBoxEx and the text buffer of
 * CToolInfo. The window must exist, usually through Create, before messages are sent. Traffic the
 * other way, such as owner-draw requests that reach the parent, comes back through OnChildNotify
 * to virtual handlers like DrawItem.
 */
#pragma once
// MFC's control classes over the built-in window classes: each is a thin
// CWnd that sends its control's messages.
#include <mfc/CString.h>

#include <vector>
#include <mfc/CommCtrl.h>
#include <mfc/ImageList.h>
#include <mfc/Wnd.h>

class CButton : public CWnd {
  // DECLARE_DYNAMIC adds MFC run-time class information, which backs IsKindOf and
  // DYNAMIC_DOWNCAST; it needs a matching IMPLEMENT_DYNAMIC in one source file.
  DECLARE_DYNAMIC(CButton)

 public:
  virtual BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // The reply is 0 for unchecked, 1 for checked and 2 for the indeterminate state of a three-state
  // button, so do not treat it as a plain BOOL.
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
  // The reply combines the check state with the bits for pushed (4) and focus (8): a checked
  // button with the focus gives 1 + 8 = 9. Mask out the bit you want instead of comparing the
  // whole value.
  UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
  // Changes the pressed look alone; the check state stays as it is and the parent gets no click
  // notification.
  void SetState(BOOL highlight) { SendMessage(BM_SETSTATE, highlight); }
  // Style bits private to a window class sit in the low word, the general WS_ bits in the high
  // word. A visible child auto check box with style 0x50000003 therefore gives 3, which is
  // BS_AUTOCHECKBOX.
  UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
  void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
  // Returns the bitmap that was set before, or null. The button does not take over the handle, so
  // the caller keeps the new bitmap alive while it is shown and disposes of the old one.
  HBITMAP SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  }
  HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }
  HICON SetIcon(HICON icon) {
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
  }
  // Owner-drawn buttons draw here (the parent's WM_DRAWITEM comes back to the button).
  virtual void DrawItem(LPDRAWITEMSTRUCT item) {}

 protected:
  // Receives notifications that were sent to the parent and handed back to this control; a TRUE
  // return tells the parent that the message has been dealt with, with the reply in `result`.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Positions count characters from 0 and `end` is one past the last selected character. SetSel(0,
  // -1) selects the whole text; a start of -1 removes the selection.
  void SetSel(int start, int end, BOOL noScroll = FALSE) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
  // Takes the packed form that GetSel() returns: start in the low word, end in the high word.
  // 0x00050002 selects from 2 up to 5. Positions above 65535 do not fit, so use the two-int
  // overload for long texts.
  void SetSel(DWORD selection, BOOL noScroll = FALSE) { SetSel(LOWORD(selection), HIWORD(selection), noScroll); }
  void GetSel(int& start, int& end) const;
  // Both positions are packed into 16-bit halves; the control replies -1 when either is above
  // 65535.
  DWORD GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
  // With nothing selected the text goes in at the caret. By default the user cannot undo the
  // change; pass TRUE to allow it.
  void ReplaceSel(LPCWSTR text, BOOL canUndo = FALSE) {
    SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
  }
  // Zero asks for the control's largest limit, not for an empty field. The limit restrains what
  // the user enters; text already there or set by the program is not cut.
  void LimitText(int count = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(count)); }
  void SetLimitText(UINT count) { SendMessage(EM_LIMITTEXT, count); }
  UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
  BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
  // The control raises this flag when the user edits the text and clears it when the text is set
  // as a whole. Call SetModify(FALSE) after saving to start tracking afresh.
  BOOL GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
  void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified); }
  int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
  // `index` is a character position, not a line number: for line n pass LineIndex(n). With -1 the
  // reply is the number of unselected characters on the lines the selection touches.
  int LineLength(int index = -1) const { return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(index))); }
  // Gives the position of a line's first character, with -1 meaning the line that holds the caret.
  // The reply is -1 when the line number is past the last line.
  int LineIndex(int line = -1) const { return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line))); }
  int GetLine(int line, LPWSTR buffer, int size) const;
  // A character of 0 turns masking off and shows the text as typed.
  void SetPasswordChar(wchar_t ch) { SendMessage(EM_SETPASSWORDCHAR, ch); }
  wchar_t GetPasswordChar() const { return static_cast<wchar_t>(SendMessage(EM_GETPASSWORDCHAR)); }
  // The 3 joins the flags for the left margin (1) and the right margin (2), so both are set at
  // once. Margins of 4 and 6 pixels travel as 0x00060004, left in the low word.
  void SetMargins(UINT left, UINT right) { SendMessage(EM_SETMARGINS, 3, MAKELONG(left, right)); }
  BOOL CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
  BOOL Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
  void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
  // Deletes the selection without touching the clipboard, whereas Cut puts it there first.
  void Clear() { SendMessage(WM_CLEAR); }
  void Cut() { SendMessage(WM_CUT); }
  void Copy() { SendMessage(WM_COPY); }
  void Paste() { SendMessage(WM_PASTE); }
};

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)

 public:
  // The default id is the 16-bit form of IDC_STATIC (-1), which labels share when nobody needs to
  // find them. Give a distinct id to a control that must be looked up or must notify its parent.
  virtual BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
  // The control needs the SS_BITMAP style to show the image. The previous handle is returned, and
  // its disposal is up to the caller.
  HBITMAP SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  }
  HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
  // STM_SETICON carries the handle in WPARAM, unlike STM_SETIMAGE, which carries it in LPARAM.
  HICON SetIcon(HICON icon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon))); }
  HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
  virtual void DrawItem(LPDRAWITEMSTRUCT item) {}

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// Item indexes start at 0. Methods that return an index or a count report failure as CB_ERR (-1),
// and adding an item can also give CB_ERRSPACE (-2) when memory runs out.
class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  // An index of -1 clears the selection, and the reply is then CB_ERR although nothing went wrong.
  // The parent gets no CBN_SELCHANGE for a selection made this way, so run any dependent update
  // yourself.
  int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
  // In a box with CBS_SORT the item lands at its sorted place, so use the returned index, not the
  // count, for a following SetItemData.
  int AddString(LPCWSTR text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
  // Puts the item exactly at `index`, even in a sorted box; -1 appends it.
  int InsertString(int index, LPCWSTR text) {
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
  }
  // The reply is the number of items left. Items behind the deleted one move down by one, so
  // delete from the end when removing several.
  int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  // Matches the beginning of an item, ignoring case. The search starts after `start` and wraps
  // round to it; -1 searches from the first item.
  int FindString(int start, LPCWSTR text) const {
    return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
  }
  // Unlike FindString, the whole item text has to match, though case is still ignored.
  int FindStringExact(int start, LPCWSTR text) const {
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
  }
  int SelectString(int start, LPCWSTR text) {
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
  }
  // The message carries no buffer size: the caller must supply room for GetLBTextLen(index)
  // characters plus the terminating null.
  int GetLBText(int index, LPWSTR buffer) const {
    return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
  }
  void GetLBText(int index, CStringW& text) const;
  int GetLBTextLen(int index) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index))); }
  int SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
  }
  // A reply of CB_ERR means failure but looks the same as a stored value of -1, so avoid storing
  // -1.
  DWORD_PTR GetItemData(int index) const {
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
  }
  int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
  void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
  int SetDroppedWidth(UINT width) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, width)); }
  int GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
  // Index -1 sets the height of the selection field; 0 sets that of the list items, unless the box
  // has CBS_OWNERDRAWVARIABLE, where the index names one item.
  int SetItemHeight(int index, UINT height) {
    return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), height));
  }
  int GetItemHeight(int index) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }
  void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
  BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
  void GetDroppedControlRect(LPRECT rect) const { SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(rect)); }
  BOOL LimitText(int count) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(count))); }
  DWORD GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
  // Both positions go into LPARAM as 16-bit halves. SetEditSel(0, -1) sends 0xFFFF0000, which
  // selects from the start to the end of the text.
  BOOL SetEditSel(int start, int end) { return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELONG(start, end))); }
  int SetExtendedUI(BOOL extended = TRUE) { return static_cast<int>(SendMessage(CB_SETEXTENDEDUI, extended)); }
  BOOL GetExtendedUI() const { return static_cast<BOOL>(SendMessage(CB_GETEXTENDEDUI)); }
  virtual void DrawItem(LPDRAWITEMSTRUCT item) {}
  virtual void MeasureItem(LPMEASUREITEMSTRUCT item) {}
  // Should return a negative, zero or positive value as the first item sorts before, with or after
  // the second. This default calls all items equal, so a sorted owner-drawn box without strings
  // needs an override.
  virtual int CompareItem(LPCOMPAREITEMSTRUCT item) { return 0; }

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// One item of an image combo box: its text and the index of its image.
struct COMBOBOXEXITEMW {
  // The CBEIF_ bits here tell which of the other fields are meaningful: text with an image is 1 |
  // 2 = 3.
  UINT mask;
  INT_PTR iItem;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int iOverlay;
  int iIndent;
  LPARAM lParam;
};
#define CBEIF_TEXT 0x00000001
#define CBEIF_IMAGE 0x00000002
#define CBEIF_SELECTEDIMAGE 0x00000004
#define CBEIF_LPARAM 0x00000020

class CImageList;

// CComboBoxEx: a combo box whose items each show an image of its image
// list before their text; over the plain combo box here, with the items'
// images kept by the object.
class CComboBoxEx : public CComboBox {
  DECLARE_DYNAMIC(CComboBoxEx)

 public:
  // Has the same signature as CComboBox::Create, so a call through a base pointer arrives here
  // too.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  // The item's index, or -1.
  int InsertItem(const COMBOBOXEXITEMW* item);
  CImageList* SetImageList(CImageList* images);
  CImageList* GetImageList() const { return m_images; }
  // The image of the item; -1 for none.
  int GetItemImage(int index) const;

 private:
  // A plain pointer that is not deleted with this object: the caller keeps the image list alive
  // for as long as the box uses it.
  CImageList* m_images = nullptr;
  // Lives beside the control's own list. The inherited AddString, InsertString, DeleteString and
  // ResetContent send just their message and leave this vector alone, so add items that have
  // images through InsertItem.
  std::vector<int> m_itemImages;
};

// Has two families of selection calls: GetCurSel and SetCurSel serve single-selection boxes, while
// SetSel, GetSelCount and GetSelItems serve multiple-selection ones. Failure is reported as LB_ERR
// (-1).
class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)

 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
  int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
  int AddString(LPCWSTR text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
  int InsertString(int index, LPCWSTR text) {
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
  }
  int DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  int FindString(int start, LPCWSTR text) const {
    return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
  }
  int FindStringExact(int start, LPCWSTR text) const {
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
  }
  int SelectString(int start, LPCWSTR text) {
    return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
  }
  // As with the combo box, no size is passed: the buffer needs GetTextLen(index) + 1 characters.
  int GetText(int index, LPWSTR buffer) const {
    return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
  }
  void GetText(int index, CStringW& text) const;
  int GetTextLen(int index) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index))); }
  int SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
  }
  DWORD_PTR GetItemData(int index) const {
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
  }
  int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
  void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
  // This message takes the flag in WPARAM and the index in LPARAM, the reverse of its neighbours.
  // An index of -1 applies the flag to all items.
  int SetSel(int index, BOOL select = TRUE) { return static_cast<int>(SendMessage(LB_SETSEL, select, index)); }
  // Positive means selected, 0 not selected and LB_ERR a bad index; since -1 counts as true, test
  // for greater than 0.
  int GetSel(int index) const { return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(index))); }
  int GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
  // `items` must have room for `maxItems` ints; the reply is how many indexes were written. Call
  // GetSelCount first to size the array.
  int GetSelItems(int maxItems, LPINT items) const {
    return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(maxItems), reinterpret_cast<LPARAM>(items)));
  }
  int GetItemRect(int index, LPRECT rect) const {
    return static_cast<int>(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
  }
  UINT ItemFromPoint(CPoint point, BOOL& outside) const;
  int SetTopIndex(int index) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }
  int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
  // The width in pixels that can be scrolled to. The list box does not work it out from its
  // strings, so measure the widest text and set it here; the box also needs WS_HSCROLL.
  void SetHorizontalExtent(int extent) { SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent)); }
  int GetHorizontalExtent() const { return static_cast<int>(SendMessage(LB_GETHORIZONTALEXTENT)); }
  // The flag does not switch scrolling on or off: FALSE scrolls until the item is fully visible,
  // TRUE is content with a partly visible one.
  int SetCaretIndex(int index, BOOL scroll = TRUE) {
    return static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(index), scroll));
  }
  int GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
  int SetItemHeight(int index, UINT height) {
    return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELPARAM(height, 0)));
  }
  int GetItemHeight(int index) const { return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }
  virtual void DrawItem(LPDRAWITEMSTRUCT item) {}
  virtual void MeasureItem(LPMEASUREITEMSTRUCT item) {}

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// A scroll bar reports to its parent with WM_HSCROLL or WM_VSCROLL, not with WM_COMMAND.
class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)

 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
};

// The control shows the tabs but does not switch pages: the owner shows and hides the page windows
// when the selection changes.
class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)

 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
  // Set item->mask before the call to choose what is fetched; for text also give pszText a buffer
  // and cchTextMax its size.
  BOOL GetItem(int index, TCITEMW* item) const {
    return static_cast<BOOL>(SendMessage(TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
  }
  BOOL SetItem(int index, TCITEMW* item) {
    return static_cast<BOOL>(SendMessage(TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
  }
  LONG InsertItem(int index, TCITEMW* item) {
    return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
  }
  // Passes 0 for image and param just to fill the arguments: with TCIF_TEXT alone in the mask the
  // control ignores both.
  LONG InsertItem(int index, LPCWSTR text) { return InsertItem(TCIF_TEXT, index, text, 0, 0); }
  LONG InsertItem(int index, LPCWSTR text, int image) { return InsertItem(TCIF_TEXT | TCIF_IMAGE, index, text, image, 0); }
  LONG InsertItem(UINT mask, int index, LPCWSTR text, int image, LPARAM param);
  BOOL DeleteItem(int index) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index))); }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
  // Returns the index selected before, or -1. No TCN_SELCHANGING or TCN_SELCHANGE is sent, so the
  // caller must switch the page itself.
  int SetCurSel(int index) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index))); }
  int GetCurFocus() const { return static_cast<int>(SendMessage(TCM_GETCURFOCUS)); }
  // Without the TCS_BUTTONS style, moving the focus also selects the tab and sends the change
  // notifications; with it, the selection stays where it was.
  void SetCurFocus(int index) { SendMessage(TCM_SETCURFOCUS, static_cast<WPARAM>(index)); }
  BOOL GetItemRect(int index, LPRECT rect) const {
    return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
  }
  // Converts `rect` in place. FALSE turns the control's rectangle into the area left for the page;
  // TRUE goes from a wanted page area to the control size around it.
  void AdjustRect(BOOL larger, LPRECT rect) { SendMessage(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(rect)); }
  // Fill info->pt in client coordinates first. The reply is the tab's index or -1, and info->flags
  // tells which part was hit.
  int HitTest(TCHITTESTINFO* info) const {
    return static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
  }
  CSize SetItemSize(CSize size);
  int GetRowCount() const { return static_cast<int>(SendMessage(TCM_GETROWCOUNT)); }
  int SetMinTabWidth(int width) { return static_cast<int>(SendMessage(TCM_SETMINTABWIDTH, 0, width)); }
  CImageList* SetImageList(CImageList* images);
  CImageList* GetImageList() const;
};

// Tool information as MFC's CToolInfo: a TOOLINFO with its own text buffer.
class CToolInfo : public TTTOOLINFOW {
 public:
  // The empty braces zero the whole base structure, so flags, window and id start out as 0.
  CToolInfo() : TTTOOLINFOW{} {
    // The size is that of the base structure, without szText, because the control uses cbSize to
    // recognise the structure's layout.
    cbSize = sizeof(TTTOOLINFOW);
    // Points into this very object, so a copied CToolInfo would still point at the source's
    // buffer; set lpszText again after copying.
    lpszText = szText;
  }
  wchar_t szText[256] = {};
};

class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)

 public:
  virtual BOOL Create(CWnd* parent, DWORD style = 0);
  // A tool is a window (id 0) or an area `rect` of it with an id; the text
  // may be LPSTR_TEXTCALLBACK, so the window is asked when the tip shows.
  BOOL AddTool(CWnd* window, LPCWSTR text = LPSTR_TEXTCALLBACK, LPCRECT rect = nullptr, UINT_PTR id = 0);
  BOOL AddTool(CWnd* window, UINT textId, LPCRECT rect = nullptr, UINT_PTR id = 0);
  // A tool is identified by window and id together, so pass the same pair that was given to
  // AddTool.
  void DelTool(CWnd* window, UINT_PTR id = 0);
  void GetText(CStringW& text, CWnd* window, UINT_PTR id = 0) const;
  BOOL GetToolInfo(CToolInfo& info, CWnd* window, UINT_PTR id = 0) const;
  // Replaces the tool's settings as a whole: read them with GetToolInfo, change what is needed and
  // send them back.
  void SetToolInfo(LPTOOLINFOW info) { SendMessage(TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(info)); }
  void SetToolRect(CWnd* window, UINT_PTR id, LPCRECT rect);
  void UpdateTipText(LPCWSTR text, CWnd* window, UINT_PTR id = 0);
  void UpdateTipText(UINT textId, CWnd* window, UINT_PTR id = 0);
  int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
  BOOL HitTest(CWnd* window, CPoint point, LPTOOLINFOW info) const;
  void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
  // TTDT_AUTOMATIC derives three times from one value: 500 ms before the tip appears gives 5000 ms
  // of display (ten times) and 100 ms between neighbouring tools (a fifth).
  void SetDelayTime(UINT delay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(delay)); }
  // Sets the single time named by `which`, in milliseconds; just the low 16 bits of `time` are
  // sent.
  void SetDelayTime(DWORD which, int time) { SendMessage(TTM_SETDELAYTIME, which, MAKELPARAM(time, 0)); }
  int GetDelayTime(DWORD which) const { return static_cast<int>(SendMessage(TTM_GETDELAYTIME, which)); }
  void SetTipBkColor(COLORREF colour) { SendMessage(TTM_SETTIPBKCOLOR, colour); }
  COLORREF GetTipBkColor() const { return static_cast<COLORREF>(SendMessage(TTM_GETTIPBKCOLOR)); }
  void SetTipTextColor(COLORREF colour) { SendMessage(TTM_SETTIPTEXTCOLOR, colour); }
  COLORREF GetTipTextColor() const { return static_cast<COLORREF>(SendMessage(TTM_GETTIPTEXTCOLOR)); }
  // The four fields are margin widths in pixels for the four sides, not the corners of a
  // rectangle.
  void SetMargin(LPRECT rect) { SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(rect)); }
  void GetMargin(LPRECT rect) const { SendMessage(TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(rect)); }
  // Setting a width also enables tips of several lines, where long text wraps and line breaks are
  // honoured; -1 goes back to a single line.
  int SetMaxTipWidth(int width) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width)); }
  int GetMaxTipWidth() const { return static_cast<int>(SendMessage(TTM_GETMAXTIPWIDTH)); }
  BOOL SetTitle(UINT icon, LPCWSTR title) {
    return static_cast<BOOL>(SendMessage(TTM_SETTITLEW, icon, reinterpret_cast<LPARAM>(title)));
  }
  // Pass mouse messages here before they are dispatched, typically from PreTranslateMessage, so
  // that the tip can follow the pointer over tools that do not subclass their window.
  void RelayEvent(LPMSG msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
  void Pop() { SendMessage(TTM_POP); }
  void Popup() { SendMessage(TTM_POPUP); }
  void Update() { SendMessage(TTM_UPDATE); }
  // The tool the pointer is over while the tip would show (after RelayEvent).
  BOOL GetCurrentTool(LPTOOLINFOW info) const {
    // The structure's cbSize must be set beforehand, which CToolInfo's constructor does.
    return static_cast<BOOL>(SendMessage(TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(info)));
  }

 protected:
  static void FillInToolInfo(TTTOOLINFOW& info, CWnd* window, UINT_PTR id);
};

class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)

 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Both limits share one LPARAM, lower in the low word: 0 to 100 travels as 0x00640000. Use
  // SetRange32 for limits beyond 16 bits.
  void SetRange(short lower, short upper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower, upper)); }
  void SetRange32(int lower, int upper) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
  void GetRange(int& lower, int& upper) const;
  int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
  int SetPos(int position) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(position))); }
  int OffsetPos(int delta) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta))); }
  int SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step))); }
  // Advances by the SetStep amount and returns the position before the step. Passing the upper
  // limit starts the bar over from the beginning.
  int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
  COLORREF SetBarColor(COLORREF colour) { return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, colour)); }
  COLORREF SetBkColor(COLORREF colour) { return static_cast<COLORREF>(SendMessage(PBM_SETBKCOLOR, 0, colour)); }
  // Works for a bar with the PBS_MARQUEE style; `interval` is the time between animation steps in
  // milliseconds.
  BOOL SetMarquee(BOOL on, int interval) { return static_cast<BOOL>(SendMessage(PBM_SETMARQUEE, on, interval)); }
};

class CSpinButtonCtrl : public CWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)

 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // UDM_SETRANGE wants the upper limit in the low word, the opposite of the progress bar, hence
  // the swapped arguments: 0 to 100 travels as 0x00000064.
  void SetRange(short lower, short upper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(upper, lower)); }
  void GetRange(int& lower, int& upper) const;
  void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
  void GetRange32(int& lower, int& upper) const {
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
  }
  int SetPos(int position) { return static_cast<int>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(position, 0))); }
  // The reply holds a 16-bit position in its low word and an error mark in its high word. GetPos32
  // reports the two separately and covers wider ranges.
  int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }
  int SetPos32(int position) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, position)); }
  int GetPos32(LPBOOL error = nullptr) const {
    return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
  }
  CWnd* SetBuddy(CWnd* buddy);
  CWnd* GetBuddy() const;
  // Accepts 10 or 16, for decimal or hexadecimal text in the buddy window, and returns the former
  // base, or 0 for an invalid one.
  int SetBase(int base) { return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(base))); }
  UINT GetBase() const { return static_cast<UINT>(SendMessage(UDM_GETBASE)); }
  // `accelerations` holds `count` entries in ascending order of seconds: {0, 1} and {2, 5} step by
  // 1 at first and by 5 once the arrow has been held for two seconds.
  BOOL SetAccel(int count, UDACCEL* accelerations) {
    return static_cast<BOOL>(SendMessage(UDM_SETACCEL, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(accelerations)));
  }
};

// Movements by the user reach the parent as WM_HSCROLL or WM_VSCROLL, depending on the slider's
// orientation.
class CSliderCtrl : public CWnd {
  DECLARE_DYNAMIC(CSliderCtrl)

 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
  // TRUE asks for a redraw at the new position. The parent is not notified of a move made this
  // way.
  void SetPos(int position) { SendMessage(TBM_SETPOS, TRUE, position); }
  void SetRange(int minimum, int maximum, BOOL redraw = FALSE) {
    // Leaves the redraw to the second message, so that the slider is not painted with the new
    // minimum and the old maximum. Two messages also carry full ints, where TBM_SETRANGE would
    // pack both limits into 16-bit halves.
    SendMessage(TBM_SETRANGEMIN, FALSE, minimum);
    SendMessage(TBM_SETRANGEMAX, redraw, maximum);
  }
  void GetRange(int& minimum, int& maximum) const {
    minimum = GetRangeMin();
    maximum = GetRangeMax();
  }
  void SetRangeMin(int minimum, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMIN, redraw, minimum); }
  void SetRangeMax(int maximum, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMAX, redraw, maximum); }
  int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
  int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
  // Takes effect with the TBS_AUTOTICKS style: on a range of 0 to 100 a frequency of 10 puts a
  // mark at every tenth position.
  void SetTicFreq(int frequency) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(frequency)); }
  // The page size is the step for Page Up, Page Down and clicks in the channel; the line size
  // below is the step for the arrow keys. Both setters return the former value.
  int SetPageSize(int size) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, size)); }
  int GetPageSize() const { return static_cast<int>(SendMessage(TBM_GETPAGESIZE)); }
  int SetLineSize(int size) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, size)); }
  int GetLineSize() const { return static_cast<int>(SendMessage(TBM_GETLINESIZE)); }
};
