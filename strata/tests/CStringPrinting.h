#pragma once
// Test messages show a CStringW as its text.
#include <mfc/CString.h>
#include <win32/Utf16.h>

#include <ostream>

inline void PrintTo(const CStringW& text, std::ostream* out) { *out << '"' << zarnToUtf8(text.GetString()) << '"'; }
