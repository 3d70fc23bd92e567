/*
 * Keeps the entries of a list, each a text with a data value, and the index of the current entry,
 * or -1 for none. Adding finds the place and leaves the storing to insert; insertion and removal
 * shift the current index so that it stays with its entry. Both searches share one wrapping scan
 * that ignores case.
 */
#include "ItemList.h"

#include <win32/Strings.h>

#include <algorithm>
#include <cwchar>

namespace zmfc {

int ItemList::add(const std::wstring& text, LPARAM data) {
  int at = count();
  if (sorted) {
    // Equal texts are passed over, so duplicates keep the order in which they were added.
    at = 0;
    while (at < count() && _wcsicmp(items[static_cast<size_t>(at)].text.c_str(), text.c_str()) <= 0) ++at;
  }
  return insert(at, text, data);
}

int ItemList::insert(int index, const std::wstring& text, LPARAM data) {
  if (index == -1) index = count();
  if (index < 0 || index > count()) return -1;
  ListItem item;
  item.text = text;
  item.data = data;
  items.insert(items.begin() + index, item);
  // With entry 2 current, an insertion at 1 makes it 3. No current entry, -1, is below every valid
  // index and stays as it is.
  if (current >= index) ++current;
  return index;
}

int ItemList::remove(int index) {
  if (!valid(index)) return -1;
  items.erase(items.begin() + index);
  if (current == index)
    current = -1;
  else if (current > index)
    --current;
  return count();
}

void ItemList::clear() {
  items.clear();
  current = -1;
}

namespace {

template <class Match>
int search(const std::vector<ListItem>& items, int start, const wchar_t* text, Match match) {
  const int n = static_cast<int>(items.size());
  if (!text || !*text || n == 0) return -1;
  // The scan starts after start and reaches start itself last: with 4 items and start 2 it tries
  // 3, 0, 1, 2. A start of -1 or of the last item begins at 0.
  int first = start + 1;
  if (first < 0 || first >= n) first = 0;
  for (int i = 0; i < n; ++i) {
    const int index = (first + i) % n;
    if (match(items[static_cast<size_t>(index)].text)) return index;
  }
  return -1;
}

}  // namespace

int ItemList::findPrefix(int start, const wchar_t* text) const {
  const size_t length = text ? std::wcslen(text) : 0;
  return search(items, start, text, [&](const std::wstring& item) {
    return item.size() >= length && _wcsnicmp(item.c_str(), text, length) == 0;
  });
}

int ItemList::findExact(int start, const wchar_t* text) const {
  return search(items, start, text, [&](const std::wstring& item) { return _wcsicmp(item.c_str(), text) == 0; });
}

LRESULT ItemList::copyText(int index, bool strings, LPARAM buffer) const {
  if (!valid(index) || !buffer) return -1;
  const ListItem& item = items[static_cast<size_t>(index)];
  if (!strings) {
    *reinterpret_cast<LPARAM*>(buffer) = item.data;
    return sizeof(LPARAM);
  }
  // No size is passed, so the buffer must hold the length from textLength plus one character for
  // the terminator.
  auto* text = reinterpret_cast<wchar_t*>(buffer);
  std::copy(item.text.begin(), item.text.end(), text);
  text[item.text.size()] = L'\0';
  return static_cast<LRESULT>(item.text.size());
}

LRESULT ItemList::textLength(int index, bool strings) const {
  if (!valid(index)) return -1;
  return strings ? static_cast<LRESULT>(items[static_cast<size_t>(index)].text.size())
                 : static_cast<LRESULT>(sizeof(LPARAM));
}

}  // namespace zmfc
