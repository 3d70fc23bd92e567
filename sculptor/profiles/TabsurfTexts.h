#pragma once
// TABSURF's texts: string ids of sculptor's resource library, each with its
// built-in default.
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>

#include "ProfileTexts.h"

#pragma GCC visibility push(hidden)

namespace tabsurftext {

using profiletext::Text;
using profiletext::print;

inline constexpr Text kDensity = {5200, L"\n当前线框密度: SURFTAB1=%d"};
inline constexpr Text kSelectPath = {5201, L"\n选择用作轮廓曲线的对象: "};
inline constexpr Text kSelectDirection = {5202, L"\n选择用作方向矢量的对象: "};
inline constexpr Text kPathRefused = {5203, L"\n轮廓曲线对象无法用来定义平移曲面。"};
inline constexpr Text kDirectionRefused = {5204, L"对象无法用作方向矢量。"};
inline constexpr Text kPickedAgain = {5206, L"\n您已经拾取该对象。"};
inline constexpr Text kMeshRefused = {5207, L"\n无法创建网格。"};
inline constexpr Text kTooManyPoints = {5208, L"\n路径的点太多，无法创建网格。"};

}  // namespace tabsurftext

#pragma GCC visibility pop
