#pragma once
// PLANESURF's texts: string ids of sculptor's resource library and of the
// host keyword library, each with its built-in default.

#include <moduleframe/ResText.h>

#include <host/CommandLine.h>

#include "ProfileTexts.h"

#pragma GCC visibility push(hidden)

namespace planesurftext {

using profiletext::Text;
using profiletext::print;

inline constexpr Text kFirstCorner = {8161, L"\n指定第一个角点或 [对象(O)] <对象>: "};
inline constexpr Text kOtherCorner = {8162, L"\n指定其他角点: "};
inline constexpr Text kPointsCoincide = {2921, L"\n点重合。"};
inline constexpr Text kInvalidPoint = {8163, L"\n点无效。 曲面必须具有非零面积。"};
inline constexpr Text kNonPlanarCurve = {8164, L"\n不能转换非平面曲线。"};
inline constexpr Text kNothingSelected = {7245, L"\n未选择对象。\n"};
inline constexpr Text kCannotConvert = {7905, L"\n不能转换对象。"};
inline constexpr Text kCannotConvertCount = {7906, L"\n不能转换 %d 个对象。"};
inline constexpr Text kOpenCurve = {7907, L"\n不能转换打开曲线。"};
inline constexpr Text kSelfIntersecting = {7810, L"\n不能转换自交曲线。"};
inline constexpr Text kObjectsKeyword = {64436, L"Objects _Objects"};

}  // namespace planesurftext

#pragma GCC visibility pop
