#pragma once
// The keyboard's state as GetKeyState reports it. Keys are up unless a test
// says otherwise (zarnSetKeyState) or a key message went through the pump
// helpers of mfc/UserInput.h.
#include <mfc/WinUser.h>

typedef short SHORT;

extern "C" {
// The high bit is set while the key is down.
DECLSPEC_EXPORT SHORT GetKeyState(int key);
DECLSPEC_EXPORT SHORT GetAsyncKeyState(int key);
// MAPVK_VK_TO_CHAR only: the unshifted character of a virtual key (letters
// upper case, digits, space), 0 for a key without one.
DECLSPEC_EXPORT UINT MapVirtualKeyW(UINT code, UINT mapType);
}

#define MAPVK_VK_TO_VSC 0
#define MAPVK_VSC_TO_VK 1
#define MAPVK_VK_TO_CHAR 2

void zarnSetKeyState(int key, bool down);
void zarnReleaseAllKeys();
