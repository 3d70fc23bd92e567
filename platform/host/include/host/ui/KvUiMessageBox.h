#pragma once
// The host UI library's message box: a message box on the host's main
// window (the MFC stand-in's, so tests answer it with
// zarnQueueMessageBoxAnswer and read zarnMessageBoxRecords).
#include <win32/Types.h>

// The button pressed (IDOK, IDCANCEL ...). A null caption is the
// product's title.
int KvUiMessageBox(const wchar_t* text, const wchar_t* caption, unsigned type);
