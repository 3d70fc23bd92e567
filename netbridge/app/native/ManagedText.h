#pragma once
// Texts across the managed boundary, which passes them as UTF-16.
#include <win32/Utf16.h>

#include <algorithm>
#include <string>

namespace netbridge {

// A text the managed side passed; empty for null.
inline std::wstring fromManaged(const char16_t* text)
{
    return text ? zarnFromUtf16(text) : std::wstring();
}

// The text into the managed side's buffer of size UTF-16 units, cut to fit
// and ended by a zero; its full length, so that a caller can ask again.
inline int copyToManaged(const std::wstring& text, char16_t* buffer, int size)
{
    const std::u16string units = zarnToUtf16(text);
    if (buffer && size > 0) {
        const size_t copied = std::min(units.size(), static_cast<size_t>(size) - 1);
        units.copy(buffer, copied);
        buffer[copied] = 0;
    }
    return static_cast<int>(units.size());
}

}  // namespace netbridge
