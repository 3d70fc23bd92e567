/*
 * Supplies the SWEEP command with its prompts, refusals and keyword lists as compile-time
 * constants. A caller either passes a Text to print, or builds a ResText from its id and builtIn
 * and hands the loaded string to a prompt or a printf-style call. In the second case the
 * placeholders in the text must match the arguments given. The Text type and the helpers are
 * shared with profiletext.
 */
#pragma once
// SWEEP's texts: string ids of sculptor's resource library and of the host
// keyword library, each with its built-in default.

#include "ProfileTexts.h"

#pragma GCC visibility push(hidden)

namespace sweeptext {

using profiletext::isKeyword;
using profiletext::print;
using profiletext::Text;

using profiletext::kSolidName;
using profiletext::kStart;
using profiletext::kSurfaceName;
// The default shown is part of the text, so it must agree with promptSweepMode, which takes Enter
// as Solid whatever the current mode.
inline constexpr Text kModePrompt = {3332, L"\n闭合轮廓创建模式 [实体(SO)/曲面(SU)]<实体>: "};

// Profiles.
inline constexpr Text kSelectProfiles = {3301, L"\n选择要扫掠的对象或 [模式(MO)]: "};
inline constexpr Text kRemoveObjects = {3303, L"\n删除对象: "};
// The %d takes an int: the rejected count from selectSweepProfiles.
inline constexpr Text kObjectsRemoved = {3306, L"\n%d 个对象已从选择集中删除。"};
inline constexpr Text kNothingSelected = {3318, L"未选择到对象。"};
inline constexpr Text kCannotSweepKind = {3319, L"\n不能拉伸或扫掠该类型的对象。"};
inline constexpr Text kCannotSweepSolid = {2900, L"\n不能扫掠或拉伸该类型的对象。\n"};
inline constexpr Text kNotPlanar = {3322, L"\n不能拉伸或扫掠非平面图元。"};
inline constexpr Text kFaceNotPlanar = {3320, L"\n不能拉伸或扫掠非平面的面。"};
inline constexpr Text kNotARegion = {3323, L"\n选定的对象不构成有效面域。"};

// The path and its options.
inline constexpr Text kSelectPath = {3309, L"\n选择扫掠路径或 [对齐(A)/基点(B)/比例(S)/扭曲(T)]: "};
inline constexpr Text kNotInSpace = {3304, L"\n该对象不在当前空间中。"};
inline constexpr Text kLockedLayer = {3330, L"\n该对象在锁定的图层上。"};
inline constexpr Text kOutsideWorkset = {6418, L"\n此对象不在工作集中。"};
inline constexpr Text kOppositeCorner = {3331, L"\n指定对角点: "};
inline constexpr Text kProfileAsPath = {3326, L"\n不能选择轮廓曲线作为路径曲线。"};
inline constexpr Text kInvalidPath = {3325, L"\n选定的路径曲线无效。"};
inline constexpr Text kPathInProfilePlane = {3327, L"\n路径曲线与轮廓曲线共面或与轮廓曲线的平面相切。"};
// The default is written into the text, so there is one version for yes and one for no.
inline constexpr Text kAlignYes = {3307, L"\n扫掠前对齐垂直于路径的扫掠对象 [是(Y)/否(N)] <是>: "};
inline constexpr Text kAlignNo = {3308, L"\n扫掠前对齐垂直于路径的扫掠对象 [是(Y)/否(N)] <否>: "};
inline constexpr Text kBasePoint = {3310, L"\n指定基点: "};
// The %s needs the factor already turned into a string; a double passed here would be undefined
// behaviour.
inline constexpr Text kScale = {3311, L"\n输入比例因子或 [参照(R)] <%s>: "};
inline constexpr Text kStartReference = {3312, L"\n指定起点参照长度 <%s>: "};
inline constexpr Text kEndReference = {3313, L"\n指定端点参照长度 <%s>: "};
// Used with bank as the default; kTwist has a %s for a default given as text.
inline constexpr Text kTwistBank = {3314, L"\n输入扭曲角度或允许非平面扫掠路径倾斜 [倾斜(B)] <倾斜>: "};
inline constexpr Text kTwist = {3315, L"\n输入扭曲角度或允许非平面扫掠路径倾斜 [倾斜(B)] <%s>: "};

// The summary.
inline constexpr Text kCannotSweepCount = {3317, L"\n无法扫掠 %d 个选定的对象。"};

// Keyword lists of the host keyword library.
inline constexpr Text kModeKeyword = {250081, L"MOde _MOde"};
// The words after the underscore are the language-independent forms and must keep the same order
// as those before it.
inline constexpr Text kYesNo = {10001, L"Yes No _Yes No"};
inline constexpr Text kReferenceKeyword = {35021, L"Reference _Reference"};
inline constexpr Text kBankKeyword = {35046, L"Bank _Bank"};

// Written as they stand, in every language.
inline constexpr wchar_t kInvalidSelection[] =
    L"\n*无效选择*\n需要点或窗口(W)/上一个(L)/窗交(C)/框(BOX)/全部(ALL)/栏选(F)/圈围(WP)/圈交(CP)/编组(G)/添加(A)/删除(R)/"
    L"多个(M)/前一个(P)/放弃(U)/自动(AU)/单个(SI)/子对象(SU)/对象(O)";
inline constexpr wchar_t kNotFormatted[] = L"*转换数值到字符串失败*";

}  // namespace sweeptext

#pragma GCC visibility pop
