#pragma once
// Numbers and points as the host writes them, trimming texts in place, and
// strings read in the host's special command-line input mode.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/OdString.h>

// The value as kvdbRToS writes it in the unit and precision.
KITBASE_API OdString kvUtReal2String(double value, int unit, int precision);
// x and y (and z) each written so, joined by commas.
KITBASE_API OdString kvUt2dPoint2String(double* point, int unit, int precision);
KITBASE_API OdString kvUt3dPoint2String(double* point, int unit, int precision);

// Trim the characters of the set (a space when null) from the start, the
// end, or both; a null or empty text is left alone.
KITBASE_API void kvUtTrimLeftString(wchar_t* text, const wchar_t* characters);
KITBASE_API void kvUtTrimRightString(wchar_t* text, const wchar_t* characters);
KITBASE_API void kvUtTrimString(wchar_t* text, const wchar_t* characters);

// kvedGetString (133 characters, or the buffer's length) with the host's
// special input mode on for the prompt.
KITBASE_API int vcmdGetStringSpecial(int allowSpaces, const wchar_t* prompt, wchar_t* result);
KITBASE_API int vcmdGetStringBSpedial(int allowSpaces, const wchar_t* prompt, wchar_t* result, int length);
