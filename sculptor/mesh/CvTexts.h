/*
 * Pairs a numeric id with a built-in string for the prompts, keyword lists and messages of the
 * control-vertex commands. Callers hand an entry to textOf for a message or to keywordsOf for a
 * keyword list, and use the string that comes back. Entries holding %d or %s are printf formats,
 * so a changed wording must keep the same placeholder as the argument its caller passes.
 */
#pragma once
// The texts of the control-vertex commands (CVADD, CVREMOVE, CVSHOW,
// CVHIDE): sculptor's strings and the keyword lists of the host keyword
// library, each with its built-in default.
#include <sculptor/frame/primitives/PrimitiveSupport.h>

#pragma GCC visibility push(hidden)

namespace cvtext {

using primitives::Text;

// Picking the object and turning curves into splines.
inline constexpr Text kOnLockedLayer = {5907, L"\n%d 个在锁定的图层上。"};
inline constexpr Text kInvalidType = {8122, L"\n对象类型无效。"};
inline constexpr Text kConvertTitle = {8189, L"曲面建模 - 转换为样条曲线"};
// Takes one string, the name of the curve's kind: with kCircleName the question reads 圆将转换为样条曲线对象。
inline constexpr Text kConvertQuestion = {8188, L"%s将转换为样条曲线对象。"};
inline constexpr Text kDoNotShowAgain = {8190, L"不再显示此消息"};
inline constexpr Text kLineName = {8195, L"直线"};
inline constexpr Text kArcName = {8196, L"圆弧"};
inline constexpr Text kCircleName = {8197, L"圆"};
inline constexpr Text kEllipseName = {8198, L"椭圆"};
inline constexpr Text k3dPolylineName = {8199, L"三维多段线"};
inline constexpr Text kPolylineName = {8200, L"多段线"};
inline constexpr Text kHelixName = {8203, L"helix"};
// A bare string without an id, so unlike its neighbours it cannot go through textOf.
inline constexpr const wchar_t* kConvertWarningFlag = L"CvaddShowConvToSplineWaringDialog";

// CVADD.
inline constexpr Text kAddSelect = {8181, L"\n选择要添加控制点的 NURBS 曲面或曲线: "};
// The local keyword comes first and its global form, marked by the underscore, second. This list
// and the next each hold one keyword, which the spline jig receives as kKW1 and takes as a switch
// to the other mode.
inline constexpr Text kAddSplineVertexKeywords = {64440, L"EditPoint _EditPoint"};
inline constexpr Text kAddSplineEditKeywords = {64441, L"ControlVertex _ControlVertex"};
inline constexpr Text kAddSplineVertexPrompt = {8182, L"\n在样条曲线上选择点或 [插入编辑点(E)]: "};
inline constexpr Text kAddSplineEditPrompt = {8183, L"\n在样条曲线上选择点或 [插入控制点(C)]: "};
// Two keywords, then their global forms in the same order. A drag reports a keyword by its
// position, so swapping the words would swap their meaning.
inline constexpr Text kAddSurfaceRowKeywords = {64442, L"Knots Direction _Knots Direction"};
inline constexpr Text kAddSurfaceKnotKeywords = {64443, L"Control Direction _Control Direction"};
inline constexpr Text kAddSurfaceRowPrompt = {8184, L"\n在曲面上选择点或 [插入节点(K)/方向(D)]: "};
inline constexpr Text kAddSurfaceKnotPrompt = {8185, L"\n在曲面上选择点或 [插入控制点(C)/方向(D)]: "};
inline constexpr Text kAddRowsAlongU = {8186, L"\n沿 U 方向添加控制点"};
inline constexpr Text kAddRowsAlongV = {8187, L"\n沿 V 方向添加控制点"};
inline constexpr Text kAddKnotsAlongU = {8201, L"\n沿 U 方向添加节点。"};
inline constexpr Text kAddKnotsAlongV = {8202, L"\n沿 V 方向添加节点。"};

// CVREMOVE.
inline constexpr Text kRemoveSelect = {8296, L"\n选择要删除控制点的 NURBS 曲面或曲线: "};
inline constexpr Text kRemoveSplineKeywords = {0, L"EditPoint _EditPoint"};
inline constexpr Text kRemoveSplinePrompt = {8297, L"\n在曲线上选择点: "};
inline constexpr Text kRemoveSurfaceKeywords = {0, L"Knots Direction _Knots Direction"};
inline constexpr Text kRemoveSurfacePrompt = {8298, L"\n在曲面上选择点或 [方向(D)]: "};
inline constexpr Text kRemoveAlongU = {8299, L"\n沿 U 方向删除控制点\n"};
inline constexpr Text kRemoveAlongV = {8300, L"\n沿 V 方向删除控制点\n"};
inline constexpr Text kTooFewToRemove = {8301, L"\n没有足够的控制点支持删除操作。\n"};
inline constexpr Text kInvalidPoint = {1203, L"\n点无效。\n"};
inline constexpr Text kPointOrKeyword = {4409, L"\n需要点或选项关键字。\n"};

// CVSHOW.
inline constexpr Text kShowSelect = {8321, L"\n选择要显示控制点的 NURBS 曲面或曲线: "};
inline constexpr Text kShowFound = {8322, L"\n找到了 %d 个对象\n"};
inline constexpr Text kShowInvalidCount = {8323, L"\n%d 个对象无效\n"};
inline constexpr Text kShowNotSelected = {8324, L"\n%d 个未选定，对象类型无效。\n"};
inline constexpr Text kShowInvalidType = {8325, L"\n对象类型无效。\n"};
// Printed with the number of splines and NURBS surfaces on locked layers, not with the number of
// all locked objects.
inline constexpr Text kShowLocked = {8327, L"\n%d 个对象位于锁定图层上。\n"};
inline constexpr Text kShowValid = {8328, L"\n找到 %d 个有效对象。\n"};

}  // namespace cvtext

#pragma GCC visibility pop
