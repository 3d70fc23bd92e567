#pragma once
// POLYSOLID's texts: sculptor's strings and the keyword lists of the host
// keyword library, each with its built-in default.
#include <sculptor/frame/primitives/PrimitiveSupport.h>

#pragma GCC visibility push(hidden)

namespace polysolidtext {

using primitives::Text;

inline constexpr Text kStatus = {7800, L"\nHeight = %s, Width = %s, Justification = %s"};
inline constexpr Text kStart = {7801, L"\nSpecify start point or [Object/Height/Width/Justify] <Object>: "};
inline constexpr Text kLeft = {7802, L"Left"};
inline constexpr Text kCenter = {7803, L"Center"};
inline constexpr Text kRight = {7804, L"Right"};
inline constexpr Text kHeight = {7805, L"\nSpecify height <%s>: "};
inline constexpr Text kWidth = {7806, L"\nSpecify width <%s>: "};
inline constexpr Text kJustify = {7807, L"\nEnter justification [Left/Center/Right] <%s>: "};
inline constexpr Text kSelectObject = {7808, L"\nSelect object: "};
inline constexpr Text kCannotConvert = {7809, L"\nObject cannot be converted."};
inline constexpr Text kSelfIntersecting = {7810, L"\nCannot convert a self-intersecting curve."};
inline constexpr Text kNextPoint = {7811, L"\nSpecify next point or [Arc/Undo]: "};
inline constexpr Text kNextPointOrClose = {7812, L"\nSpecify next point or [Arc/Close/Undo]: "};
inline constexpr Text kArcEnd = {7813, L"\nSpecify endpoint of arc or [Direction/Line/Second point/Undo]: "};
inline constexpr Text kArcEndOrClose = {
    7814, L"\nSpecify endpoint of arc or [Close/Direction/Line/Second point/Undo]: "};
inline constexpr Text kArcEndAfterSecond = {7815, L"\nSpecify end point of arc: "};
inline constexpr Text kSecondPoint = {7816, L"\nSpecify second point on arc: "};
inline constexpr Text kTangentDirection = {7817, L"\nSpecify the tangent direction for the start point of arc: "};
inline constexpr Text kAllUndone = {7818, L"\nAll segments already undone."};
inline constexpr Text kSolidIntersects = {7819, L"\nInvalid point.  Solid cannot intersect itself."};
inline constexpr Text kCoincident = {7820, L"\nPoints are coincident."};
inline constexpr Text kInvalid2dPoint = {7821, L"\nInvalid 2D point."};
inline constexpr Text kInvalid = {7822, L"\n*Invalid*"};

// Keyword lists.
inline constexpr Text kStartKeywords = {36000, L"Object Height Width Justify _Object Height Width Justify"};
inline constexpr Text kJustifyKeywords = {36001, L"Left Center Right _Left Center Right"};
inline constexpr Text kLineKeywords = {36002, L"Arc Undo _Arc Undo"};
inline constexpr Text kLineCloseKeywords = {36003, L"Arc Undo Close _Arc Undo Close"};
inline constexpr Text kArcKeywords = {36004, L"Direction Line Second Undo _Direction Line Second Undo"};
inline constexpr Text kArcCloseKeywords = {36005,
                                           L"Direction Line Second Undo Close _Direction Line Second Undo Close"};

}  // namespace polysolidtext

#pragma GCC visibility pop
