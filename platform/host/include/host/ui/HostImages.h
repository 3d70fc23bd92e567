#pragma once
// Images the host hands out by name: its own (a null module) or a module's
// bitmap resources. What the caller gets is the caller's to destroy.
#include <win32/GdiTypes.h>
#include <win32/Types.h>

// The image `name` into *icon or *bitmap (the other set to null): of the
// host's own, "DEFAULTICON" is the 16 by 16 icon a status bar item shows
// until it is given one; a module's image is a bitmap whatever `asIcon`
// asks. False, with both null, when there is no such image.
bool zarnLoadImage(HINSTANCE module, const wchar_t* name, bool asIcon, HICON* icon, HBITMAP* bitmap);
