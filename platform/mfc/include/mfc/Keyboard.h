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
}

void zarnSetKeyState(int key, bool down);
void zarnReleaseAllKeys();
