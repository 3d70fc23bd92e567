#pragma once
// LOFT's texts: string ids of sculptor's resource library and of the host
// keyword library, each with its built-in default.

#include <moduleframe/ResText.h>

#include <host/CommandLine.h>

#include <cwctype>

#include "ProfileTexts.h"

#pragma GCC visibility push(hidden)

namespace lofttext {

using profiletext::Text;
using profiletext::print;
using profiletext::isKeyword;

// The start line and the creation mode (EXTRUDE's words).
using profiletext::kStart;
using profiletext::kSolidName;
using profiletext::kSurfaceName;
inline constexpr Text kModePrompt = {3332, L"\n闭合轮廓创建模式 [实体(SO)/曲面(SU)]<实体>: "};

// The sections.
inline constexpr Text kSelectSections = {2600, L"\n按放样次序选择横截面或 [(模式)]: "};
inline constexpr Text kSectionsSelected = {2618, L"\n选中了 %d 个横截面"};
inline constexpr Text kTwoProfilesNeeded = {2617, L"\n至少必须选择两个轮廓。"};
inline constexpr Text kInvalidSectionKind = {2619, L"\n选定横截面的类型无效。"};
inline constexpr Text kInvalidEntity = {2607, L"\n选定的图元无效。"};
inline constexpr Text kMultiFace = {2636, L"\nSelected profile cannot be a multi - face surface or region."};
inline constexpr Text kOutlineCollinear = {3324, L"\n所有打开的边不能共线。"};
inline constexpr Text kOutlineNotPlanar = {2615, L"\n无法放样非平面图元。"};
inline constexpr Text kOutlineNotRegion = {2616, L"\n选定的对象不构成有效面域。"};
inline constexpr Text kNormalsRefused = {
    48290, L"\nLOFTNORMALS 为 %d：建模器无法生成横截面处的曲面法线或拔模斜度。请将 LOFTNORMALS 设为 0（直纹）或 1（平滑拟合）。"};
inline constexpr Text kClosedNeedsThree = {2610, L"\n闭合选项至少需要三个横截面。\n"};

// The option prompt.
inline constexpr Text kLoftOption = {2603, L"\n输入选项 [导向(G)/路径(P)/仅横截面(C)/设置(S)] <仅横截面>: "};

// Guides and path.
inline constexpr Text kSelectGuides = {2608, L"\n选择导向曲线: "};
inline constexpr Text kGuideIsSection = {2604, L"\n不能选择横截面曲线作为导向曲线。"};
inline constexpr Text kSelectPath = {2609, L"\n选择路径曲线: "};
inline constexpr Text kPathIsSection = {2605, L"\n不能选择横截面曲线作为路径曲线。"};
inline constexpr Text kOnLockedLayer = {2711, L"\n该对象在锁定的图层上。"};

// Keyword lists of the host keyword library.
inline constexpr Text kModeKeywords = {250080, L"SOlid SUrface _SOlid SUrface"};
inline constexpr Text kModeKeyword = {250081, L"MOde _MOde"};
inline constexpr Text kOptionKeywords = {25109, L"Guides Path Cross Settings MOde  _Guides Path Cross Settings MOde"};

inline void prompt(const Text& text) {
  ResText loaded(text.id, text.builtIn);
  kvedPrompt(loaded.load());
}

}  // namespace lofttext

#pragma GCC visibility pop
