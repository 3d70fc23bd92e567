#pragma once
// What the plotting entries share: the export mark, the guard that turns a
// drawing-library error into its result code (0 when none was thrown), and
// texts across the boundary (UTF-16; texts handed out are freed with
// nbrPlotFreeText).
#include <drawing/OdError.h>

#include <win32/Utf16.h>

#include <cstdlib>
#include <cstring>
#include <string>

#ifndef NETBRIDGE_ENTRY
#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))
#endif

template <class Body>
int nbrPlotGuarded(Body body)
{
    try {
        body();
        return 0;
    } catch (const OdError& error) {
        return error.code();
    }
}

inline std::wstring nbrPlotText(const char16_t* text)
{
    return text ? zarnFromUtf16(text) : std::wstring();
}

// A copy the managed side frees with nbrPlotFreeText; null for null.
inline char16_t* nbrPlotHandOut(const wchar_t* text)
{
    if (!text)
        return nullptr;
    const std::u16string units = zarnToUtf16(text);
    auto* copy = static_cast<char16_t*>(std::malloc((units.size() + 1) * sizeof(char16_t)));
    std::memcpy(copy, units.c_str(), (units.size() + 1) * sizeof(char16_t));
    return copy;
}
