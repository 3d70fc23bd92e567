/*
 * Supplies the prompts, messages and keyword lists of the three commands as constants that pair a
 * numeric id with a literal default. The SPHERE jig sends its radius and diameter prompts through
 * a helper that appends the default and colon, while DISH and DOME pass theirs to the distance
 * prompt as they are.
 */
#pragma once
// SPHERE's, DISH's and DOME's texts: sculptor's strings and the keyword
// lists of the host keyword library, each with its built-in default.
#include <sculptor/frame/primitives/PrimitiveSupport.h>

#pragma GCC visibility push(hidden)

namespace spheretext {

using primitives::Text;

inline constexpr Text kNotPositive = {5100, L"\n必须为非零正值。"};
inline constexpr Text kInvalid = {5101, L"\n*无效*"};
inline constexpr Text kCollinear = {5107, L"\n点不能共线。*无效*"};
inline constexpr Text kCoincident = {5108, L"\n点不能重合。*无效*"};
inline constexpr Text kCenter = {5109, L"\n指定中心点或 [三点(3P)/两点(2P)/切点、切点、半径(T)]: "};
// Ends without a colon on purpose: setPromptWithDefault adds ": " or the bracketed default.
inline constexpr Text kRadius = {5110, L"\n指定半径或 [直径(D)]"};
inline constexpr Text kDiameter = {5111, L"\n指定直径"};
inline constexpr Text kDiameterFirstEnd = {5112, L"\n指定直径的第一个端点: "};
inline constexpr Text kDiameterSecondEnd = {5113, L"\n指定直径的第二个端点: "};
inline constexpr Text kFirstPoint = {5114, L"\n指定第一点: "};
inline constexpr Text kSecondPoint = {5115, L"\n指定第二点: "};
inline constexpr Text kThirdPoint = {5116, L"\n指定第三点: "};

inline constexpr Text kDishCenter = {5130, L"\n指定圆底中心: "};
inline constexpr Text kDishRadius = {5131, L"\n指定圆底半径或[直径(D)]:"};
inline constexpr Text kHalfZero = {5132, L"\n值必须为 非零。"};
inline constexpr Text kDishDiameter = {5133, L"\n指定圆底直径:"};
inline constexpr Text kDomeCenter = {5134, L"\n指定圆顶中心:"};
inline constexpr Text kDomeRadius = {5135, L"\n指定圆顶半径或[直径(D)]:"};
inline constexpr Text kDomeDiameter = {5136, L"\n指定圆顶直径:"};
using primitives::kOutOfRange;

// Keyword lists.
inline constexpr Text kCenterKeywords = {35029, L"2P 3P Ttr _2P 3P Ttr"};
// Shared by SPHERE, which sees it as its first keyword status, and by DISH and DOME, which compare
// the returned word with "Diameter".
inline constexpr Text kDiameterKeyword = {35030, L"Diameter _Diameter"};

}  // namespace spheretext

#pragma GCC visibility pop
