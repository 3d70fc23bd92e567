#pragma once
// CONE's and CYLINDER's texts: sculptor's strings and the keyword lists of
// the host keyword library, each with its built-in default.
#include <sculptor/frame/primitives/PrimitiveSupport.h>

#pragma GCC visibility push(hidden)

namespace conetext {

using primitives::Text;

inline constexpr Text kFirstPrompt = {1900, L"\n指定底面的中心点或 [三点(3P)/两点(2P)/切点、切点、半径(T)/椭圆(E)]: "};
inline constexpr Text kDiameterFirstEnd = {1901, L"\n指定直径的第一个端点: "};
inline constexpr Text kFirstPoint = {1902, L"\n指定第一点: "};
inline constexpr Text kAxisEndOrCenter = {1903, L"\n指定第一个轴的端点或 [中心(C)]: "};
inline constexpr Text kCenterPoint = {1904, L"\n指定中心点: "};
inline constexpr Text kBaseRadius = {1905, L"\n指定底面半径或 [直径(D)]"};
inline constexpr Text kDiameterSecondEnd = {1906, L"\n指定直径的第二个端点: "};
inline constexpr Text kSecondPoint = {1907, L"\n指定第二点: "};
inline constexpr Text kOtherAxisEnd = {1908, L"\n指定第一个轴的其他端点: "};
inline constexpr Text kDistanceToAxis = {1909, L"\n指定到第一个轴的距离"};
inline constexpr Text kDiameter = {1910, L"\n指定直径"};
inline constexpr Text kThirdPoint = {1911, L"\n指定第三点: "};
inline constexpr Text kSecondAxisEnd = {1912, L"\n指定第二个轴的端点: "};
inline constexpr Text kConeHeight = {1913, L"\n指定高度或 [两点(2P)/轴端点(A)/顶面半径(T)]"};
inline constexpr Text kAxisEndpoint = {1914, L"\n指定轴端点: "};
inline constexpr Text kTopRadius = {1915, L"\n指定顶面半径"};
inline constexpr Text kCylinderHeight = {1916, L"\n指定高度或 [两点(2P)/轴端点(A)]"};
inline constexpr Text kZeroRadius = {1919, L"\n半径必须为正且非零"};
inline constexpr Text kCoincident = {1921, L"\n点不能重合。*无效*"};
inline constexpr Text kCollinear = {1923, L"\n点不能共线。*无效* "};
inline constexpr Text kZeroAxis = {1924, L"\n椭圆轴长必须为正且非零"};
inline constexpr Text kZeroHeight = {1925, L"\n值必须为 非零。"};
inline constexpr Text kZeroTwoPointHeight = {1926, L"\n值必须非零。"};
inline constexpr Text kInvalid = {1927, L"*无效*"};

// Keyword lists.
inline constexpr Text kBaseKeywords = {20383, L"3P 2P Ttr Elliptical _3P 2P Ttr Elliptical"};
inline constexpr Text kDiameterKeyword = {20380, L"Diameter _Diameter"};
inline constexpr Text kConeHeightKeywords = {20381, L"2Point Axis Top _2Point Axis Top"};
inline constexpr Text kCylinderHeightKeywords = {20382, L"2Point Axis Top _2Point Axis Top"};
inline constexpr Text kCenterKeyword = {20384, L"Center _Center"};

}  // namespace conetext

#pragma GCC visibility pop
