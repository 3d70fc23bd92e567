#pragma once
// WEDGE's texts: sculptor's strings and the keyword lists of the host
// keyword library, each with its built-in default.
#include <sculptor/frame/primitives/PrimitiveSupport.h>

#pragma GCC visibility push(hidden)

namespace wedgetext {

using primitives::Text;

inline constexpr Text kZeroLength = {5700, L"\n不允许零长度的楔体。"};
inline constexpr Text kZeroWidth = {5701, L"\n不允许零宽度的 楔体。"};
inline constexpr Text kZeroValue = {5702, L"\n值必须非零。"};
inline constexpr Text kFirstCorner = {1803, L"\n指定第一个角点或 [中心(C)]: "};
inline constexpr Text kCenter = {5704, L"\n指定中心: "};
inline constexpr Text kOtherCorner = {5705, L"\n指定其他角点或 [立方体(C)/长度(L)]: "};
inline constexpr Text kCorner = {5706, L"\n指定角点或 [立方体(C)/长度(L)]: "};
inline constexpr Text kFirstPoint = {5709, L"\n指定第一点: "};
inline constexpr Text kSecondPoint = {5710, L"\n指定第二点: "};

// Prompts with a default: the base text, then ": " (no default) or
// " <default>: ", each form with its own id.
struct PromptPair {
  unsigned withoutDefault;
  unsigned withDefault;
  const wchar_t* builtIn;
};

inline constexpr PromptPair kHeight = {5707, 5708, L"\n指定高度或 [两点(2P)]"};
inline constexpr PromptPair kLength = {5711, 5712, L"\n指定长度"};
inline constexpr PromptPair kWidth = {5713, 5714, L"\n指定宽度"};

// Keyword lists.
inline constexpr Text kCenterKeyword = {20280, L"Center _Center"};
inline constexpr Text kCubeLengthKeywords = {20281, L"Cube Length _Cube Length"};
inline constexpr Text kTwoPointKeyword = {30008, L"2Point _2Point"};

}  // namespace wedgetext

#pragma GCC visibility pop
