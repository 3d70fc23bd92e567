/*
 * Holds the wording of the solid editing prompts and messages as constants, with no code of its
 * own. The editors pass the id and default of a text to ResText, then take load() for prompts and
 * messages or loadKeyword() for the lists given to kvedInitGet. Some texts are used as printf
 * formats, so their placeholders must agree in number, order and type with the arguments at the
 * place of use, in the resource as well as in the default.
 */
#pragma once
// The texts of SOLIDEDIT and IMPRINT: string ids of sculptor's resource
// library (keyword lists: of the host keyword library), each with its
// built-in default.
#include <sculptor/frame/SculptorText.h>

#pragma GCC visibility push(hidden)

namespace solidedittext {

using sculptortext::Text;

// The level loop and what the editors share.
inline constexpr Text kLevelKeywords = {35023, L"Face Edge Body Undo eXit _Face Edge Body Undo eXit"};
// The %d is filled with an int; the level loop widens its short before the call.
inline constexpr Text kSolidCheckLine = {4914, L"\n实体编辑自动检查:  SOLIDCHECK=%d "};
// The letters in brackets are the capitals of the keyword list above: F, E, B, U and X. Exit goes
// by X because E already stands for Edge.
inline constexpr Text kLevelPrompt = {4915, L"\n输入实体编辑选项 [面(F)/边(E)/体(B)/放弃(U)/退出(X)] <退出>: "};
// undoLastEdit prints this when it has gone back over the last mark, and also when there was no
// mark to begin with.
inline constexpr Text kAllUndone = {4913, L"\n命令已完全放弃。"};
// Needed only when the command is run by a program; an interactive user gets the colour dialog
// instead.
inline constexpr Text kNewColor = {4928, L"\n新颜色 "};
inline constexpr Text kBaseOrDisplacement = {4929, L"\n指定基点或位移: "};
// Enter is a valid answer here and turns the first point into the displacement.
inline constexpr Text kSecondOfDisplacement = {4930, L"\n指定位移的第二点: "};
inline constexpr Text kCheckStarted = {4960, L"\n已开始实体校验。"};
inline constexpr Text kCheckDone = {4961, L"\n已完成实体校验。"};
// Printed by refuseEdit once the mark of the failed edit has been taken back.
inline constexpr Text kEditRefused = {48760, L"\n实体无法进行此修改，保持原样。"};

// The Face level.
inline constexpr Text kFaceKeywords = {35019,
                                       L"Extrude Move Offset Rotate Taper Delete Copy coLor mAterial Undo eXit "
                                       L"_Extrude Move Offset Rotate Taper Delete Copy coLor mAterial Undo eXit"};
// Each option needs its own capital: Move has M, so mAterial uses A, and Copy has C, so coLor uses
// L. The words also have to match the table in runOption, where a word that is not found simply
// leads back to the prompt.
inline constexpr Text kFacePrompt = {
    4934, L"\n输入面编辑选项\n[拉伸(E)/移动(M)/旋转(R)/偏移(O)/倾斜(T)/删除(D)/复制(C)/颜色(L)/材质(A)/放弃(U)/退出(X)] <退出>: "};
// The only keyword at the height prompt, so extrude needs just the RTKWORD status and does not
// read the word.
inline constexpr Text kPathKeywords = {35020, L"Path _Path"};
inline constexpr Text kExtrudeHeight = {4935, L"\n指定拉伸高度或 [路径(P)]: "};
// The %s takes the remembered angle, already formatted as text.
inline constexpr Text kExtrudeTaper = {2914, L"\n指定拉伸的倾斜角度 <%s>: "};
inline constexpr Text kTaperOutOfRange = {2915, L"\n角度必须大于 -90 度且小于 90 度。"};
// Used when extruding by a height fails, in place of the general refusal text.
inline constexpr Text kCannotExtrude = {4936, L"\n不能拉伸非平面，操作将被忽略。"};
// Starts without a line break and serves as both prompts of the path selection.
inline constexpr Text kSelectPath = {4951, L"选择拉伸路径: "};
inline constexpr Text kNoPath = {4953, L"\n未为路径选择对象。"};
inline constexpr Text kLockedLayer = {4916, L"\n该对象在锁定的图层上。"};
inline constexpr Text kNotInWorkset = {6418, L"\n此对象不在工作集中。"};
inline constexpr Text kInvalidPathType = {4954, L"\n路径对象的类型无效。"};
inline constexpr Text kCannotExtrudeAlong = {4952, L"\n无法沿该路径拉伸。"};
// Printed by move only; copy accepts a zero displacement.
inline constexpr Text kZeroDisplacement = {4931, L"\n零位移矢量，不修改。"};
inline constexpr Text kZeroRotation = {4942, L"\n零旋转角度，不修改。"};
// The answer to a refused rotation, where turning a symmetric shape may have changed nothing.
inline constexpr Text kUnchanged = {4943, L"\n未更改。可能由于对称。"};
inline constexpr Text kOffsetDistance = {4937, L"\n指定偏移距离: "};
inline constexpr Text kZeroOffset = {4938, L"\n指定的偏移距离不能为零。"};
// The %f takes a double, the negative lower limit that offset works out from the solid's size.
inline constexpr Text kOffsetLimit = {4947, L"\n偏移距离必须大于%f。"};
inline constexpr Text kTaperBase = {4944, L"\n指定基点: "};
inline constexpr Text kTaperAxisPoint = {4945, L"\n指定沿倾斜轴的另一个点: "};
inline constexpr Text kTaperAngle = {4955, L"\n指定倾斜角度: "};
// Shown when the taper angle is answered with Enter, after which the angle is asked for again.
inline constexpr Text kNeedAngle = {4933, L"\n需要有效的数值角度或两点。\n"};
// Both placeholders get the same string, because the range is symmetric around zero.
inline constexpr Text kTaperRange = {4956, L"\n倾斜角度必须在 -%s 和 %s 之间且非零。"};
inline constexpr Text kMaterialName = {4946, L"\n输入新材质名称 <ByLayer>: "};
inline constexpr Text kBadMaterialName = {4948, L"\n材质名无效。"};
// Compared with the user's input, not printed: it is the local word for the material that is
// looked up as global.
inline constexpr Text kGlobalWord = {4949, L"全局"};
// Shows the name as the user typed it, not the one it was translated to for the lookup.
inline constexpr Text kMaterialNotFound = {4950, L"\n找不到材质“%s”。"};

// Rotation axis and angle.
inline constexpr Text kAxisKeywords = {35022, L"Axis View Xaxis Yaxis Zaxis 2points _Axis View Xaxis Yaxis Zaxis 2points"};
inline constexpr Text kAxisPoint = {4957, L"\n指定轴点或 [经过对象的轴(A)/视图(V)/X 轴(X)/Y 轴(Y)/Z 轴(Z)] <两点>: "};
inline constexpr Text kSecondAxisPoint = {4958, L"\n在旋转轴上指定第二个点: "};
inline constexpr Text kRotationOrigin = {4959, L"\n指定旋转原点 <0,0,0>: "};
inline constexpr Text kFirstAxisPoint = {4962, L"\n在旋转轴上指定第一个点: "};
inline constexpr Text kAxisCurve = {4963, L"\n选择作为轴使用的曲线: "};
inline constexpr Text kNotAnAxis = {4964, L"\n不能用图元作为旋转轴。"};
inline constexpr Text kReferenceKeywords = {35021, L"Reference _Reference"};
inline constexpr Text kRotationAngle = {4939, L"\n指定旋转角度或 [参照(R)]: "};
// The %s stands for a default angle already turned into text, as in the taper prompt of the
// extrusion.
inline constexpr Text kReferenceAngle = {4940, L"\n指定参照 (起点) 角度 <%s>: "};
inline constexpr Text kEndAngle = {4941, L"\n指定端点角度: "};

// The Body level.
inline constexpr Text kBodyKeywords = {35025,
                                       L"Imprint cLean seParate Shell Check Undo eXit "
                                       L"_Imprint cLean seParate Shell Check Undo eXit"};
inline constexpr Text kBodyPrompt = {4900,
                                     L"\n输入体编辑选项\n[压印(I)/分割实体(P)/抽壳(S)/清除(L)/检查(C)/放弃(U)/退出(X)] <退出>: "};
inline constexpr Text kOneLump = {4902, L"\n选定的对象中不能有多个块。"};
inline constexpr Text kSelectSolid = {4903, L"\n选择三维实体: "};
inline constexpr Text kShellDistance = {4904, L"\n输入抽壳偏移距离: "};
inline constexpr Text kNotValid = {4905, L"此对象不是有效的 ShapeManager 实体。"};
inline constexpr Text kValid = {4906, L"此对象是有效的 ShapeManager 实体。"};
inline constexpr Text kMustBeSolid = {4908, L"\n必须选择三维实体。"};
inline constexpr Text kOnOriginalSolid = {4922, L"\n请在原先选择的实体上选择一条边。"};

// The Edge level.
inline constexpr Text kEdgeOptionKeywords = {35024, L"Copy coLor Undo eXit _Copy coLor Undo eXit"};
inline constexpr Text kEdgeOptionPrompt = {4912, L"\n输入边编辑选项 [复制(C)/着色(L)/放弃(U)/退出(X)] <退出>: "};
inline constexpr Text kSelectEdges = {4925, L"\n选择边或 [放弃(U)/删除(R)]: "};
inline constexpr Text kRemoveEdges = {4926, L"\n删除边或 [放弃(U)/添加(A)]: "};
inline constexpr Text kNoEdgeSelection = {4927, L"未完成边选择。"};
inline constexpr Text kIsolineIgnored = {4965, L"\nSelection of isoline from a face of the solid ignored."};

// IMPRINT.
inline constexpr Text kImprintTarget = {2200, L"\n选择三维实体或曲面: "};
inline constexpr Text kImprintLocked = {2201, L"\n该对象在锁定的图层上。"};
inline constexpr Text kSolidOrSurface = {2202, L"\n必须选择三维实体或曲面。"};
inline constexpr Text kImprintObject = {2203, L"\n选择要压印的对象: "};
inline constexpr Text kNotImprintable = {2204, L"\n您必须选择曲线、面域、体或另一个三维实体。"};
inline constexpr Text kSameObject = {2205, L"\n必须为压印选择不同的对象。"};
inline constexpr Text kMustMeetSolid = {2206, L"\n选定的对象必须与该实体的面相交。"};
// The %s is the place of the default answer, so it needs a string argument.
inline constexpr Text kDeleteSource = {2207, L"\n是否删除源对象 [是(Y)/否(N)] <%s>: "};
inline constexpr Text kYesOrNo = {2208, L"\n请回答“是”或“否”。"};
inline constexpr Text kMustMeetSurface = {2209, L"\nThe selected object must intersect the faces of the surface."};

}  // namespace solidedittext

#pragma GCC visibility pop
