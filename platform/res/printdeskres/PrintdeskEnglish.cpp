// printdesk (and printcore)'s texts in English.
#include "PrintdeskLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    // Why a plot's output did not reach its file.
    {29501, L"the plot file could not be written"},
    {29502, L"the disk is full"},
    {29503, L"access is denied"},
    {29504, L"the folder does not exist"},
    {29505, L"system error %lu"},
    {207844, L"Invalid scale.\n"},
    {207845, L"The folder %s does not exist.\n"},
    {207846, L"The plot style table %s cannot be read; plotting without it.\n"},
    {207847, L"The file %s cannot be read.\n"},
    {207950, L"\nGroups in configuration \"%s\" nest deeper than %d levels.\n"},
    {20990, L"\nPlot written to %s."},
};

}  // namespace

const ZarnLanguageTable kPrintdeskEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
