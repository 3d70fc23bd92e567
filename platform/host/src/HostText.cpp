/*
 * Passes a text's number and built-in wording to the resource-library lookup.
 */
#include <host/HostText.h>

#include <win32/HostLibraryText.h>

const wchar_t* zarnHostText(unsigned int id, const wchar_t* text)
{
    return zarnHostLibraryText(id, text);
}
