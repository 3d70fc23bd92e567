#pragma once
// Accelerator tables: loaded from a module's resources (RT_ACCELERATOR in
// its Windows binary form, entries of flags, key, command and padding, the
// last with flag 0x80), they turn key-downs into WM_COMMAND messages.
#include <mfc/WinUser.h>
#include <win32/Resources.h>

#define RT_ACCELERATOR MAKEINTRESOURCEW(9)

#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

typedef struct HACCEL__* HACCEL;

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};

extern "C" {

// The table `name` (a number) of the module; null, with
// ERROR_RESOURCE_NAME_NOT_FOUND or ERROR_INVALID_DATA, when it is missing
// or unreadable. Destroy it with DestroyAcceleratorTable.
DECLSPEC_EXPORT HACCEL LoadAcceleratorsW(HINSTANCE module, LPCWSTR name);
DECLSPEC_EXPORT HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count);
DECLSPEC_EXPORT BOOL DestroyAcceleratorTable(HACCEL table);
// A WM_KEYDOWN or WM_SYSKEYDOWN whose virtual key and Shift, Ctrl and Alt
// states match an FVIRTKEY entry, or a WM_CHAR of an entry's character,
// is sent to the window as WM_COMMAND (high word 1, the command in the
// low word); TRUE then, FALSE for every other message.
DECLSPEC_EXPORT int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG msg);

}  // extern "C"

#define LoadAccelerators LoadAcceleratorsW
#define TranslateAccelerator TranslateAcceleratorW
