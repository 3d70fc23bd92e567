// The host's notices in English: what it tells about a drawing read, about
// the palettes it stands in for, and HELP's question and answer.
#include "HostLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {40901, L"\nObjects kept as read and saved unchanged: %s."},
    {40902, L"\nPalette \"%s\" opened; with no screen to show it, drive it with PALETTE (its title or %u)."},
    {40903, L"\nEnter command name: "},
    {40904, L"\nNo command is named %s."},
};

}  // namespace

const ZarnLanguageTable kHostNoticesEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
