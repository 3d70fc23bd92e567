// HyperLink's texts in English.
#include "HyperlinkDialogs.h"
#include "HyperlinkLanguages.h"

namespace {

// Gives the English side of the hyperlink library as constant data: numbered texts for prompts and
// messages, plus the words that fill the shared dialog layouts. Both lists end up in one language
// table, which HyperlinkResources.cpp lists beside the Chinese and help tables. zarnFindString
// scans it by id, so the order of entries is free, but the first entry of a repeated id wins. The
// help table is English too: 64000 is not found here, so the search goes on to that one.
const ZarnStringEntry kStrings[] = {
    {759, L"\nEnter description <none>: "},
    {760, L"\nEnter number, hyperlink, or * for all: "},
    {761, L"\nEnter an option [Remove/Insert] <Insert>: "},
    {762, L"\nEnter named location <none>: "},
    {764, L"\n %i hyperlinks deleted."},
    {48712, L"\nNone of the objects selected has a hyperlink."},
    {48715, L"\nThe clipboard holds no hyperlink: the objects keep their links."},
    {768, L"\nNot a valid choice, try again."},
    {769, L"Command cancelled, deleting the area.\n"},
    {772, L"\nEnter hyperlink insert option [Area/Object] <Object>: "},
    {778, L"Overwrite the existing hyperlinks? [Yes/No] <Yes>:"},
    {779, L"\nEnter hyperlink <current drawing>: "},
    {784, L"URLLAYER is frozen. Thaw URLLAYER to insert by area.\n"},
    {785, L"\nFirst corner: "},
    {786, L"\nOther corner: "},
    {787, L"URLLAYER is locked. Unlock URLLAYER to insert by area.\n"},
    {788, L"\nThe hyperlink could not be written to %i object(s)."},
    {789, L"The layer is locked. Unlock the layer to edit.\n"},
    {48700, L"\nThe two corners make no area. Specify another corner."},
    {748, L"Back"},
    {749, L"Forward"},
    {750, L"Stop"},
    {751, L"Refresh"},
    {752, L"Home"},
    {753, L"Favorites"},
    {755, L"%s cannot open this file or cannot read this kind of file."},
    {756, L"The URL entered has too many characters. URLs are currently limited to 255 characters."},
    {757,
     L"The text entered in the Text to display field has too many characters. This text is currently "
     L"limited to 255 characters."},
    {758, L"The location given has too many characters. Locations are currently limited to 255 characters."},
    {790, L"Hyperlink target not found"},
    {48581, L"the hyperlink target %s was not found"},
    {791, L"%d objects selected"},
    {792, L"%d objects with hyperlinks"},
    {793, L"Insert Hyperlink"},
    {794, L"Edit Hyperlink"},
    {795, L"Existing file\nor web page"},
    {796, L"View of this\ndrawing"},
    {797, L"E-mail address"},
    {798, L"Recent\nfiles"},
    {799, L"Browsed\npages"},
    {800, L"Inserted\nlinks"},
    {801, L"Browse the Web - Select Hyperlink"},
    {804, L"Model"},
    {1071, L"Add to Favorites..."},
    {1072, L"Internet Shortcuts"},
    {1073, L"Add To Favorites"},
    {1074, L"Specify a name for the shortcut"},
};

// Filled by position, so the texts must stay in the order of the struct's fields: a swapped pair
// still compiles and puts words on the wrong controls, and one left off the end becomes a null
// pointer. An & marks the next letter as the access key, as E in "Typ&e".
constexpr HyperlinkDialogTexts kDialogTexts = {
    L"&Text to display:",
    L"&Remove Link",
    L"OK",
    L"Cancel",
    L"Typ&e the file or Web page name:",
    L"&File...",
    L"Tar&get...",
    L"&Web Page...",
    L"Convert &DWG hyperlinks to DWF",
    L"&Use relative path for hyperlink",
    L"Select a &view of this drawing:",
    L"E-&mail address:",
    L"Sub&ject:",
    L"Re&cently used e-mail addresses:",
    L"&Select a named location in the document:",
    L"Select Place in Document",
    L"A&ddress:",
    L"Browse the Web",
};

}  // namespace

// The extern declaration in HyperlinkLanguages.h gives this const external linkage; without that
// include it would be private to this file. Both array lengths are deduced, so a new entry needs
// no count changed.
const ZarnLanguageTable kHyperlinkEnglish =
    zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings, HyperlinkDialogs<kDialogTexts>::kDialogs);
