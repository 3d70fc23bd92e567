// kitbase's texts. Texts kitbase has a built-in default for need no entry;
// the ones here let the texts be changed without rebuilding kitbase.
#include "KitbaseLanguages.h"

#include <iterator>

#include <mfc/WinStyles.h>

namespace {

// The selection message box: a frame only; the dialog places and makes
// its own controls.
const ZarnDialogTemplate kSelectMessagebox = {
    30000, L"", DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 200, 120, L"MS Shell Dlg", 8,
    nullptr, 0};

const ZarnDialogTemplate* const kDialogs[] = {&kSelectMessagebox};

// The arrow at the left of each item of the selection message box: 24 x 24
// pixels, white for transparent.
const unsigned char kSelectArrow[] = {
#include "SelectArrow.inc"
};

#include "PropGridBitmaps.inc"

const ZarnBitmapEntry kBitmaps[] = {
    {103, kSelectArrow, sizeof(kSelectArrow)},
    // The property grid: expanded and collapsed group, step down and up, the ellipsis.
    {764, kPropGridBitmap764, sizeof(kPropGridBitmap764)},
    {5214, kPropGridBitmap5214, sizeof(kPropGridBitmap5214)},
    {5215, kPropGridBitmap5215, sizeof(kPropGridBitmap5215)},
    {5216, kPropGridBitmap5216, sizeof(kPropGridBitmap5216)},
    {10001, kPropGridBitmap10001, sizeof(kPropGridBitmap10001)},
};

const ZarnLanguageTable* const kLanguages[] = {&kKitbaseEnglish, &kKitbaseChinese};

const ZarnResourceTable kTable =
    zarnLanguageResourceTable(kDialogs, std::size(kDialogs), kBitmaps, std::size(kBitmaps), kLanguages);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
