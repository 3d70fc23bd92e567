/*
 * Pairs the messages, prompts and tips of the interference commands with resource ids, so that
 * ResText can load a translation and fall back on the built-in text. The code passes many of them
 * to printf-style calls, so a translation has to keep the number and order of the %d places.
 * Prompts and keyword lists belong together: the letter in brackets in a prompt is the capital
 * letter of the keyword that it calls.
 */
#pragma once
// The texts of INTERFERE and -INTERFERE: string ids of sculptor's resource
// library (keyword lists: of the host keyword library), each with its
// built-in default.
#include <sculptor/frame/SculptorText.h>

#pragma GCC visibility push(hidden)

namespace interferetext {

using sculptortext::Text;

// The two sets.
inline constexpr Text kFirstSet = {7231, L"\n选择第一组对象或 [嵌套选择(N)]: "};
inline constexpr Text kFirstSetWithSettings = {7238, L"\n选择第一组对象或 [嵌套选择(N)/设置(S)]: "};
// The text in angle brackets is what Enter does: with no second set chosen, the first set is
// checked against itself.
inline constexpr Text kSecondSet = {7239, L"\n选择第二组对象或 [嵌套选择(N)/检查第一组(K)] <检查>: "};
// Local names stand before the underscore and global names after it, in the same order. The
// handler compares the global names, so those must not be translated.
inline constexpr const wchar_t* kFirstSetKeywords = L"Nested _ Nested";
// The capital K makes K the short form, matching (K) in the prompt.
inline constexpr const wchar_t* kSecondSetKeywords = L"Nested checK _ Nested checK";
inline constexpr const wchar_t* kFirstSetKeywordsWithSettings = L"Nested Settings _ Nested Settings";
inline constexpr const wchar_t* kSecondSetKeywordsWithSettings = L"Nested checK Settings _ Nested checK Settings";
// Goes to the host together with a set prompt and is shown while objects are being removed from
// the selection.
inline constexpr Text kRemoveObjects = {7243, L"\n删除对象: "};

// Nested selection.
inline constexpr Text kNestedPick = {7240, L"\n选择嵌套对象或 [退出(X)] <退出(X)>: "};
// The user types X, and the code receives the global name eXit.
inline constexpr Text kNestedKeywords = {25035, L"X _ eXit"};
inline constexpr Text kNothingPicked = {7245, L"\n未选择对象。\n"};
// The first number is what this pick found, the second the running total: the third pick prints 1
// and 3.
inline constexpr Text kFoundTotal = {7246, L"\n找到 %d 个，总计 %d 个"};
inline constexpr Text kFound = {7247, L"找到 %d 个"};
// The 1 is part of the text, as objects are picked singly here; the number filled in is the count
// of objects kept so far.
inline constexpr Text kFilteredTotal = {7248, L"\n已过滤 1 个，共 %d 个"};
// Also printed when a nested copy cannot be moved to its place in the drawing.
inline constexpr Text kNonUniformBlock = {7273, L"\n非比例块引用不能进行干涉操作。"};

// The check.
inline constexpr Text kNoInterference = {7241, L"\n对象未干涉\n"};
inline constexpr Text kOnlyOneObject = {7242, L"\n第一组中仅选定了一个对象\n"};

// The review.
inline constexpr Text kComparingEachOther = {7270, L"互相比较 %d 个对象。"};
inline constexpr Text kComparingSets = {7271, L"正在比较 %d 个对象和 %d 个对象。"};
inline constexpr Text kInterferingFirst = {7232, L"\n干涉对象 (第一组): %d\n"};
// The leading spaces line up the second set under the first, so a translation has to adjust them
// to its own text.
inline constexpr Text kInterferingSecond = {7233, L"         (第二组): %d\n"};
inline constexpr Text kInterferingPairs = {7234, L"干涉点对: %d\n"};
inline constexpr Text kKeepObjects = {7235, L"是否创建干涉对象？ [是(Y)/否(N)] <否(N)>: "};
inline constexpr Text kZoomToPairs = {7237, L"\n是否缩放干涉对象对？ [是(Y)/否(N)] <否(N)>: "};
// Enter means Next here, while the two questions above take Enter as No.
inline constexpr Text kNextOrExit = {7236, L"\n输入选项 [下一个(N)/退出(X)] <下一个(N)>: "};
inline constexpr Text kYesNoKeywords = {25033, L"Y N _ Yes No"};
inline constexpr Text kNextExitKeywords = {25034, L"N X _ Next eXit"};

// INTERFERE's check dialog.
inline constexpr Text kPosition = {7272, L"第 %d 个，共 %d 个"};
inline constexpr Text kTipFirstCount = {7259, L"显示第一组中选定的对象数目。"};
inline constexpr Text kTipSecondCount = {7260, L"显示第二组中选定的对象数目。"};
inline constexpr Text kTipPairCount = {7261, L"显示选定对象中找到的干涉数目。"};
inline constexpr Text kTipPrevious = {7262, L"亮显上一个干涉对象。"};
inline constexpr Text kTipNext = {7263, L"亮显下一个干涉对象。"};
inline constexpr Text kTipZoom = {7264, L"使用“上一个”和“下一个”时缩放干涉对象。"};
// The line break separates the short title from the explanation.
inline constexpr Text kTipZoomCommand = {7265, L"实时缩放\n关闭对话框并启动 ZOOM 命令。"};
inline constexpr Text kTipPanCommand = {7266, L"实时平移\n关闭对话框并启动 PAN 命令。"};
inline constexpr Text kTipOrbitCommand = {7267, L"三维动态观察\n关闭对话框并启动 3DORBIT 命令。"};
inline constexpr Text kTipErase = {7268, L"关闭对话框时删除干涉对象。"};
inline constexpr Text kTipClose = {7269, L"如果选定该选项，将关闭对话框并删除干涉对象。"};

// INTERFERE's settings dialog.
inline constexpr Text kTipObjectStyle = {7249, L"为干涉对象指定视觉样式 (INTERFEREOBJVS)。"};
inline constexpr Text kTipColor = {7250, L"为干涉对象指定颜色 (INTERFERECOLOR)。"};
inline constexpr Text kTipViewportStyle = {7253, L"为视口指定检查干涉时的视觉样式 (INTERFEREVPVS)。"};
inline constexpr Text kTipHighlightPair = {7251, L"亮显实体的干涉点对。"};
inline constexpr Text kTipHighlightObject = {7252, L"亮显从干涉点对中创建的干涉对象。"};

// Display names of visual styles by type.
inline constexpr Text kStyle2dWireframe = {5597, L"二维线框"};
// For a style of the 3D wireframe type that is named "Wireframe"; the other names of that type use
// kStyle3dWireframe.
inline constexpr Text kStyleWireframe = {5603, L"线框"};
inline constexpr Text kStyle3dWireframe = {5599, L"三维线框"};
inline constexpr Text kStyle3dHidden = {5598, L"三维隐藏"};
inline constexpr Text kStyleHidden = {3609, L"隐藏"};
inline constexpr Text kStyleRealistic = {5600, L"真实"};
inline constexpr Text kStyleConceptual = {5601, L"概念"};
inline constexpr Text kStyleShadesOfGray = {5605, L"灰度"};
inline constexpr Text kStyleSketchy = {5604, L"勾画"};
inline constexpr Text kStyleXRay = {5602, L"X 射线"};
inline constexpr Text kStyleShadedWithEdges = {5606, L"带边缘着色"};
inline constexpr Text kStyleShaded = {5607, L"着色"};
// ... and by dictionary name, where they differ.
inline constexpr Text kNamed2dWireframe = {7254, L"二维线框"};
inline constexpr Text kNamed3dWireframe = {7255, L"三维线框"};
inline constexpr Text kNamed3dHidden = {7256, L"三维隐藏"};
// Also the answer for a dictionary name that the settings dialog does not know.
inline constexpr Text kNamedRealistic = {7257, L"真实"};
inline constexpr Text kNamedConceptual = {7258, L"概念"};

}  // namespace interferetext

#pragma GCC visibility pop
