/*
 * Pairs a string number with a fallback text for each prompt, label, tip, menu item and keyword
 * list of MESH, its options dialog and its preview. There are only constants here; the inline
 * definitions let several sources include them and share one object. The entries are grouped by
 * use, so their numbers do not run in order. Entries with %d or %s are format strings: a
 * replacement text must keep the same placeholders in the same order as the arguments passed to
 * it.
 */
#pragma once
// MESH's texts: sculptor's strings and the keyword lists of the host
// keyword library, each with its built-in default. The pyramid's are
// PYRAMID's (PyramidTexts.h).
#include <sculptor/frame/primitives/PrimitiveSupport.h>

#pragma GCC visibility push(hidden)

namespace meshtext {

using primitives::Text;

inline constexpr Text kCurrentLevel = {3520, L"\n当前平滑度设置为: %d\n"};
// The letters in brackets are the capitals of the words in kOptionKeywords, so the two must change
// together. Cylinder needs CY and the settings SE because C and S already stand for cone and
// sphere. The %s shows the default option.
inline constexpr Text kOptions = {
    3521, L"\n输入选项 [长方体(B)/圆锥体(C)/圆柱体(CY)/棱锥体(P)/球体(S)/楔体(W)/圆环体(T)/设置(SE)] <%s>:"};
// The seven shape names run in the order of the dialog's Type values, from box to torus.
inline constexpr Text kBox = {3523, L"长方体"};
inline constexpr Text kCone = {3524, L"圆锥体"};
inline constexpr Text kCylinder = {3525, L"圆柱体"};
inline constexpr Text kPyramid = {3526, L"棱锥体"};
inline constexpr Text kSphere = {3527, L"球体"};
inline constexpr Text kWedge = {3528, L"楔体"};
inline constexpr Text kTorus = {3529, L"圆环体"};
// T is the short form of the word in kLevelKeyword; %d shows the default level.
inline constexpr Text kLevel = {3530, L"\n指定平滑度或[镶嵌(T)] <%d>: "};
// The lower bound 0 is part of the text and only the upper one is an argument: 4 gives "0 到 4".
inline constexpr Text kLevelRange = {3531, L"\n值必须介于 0 到 %d 之间"};
inline constexpr Text kLevelTooHigh = {3533, L"\n超出最大平滑度。"};

// The Mesh Primitive Options dialog.
inline constexpr Text kPrimitivesRoot = {3522, L"网格图元"};
inline constexpr Text kLevelItem = {3532, L"平滑度 %d"};
// Row labels are shared between shapes, while each tip below belongs to one shape, because the
// same label measures something different on each. The tips count 3 each for box, cone, cylinder
// and pyramid, 2 for the sphere, 5 for the wedge and 2 for the torus: 21, the dialog's number of
// divisions.
inline constexpr Text kRowLength = {3535, L"长度"};
inline constexpr Text kRowWidth = {3536, L"宽度"};
inline constexpr Text kRowHeight = {3537, L"高度"};
inline constexpr Text kRowAxis = {3538, L"轴"};
inline constexpr Text kRowBase = {3539, L"基点"};
inline constexpr Text kRowSlope = {3540, L"斜度"};
inline constexpr Text kRowRadius = {3541, L"半径"};
inline constexpr Text kRowSweepPath = {3542, L"扫掠路径"};
inline constexpr Text kDivisionsTitle = {3543, L"镶嵌细分"};
inline constexpr Text kInformation = {3544, L"信息"};
inline constexpr Text kBoxLengthTip = {3552, L"沿 X 轴为网格长方体的长度设置细分"};
inline constexpr Text kBoxWidthTip = {3553, L"沿 Y 轴为网格长方体的宽度设置细分"};
inline constexpr Text kBoxHeightTip = {3554, L"沿 Z 轴为网格长方体的高度设置细分"};
inline constexpr Text kConeAxisTip = {3555, L"沿网格圆锥体底面的周长设置细分数"};
inline constexpr Text kConeHeightTip = {3556, L"在网格圆锥体底面和顶点之间设置细分数"};
inline constexpr Text kConeBaseTip = {3557, L"在网格圆锥体底面的圆周和圆心点之间设置细分数"};
inline constexpr Text kCylAxisTip = {3558, L"沿网格圆柱体底面的周长设置细分数"};
inline constexpr Text kCylHeightTip = {3559, L"在网格圆柱体的底面和顶面之间设置细分数"};
inline constexpr Text kCylBaseTip = {3560, L"在网格圆柱体底面的圆周和圆心点之间设置细分数"};
inline constexpr Text kPyrLengthTip = {3561, L"为网格棱锥体底面的边设置细分数"};
inline constexpr Text kPyrHeightTip = {3562, L"在网格棱锥体的底面和顶之间设置细分数"};
inline constexpr Text kPyrBaseTip = {3563, L"在网格棱锥体底面周长和中心点之间设置细分数"};
inline constexpr Text kSphereAxisTip = {3564, L"沿网格球体的轴端点设置半径细分数"};
inline constexpr Text kSphereHeightTip = {3565, L"在网格球体的两个轴端点之间设置细分数"};
inline constexpr Text kWedgeLengthTip = {3566, L"沿 X 轴为网格楔体的长度设置细分数"};
inline constexpr Text kWedgeWidthTip = {3567, L"沿 Y 轴为网格楔体的宽度设置细分数"};
inline constexpr Text kWedgeHeightTip = {3568, L"沿 Z 轴为网格楔体的高度设置细分数目"};
inline constexpr Text kWedgeSlopeTip = {3569, L"沿楔体顶端延伸到底面边的坡度设置细分数"};
inline constexpr Text kWedgeBaseTip = {3570, L"在网格楔体三角形边的周长中点之间设置细分数"};
inline constexpr Text kTorusPathTip = {3571, L"沿形成圆环管轮廓的圆周设置细分数"};
inline constexpr Text kTorusSectionTip = {3572, L"沿圆环管轮廓扫掠路径形成的圆周设置细分数"};
inline constexpr Text kDontShowAgain = {3576, L"不再显示此消息"};
// The & makes C the button's access key.
inline constexpr Text kClose = {3577, L"关闭(&C)"};
inline constexpr Text kInvalidInputTitle = {3578, L"'网格图元' 对话框 - 无效输入"};
// The lower bound comes first, then the upper one.
inline constexpr Text kRangeMessage = {3579, L"此设置的可接受范围为%d和%d之间。"};
inline constexpr Text kAutoUpdateTip = {3550, L"设置预览图像是否根据指定的选项自动更新"};
inline constexpr Text kLevelTip = {3551, L"更改预览的图像以反映指定的特定平滑度"};
inline constexpr Text kHelpCommand = {3637, L"命令"};

// The preview's context menu.
inline constexpr Text kMenuZoomExtents = {3503, L"范围缩放"};
inline constexpr Text kMenuPan = {3504, L"平移"};
inline constexpr Text kMenuZoom = {3505, L"缩放"};
inline constexpr Text kMenuOrbit = {3506, L"动态观察"};
inline constexpr Text kMenuVisualStyles = {3507, L"视觉样式"};
inline constexpr Text kMenu3dHidden = {3508, L"三维隐藏"};
inline constexpr Text kMenu3dWireframe = {3509, L"三维线框"};
inline constexpr Text kMenuConceptual = {3510, L"概念"};
inline constexpr Text kMenuRealistic = {3511, L"真实"};

// Keyword lists.
inline constexpr Text kLevelKeyword = {30013, L"Tessellation _Tessellation"};
// The words before the underscore are those the user types, the words after it the global names a
// program gets back. They are matched by position, so both halves need the same eight entries in
// the same order. The capitals are the shortest accepted input.
inline constexpr Text kOptionKeywords = {
    30014, L"Box Cone CYlinder Pyramid Sphere Wedge Torus SEttings _Box Cone CYlinder Pyramid Sphere Wedge Torus SEttings"};

}  // namespace meshtext

#pragma GCC visibility pop
