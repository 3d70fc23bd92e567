// strata's texts and dialog templates. The texts with a built-in default in
// strata may be changed here without rebuilding it; the others (the layer
// messages, the unit words, the status texts) are only here.
#include "StrataLanguages.h"

#include <iterator>

#include <mfc/WinStyles.h>

namespace {

// The message dialog: it lays itself out as it paints, so the positions
// here are a start; the check box keeps its left edge and size.
const ZarnDialogItem kMessageItems[] = {
    {L"Button", L"Do not show this message again", 21022, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 62, 140, 10},
    {L"Button", L"", 21021, WS_TABSTOP | BS_PUSHBUTTON, 0, 71, 60, 50, 14},
    {L"Button", L"OK", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 124, 60, 50, 14},
    {L"Button", L"Cancel", 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 177, 60, 50, 14},
};
const ZarnDialogTemplate kMessage =
    zarnDialogTemplate(21020, L"", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 234, 80,
                       nullptr, 0, kMessageItems);

const ZarnDialogTemplate* const kDialogs[] = {&kMessage};

const ZarnLanguageTable* const kLanguages[] = {&kStrataEnglish, &kStrataChinese};

const ZarnResourceTable kTable =
    zarnLanguageResourceTable(kDialogs, std::size(kDialogs), nullptr, 0, kLanguages);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
