/*
 * Holds the built-in wording for shadekit's prompts, messages and keyword lists. Each string is
 * the fallback for a resource id of the matching name, and the two are handed to ResText together.
 * Prompts and keyword lists depend on each other: the letters a prompt shows in brackets must be
 * accepted by its list.
 */
#include "frame/ShadeTexts.h"

namespace shadetext {

const wchar_t* const kPaperSpaceDefault = L"\n** 不能在图纸空间中设定视觉样式 **";
// The %s has to survive any rewording, as it marks where a text is put in; the variant with
// CURRENT below has none.
const wchar_t* const kStylePromptDefault =
    L"\n输入选项 [二维线框(2)/线框(W)/隐藏(H)/真实(R)/概念(C)/着色(S)/带边缘着色(E)/灰度(G)/勾画(SK)/X 射线(X)/其他(O)] "
    L"<%s>: ";
const wchar_t* const kStylePromptCurrentDefault =
    L"\n输入选项 [二维线框(2)/线框(W)/隐藏(H)/真实(R)/概念(C)/着色(S)/带边缘着色(E)/灰度(G)/勾画(SK)/X 射线(X)/其他(O)/"
    L"当前(U)] <当前>: ";
const wchar_t* const kStyleNameDefault = L"\n输入视觉样式名称或 [?]: ";
const wchar_t* const kNoSuchStyleDefault = L"\n“%s”视觉样式不存在";
const wchar_t* const k2dWireframeNameDefault = L"2dwireframe";
const wchar_t* const kSave2dWireframeDefault = L"\n当前视觉样式是二维线框视觉样式，因此不能保存。";
const wchar_t* const kSaveNameDefault = L"\n将当前视觉样式另存为或 [?]: ";
const wchar_t* const kSaveInvalidNameDefault =
    L"“%s”是无效的视觉样式名称。\n 以下字符在视觉样式名称中无效:  <>/\":;?*|,='";
const wchar_t* const kSavePaperSpaceDefault = L"\n** 模型空间视口必须为当前视口以保存视觉样式 **";
const wchar_t* const kSaveStandardNameDefault = L"** 不能覆盖默认视觉样式“%s”。请输入其他名称。**";
const wchar_t* const kSaveExistsDefault = L"“%s”已存在";
const wchar_t* const kSaveInUseDefault = L"\n视觉样式“%s”正在使用，因此不能替换。";
const wchar_t* const kSaveReplaceDefault = L"\n是否替换现有视觉样式？[是(Y)/否(N)/重试(T)] <重试>: ";
const wchar_t* const kShadeModePromptDefault =
    L"\n输入选项[二维线框(2D)/三维线框(3D)/隐藏(H)/平面着色(F)/体着色(G)/带边框平面着色(L)/带边框体着色(O)]: ";
// A comma joins a keyword to its abbreviation, and 3DWIREFRAME is listed twice so that both W and
// 3 reach it. The words after the underscore are the global names, matched by position, so both
// halves need the same order and count.
const wchar_t* const kStyleKeywordsCurrentDefault =
    L"2DWIREFRAME,2 3DWIREFRAME,W 3DWIREFRAME,3 3DHIDDEN,H REALISTIC,R CONCEPTUAL,C SHADED,S SHADEDWITHEDGES,E "
    L"SHADESOFGRAY,G SKETCHY,SK X-RAY,X OTHER,O CURRENT,U _2DWIREFRAME,2 3DWIREFRAME,W 3DWIREFRAME,3 3DHIDDEN,H "
    L"REALISTIC,R CONCEPTUAL,C SHADED,S SHADEDWITHEDGES,E SHADESOFGRAY,G SKETCHY,SK X-RAY,X OTHER,O CURRENT,U";
const wchar_t* const kStyleKeywordsDefault =
    L"2DWIREFRAME,2 3DWIREFRAME,W 3DWIREFRAME,3 3DHIDDEN,H REALISTIC,R CONCEPTUAL,C SHADED,S SHADEDWITHEDGES,E "
    L"SHADESOFGRAY,G SKETCHY,SK X-RAY,X OTHER,O _2DWIREFRAME,2 3DWIREFRAME,W 3DWIREFRAME,3 3DHIDDEN,H REALISTIC,R "
    L"CONCEPTUAL,C SHADED,S SHADEDWITHEDGES,E SHADESOFGRAY,G SKETCHY,SK X-RAY,X OTHER,O";
// Here the capitals Y, N and T are the abbreviations, as shown in the replace prompt.
const wchar_t* const kReplaceKeywordsDefault = L"Yes No Try _Yes No Try";
// Capitals mark the short forms: F belongs to Flat, so fLat+edges takes L, and G to Gouraud, so
// gOuraud+edges takes O.
const wchar_t* const kShadeModeKeywordsDefault =
    L"2D,2 3D,3 Hidden Flat Gouraud fLat+edges gOuraud+edges _ 2D,2 3D,3 Hidden Flat Gouraud fLat+edges "
    L"gOuraud+edges";

}  // namespace shadetext
