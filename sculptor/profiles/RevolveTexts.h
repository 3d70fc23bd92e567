/*
 * Gathers REVOLVE's prompts, messages and keyword lists as constants, each pairing a resource id
 * with a built-in text that the commands pass to ResText or print. The bracketed options in a
 * prompt and the matching keyword list have to agree, and the order of words in a list matters
 * because the jig receives a keyword by its position.
 */
#pragma once
// REVOLVE's texts: string ids of sculptor's resource library and of the
// host keyword library, each with its built-in default.

#include <moduleframe/ResText.h>

#include <host/CommandLine.h>

#include <cwctype>

#include "ProfileTexts.h"

#pragma GCC visibility push(hidden)

namespace revolvetext {

using profiletext::Text;
using profiletext::print;
using profiletext::isKeyword;

// The start line and the creation mode (EXTRUDE's words).
using profiletext::kStart;
using profiletext::kSolidName;
using profiletext::kSurfaceName;
inline constexpr Text kModePrompt = {3332, L"\n闭合轮廓创建模式 [实体(SO)/曲面(SU)]<实体>: "};

// Selection.
inline constexpr Text kSelectObjects = {4001, L"\n选择要旋转的对象或 [模式(MO)]: "};
inline constexpr Text kRemoveObjects = {4002, L"删除对象: "};
// The %d takes the item count from selectRevolveObjects, where each picked subentity counts.
inline constexpr Text kFound = {4003, L"\n找到 %d 个"};
inline constexpr Text kNothingSelected = {4004, L"未选择到对象。"};
inline constexpr Text kCannotRevolveKind = {4006, L"\n不能旋转该类型的对象。"};
// The %d takes the number of items refused in acceptSelection.
inline constexpr Text kObjectsRemoved = {4010, L"\n%d 个对象已从选择集中删除。"};
inline constexpr Text kOutlineCollinear = {3324, L"\n所有打开的边不能共线。"};
inline constexpr Text kOutlineNotPlanar = {4009, L"\n不能旋转非平面图元。"};
inline constexpr Text kOutlineNotRegion = {2924, L"\n选定的对象不构成有效面域。"};

// The axis.
inline constexpr Text kAxisStart = {4011, L"\n指定轴起点或根据以下选项之一定义轴 [对象(O)/X/Y/Z] <对象>: "};
inline constexpr Text kAxisEnd = {4014, L"\n指定轴端点: "};
inline constexpr Text kZeroAxis = {4015, L"\n不允许零长度轴。"};
inline constexpr Text kAxisLocked = {4029, L"\n该对象在锁定的图层上。"};
inline constexpr Text kOutsideWorkset = {6418, L"\n此对象不在工作集中。"};
inline constexpr Text kAxisNotCurve = {4013, L"\n轴必须是曲线或边。"};
inline constexpr Text kAxisClosed = {4012, L"\n不能从闭合曲线或边中获取轴方向。"};

// The angles.
inline constexpr Text kAngleStartReverseExpression = {
    4028, L"\n指定旋转角度或 [起点角度(ST)/反转(R)/表达式(EX)] <360>: "};
// Shown once a start angle has been given, so Reverse is missing; it belongs with
// kStartExpressionKeywords.
inline constexpr Text kAngleStartExpression = {4016, L"\n指定旋转角度或 [起点角度(ST)/表达式(EX)] <360>: "};
inline constexpr Text kAngleStartReverse = {4031, L"\n指定旋转角度或 [起点角度(ST)/反转(R)] <360>: "};
inline constexpr Text kAngleStart = {4030, L"\n指定旋转角度或 [起点角度(ST)] <360>: "};
// The default shown agrees with promptStartAngle, where Enter sets the start angle to 0.
inline constexpr Text kStartAngle = {4021, L"\n指定起点角度 <0.0>: "};

// The summary.
inline constexpr Text kCannotRevolve = {4023, L"\n无法旋转选定的对象。"};
inline constexpr Text kCannotRevolveCount = {4024, L"\n无法旋转 %d 个选定的对象。"};

// Keyword lists of the host keyword library.
inline constexpr Text kModeKeywords = {250080, L"SOlid SUrface _SOlid SUrface"};
// The words after the underscore are the global names, in the same order as the local ones before
// it.
inline constexpr Text kModeKeyword = {250081, L"MOde _MOde"};
inline constexpr Text kAxisKeywords = {30092, L"Object X Y Z _Object X Y Z"};
inline constexpr Text kStartReverseExpressionKeywords = {
    300931, L"STart Reverse EXpression _STart Reverse EXpression"};
// EXpression is second here but third in the list with Reverse; promptRevolveAngle evens out the
// difference, so a change of order must be made there too.
inline constexpr Text kStartExpressionKeywords = {30093, L"STart EXpression _STart EXpression"};
inline constexpr Text kStartReverseKeywords = {300933, L"STart Reverse _STart Reverse"};
// Used when SURFACEASSOCIATIVITY is not 1 and a start angle has already been given.
inline constexpr Text kStartKeywords = {300932, L"STart _STart"};

}  // namespace revolvetext

#pragma GCC visibility pop
