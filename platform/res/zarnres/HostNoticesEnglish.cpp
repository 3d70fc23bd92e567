// The host's notices in English: what it tells about a drawing read, about
// the palettes it stands in for, and HELP's question and answer.
#include "HostLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {40901, L"\nObjects kept as read and saved unchanged: %s."},
    {40902, L"\nPalette \"%s\" opened; with no screen to show it, drive it with PALETTE (its title or %u)."},
    {40903, L"\nEnter command name: "},
    {40904, L"\nNo command is named %s."},
    // What reading a drawing file repaired, left out or keeps without use
    // (the drawing library's notes, pieced together there).
    {40910, L"Repaired on reading: %s."},
    {40911, L"%d object given a handle"},
    {40912, L"%d objects given handles"},
    {40913, L"%d owner set"},
    {40914, L"%d owners set"},
    {40915, L"made %s"},
    {40916, L"; "},
    {40917, L", "},
    {40921, L"Dropped the %s %s at line %d: %s."},
    {40922, L"Dropped the %s %s: %s."},
    {40923, L"Dropped the %s without a handle at line %d: %s."},
    {40924, L"Dropped the %s without a handle: %s."},
    {40925, L"Kept but not drawn or measured (modeler data of another program): %s."},
    {40926, L"the %s %s: %s"},
    {40930, L"the table %s"},
    {40931, L"the tables %s"},
    {40932, L"%d tables"},
    {40933, L"the dictionary %s"},
    {40934, L"the dictionaries %s"},
    {40935, L"%d dictionaries"},
    {40936, L"the dictionary of named objects %s"},
    {40937, L"the dictionaries of named objects %s"},
    {40938, L"%d dictionaries of named objects"},
    {40939, L"the record %s"},
    {40940, L"the records %s"},
    {40941, L"%d records"},
    {40942, L"the layout %s"},
    {40943, L"the layouts %s"},
    {40944, L"%d layouts"},
    {40945, L"the block record %s"},
    {40946, L"the block records %s"},
    {40947, L"%d block records"},
    {40948, L"the layer %s"},
    {40949, L"the layers %s"},
    {40950, L"%d layers"},
    {40951, L"the linetype %s"},
    {40952, L"the linetypes %s"},
    {40953, L"%d linetypes"},
    {40960, L"it stands outside any section"},
    {40961, L"it has no name"},
    {40962, L"it stands in no TABLE"},
    {40963, L"it stands in the %s table"},
    {40964, L"its name %s is taken"},
    {40965, L"it stands in no BLOCK"},
    {40966, L"\"%s\" is no block name"},
    {40967, L"it follows no entity that owns it"},
    {40968, L"it is no entity"},
    {40969, L"it does not belong among the objects"},
    {40970, L"it cannot be read: %s"},
};

}  // namespace

const ZarnLanguageTable kHostNoticesEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
