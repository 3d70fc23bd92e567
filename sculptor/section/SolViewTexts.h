/*
 * Gathers the prompts, keyword lists and messages of the two commands as compile-time constants,
 * so that calling code names a constant and the id and default wording stay together here. The
 * constants hold no state and need no order of calls. Where a text has %s or %d, the number, type
 * and order of these places are an agreement with the code that formats it, and a translated or
 * reworded text must keep them. Being inline, the constants can be included by several sources
 * without clashing.
 */
#pragma once
// The texts of SOLVIEW and SOLDRAW: string ids of sculptor's resource
// library (keyword lists of the host keyword library), each with its
// built-in default.
#include <sculptor/frame/SculptorText.h>

#pragma GCC visibility push(hidden)

namespace solviewtext {

using sculptortext::Text;

// The option loop and the naming of a view.
inline constexpr Text kOption = {4700, L"输入选项[UCS(U)/正交(O)/辅助(A)/截面(S)]: "};
// The words after the underscore are the global names, matched by position with the local ones
// before it; both halves need the same count and order. Capitals mark the short form, so X answers
// eXit.
inline constexpr Text kOptionKeywords = {35026, L"Ucs Ortho Auxiliary Section eXit X _Ucs Ortho Auxiliary Section eXit X"};
inline constexpr Text kUcsWord = {4740, L"ucs"};
inline constexpr Text kOrthoWord = {4741, L"ortho"};
inline constexpr Text kAuxiliaryWord = {4742, L"auxiliary"};
inline constexpr Text kSectionWord = {4743, L"section"};
inline constexpr Text kOptionFailed = {4739, L"\nSOLVIEW %s option failed."};
inline constexpr Text kViewName = {4727, L"\n输入视图名: "};
inline constexpr Text kBadViewName = {4728, L"Not a valid view name!"};
inline constexpr Text kViewExists = {4729, L"\nView already exists."};

// The placement of a view.
inline constexpr Text kViewCentre = {4722, L"\n指定视图中心："};
inline constexpr Text kViewCentreAgain = {4723, L"\n指定视图中心 <指定视口>："};
inline constexpr Text kInvalidPoint = {4724, L"\n无效的点。请重新输入。"};
inline constexpr Text kFirstCorner = {4725, L"\n指定视口的第一个角点: "};
inline constexpr Text kOppositeCorner = {4726, L"\n指定视口的对角点:"};

// The UCS view.
inline constexpr Text kUcsChoice = {4717, L"\n输入选项 [命名(N)/世界(W)/?/当前(C)] <当前>: "};
// The question mark is a keyword like the others and therefore stands in both halves.
inline constexpr Text kUcsKeywords = {35028, L"Named World Current ? _Named World Current ?"};
inline constexpr Text kUcsListNames = {4714, L"\n输入要列出的 UCS 名 <*>："};
inline constexpr Text kNoUcsRecords = {4711, L"\n未发现UCS记录。\n"};
// Takes six strings, not numbers: origin x, y, z and then X axis x, y, z. The coordinates must be
// turned into text first.
inline constexpr Text kUcsOriginAndX = {4712, L"\n  原点：<%s, %s, %s>\tX 轴：<%s, %s, %s>\n"};
inline constexpr Text kUcsYAndZ = {4713, L"\n  Y 轴：<%s, %s, %s>\tZ 轴：<%s, %s, %s>\n"};
inline constexpr Text kUcsRestoreName = {4715, L"\n输入要恢复的 UCS 名："};
inline constexpr Text kUcsNotFound = {4716, L"\n未找到UCS(名称：%s)。"};
// The scale shown between the angle brackets is passed as text too.
inline constexpr Text kViewScale = {4708, L"\n请输入视图比例<%s>: "};
inline constexpr Text kScaleTooSmall = {4745, L""};

// The orthographic view.
inline constexpr Text kNoModelViewports = {4735, L"\nThere are no active Model space viewports."};
inline constexpr Text kOrthoNeedsViewport = {4736, L"\nRequires an existing viewport for Orthographic projection."};
inline constexpr Text kEdgeToProject = {4701, L"\n指定需要投影的视口的某条边："};
inline constexpr Text kNothingSelected = {3402, L"\nNo entity selected."};

// The auxiliary and section views.
inline constexpr Text kAuxNeedsViewport = {4737, L"\nRequires an existing viewport to define Inclined plane."};
inline constexpr Text kAuxFirstPoint = {4718, L"\n指定斜面的第一个点："};
inline constexpr Text kAuxSecondPoint = {4719, L"\n指定斜面的第二个点："};
inline constexpr Text kAuxSide = {4720, L"\n指定要从哪侧查看: "};
inline constexpr Text kAuxOnPlane = {4721, L"\n点不能在此平面上！"};
inline constexpr Text kSameViewport = {4705, L"\n点必须在同一个视口内。"};
inline constexpr Text kSectionNeedsViewport = {4738, L"\nRequires an existing viewport to define Cutting plane."};
inline constexpr Text kSectionFirstPoint = {4703, L"\n指定剪切平面的第一个点："};
inline constexpr Text kSectionSecondPoint = {4704, L"\n指定剪切平面的第二个点："};
inline constexpr Text kSectionSide = {4706, L"\n指定要从哪侧查看:"};
// Same default as kAuxOnPlane but another id, so the resource library can word the two apart.
inline constexpr Text kSectionOnPlane = {4707, L"\n点不能在此平面上！"};

// SOLDRAW.
inline constexpr Text kSelectViewports = {4802, L"\n选择要绘图的视口..."};
inline constexpr Text kNotSolviewViewport = {3400, L"\n忽略非 SOLVIEW 视口。"};
inline constexpr Text kNonViewport = {4800, L"\nNon-viewport entity ignored."};
// Takes the count as an int; kNonViewport above has no place for one.
inline constexpr Text kNonViewports = {4801, L"\n%d Non-viewport entity ignored."};
inline constexpr Text kNoSolids = {3403, L"\nNo solids found."};
inline constexpr Text kSolidsSelected = {3401, L"\n%d solids selected."};

}  // namespace solviewtext

#pragma GCC visibility pop
