#pragma once
// A text of the module's user interface: fetched by string id from a
// resource library, with a built-in default for when the library or the id
// is missing. Lives on the caller's stack for one statement.
#include <win32/Types.h>

#pragma GCC visibility push(hidden)

class ResText {
 public:
  static constexpr int kCapacity = 1000;

  ResText(unsigned id, const wchar_t* defaultText) : m_defaultText(defaultText), m_id(id) {}

  // From the module's own resource library (moduleResourceHandle).
  const wchar_t* load();
  // From the host keyword library (loadKeywordLibrary).
  const wchar_t* loadKeyword();

 private:
  const wchar_t* fetch(HINSTANCE library);

  wchar_t m_text[kCapacity];
  const wchar_t* m_defaultText;
  unsigned m_id;
};

// Defined once by each module that loads its texts with ResText::load: the
// handle of its resource library, or null for the host executable's table.
HINSTANCE moduleResourceHandle();

#pragma GCC visibility pop
