// sculptor (and spacekit, light, shadekit)'s texts in English.
#include "SculptorLanguages.h"

namespace {

// Two groups of ids share the table, 7800 to 7822 and 6101 to 6128, and 6128 stands out of order
// after 6101. In a prompt the brackets list the options and the angle brackets show the default:
// 7805 with 4 reads "Specify height <4>: ". 7802 to 7804 supply the words for the justification,
// so 7800 can give "Height = 4, Width = 0.25, Justification = Center". 7811 and 7812 differ only
// in offering Close, as do 7813 and 7814. A leading \n starts a new line; 7822 and 6126 differ in
// nothing else, so do not merge them.
const ZarnStringEntry kStrings[] = {
    {7800, L"\nHeight = %s, Width = %s, Justification = %s"},
    {7801, L"\nSpecify start point or [Object/Height/Width/Justify] <Object>: "},
    {7802, L"Left"},
    {7803, L"Center"},
    {7804, L"Right"},
    {7805, L"\nSpecify height <%s>: "},
    {7806, L"\nSpecify width <%s>: "},
    {7807, L"\nEnter justification [Left/Center/Right] <%s>: "},
    {7808, L"\nSelect object: "},
    {7809, L"\nObject cannot be converted."},
    {7810, L"\nCannot convert a self-intersecting curve."},
    {7811, L"\nSpecify next point or [Arc/Undo]: "},
    {7812, L"\nSpecify next point or [Arc/Close/Undo]: "},
    {7813, L"\nSpecify endpoint of arc or [Direction/Line/Second point/Undo]: "},
    {7814, L"\nSpecify endpoint of arc or [Close/Direction/Line/Second point/Undo]: "},
    {7815, L"\nSpecify end point of arc: "},
    {7816, L"\nSpecify second point on arc: "},
    {7817, L"\nSpecify the tangent direction for the start point of arc: "},
    {7818, L"\nAll segments already undone."},
    {7819, L"\nInvalid point.  Solid cannot intersect itself."},
    {7820, L"\nPoints are coincident."},
    {7821, L"\nInvalid 2D point."},
    {7822, L"\n*Invalid*"},
    {6101, L"\nUnits: %s   Conversion:    %s\n"},
    {6128, L"\nUnits: %s\n"},
    {6102, L"Specify insertion point or [Basepoint/Scale/X/Y/Z/Rotate]: "},
    {6104, L"Specify base point: "},
    {6105, L"\nSpecify preview rotation angle <%s>: "},
    {6106, L"\nSpecify rotation angle <%s>: "},
    {6107, L"Specify preview scale factor for XYZ axes <1>: "},
    {6108, L"Specify scale factor for XYZ axes <1>: "},
    {6110, L"Specify preview X scale factor <1>: "},
    {6111, L"Specify X scale factor <1>: "},
    {6112, L"Specify preview Y scale factor <1>: "},
    {6113, L"Specify Y scale factor <1>: "},
    {6114, L"Specify preview Z scale factor <1>: "},
    {6115, L"Specify Z scale factor <1>: "},
    {6116, L"Complete geographic location data is neither in the current drawing nor in an external reference\n"},
    {6117, L"\nEnter X scale factor, specify opposite corner, or [Corner/XYZ] <1>: "},
    {6118, L"Specify X scale factor or [Corner] <1>: "},
    {6119, L"Enter Y scale factor <use X scale factor>: "},
    {6120, L"Specify Z scale factor or <use X scale factor>: "},
    {6121, L"Specify opposite corner: "},
    {6122, L"\nX or 2D corner.\n"},
    {6123, L"\nX, 2D corner or option keyword.\n"},
    {6124, L"\nValue must be nonzero.\n"},
    {6125, L"\nScale factor must be greater than 1e-10.\n"},
    {6126, L"*Invalid*"},
};

}  // namespace

// Passes no dialogs, so this table holds strings alone. The extern declaration in
// SculptorLanguages.h gives the const external linkage; without that include the name would stay
// private here and other files could not link to it.
const ZarnLanguageTable kSculptorEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
