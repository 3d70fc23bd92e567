#pragma once
// What the text tables of the commands that make solids and surfaces from
// profiles share: a text's string id with its built-in default, the start
// line of the closed-profile creation mode, printing a text and comparing a
// typed keyword.

#include <sculptor/frame/SculptorText.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>

#include <cwctype>

#pragma GCC visibility push(hidden)

namespace profiletext {

using sculptortext::Text;

// The start line and the creation mode's names.
inline constexpr Text kStart = {
    2902, L"\nCurrent wire frame density:  ISOLINES=%d, Closed profiles creation mode = %s"};
inline constexpr Text kSolidName = {2932, L"Solid"};
inline constexpr Text kSurfaceName = {2933, L"Surface"};

inline void print(const Text& text) {
  ResText loaded(text.id, text.builtIn);
  kvutPrintf(L"%s", loaded.load());
}

// Keywords compare without case; the typed one may carry the global prefix.
inline bool isKeyword(const wchar_t* typed, const wchar_t* keyword) {
  if (!typed || !keyword) return false;
  if (*typed == L'_') ++typed;
  for (; *typed && *keyword; ++typed, ++keyword)
    if (std::towlower(*typed) != std::towlower(*keyword)) return false;
  return *typed == *keyword;
}

}  // namespace profiletext

#pragma GCC visibility pop
