#pragma once
// Files dropped on a window, as the shell drops them. A window takes files
// once it has WS_EX_ACCEPTFILES (DragAcceptFiles); a drop on it, or on a
// child of it that takes none, sends it WM_DROPFILES with a drop handle
// that lists the files and where they were let go. The window reads them
// (DragQueryFileW, DragQueryPoint) and ends the handle with DragFinish.
// Scripts drop files with the dialog line "drop ID FILES" (mfc/DialogActions.h).
#include <mfc/WinUser.h>

#include <string>
#include <vector>

struct HDROP__;
typedef HDROP__* HDROP;

// Whether the window takes dropped files (WS_EX_ACCEPTFILES).
DECLSPEC_EXPORT void DragAcceptFiles(HWND window, BOOL accept);
// With index 0xFFFFFFFF the number of files. Otherwise the length of file
// `index` (its full path) without the terminator, copied into buffer (cut
// to size - 1 characters, terminated) when one is given; 0 for an index
// past the list or a handle that is no live drop.
DECLSPEC_EXPORT UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT size);
// Where the files were let go, in the client area of the window that took
// them; FALSE for a handle that is no live drop.
DECLSPEC_EXPORT BOOL DragQueryPoint(HDROP drop, POINT* point);
// Ends the drop; the handle is no good afterwards.
DECLSPEC_EXPORT void DragFinish(HDROP drop);

// The stand-in's drop at the middle of `window`: the window, or its nearest
// ancestor that takes files, is posted WM_DROPFILES with the files. False
// (nothing sent) when neither takes files or the list is empty.
DECLSPEC_EXPORT bool zarnDropFiles(HWND window, const std::vector<std::wstring>& files);
// Drops sent and not finished yet: a window that forgets DragFinish keeps them.
DECLSPEC_EXPORT int zarnOpenDropCount();
