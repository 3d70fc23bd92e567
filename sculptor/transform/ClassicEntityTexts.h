/*
 * Gives each prompt, message and keyword list of the classic entity commands a resource id and a
 * default text, fixed at compile time. A command passes both to ResText, loads the text and prints
 * it or uses it as a format, as DONUT does. A replacement text must therefore keep the same
 * placeholders, in the same number, type and order. Defaults shown in angle brackets and option
 * letters in square brackets are promises to the user, so they have to agree with the command's
 * handling and with the keyword list used beside the prompt.
 */
#pragma once
// Texts of the classic 3D entity commands: string ids of sculptor's
// resource library, each with its built-in default.
#include <sculptor/frame/SculptorText.h>

#include <moduleframe/ResText.h>

#pragma GCC visibility push(hidden)

namespace classictext {

using sculptortext::Text;

// 3DFACE.
inline constexpr Text kFaceFirst = {1100, L"\n指定第一点或 [不可见(I)]: "};
inline constexpr Text kFaceSecond = {1101, L"\n指定第二点或 [不可见(I)]: "};
inline constexpr Text kFaceThird = {1102, L"\n指定第三点或 [不可见(I)] <退出>: "};
inline constexpr Text kFaceFourth = {1103, L"\n指定第四点或 [不可见(I)] <创建三侧面>: "};
// The words before the underscore are the local keywords and those after it the global ones,
// matched by position, so both halves need the same count and order.
inline constexpr Text kFaceKeywords = {30056, L"Invisible _Invisible"};

// 3DMESH.
inline constexpr Text kMeshM = {1200, L"\n输入 M 方向上的网格数量: "};
inline constexpr Text kMeshN = {1201, L"\n输入 N 方向上的网格数量: "};
inline constexpr Text kMeshVertex = {1202, L"\n为顶点 (%d, %d) 指定位置: "};
inline constexpr Text kMeshInvalidPoint = {1203, L"\n点无效。"};

// 3DPOLY.
inline constexpr Text kPolyStart = {1400, L"\n指定多段线的起点: "};
inline constexpr Text kPolyNext = {1401, L"\n指定直线的端点或 [放弃(U)]: "};
// Goes with kPolyCloseKeywords, while kPolyNext goes with kPolyUndoKeywords; crossing them would
// offer an option that is not accepted, or accept one that is not offered.
inline constexpr Text kPolyNextOrClose = {1402, L"\n指定直线的端点或 [闭合(C)/放弃(U)]: "};
inline constexpr Text kPolyAllUndone = {1403, L"\n已放弃所有线段。"};
inline constexpr Text kPolyInvalidPoint = {1404, L"\n点无效。"};
inline constexpr Text kPolyUndoKeywords = {35042, L"Undo _Undo"};
inline constexpr Text kPolyCloseKeywords = {35096, L"Close Undo _Close Undo"};

// DONUT.
inline constexpr Text kDonutInner = {2100, L"\n指定圆环的内径 <%s>: "};
// The placeholder takes a diameter already formatted as text, not a number.
inline constexpr Text kDonutOuter = {2101, L"\n指定圆环的外径 <%s>: "};
inline constexpr Text kDonutCenter = {2102, L"\n指定圆环的中心点或 <退出>: "};
inline constexpr Text kDonutOutOfRange = {2103, L"\n圆环将超出图形的范围，未创建。"};


// REVSURF.
inline constexpr Text kRevDensity = {4100, L"\n当前线框密度: SURFTAB1=%d  SURFTAB2=%d"};
inline constexpr Text kRevSelectPath = {4101, L"\n选择要旋转的对象: "};
inline constexpr Text kRevSelectAxis = {4103, L"\n选择定义旋转轴的对象: "};
inline constexpr Text kRevPathRefused = {4104, L"对象无法用来定义旋转曲面。"};
inline constexpr Text kRevAxisRefused = {4105, L"对象无法用作旋转轴。"};
inline constexpr Text kRevPickedAgain = {4106, L"\n您已经拾取该对象。"};
inline constexpr Text kRevStartAngle = {4107, L"\n指定起点角度 <0>: "};
inline constexpr Text kRevIncludedCcw = {4109, L"\n指定包含角 (+=逆时针，-=顺时针) <360>: "};
// The sign convention is the reverse of kRevIncludedCcw: here a positive angle runs clockwise.
// Showing the wrong one of the two would turn the surface the opposite way from what the user
// reads.
inline constexpr Text kRevIncludedCw = {4111, L"\n指定包含角 (+=顺时针，-=逆时针) <360>: "};
// TABSURF's text: a path sampled into more points than a mesh row holds.
inline constexpr Text kRevTooManyPoints = {5208, L"\n路径的点太多，无法创建网格。"};


// RULESURF.
inline constexpr Text kRuleDensity = {4302, L"\n当前线框密度: SURFTAB1=%d"};
inline constexpr Text kRuleFirst = {4303, L"\n选择第一条定义曲线: "};
inline constexpr Text kRuleSecond = {4304, L"\n选择第二条定义曲线: "};
// Both defining curves have to be open or both closed.
inline constexpr Text kRuleMixed = {4305, L"\n无法混用闭合与打开的路径。"};
inline constexpr Text kRuleRefused = {4306, L"对象无法用来定义直纹曲面。"};
inline constexpr Text kRuleTwoPoints = {4307, L"两点不能定义一个曲面。"};
inline constexpr Text kRulePickedAgain = {4309, L"\n您已经拾取该对象。"};


// PFACE.
inline constexpr Text kPFaceFirstVertex = {3900, L"\n为顶点 1 指定位置:"};
inline constexpr Text kPFaceVertexHead = {3901, L"\n为顶点 "};
// Follows kPFaceVertexHead and the vertex number to form one prompt, so the three pieces must be
// printed in that order.
inline constexpr Text kPFaceVertexTail = {3902, L" 或 <定义面> 指定位置:"};
inline constexpr Text kPFaceFirstOfFace = {3903, L"\n面 %d, 顶点 1:\n输入顶点编号或[颜色(C)/图层(L)]: "};
// The first number is the face, the second the vertex within it.
inline constexpr Text kPFaceNextOfFace = {3904, L"\n面 %d, 顶点 %d:\n输入顶点编号或[颜色(C)/图层(L)] <下一个面>: "};
inline constexpr Text kPFaceRange = {3905, L"\n需要 %d 和 %d 之间的整数, 或选项关键字。\n"};
inline constexpr Text kPFaceInvalidVertex = {3906, L"\n顶点无效。"};
inline constexpr Text kPFaceLayerName = {3907, L"输入图层名 <%s>: "};
inline constexpr Text kPFaceInvalidLayer = {3908, L"\n图层名无效。\n"};
inline constexpr Text kPFaceLayerNotFound = {3909, L"\n找不到图层“%s”。\n"};
inline constexpr Text kPFaceKeywords = {30072, L"Color Colour Layer _Color Colour Layer"};

// DXBIN.
// Why the run fails (standard error) after a partial read.
inline constexpr Text kDxbReadInPart = {48240, L"DXB 文件 %s 只读入到第 %u 字节"};
inline constexpr Text kDxbFileName = {7300, L"\n输入 DXB 文件名: "};
inline constexpr Text kDxbDialogCaption = {7301, L"选择 DXB 文件"};
inline constexpr Text kDxbEmptyName = {7302, L"\n文件名不能为空"};
inline constexpr Text kDxbInvalidName = {7303, L"\n\"%s\": 文件名无效。\n"};
// Takes the file name, then an unsigned byte position; what came before that position has been
// read, unlike with kDxbUnreadable.
inline constexpr Text kDxbReadEnded = {7305, L"\n\"%s\"：文件在第 %u 字节处损坏或不完整，其后的内容未读入。\n"};
inline constexpr Text kDxbUnreadable = {48223, L"\n\"%s\"：不是 DXB 文件，或无法读取。\n"};
// Why the run fails (standard error).
inline constexpr Text kDxbNotRead = {48224, L"the DXB file %s was not read"};

}  // namespace classictext

#pragma GCC visibility pop
