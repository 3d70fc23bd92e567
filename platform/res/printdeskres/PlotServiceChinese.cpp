// The plot service's texts as the publish user interface defines them.
#include "PlotServiceDialogs.h"
#include "PrintdeskLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {20900, L"Page Setup Override"},
    {20849, L"Manage Page Setups Warning"},
    {20850, L"You have %s open. This file must be saved to complete the addition of page setup overrides for the "
            L"sheet set."},
    {20851, L"Sheet Set Manager Error"},
    {20852, L"%s exists and is open for editing\nin another session or by another user and cannot be replaced."},
    {20853, L"The file %s required to complete this action was not found. You must select a file for Page Setup "
            L"Override storage to complete this action."},
    {20854, L"Duplicate Sheet Labels Found"},
    {20855, L"Duplicate sheet labels were automatically renamed."},
    {20611, L"\n*无效*"},
    {20163, L"图纸名中包含无效字符：%s。\n图纸名中不能包含下列字符：%s"},
    {20165, L"%s\n此图纸名已存在。"},
};

constexpr PlotServiceDialogTexts kDialogTexts = {L"图纸名", L"新图纸名(&N):", L"确定", L"取消"};

}  // namespace

const ZarnLanguageTable kPrintdeskPlotServiceChinese =
    zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings, PlotServiceDialogs<kDialogTexts>::kDialogs);
