#pragma once
// BOX's texts: string ids of sculptor's resource library and of the host
// keyword library, each with its built-in default.
#include <sculptor/frame/SculptorText.h>

#pragma GCC visibility push(hidden)

namespace boxtext {

using sculptortext::Text;

inline constexpr Text kZeroLength = {1800, L"\n不允许零长度的长方体。"};
inline constexpr Text kZeroWidth = {1801, L"\n不允许零宽度的长方体。"};
inline constexpr Text kZeroValue = {1802, L"\n值必须非零。"};
// A size the modeler cannot make a box of (the texts of the primitives
// share one resource library).
inline constexpr Text kOutOfRange = {5137, L"\n值超出范围。"};
inline constexpr Text kFirstCorner = {1803, L"\n指定第一个角点或 [中心(C)]: "};
inline constexpr Text kCenter = {1804, L"\n指定中心: "};
inline constexpr Text kOtherCorner = {1805, L"\n指定其他角点或 [立方体(C)/长度(L)]: "};
inline constexpr Text kCorner = {1806, L"\n指定角点或 [立方体(C)/长度(L)]: "};
inline constexpr Text kFirstPoint = {1809, L"\n指定第一点: "};
inline constexpr Text kSecondPoint = {1810, L"\n指定第二点: "};

// Prompts with a default: the base text, then ": " (no default) or
// " <default>: ", each form with its own id.
struct PromptPair {
  unsigned withoutDefault;
  unsigned withDefault;
  const wchar_t* builtIn;
};

inline constexpr PromptPair kHeight = {1807, 1808, L"\n指定高度或 [两点(2P)]"};
inline constexpr PromptPair kLength = {1811, 1812, L"\n指定长度"};
inline constexpr PromptPair kWidth = {1813, 1814, L"\n指定宽度"};

// Keyword lists of the keyword library.
inline constexpr Text kCenterKeyword = {20280, L"Center _Center"};
inline constexpr Text kCubeLengthKeywords = {20281, L"Cube Length _Cube Length"};
inline constexpr Text kTwoPointKeyword = {20282, L"2Point _2Point"};

}  // namespace boxtext

#pragma GCC visibility pop
