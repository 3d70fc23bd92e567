// HyperLink's texts and dialog templates: the prompts and messages of the
// command-line hyperlink commands and the storage operations; the
// hyperlink dialog and its pages.
#include "HyperlinkLanguages.h"

#include <iterator>

#include <mfc/CommCtrl.h>
#include <mfc/WinStyles.h>

namespace {

constexpr unsigned kVisibleTab = WS_VISIBLE | WS_TABSTOP;
constexpr unsigned kPageStyle = WS_CHILD | DS_CONTROL;

// The hyperlink dialog: the pages sit right of the page list.
const ZarnDialogItem kFrameItems[] = {
    {L"Static", L"要显示的文字(&T):", 0xFFFF, WS_VISIBLE, 0, 70, 7, 64, 10},
    {L"Edit", L"", 1043, kVisibleTab | WS_BORDER | ES_AUTOHSCROLL, 0, 136, 5, 259, 14},
    {L"ListBox", nullptr, 1007,
     kVisibleTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, 0, 5, 26, 60, 170},
    {L"Static", L"", 1048, WS_VISIBLE, 0, 5, 202, 120, 10},
    {L"Static", L"", 1049, WS_VISIBLE, 0, 5, 214, 120, 10},
    {L"Button", L"删除链接(&R)", 1044, kVisibleTab | BS_PUSHBUTTON, 0, 215, 206, 60, 14},
    {L"Button", L"确定", 1, kVisibleTab | BS_DEFPUSHBUTTON, 0, 280, 206, 55, 14},
    {L"Button", L"取消", 2, kVisibleTab | BS_PUSHBUTTON, 0, 340, 206, 55, 14},
};
const ZarnDialogTemplate kFrame = zarnDialogTemplate(
    102, L"", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 400, 228, nullptr, 0,
    kFrameItems);

// The file or web page.
const ZarnDialogItem kFileWebItems[] = {
    {L"Static", L"键入文件或 Web 页名称(&E):", 0xFFFF, WS_VISIBLE, 0, 0, 0, 200, 10},
    {L"Edit", L"", 1030, kVisibleTab | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 10, 250, 14},
    {L"Button", L"文件(&F)...", 1033, kVisibleTab | BS_PUSHBUTTON, 0, 255, 10, 70, 14},
    {L"ListBox", nullptr, 1008,
     kVisibleTab | WS_BORDER | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, 0, 0, 30, 60, 100},
    {L"ListBox", nullptr, 1032, kVisibleTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 65, 30, 260, 100},
    {L"ListBox", nullptr, 1041, WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 65, 30, 260, 100},
    {L"ListBox", nullptr, 1039, WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 65, 30, 260, 100},
    {L"Edit", L"", 1059, WS_VISIBLE | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 0, 0, 135, 250, 14},
    {L"Button", L"目标(&O)...", 1035, kVisibleTab | BS_PUSHBUTTON, 0, 255, 135, 70, 14},
    {L"Button", L"Web 页(&W)...", 1034, kVisibleTab | BS_PUSHBUTTON, 0, 255, 153, 70, 14},
    {L"Button", L"转换 DWG 超链接为 DWF(&D)", 1060, kVisibleTab | BS_AUTOCHECKBOX, 0, 0, 155, 120, 10},
    {L"Button", L"使用超链接的相对路径(&U)", 1038, kVisibleTab | BS_AUTOCHECKBOX, 0, 125, 155, 120, 10},
};
const ZarnDialogTemplate kFileWeb =
    zarnDialogTemplate(129, nullptr, kPageStyle, 0, 0, 0, 330, 168, nullptr, 0, kFileWebItems);

// The view page.
const ZarnDialogItem kViewItems[] = {
    {L"Static", L"选择此图形中的视图(&V):", 0xFFFF, WS_VISIBLE, 0, 0, 0, 200, 10},
    {L"SysTreeView32", L"", 1067,
     kVisibleTab | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 0, 10, 325,
     155},
};
const ZarnDialogTemplate kView =
    zarnDialogTemplate(130, nullptr, kPageStyle, 0, 0, 0, 330, 168, nullptr, 0, kViewItems);

// The e-mail page.
const ZarnDialogItem kEmailItems[] = {
    {L"Static", L"电子邮件地址(&M):", 0xFFFF, WS_VISIBLE, 0, 0, 0, 200, 10},
    {L"Edit", L"", 1053, kVisibleTab | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 10, 325, 14},
    {L"Static", L"主题(&J):", 0xFFFF, WS_VISIBLE, 0, 0, 30, 200, 10},
    {L"Edit", L"", 1055, kVisibleTab | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 40, 325, 14},
    {L"Static", L"最近使用的电子邮件地址(&C):", 0xFFFF, WS_VISIBLE, 0, 0, 60, 200, 10},
    {L"ListBox", nullptr, 1069, kVisibleTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 0, 70, 325, 95},
};
const ZarnDialogTemplate kEmail =
    zarnDialogTemplate(131, nullptr, kPageStyle, 0, 0, 0, 330, 168, nullptr, 0, kEmailItems);

// The drawing browser.
const ZarnDialogItem kBrowserItems[] = {
    {L"Static", L"选择文档中的命名位置(&S):", 0xFFFF, WS_VISIBLE, 0, 5, 5, 200, 10},
    {L"SysTreeView32", L"", 1068,
     kVisibleTab | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 5, 16, 230,
     150},
    {L"Button", L"确定", 1, kVisibleTab | BS_DEFPUSHBUTTON, 0, 120, 172, 55, 14},
    {L"Button", L"取消", 2, kVisibleTab | BS_PUSHBUTTON, 0, 180, 172, 55, 14},
};
const ZarnDialogTemplate kBrowser = zarnDialogTemplate(
    132, L"选择文档中的位置", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 240, 192, nullptr,
    0, kBrowserItems);

// The web browse dialog: the toolbar and the browser are made at start,
// the browser between the address box and the progress bar.
const ZarnDialogItem kWebItems[] = {
    {L"Static", L"地址(&D):", 0xFFFF, WS_VISIBLE, 0, 5, 32, 30, 10},
    {L"ComboBox", L"", 143, kVisibleTab | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 36, 30, 320, 100},
    {L"msctls_progress32", L"", 13002, WS_VISIBLE | WS_BORDER, 0, 5, 232, 200, 8},
    {L"Button", L"确定", 13004, kVisibleTab | BS_DEFPUSHBUTTON, 0, 245, 228, 55, 14},
    {L"Button", L"取消", 2, kVisibleTab | BS_PUSHBUTTON, 0, 305, 228, 55, 14},
};
const ZarnDialogTemplate kWeb = zarnDialogTemplate(
    143, L"浏览 Web", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 364, 248, nullptr, 0,
    kWebItems);

const ZarnDialogTemplate* const kDialogs[] = {&kFrame, &kFileWeb, &kView, &kEmail, &kBrowser, &kWeb};

// The page icons (32 pixels), the file page's list icons (16 pixels) and
// the web browse dialog's six buttons in a strip, plain and hot.
const unsigned char kFileWebPage[] = {
#include "FileWebPage.inc"
};
const unsigned char kViewPage[] = {
#include "ViewPage.inc"
};
const unsigned char kEmailPage[] = {
#include "EmailPage.inc"
};
const unsigned char kRecentFiles[] = {
#include "RecentFiles.inc"
};
const unsigned char kBrowsedPages[] = {
#include "BrowsedPages.inc"
};
const unsigned char kTypedLinks[] = {
#include "TypedLinks.inc"
};
const unsigned char kWebButtons[] = {
#include "WebButtons.inc"
};
const unsigned char kWebButtonsHot[] = {
#include "WebButtonsHot.inc"
};

const ZarnBitmapEntry kBitmaps[] = {
    {136, kFileWebPage, sizeof(kFileWebPage)},
    {137, kViewPage, sizeof(kViewPage)},
    {138, kEmailPage, sizeof(kEmailPage)},
    {139, kRecentFiles, sizeof(kRecentFiles)},
    {140, kBrowsedPages, sizeof(kBrowsedPages)},
    {134, kTypedLinks, sizeof(kTypedLinks)},
    {144, kWebButtons, sizeof(kWebButtons)},
    {145, kWebButtonsHot, sizeof(kWebButtonsHot)},
};

const ZarnLanguageTable* const kLanguages[] = {&kHyperlinkEnglish, &kHyperlinkChinese};

const ZarnResourceTable kTable =
    zarnLanguageResourceTable(kDialogs, std::size(kDialogs), kBitmaps, std::size(kBitmaps), kLanguages);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
