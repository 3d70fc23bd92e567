/*
 * Holds pairs of string id and fallback text as compile-time constants, which the including
 * sources share as single objects. Rotation and scale prompts come in a preview and a final form,
 * so a change to one usually concerns its partner.
 */
#pragma once
// The block insertion jig's texts: sculptor's strings and the keyword lists
// of the host keyword library, each with its built-in default.
#include <sculptor/frame/primitives/PrimitiveSupport.h>

#pragma GCC visibility push(hidden)

namespace insertblocktext {

using primitives::Text;

// Takes two strings, the next text only one. A replacement in the resource library must keep the
// number and order of the placeholders.
inline constexpr Text kUnits = {6101, L"\n单位: %s   转换:    %s\n"};
inline constexpr Text kAnnotativeUnits = {6128, L"\n单位: %s\n"};
inline constexpr Text kInsertionPoint = {6102, L"指定插入点或 [基点(B)/比例(S)/X/Y/Z/旋转(R)]: "};
inline constexpr Text kBasePoint = {6104, L"指定基点: "};
// The default angle is inserted as finished text, whereas the scale prompts spell out their
// default of 1.
inline constexpr Text kPreviewRotation = {6105, L"\n指定预览旋转角度 <%s>: "};
inline constexpr Text kRotation = {6106, L"\n指定旋转角度 <%s>: "};
inline constexpr Text kPreviewScale = {6107, L"指定预览 XYZ 轴的比例因子 <1>: "};
inline constexpr Text kScale = {6108, L"指定 XYZ 轴的比例因子 <1>: "};
inline constexpr Text kPreviewXScale = {6110, L"指定预览 X 比例因子 <1>: "};
inline constexpr Text kXScale = {6111, L"指定 X 比例因子 <1>: "};
inline constexpr Text kPreviewYScale = {6112, L"指定预览 Y 比例因子 <1>: "};
inline constexpr Text kYScale = {6113, L"指定 Y 比例因子 <1>: "};
inline constexpr Text kPreviewZScale = {6114, L"指定预览 Z 比例因子 <1>: "};
inline constexpr Text kZScale = {6115, L"指定 Z 比例因子 <1>: "};
inline constexpr Text kGeographic = {6116, L"完整的地理位置数据既不位于当前图形中，也不位于外部参照图形中\n"};
inline constexpr Text kXScaleDrag = {6117, L"\n输入 X 比例因子，指定对角点，或 [角点(C)/XYZ(XYZ)] <1>: "};
inline constexpr Text kXScaleDragXyz = {6118, L"指定 X 比例因子或 [角点(C)] <1>: "};
inline constexpr Text kYQuestion = {6119, L"输入 Y 比例因子或 <使用 X 比例因子>: "};
inline constexpr Text kZDrag = {6120, L"指定 Z 比例因子或 <使用 X 比例因子>: "};
inline constexpr Text kCorner = {6121, L"指定对角点: "};
inline constexpr Text kXOrCorner = {6122, L"\nX或二维角点。\n"};
inline constexpr Text kXCornerOrKeyword = {6123, L"\nX二维角点或选项关键字。\n"};
inline constexpr Text kNonZero = {6124, L"\n值必须为 非零。\n"};
// The limit is part of the text, so changing it means changing the resource string too.
inline constexpr Text kTooSmall = {6125, L"\n比例因子必须大于 1e-10。\n"};
inline constexpr Text kInvalidZ = {6126, L"*无效*"};

// Keyword lists.
inline constexpr Text kInsertionKeywords = {
    25046,
    L"Scale PScale Xscale PXscale Yscale PYscale Zscale PZscale Rotate PRotate Basepoint Geographic "
    L"_Scale PScale Xscale PXscale Yscale PYscale Zscale PZscale Rotate PRotate Basepoint Geographic"};
// Local keywords come first, and the underscore starts the global ones in the same order. Capitals
// are the shortest accepted input, here C and XYZ, and must agree with the letters shown in the
// prompts' brackets.
inline constexpr Text kXScaleKeywords = {25047, L"Corner XYZ _Corner XYZ"};
inline constexpr Text kCornerKeyword = {25045, L"Corner _Corner"};

}  // namespace insertblocktext

#pragma GCC visibility pop
