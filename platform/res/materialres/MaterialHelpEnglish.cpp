// One line on each of material's commands, in English, as HELP shows
// them: "NAME\tdescription", from the first id on without gaps.
#include "MaterialLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {64000, L"MATERIAL\tShows the materials palette."},
    {64001, L"MATERIALASSIGN\tGives the current material to the selected objects."},
    {64002, L"MATERIALS\tShows the materials palette."},
    {64003, L"MATERIALSCLOSE\tHides the materials palette."},
};

}  // namespace

const ZarnLanguageTable kMaterialHelpEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
