#pragma once
// THICKEN's texts: string ids of sculptor's resource library, each with its
// built-in default.

#include "ProfileTexts.h"

#pragma GCC visibility push(hidden)

namespace thickentext {

using profiletext::Text;

inline constexpr Text kSelectSurfaces = {5801, L"\n选择要加厚的曲面: "};
inline constexpr Text kThickness = {5802, L"指定厚度 <%s>: "};
inline constexpr Text kNoSurface = {5803, L"\n未选定曲面。"};
inline constexpr Text kFound = {5805, L"找到 %d 个"};
inline constexpr Text kFoundImplied = {5806, L"找到 %d 个\n"};
inline constexpr Text kOnLockedLayer = {5907, L"\n%d个在锁定的图层上。"};
inline constexpr Text kOutsideWorkset = {6419, L"\n%d 个不在工作集中。\n"};
inline constexpr Text kFiltered = {5800, L"\n已过滤 %d 个\n"};
inline constexpr Text kCannotThicken = {5807, L"\n有 %d 个曲面不能以指定值加厚。对象自交。"};
inline constexpr Text kModelingError = {5809, L"\n建模操作错误:"};

// The thickness remembered per document.
inline constexpr const wchar_t* kThicknessKey = L"Thickness";

}  // namespace thickentext

#pragma GCC visibility pop
