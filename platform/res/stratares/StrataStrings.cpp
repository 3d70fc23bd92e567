// stratares: its bitmaps, cursors and keys, and its language tables of
// texts and dialog templates (StrataEnglish.cpp, StrataChinese.cpp, both
// laid out by StrataDialogs.inc). The texts with a built-in default in
// strata may be changed there without rebuilding it; the others (the layer
// messages, the unit words, the status texts) are only there.
#include "StrataLanguages.h"

#include <iterator>

#include <mfc/CommCtrl.h>
#include <mfc/ListViewDefs.h>
#include <mfc/WinStyles.h>

namespace {

#include "StrataBitmaps.inc"
#include "StrataCursors.inc"

const ZarnLanguageTable* const kLanguages[] = {&kStrataEnglish, &kStrataChinese, &kStrataHelpEnglish,
                                               &kStrataHelpChinese};

// The manager's keys: I, with no Shift, Ctrl or Alt, inverts the filter
// (command 11023, which the manager takes as the invert check box's).
const unsigned short kManagerKeys[] = {0x01 | 0x80, 'I', 11023, 0};
const ZarnRawResource kRaws[] = {
    {9, 403, kManagerKeys, sizeof(kManagerKeys)},
    {1, 404, kStrataCursor404, sizeof(kStrataCursor404)},
    {1, 402, kStrataCursor402, sizeof(kStrataCursor402)},
    // The palette's keys are the manager's.
    {9, 405, kManagerKeys, sizeof(kManagerKeys)},
};

const ZarnResourceTable kTable = zarnWithRawResources(
    zarnLanguageResourceTable(nullptr, 0, kBitmaps, std::size(kBitmaps), kLanguages), kRaws);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
