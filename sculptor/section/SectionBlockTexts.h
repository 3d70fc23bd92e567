/*
 * Supplies the command's tooltips, status lines, prompts and messages as constants that pair a
 * resource id with a default wording. The code that shows a text passes both parts to ResText, as
 * generatorText does in the generator. Being inline constants, they can be included by several
 * sources without duplicate definitions.
 */
#pragma once
// The texts of SECTIONPLANETOBLOCK: string ids of sculptor's resource
// library, each with its built-in default.
#include <sculptor/frame/SculptorText.h>

#pragma GCC visibility push(hidden)

namespace sectionblocktext {

using sculptortext::Text;

// The ids run without a gap from 4600 to 4631, in the order of the list. Each has to agree with
// the entry in the resource library, so renumbering here alone would load the wrong text.
inline constexpr Text kTipSelectSection = {4600, L"Select section plan"};
inline constexpr Text kTip2d = {4601, L"Creates and saves or inserts a block that represents a 2D cross section."};
inline constexpr Text kTip3d = {4602, L"Creates and saves or inserts a cutaway 3D block."};
inline constexpr Text kTipAllObjects = {
    4603, L"Includes all 3D objects (3D solids,surfaces,and regions) in the drawing, including objects in xrefs and blocks."};
inline constexpr Text kTipSelectObjects = {
    4604,
    L"Specifies that you will manually select the 3D objects (3D solides,surfaces,meshes,and regions) from which to "
    L"generate a section."};
inline constexpr Text kTipPickObjects = {
    4605,
    L"Select objects\nCloses the dialog box temporarily while you select the objects for the section. When you finish "
    L"selecting objects, press Enter to redisplay the Generate Section/Elevation dialog box."};
inline constexpr Text kTipSelectBlock = {4606, L"Select block"};
inline constexpr Text kTipSettings = {4607, L"Opens the Section Settings dialog box."};
inline constexpr Text kSectionSelected = {4608, L"(Section plan selected)"};
// The %d takes the number of objects; a translated text must keep exactly this placeholder.
inline constexpr Text kObjectsSelected = {4609, L"%d objects selected"};
inline constexpr Text kBlockSelected = {4610, L"(Block selected)"};
inline constexpr Text kTipHideDetails = {4611, L"Hide details (Shift + Alt + <) "};
inline constexpr Text kTipShowDetails = {4612, L"Show details (Shift + Alt + >) "};
// The leading line break starts the prompt on a new command line, as in the other command line
// texts.
inline constexpr Text kSelectSection = {4613, L"\nSelect section object:"};
inline constexpr Text kNotASection = {4614, L"\nInvalid object, select a section plane"};
inline constexpr Text kSelectBlock = {4615, L"\nSelect block to replace:"};
inline constexpr Text kInvalidSelection = {4616, L"\nInvalid selection"};
inline constexpr Text kBrowseCaption = {4617, L"Browse for Drawing File"};
inline constexpr Text kNewBlockFile = {4618, L"new block.dwg"};
inline constexpr Text kNoSources = {4619,
                                    L"There are no objects selected for the section. Please press the Select Objects button."};
inline constexpr Text kNoBlock = {4620, L"You must select a block to be replaced"};
// The %s takes the file name, here and in the next text.
inline constexpr Text kFileInUse = {4621, L"The %s file is in use. Specify another filename."};
inline constexpr Text kReplaceFile = {4622, L"%s already exists. Do you want to replace it?"};
inline constexpr Text kFileNameNeeded = {4623, L"An output filename must be specified in the \"File name\" fileld."};
// Shown for a failed status from saveAs as well as for an exception.
inline constexpr Text kWriteFailed = {4624, L"Error writing/closing file."};
// Printed on the command line when no source is found, the section cannot be opened or no work
// copy could be made.
inline constexpr Text kNothingToProject = {4625, L"\nThere are no solids or surfaces that can be projected."};
// Shown in a message box instead, when there were copies to cut but the section produced nothing
// from them.
inline constexpr Text kNoGeometry = {
    4626, L"The section creation operation did not generate any geometry because of the position of the section object."};
inline constexpr Text kInvalidCharacters = {4627, L"The output filename contains invalid characters."};
inline constexpr Text kPathNeeded = {4628, L"A path to the output file must be specified."};
inline constexpr Text kPathNotFound = {4629, L"The system cannot find the specified path."};
inline constexpr Text kNameNeeded = {4630, L"An output file name must be specified."};
inline constexpr Text kAccessDenied = {4631, L"Access Denied."};

}  // namespace sectionblocktext

#pragma GCC visibility pop
