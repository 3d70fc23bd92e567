#pragma once
// EXTRUDE's texts: string ids of sculptor's resource library and of the
// host keyword library, each with its built-in default.

#include "ProfileTexts.h"

#pragma GCC visibility push(hidden)

namespace extrudetext {

using profiletext::Text;

// The start line and the creation mode.
using profiletext::kStart;
using profiletext::kSolidName;
using profiletext::kSurfaceName;

// Profile selection and the mode prompt.
inline constexpr Text kSelectProfiles = {2903, L"\n选择要拉伸的对象或[模式(MO)]: "};
inline constexpr Text kModePrompt = {2931, L"\n闭合轮廓创建模式 [实体(SO)/曲面(SU)] <实体>:"};
inline constexpr Text kNothingSelected = {2909, L"未选择到对象。\n"};
inline constexpr Text kObjectsRemoved = {2901, L"\n%d 个对象已从选择集中删除。"};
inline constexpr Text kOutlineCollinear = {3324, L"\n所有打开的边不能共线。"};
inline constexpr Text kOutlineNotPlanar = {2925, L"\n不能拉伸或扫掠非平面图元。"};
inline constexpr Text kOutlineNotRegion = {2924, L"\n选定的对象不构成有效面域。"};
inline constexpr Text kProfileCrossesItself = {48241, L"\n不能拉伸自交的轮廓。"};

// The height and its options.
inline constexpr Text kHeight = {2904, L"\n指定拉伸的高度或 [方向(D)/路径(P)/倾斜角(T)]%s: "};
inline constexpr Text kHeightWithExpression = {
    2934, L"\n指定拉伸的高度或 [方向(D)/路径(P)/倾斜角(T)/表达式(E)]%s: "};
inline constexpr Text kZeroHeight = {2929, L"\n值必须为 非零。\n"};
inline constexpr Text kTaper = {2914, L"\n指定拉伸的倾斜角度 <%s>: "};
inline constexpr Text kTaperWithExpression = {2935, L"\n指定拉伸的倾斜角度或 [表达式(E)]<%s>: "};
inline constexpr Text kTaperOutOfRange = {2915, L"\n角度必须大于 -90 度且小于 90 度。"};
inline constexpr Text kFirstPathPrompt = {2913, L"选择拉伸路径或 [倾斜角(T)]: "};
inline constexpr Text kPathPrompt = {2912, L"选择拉伸路径: "};
inline constexpr Text kLockedLayer = {2922, L"\n该对象在锁定的图层上。\n"};
inline constexpr Text kOutsideWorkset = {6418, L"\n此对象不在工作集中。"};
inline constexpr Text kPaperViewport = {2930, L"\n该对象是图纸空间视口。"};
inline constexpr Text kPathIsProfile = {2923, L"\n不能选择轮廓曲线作为路径曲线。"};
inline constexpr Text kPathRefused = {2908, L"\n无法沿该路径拉伸。"};
inline constexpr Text kPathNotPlanar = {2928, L"\n路径选项对非平面对象无效。"};
inline constexpr Text kDirectionStart = {2910, L"\n指定方向的起点: "};
inline constexpr Text kDirectionEnd = {2911, L"\n指定方向的端点: "};
inline constexpr Text kPointsCoincide = {2921, L"\n点重合。"};
inline constexpr Text kDirectionInPlane = {2926, L"\n拉伸方向与扫掠曲线的平面平行。"};
inline constexpr Text kPathTangent = {2927, L"\n路径曲线与轮廓曲线共面或与轮廓曲线的平面相切。"};
inline constexpr Text kCannotExtrude = {2920, L"\n无法拉伸选定的对象。"};
inline constexpr Text kCannotExtrudeCount = {2919, L"\n无法拉伸 %d 个选定的对象。\n"};

// Keyword lists of the keyword library.
inline constexpr Text kModeKeyword = {250081, L"MOde _MOde"};
inline constexpr Text kModeKeywords = {250080, L"SOlid SUrface _SOlid SUrface"};
inline constexpr Text kHeightKeywords = {25008, L"Path Direction Taper _Path Direction Taper"};
inline constexpr Text kHeightKeywordsWithExpression = {
    250082, L"Path Direction Taper Expression _Path Direction Taper Expression"};
inline constexpr Text kTaperKeywords = {250083, L"Expression _Expression"};
// Fixed, not in the library.
inline constexpr const wchar_t* kTaperKeyword = L"Taper _Taper";

// Remembered values, one for the whole run of the host.
inline constexpr const wchar_t* kTypeKey = L"EXTRUDE_Type";
inline constexpr const wchar_t* kTaperKey = L"EXTRUDE_Taper";
inline constexpr const wchar_t* kHeightKey = L"EXTRUDE_Height";

}  // namespace extrudetext

#pragma GCC visibility pop
