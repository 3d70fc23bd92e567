/*
 * Supplies the wording of the command's prompts, messages and keyword lists as constants, with no
 * logic of its own. The command loads a text through ResText from the id and the built-in string,
 * then formats it, so each placeholder must match the argument its caller passes.
 */
#pragma once
// SURFOFFSET's texts: string ids of sculptor's resource library and of the
// host keyword library, each with its built-in default.

#include "ProfileTexts.h"

#pragma GCC visibility push(hidden)

namespace surfoffsettext {

using profiletext::isKeyword;
using profiletext::print;
using profiletext::Text;

inline constexpr Text kConnectState = {8131, L"\nConnect adjacent edges = %s\n"};
inline constexpr Text kYes = {2906, L"YES"};
inline constexpr Text kNo = {2907, L"NO"};

inline constexpr Text kSelect = {8132, L"\nSelect surfaces or regions to offset: "};
inline constexpr Text kRemove = {3001, L"\n删除对象: "};
inline constexpr Text kInvalidType = {8103, L"\n对象类型无效。"};
inline constexpr Text kInvalidTypeCount = {8102, L"\n%d 个未选定，对象类型无效。"};

// Used when SURFACEASSOCIATIVITY is 1, together with kKeywordsExpression; the options named here
// and the keywords there must stay in step. The %s takes a distance already formatted as text.
inline constexpr Text kDistanceExpression = {
    8133, L"\nSpecify offset distance or [Flip direction/Both sides/Solid/Expression] <%s>: "};
inline constexpr Text kDistance = {8134, L"\nSpecify offset distance or [Flip direction/Both sides/Solid] <%s>: "};
inline constexpr Text kZeroDistance = {4938, L"\n指定的偏移距离不能为零。"};
inline constexpr Text kBothSides = {8135, L"\n2 offset surfaces per selection will be created."};
inline constexpr Text kSolidMade = {8136, L"\nA solid will be created."};
inline constexpr Text kConnectQuestion = {8137, L"\nKeep adjacent edges connected [No/Yes] <Yes>:"};

// Printed through soPrint, which passes one int.
inline constexpr Text kToOffset = {8138, L"\n%d object(s) to offset."};
inline constexpr Text kSucceeded = {8139, L"\n%d offset operation(s) successful."};
inline constexpr Text kFailed = {8140, L"\n%d offset operation(s) failed."};

// Keyword lists of the host keyword library.
inline constexpr Text kKeywordsExpression = {64432, L"Flip Both Solid Expression _Flip Both Solid Expression"};
// The names after the underscore are the language-independent forms, in the same order as the
// local ones.
inline constexpr Text kKeywords = {64433, L"Flip Both Solid _Flip Both Solid"};
inline constexpr Text kYesNo = {10001, L"Yes No _Yes No"};

}  // namespace surfoffsettext

#pragma GCC visibility pop
