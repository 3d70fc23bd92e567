// penraster's own resources: the print pool's progress dialog.
#include "PrintPool.h"

#include <mfc/CommCtrl.h>
#include <mfc/WinStyles.h>
#include <res/ResourceTable.h>

namespace {

const ZarnDialogItem kPrintPoolItems[] = {
    {L"msctls_progress32", nullptr, penraster::kPrintPoolProgress, WS_VISIBLE | WS_BORDER, 0, 7, 7, 170, 12},
    {L"Button", L"Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 67, 26, 50, 14},
};
const ZarnDialogTemplate kPrintPool =
    zarnDialogTemplate(penraster::kPrintPoolTemplate, L"Plot transaction",
                       DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION, 0, 0, 0, 184, 47, L"MS Shell Dlg", 8,
                       kPrintPoolItems);
const ZarnDialogTemplate* const kDialogs[] = {&kPrintPool};
const ZarnStringEntry kStrings[] = {{penraster::kPrintPoolTemplate, L"Plot transaction"}};
const ZarnResourceTable kTable = zarnResourceTableOf(kStrings, kDialogs);

}  // namespace

extern "C" const ZarnResourceTable* zarnResourceTable() { return &kTable; }
