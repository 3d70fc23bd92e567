#include "MTextColorCodes.h"

#include <algorithm>

namespace {

bool isEscaped(const CString& text, int backslash) {
  int run = 0;
  for (int i = backslash - 1; i >= 0 && text.GetAt(i) == L'\\'; --i)
    ++run;
  return run % 2 == 1;
}

// The semicolon that ends the code at backslash, or -1 when it is no
// code: digits (at least one) between the C and the first semicolon.
int codeEnd(const CString& text, int backslash) {
  const int semicolon = text.Find(L';', backslash);
  if (semicolon < backslash + 3)
    return -1;
  for (int i = backslash + 2; i < semicolon; ++i) {
    const wchar_t ch = text.GetAt(i);
    if (ch < L'0' || ch > L'9')
      return -1;
  }
  return semicolon;
}

}  // namespace

bool stripMTextColorCodes(CString& contents) {
  bool removed = false;
  // Searched on an upper-cased copy, so that "\c" is found as "\C".
  CString upper = contents;
  upper.MakeUpper();
  int position = 0;
  for (;;) {
    const int backslash = upper.Find(L"\\C", position);
    if (backslash < 0)
      break;
    const int end = isEscaped(contents, backslash) ? -1 : codeEnd(contents, backslash);
    if (end < 0) {
      position = backslash + 2;
      continue;
    }
    contents.Delete(backslash, end - backslash + 1);
    removed = true;
    upper = contents;
    upper.MakeUpper();
    position = std::max(0, backslash - 2);
  }
  return removed;
}
