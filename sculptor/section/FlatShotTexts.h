/*
 * Supplies the wording for prompts, message boxes, file dialogs and tooltips as compile-time
 * constants. An entry pairs a numeric resource id with a fallback string, and a caller hands both
 * to ResText, as tell in OutputPath.cpp does, to get the text to show. Ids and strings must stay
 * paired, because the id selects the resource and the string is its default. The entries follow no
 * numeric order, so search for an id before adding a new one.
 */
#pragma once
// The texts of FLATSHOT and its engine: string ids of sculptor's resource
// library, each with its built-in default.
#include <sculptor/frame/SculptorText.h>

#pragma GCC visibility push(hidden)

namespace flatshottext {

using sculptortext::Text;

// The leading line break starts the text on a fresh line of the command line; the message box
// texts have none.
inline constexpr Text kNothingToProject = {2823, L"\nThere are no solids or surfaces that can be projected."};
inline constexpr Text kWriteFailed = {2836, L"Error writing/closing file."};
inline constexpr Text kNewBlockName = {2839, L"新块"};
inline constexpr Text kBrowseCaption = {2820, L"Browse for Drawing File"};
inline constexpr Text kNoBlockSelected = {2821, L"(No block selected)"};
inline constexpr Text kBlockSelected = {2822, L"(Block selected)"};
inline constexpr Text kInvalidCharacters = {2824, L"The output filename contains invalid characters."};
inline constexpr Text kPathNeeded = {2825, L"A path to the output file must be specified."};
inline constexpr Text kPathNotFound = {2826, L"The system cannot find the specified path."};
inline constexpr Text kTipNewBlock = {2827,
                                      L"Specifies to insert the flattened representation as a block in the current drawing."};
inline constexpr Text kTipReplace = {2828, L"Replaces an existing block in the drawing with the newly created block."};
inline constexpr Text kTipExport = {2829, L"Saves the block to an external file."};
inline constexpr Text kTipSelectBlock = {2830, L"Select the block you are replacing in the drawing."};
inline constexpr Text kTipObscured = {
    2831,
    L"Controls whether obscured lins are shown in the flattened representation. When selected, the 2D flattened "
    L"representation displays lines hidden by other objects."};
inline constexpr Text kSelectBlockFirst = {2832, L"You must select a block to be replaced"};
inline constexpr Text kSelectBlockPrompt = {2833, L"\nSelect block to replace: "};
inline constexpr Text kInvalidSelection = {2834, L"\nInvalid selection"};
// tell passes this through CString::Format with the path as its one argument, so a replacement
// text must keep exactly one %s.
inline constexpr Text kFileInUse = {2835, L"%s file is use. Specify another filename."};
inline constexpr Text kFileNameNeeded = {2837, L"An output filename must be specified in the \"File name\" field."};
inline constexpr Text kNameNeeded = {2838, L"An output filename must be specified."};
inline constexpr Text kTipSmooth = {
    2840,
    L"This option can be selected if it is not smooth enough, line alignment is not even, and line loss. If this "
    L"option is selected, the data may become larger and the performance will be reduced."};
inline constexpr Text kGraphicsFilter = {6127, L"Graphics"};
inline constexpr Text kCancelled = {8391, L"\n*Cancel*"};
// Also a format with one %s for the path; validateOutputPath shows it as a yes/no question.
inline constexpr Text kReplaceFile = {6416, L"%s is already exists.\nIf replace it?"};

}  // namespace flatshottext

#pragma GCC visibility pop
