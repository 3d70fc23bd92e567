#include "MTextColorCodes.h"

#include <string>
#include <vector>

bool stripMTextColorCodes(CString& contents) {
  // One pass: the result grows character by character, and a code is
  // dropped from its end as soon as its semicolon arrives, so that a code
  // that closes up once another is gone goes too.
  const int length = contents.GetLength();
  const wchar_t* text = contents.GetString();
  std::wstring out;
  out.reserve(static_cast<size_t>(length));
  // Per character of the result: a backslash that is not escaped (an odd
  // one of its run).
  std::vector<bool> opens;
  opens.reserve(static_cast<size_t>(length));
  bool removed = false;
  for (int i = 0; i < length; ++i) {
    const wchar_t ch = text[i];
    opens.push_back(ch == L'\\' && !(!out.empty() && opens.back()));
    out += ch;
    if (ch != L';')
      continue;
    // Back over the digits to the C and its backslash.
    size_t start = out.size() - 1;
    while (start > 0 && out[start - 1] >= L'0' && out[start - 1] <= L'9')
      --start;
    const bool digits = start < out.size() - 1;
    if (!digits || start < 2 || (out[start - 1] != L'C' && out[start - 1] != L'c') || !opens[start - 2])
      continue;
    out.resize(start - 2);
    opens.resize(start - 2);
    removed = true;
  }
  if (removed)
    contents = CString(out.data(), static_cast<int>(out.size()));
  return removed;
}
