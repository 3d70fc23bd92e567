// A resource library for the tests of LoadStringW and LoadBitmapW.
#include <res/ResourceTable.h>

namespace {

const ZarnStringEntry kStrings[] = {
    {2, L"Second text"},
    {1, L"First"},
    {7, L""},
    {1, L"Shadowed duplicate"},
    {65535, L"Highest id"},
    {105, L"Neutral 105"},
};

// Texts by language, out of order and with duplicates: 101 in both, 102 in
// English only, 103 empty in English, 104 in Chinese only, 105 in Chinese
// and neutral.
const ZarnStringEntry kEnglishStrings[] = {
    {102, L"English only"}, {101, L"English"}, {103, L""}, {101, L"English duplicate"},
};
const ZarnStringEntry kChineseStrings[] = {
    {105, L"Chinese over neutral"}, {104, L"Chinese only"}, {103, L"Chinese 103"}, {101, L"Chinese"},
    {104, L"Chinese duplicate"},
};

// Three pixels over three: red, green, blue, then black, white, grey.
const unsigned char kSixPixels[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0x12, 0x16, 0xf1, 0x4d, 0x00, 0x00, 0x00,
    0x16, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0xc0, 0x00, 0xc3, 0x0c, 0xff, 0xff, 0xff,
    0x6f, 0x68, 0x68, 0x00, 0x00, 0x3e, 0xd8, 0x07, 0x7b, 0xf2, 0x68, 0xf8, 0x62, 0x00, 0x00, 0x00, 0x00, 0x49,
    0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
const unsigned char kNotAPicture[] = {'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'};

const ZarnBitmapEntry kBitmaps[] = {
    {20, kSixPixels, sizeof(kSixPixels)},
    {21, kNotAPicture, sizeof(kNotAPicture)},
};

const ZarnDialogTemplate* const kNoDialogs[] = {nullptr};

// A menu template and a toolbar as Windows keeps them: 16-bit words.
const unsigned short kMenuTemplate[] = {0, 0, 0x90, L'F', 0, 0x80, 100, L'O', 0};
const unsigned short kToolbar[] = {1, 16, 15, 2, 100, 0};

const ZarnRawResource kRaws[] = {
    {4, 30, kMenuTemplate, sizeof(kMenuTemplate)},
    {241, 30, kToolbar, sizeof(kToolbar)},
    {4, 30, kToolbar, sizeof(kToolbar)},  // shadowed by the first of its type and number
    {4, 43, kMenuTemplate, sizeof(kMenuTemplate)},
};

// Menus by language: 41 in both (the Chinese text with a character beyond
// 16 bits), 42 in Chinese only, 43 in Chinese and neutral in binary form.
const ZarnMenuItem kEnglishOpenItems[] = {{ZARN_MENU_POPUP | ZARN_MENU_END, 0, L"F"}, {ZARN_MENU_END, 100, L"Open"}};
const ZarnMenuItem kChineseOpenItems[] = {{ZARN_MENU_POPUP | ZARN_MENU_END, 0, L"\u6587"},
                                          {ZARN_MENU_END, 100, L"\u6253\u5F00\U0002000B"}};
const ZarnMenuItem kChineseOnlyItems[] = {{ZARN_MENU_END, 7, L"\u4E2D"}};
const ZarnMenuTemplate kEnglishOpen = zarnMenuTemplate(41, kEnglishOpenItems);
const ZarnMenuTemplate kChineseOpen = zarnMenuTemplate(41, kChineseOpenItems);
const ZarnMenuTemplate kChineseOnly = zarnMenuTemplate(42, kChineseOnlyItems);
const ZarnMenuTemplate kChineseOverNeutral = zarnMenuTemplate(43, kChineseOnlyItems);
const ZarnMenuTemplate* const kEnglishMenus[] = {&kEnglishOpen};
const ZarnMenuTemplate* const kChineseMenus[] = {&kChineseOpen, &kChineseOnly, &kChineseOverNeutral};
const ZarnLanguageTable kEnglish = {ZARN_LANGUAGE_ENGLISH, kEnglishStrings, 4, nullptr, 0, kEnglishMenus, 1};
const ZarnLanguageTable kChinese = {ZARN_LANGUAGE_CHINESE, kChineseStrings, 5, nullptr, 0, kChineseMenus, 3};
const ZarnLanguageTable* const kLanguages[] = {&kEnglish, &kChinese};

constexpr ZarnResourceTable withLanguages(ZarnResourceTable table) {
  table.languages = kLanguages;
  table.languageCount = 2;
  return table;
}

const ZarnResourceTable kTable =
    withLanguages(zarnWithRawResources(zarnResourceTableOf(kStrings, kNoDialogs, kBitmaps), kRaws));

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
