// One line on each of strata's commands, in English, as HELP shows
// them: "NAME\tdescription", from the first id on without gaps.
#include "StrataLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {64000, L"LAYER\tOpens the layer manager (from a script: layers at the command line)."},
};

}  // namespace

const ZarnLanguageTable kStrataHelpEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
