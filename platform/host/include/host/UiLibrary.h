#pragma once
// The host UI library's calls that modules make at start and while they
// build their controls.
#include <win32/GdiTypes.h>
#include <win32/Types.h>

// A module initialises the host UI library for itself (its DLL entry calls
// this at every attach). The stand-in records the calls per module.
void InitKvUiDLL();

// The host UI library's registered window message.
UINT PxUiMessage();

// A size in pixels at 96 DPI, scaled to the screen's DPI as Windows' MulDiv
// does (rounded to nearest, halves away from zero).
int PxUiGetCtrlDPISize(int size);
// The DPI images are drawn for, across and down: the screen's.
int PxUiGetImageDPICx();
int PxUiGetImageDPICy();

// The screen's DPI (96 unless a test sets another).
void zarnSetDpi(int dpi);
int zarnDpi();

// InitKvUiDLL calls so far: all of them, or those of one module (its file's
// base name, "kitbase"); and forgetting them.
int zarnUiLibraryInitCount(const wchar_t* module = nullptr);
void zarnResetUiLibraryRecord();

// The host UI setting behind cells that show a viewport override: RGB(19,
// 151, 215) unless a test sets another.
COLORREF kvuiGetVpOverrideBackgroundColor();
// Sets that setting (the layer settings dialog's OK).
void kvuiSetVpOverrideBackgroundColor(COLORREF colour);
void zarnSetVpOverrideBackgroundColor(COLORREF colour);
