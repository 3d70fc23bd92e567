#pragma once
// Conversions at file and record boundaries. wchar_t holds a code point here
// (4 bytes); files and records hold UTF-8 or UTF-16 little-endian.
// Bytes that are no valid UTF-8 become U+FFFD. A lone UTF-16 surrogate
// passes through as the same value both ways, so a record read and written
// again keeps its bytes.
#include <string>
#include <string_view>

std::string zarnToUtf8(std::wstring_view text);
std::wstring zarnFromUtf8(std::string_view bytes);

std::u16string zarnToUtf16(std::wstring_view text);
std::wstring zarnFromUtf16(std::u16string_view units);

// UTF-16 little-endian as bytes, without byte-order mark. An odd last byte is dropped.
std::string zarnToUtf16Le(std::wstring_view text);
std::wstring zarnFromUtf16Le(std::string_view bytes);
