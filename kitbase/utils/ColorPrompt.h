#pragma once
// Asking for a colour at the command line (an index, a standard name,
// BYLAYER or BYBLOCK where allowed, a true colour "r,g,b" or a colour of a
// colour book) and listing the colour books of the current profile.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/CmColor.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>

// True when a colour was set or kept, false on cancel.
KITBASE_API bool kvedSetColorPrompt(wchar_t* prompt, OdCmColor& colour, bool allowByLayerBlock);
// Without a default; an empty answer gives BYLAYER. With allowNegative an
// index of -1 to -255 is taken by its magnitude and `sign` becomes -1.
KITBASE_API bool kvedSetColorPromptEx(wchar_t* prompt, OdCmColor& colour, bool allowByLayerBlock, int& sign,
                                      bool allowNegative);
// With the caller's default text (null: the colour's own).
KITBASE_API bool kvedSetColorPromptExt(const wchar_t* defaultText, OdCmColor& colour, bool allowByLayerBlock);
KITBASE_API bool kvGetTrueColorFromInput(OdCmColor& colour);
KITBASE_API bool kvGetBookColorFromInput(OdCmColor& colour);
// The folders of the profile's General\ColorBookLocation, each ending in
// "\" with environment variables expanded; false when the value cannot be
// read.
KITBASE_API bool kvGetBookPath(OdArray<OdString>& folders);
// Every ".acb" file of those folders and its book name; false (files then
// one longer than names) at the first file that is no readable book.
KITBASE_API bool EnumBookNames(OdArray<OdString>& names, OdArray<OdString>& files);
// The host environment value split at ";" (empty pieces kept); false when
// it is empty.
KITBASE_API bool kvGetEnvPath(const OdString& name, OdArray<OdString>& folders);
