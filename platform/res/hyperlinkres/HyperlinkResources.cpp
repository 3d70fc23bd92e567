// HyperLink's resources: its bitmaps, and its texts and dialog templates in
// each language (HyperlinkEnglish.cpp, HyperlinkChinese.cpp).
#include "HyperlinkLanguages.h"

#include <iterator>


namespace {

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

const ZarnLanguageTable* const kLanguages[] = {&kHyperlinkEnglish, &kHyperlinkChinese, &kHyperlinkHelpEnglish,
                                               &kHyperlinkHelpChinese};

const ZarnResourceTable kTable =
    zarnLanguageResourceTable(nullptr, 0, kBitmaps, std::size(kBitmaps), kLanguages);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
