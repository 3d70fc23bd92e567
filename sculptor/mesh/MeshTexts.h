#pragma once
// MESH's texts: sculptor's strings and the keyword lists of the host
// keyword library, each with its built-in default. The pyramid's are
// PYRAMID's (PyramidTexts.h).
#include <sculptor/frame/primitives/PrimitiveSupport.h>

#pragma GCC visibility push(hidden)

namespace meshtext {

using primitives::Text;

inline constexpr Text kCurrentLevel = {3520, L"\n当前平滑度设置为: %d\n"};
inline constexpr Text kOptions = {
    3521, L"\n输入选项 [长方体(B)/圆锥体(C)/圆柱体(CY)/棱锥体(P)/球体(S)/楔体(W)/圆环体(T)/设置(SE)] <%s>:"};
inline constexpr Text kBox = {3523, L"长方体"};
inline constexpr Text kCone = {3524, L"圆锥体"};
inline constexpr Text kCylinder = {3525, L"圆柱体"};
inline constexpr Text kPyramid = {3526, L"棱锥体"};
inline constexpr Text kSphere = {3527, L"球体"};
inline constexpr Text kWedge = {3528, L"楔体"};
inline constexpr Text kTorus = {3529, L"圆环体"};
inline constexpr Text kLevel = {3530, L"\n指定平滑度或[镶嵌(T)] <%d>: "};
inline constexpr Text kLevelRange = {3531, L"\n值必须介于 0 到 %d 之间"};
inline constexpr Text kLevelTooHigh = {3533, L"\n超出最大平滑度。"};

// Keyword lists.
inline constexpr Text kLevelKeyword = {30013, L"Tessellation _Tessellation"};
inline constexpr Text kOptionKeywords = {
    30014, L"Box Cone CYlinder Pyramid Sphere Wedge Torus SEttings _Box Cone CYlinder Pyramid Sphere Wedge Torus SEttings"};

}  // namespace meshtext

#pragma GCC visibility pop
