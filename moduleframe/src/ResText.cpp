#include <moduleframe/ResText.h>

#include <win32/Resources.h>

#include <cwchar>

const wchar_t* ResText::fetch(HINSTANCE library) {
  const int count = LoadStringW(library, m_id, m_text, kCapacity);
  if (count <= 0) {
    // Defaults are short; bounding the copy keeps a long one from overrunning.
    const wchar_t* fallback = m_defaultText ? m_defaultText : L"";
    std::wcsncpy(m_text, fallback, kCapacity - 1);
    m_text[kCapacity - 1] = L'\0';
  } else if (m_text[count - 1] != L'\0') {
    // A loader that filled the whole buffer leaves no room after the text:
    // its last character gives way to the terminator.
    m_text[count < kCapacity ? count : kCapacity - 1] = L'\0';
  }
  return m_text;
}
