/*
 * Constant pairs of a number and a built-in wide string for the torus prompts, error messages and
 * keyword lists. Prompts that end in a colon are complete as they stand; those for a radius or
 * diameter value leave it out, so that a default value can follow the text.
 */
#pragma once
// TORUS's texts: sculptor's strings and the keyword lists of the host
// keyword library, each with its built-in default.
#include <sculptor/frame/primitives/PrimitiveSupport.h>

#pragma GCC visibility push(hidden)

namespace torustext {

using primitives::Text;

inline constexpr Text kCenter = {5300, L"\n指定中心点或 [三点(3P)/两点(2P)/切点、切点、半径(T)]: "};
inline constexpr Text kDiameterFirstEnd = {5301, L"\n指定直径的第一个端点: "};
inline constexpr Text kFirstPoint = {5302, L"\n指定第一点: "};
inline constexpr Text kThirdPoint = {5303, L"\n指定第三点: "};
inline constexpr Text kZeroRadius = {5304, L"\n值必须非零。"};
inline constexpr Text kRadius = {5305, L"\n指定半径或 [直径(D)]"};
inline constexpr Text kDiameterSecondEnd = {5306, L"\n指定直径的第二个端点: "};
inline constexpr Text kSecondPoint = {5307, L"\n指定第二点: "};
inline constexpr Text kDiameter = {5308, L"\n指定圆环体的直径"};
inline constexpr Text kTubeRadius = {5310, L"\n指定圆管半径或 [两点(2P)/直径(D)]"};
inline constexpr Text kTubeDiameter = {5311, L"\n指定圆管直径"};
inline constexpr Text kCoincident = {5312, L"\n点不能重合。*无效*\n"};
inline constexpr Text kCollinear = {5313, L"\n点不能共线。*无效*\n"};
// Takes two strings, the torus radius first and the limit for the tube second. A replacement text
// has to keep both %s in that order.
inline constexpr Text kTubeTooSmall = {5321, L"\n如果圆环体半径为 %s，则圆管半径必须大于 %s。"};
inline constexpr Text kNotPositive = {3803, L"\n必须为非零正值。"};

// Keyword lists.
inline constexpr Text kCenterKeywords = {35051, L"3P 2P Ttr _3P 2P Ttr"};
inline constexpr Text kDiameterKeyword = {35030, L"Diameter _Diameter"};
inline constexpr Text kTubeKeywords = {35052, L"2Point Diameter _2Point Diameter"};

}  // namespace torustext

#pragma GCC visibility pop
