// sculptor (and spacekit, light, shadekit)'s texts in English.
#include "SculptorLanguages.h"

namespace {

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
};

}  // namespace

const ZarnLanguageTable kSculptorEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
