/*
 * Supplies PYRAMID's prompts, messages and keyword lists as constants that pair a numeric id with
 * a literal default. Being inline constexpr, they can be included by several source files without
 * duplicate definitions. Texts with %s or %d are format strings, so a changed text must keep the
 * same arguments in the same order.
 */
#pragma once
// PYRAMID's texts: sculptor's strings and the keyword lists of the host
// keyword library, each with its built-in default.
#include <sculptor/frame/primitives/PrimitiveSupport.h>

#pragma GCC visibility push(hidden)

namespace pyramidtext {

using primitives::Text;

inline constexpr Text kBase = {3800, L"\n指定底面的中心点或 [边(E)/侧面(S)]: "};
inline constexpr Text kCircumscribedRadius = {3801, L"\n指定底面半径或 [内接(I)]"};
inline constexpr Text kInscribedRadius = {3802, L"\n指定底面半径或 [外切(C)]"};
inline constexpr Text kNotPositive = {3803, L"\n必须为非零正值。"};
inline constexpr Text kFirstPoint = {3804, L"\n指定第一个点: "};
inline constexpr Text kSecondPoint = {3805, L"\n指定第二个点: "};
inline constexpr Text kCoincident = {3806, L"\n值必须非零。"};
inline constexpr Text kAxisEndpoint = {3807, L"\n指定轴端点: "};
inline constexpr Text kZeroAxis = {3808, L"\n值必须 非零。"};
// The %s takes the default already formatted as text, whereas kSides takes its default as an
// integer.
inline constexpr Text kTopRadius = {3810, L"\n指定顶面半径 <%s>: "};
inline constexpr Text kHeightWithTop = {3811, L"\n指定高度或 [两点(2P)/轴端点(A)/顶面半径(T)]"};
inline constexpr Text kHeightAfterTop = {3812, L"\n指定高度或 [两点(2P)/轴端点(A)]"};
inline constexpr Text kZeroHeight = {3813, L"\n值必须为非零。\n"};
inline constexpr Text kNeedsDistance = {3814, L"\n需要数值距离、第二点或选项关键字。\n"};
inline constexpr Text kEdgeFirstEnd = {3815, L"\n指定边的第一个端点: "};
inline constexpr Text kEdgeSecondEnd = {3816, L"\n指定边的第二个端点: "};
inline constexpr Text kSides = {3817, L"\n输入侧面数 <%d>: "};
inline constexpr Text kSidesRange = {3818, L"\n需要 3 和 32 之间的整数.\n"};
inline constexpr Text kCircumscribed = {3820, L"外切"};
inline constexpr Text kInscribed = {3821, L"内接"};
// Takes the side count first and then one word: 4 with kCircumscribed's text reads " 4 个侧面  外切".
inline constexpr Text kStatus = {3822, L"\n %d 个侧面  %s\n"};
inline constexpr Text kInvalid = {1927, L"\n*Invalid*"};

// Keyword lists.
inline constexpr Text kBaseKeywords = {30011, L"Sides Edge _Sides Edge"};
// Belongs with kCircumscribedRadius: each radius prompt offers the mode that is not in force, so
// the two lists cross over.
inline constexpr Text kInscribedKeyword = {30003, L"Inscribed _Inscribed"};
inline constexpr Text kCircumscribedKeyword = {30004, L"Circumscribed _Circumscribed"};
inline constexpr Text kHeightKeywords = {30005, L"2Point Axis Top _2Point Axis Top"};
inline constexpr Text kHeightAfterTopKeywords = {30006, L"2Point Axis _2Point Axis"};

}  // namespace pyramidtext

#pragma GCC visibility pop
