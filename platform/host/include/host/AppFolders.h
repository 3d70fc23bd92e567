#pragma once
// The product's folders on this machine.
//
// The application data folder is named by the environment variable
// ZARN_APPDATA (default ~/.zarn/appdata) and made when missing; the host
// hands it out in Windows form, with backslashes and without a trailing one.
#include <win32/Types.h>

// RTNORM with the folder in buffer (size characters, terminator included);
// RTERROR for a buffer too small (left as it was) or a folder that cannot
// be made. The flag is taken as it comes.
int kvutGetAppDataDir(wchar_t* buffer, int size, int flag = 0);
