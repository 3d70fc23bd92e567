#pragma once
// Helpers shared by the MFC stand-in's tests.
#include <mfc/CString.h>
#include <mfc/Exceptions.h>

#include <functional>
#include <ostream>

#include <win32/Utf16.h>

// Lets GoogleTest print a CString in failure messages.
inline void PrintTo(const CStringW& text, std::ostream* out) { *out << '"' << zarnToUtf8(text.GetString()) << '"'; }

// Runs the call and reports whether it threw MFC's invalid-argument exception.
inline bool throwsInvalidArg(const std::function<void()>& call) {
  try {
    call();
  } catch (CException* e) {
    bool invalidArg = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
    e->Delete();
    return invalidArg;
  }
  return false;
}
