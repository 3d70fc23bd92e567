#pragma once
// Colours from their names as users type them, and the colour books the
// host knows: XML files (".acb") in the folders of the environment value
// "ColorBookLocation" (kvedGetEnv, folders separated by ";", environment
// variables expanded), each
//   <colorBook><bookName>name</bookName>
//     <colorPage><colorEntry><colorName>name</colorName>
//       <RGB8><red>0..255</red><green>..</green><blue>..</blue></RGB8>
//     </colorEntry>...</colorPage>...</colorBook>
// read with a real XML parser (expat).
#include <drawing/CmColor.h>

#include <string>
#include <vector>

// 0 with the colour set when the text names an index colour: 1 to 255, a
// standard name (red, yellow, green, cyan, blue, magenta, white), BYLAYER
// or BYBLOCK, any case; -1 otherwise (the colour unchanged).
int kvcmGetColorFromACIName(OdCmColor& color, const wchar_t* text);
// 0 with a true colour for "r,g,b" (three whole numbers 0 to 255); 208
// otherwise (the colour unchanged).
int kvcmGetColorFromRGBName(OdCmColor& color, const wchar_t* text);
// 0 with the book's colour (its red, green and blue, and both names) when
// a book of that name (any case) holds a colour of that name (any case);
// -1 otherwise.
int kvcmGetColorFromColorBookName(OdCmColor& color, const wchar_t* bookName, const wchar_t* colorName);

struct ZarnColorBookColor {
    std::wstring name;
    unsigned char red = 0, green = 0, blue = 0;
};

struct ZarnColorBook {
    // The text of the first bookName below the colorBook root.
    std::wstring name;
    std::vector<ZarnColorBookColor> colors;
};

// False for a file that cannot be read, is no well-formed XML, has another
// root or no book name.
bool zarnReadColorBook(const std::wstring& path, ZarnColorBook& book);
