// The host's own texts in English.
#include "HostLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {40101, L"\nA drawing with this name already exists.\nDo you want to replace it? [Yes/No] <No>: "},
    {40102, L"\nCannot find %s."},
    {40103, L"\n%s is not a .NET assembly."},
};

}  // namespace

const ZarnLanguageTable kHostEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
