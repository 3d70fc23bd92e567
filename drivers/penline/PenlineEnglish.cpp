// penline's texts and dialogs in English.
#include "DialogTextsEnglish.h"
#include "PenlineLanguages.h"

namespace {

// Same ids as the Chinese table. In 112 the %d takes the upper limit, so a limit of 50 reads
// "1~50"; 113 ends in a blank that belongs to the text.
const ZarnStringEntry kEnglishStrings[] = {
    {103, L"Fail to Modify paper config information"},
    {104, L"Specified paper is not existing, can not be deleted"},
    {105, L"Please enter an positive integer between 0~200"},
    {106, L"Paper name can not be too long"},
    {107, L"Paper name can not be null"},
    {108, L"Resolution only can be set between 10~5000"},
    {109, L"Memory size can not too large"},
    {110, L"Memory size can not be zero!"},
    {111, L"Please enter a positive integer or end with KB,MB!"},
    {112, L"Please enter an positive integer between 1~%d"},
    {113, L"Custom "},
};

}  // namespace

// Pairs the strings with the dialogs under one language id; only the template argument sets these
// dialogs apart from the Chinese ones.
const ZarnLanguageTable kPenlineEnglish = zarnLanguageTable(
    ZARN_LANGUAGE_ENGLISH, kEnglishStrings, drivers::DriverDialogs<drivers::kEnglishDialogTexts>::kPenlineDialogs);
