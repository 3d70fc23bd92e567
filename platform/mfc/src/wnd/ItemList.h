#pragma once
// The items of a list box, also behind a combo box's list.
#include <win32/Types.h>

#include <string>
#include <vector>

namespace zmfc {

struct ListItem {
  std::wstring text;
  LPARAM data = 0;
  bool selected = false;  // multiple-selection list boxes
  int height = 0;         // owner-drawn variable heights; 0: the list's
};

class ItemList {
 public:
  std::vector<ListItem> items;
  bool sorted = false;
  int current = -1;  // the selection (single-selection), or the caret

  int count() const { return static_cast<int>(items.size()); }
  bool valid(int index) const { return index >= 0 && index < count(); }
  // The index the text went to: at its sorted place, else at the end.
  int add(const std::wstring& text, LPARAM data);
  // index -1 is the end; -1 returned for an index beyond the end.
  int insert(int index, const std::wstring& text, LPARAM data);
  // Items left, or -1 for a bad index; the selection follows its item.
  int remove(int index);
  void clear();
  // Searches from the item after `start` (-1: from the top), wrapping round,
  // without regard to case; an empty text matches nothing. -1 when not found.
  int findPrefix(int start, const wchar_t* text) const;
  int findExact(int start, const wchar_t* text) const;

  // What LB_GETTEXT and CB_GETLBTEXT answer: the item's text copied into
  // `buffer` with its length, or, in a list without strings, its data
  // stored there with the data's size. -1 for a bad index or no buffer.
  LRESULT copyText(int index, bool strings, LPARAM buffer) const;
  // What LB_GETTEXTLEN and CB_GETLBTEXTLEN answer; -1 for a bad index.
  LRESULT textLength(int index, bool strings) const;
};

}  // namespace zmfc
