// printdesk's texts, which printcore reads as well. Texts the modules have
// a built-in default for need no entry; the ones here let them be changed
// without rebuilding the modules.
#include "PrintdeskLanguages.h"

#include <iterator>

#include <mfc/ListViewDefs.h>
#include <mfc/WinStyles.h>

namespace {

// The plot progress dialog: a status line, two message lines, the bar and Cancel.
const ZarnDialogItem kPlotProgressItems[] = {
    {L"Static", L"正在处理...", 2106, WS_VISIBLE | SS_LEFT, 0, 7, 7, 226, 9},
    {L"Static", L"", 2108, WS_VISIBLE | SS_LEFT, 0, 7, 19, 226, 9},
    {L"Static", L"", 2107, WS_VISIBLE | SS_LEFT, 0, 7, 31, 226, 9},
    {L"msctls_progress32", L"", 2031, WS_VISIBLE | WS_BORDER, 0, 7, 44, 226, 10},
    {L"Button", L"取消", 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 183, 60, 50, 14},
};
const ZarnDialogTemplate kPlotProgress =
    zarnDialogTemplate(2102, L"打印作业进度", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION, 0, 0, 0, 240, 81,
                       nullptr, 0, kPlotProgressItems);

// The new page setup dialog: the name, the list of what it starts with, OK and Cancel.
const ZarnDialogItem kNewPageSetupItems[] = {
    {L"Static", L"新页面设置名(N):", 1001, WS_VISIBLE | SS_LEFT, 0, 7, 7, 180, 9},
    {L"Edit", L"", 1002, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 7, 18, 180, 13},
    {L"Static", L"基础样式(S):", 1003, WS_VISIBLE | SS_LEFT, 0, 7, 37, 180, 9},
    {L"SysListView32", L"", 1004, WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
         LVS_NOCOLUMNHEADER, 0, 7, 48, 180, 110},
    {L"Button", L"确定", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 83, 165, 50, 14},
    {L"Button", L"取消", 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 137, 165, 50, 14},
};
const ZarnDialogTemplate kNewPageSetup =
    zarnDialogTemplate(589, L"新页面设置", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
                       194, 186, nullptr, 0, kNewPageSetupItems);

const ZarnDialogTemplate* const kDialogs[] = {&kPlotProgress, &kNewPageSetup};

const ZarnLanguageTable* const kLanguages[] = {&kPrintdeskEnglish, &kPrintdeskChinese};

const ZarnResourceTable kTable =
    zarnLanguageResourceTable(kDialogs, std::size(kDialogs), nullptr, 0, kLanguages);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
